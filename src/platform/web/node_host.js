// The host of the command-line program under Node: the process's own standard streams and
// the real file system, used directly, so that bytes, errors and exit statuses are those of
// the Linux program. Input that is not yet there (a pipe, a terminal, a FIFO) is waited for
// by Node's own reads, with the program suspended meanwhile. At a terminal, typed lines are
// edited and recalled with Node's own readline.
Module.tegrixHost = (function () {
  var fs = require('fs');
  var tty = require('tty');

  // The standard streams our launcher found closed ("0", "1" or both): Node has put /dev/null
  // in their place, which the program must not take for a stream it was given.
  var closedStreams = process.env.TEGRIX_NODE_CLOSED || '';
  delete process.env.TEGRIX_NODE_CLOSED;
  function isClosed(which) {
    return closedStreams.indexOf(String(which)) >= 0;
  }

  // The numbers the program reports for what the system says went wrong (as on Win32), by
  // the errno names Node gives as its errors' codes: the program's own table, which the build
  // wrote into constants.js (TegrixConstants) ahead of this file.
  var errnoNumbers = TegrixConstants.errnoNumbers;
  var errors = TegrixConstants.errors;
  var kinds = TegrixConstants.handleKinds;
  var kMustWait = TegrixConstants.mustWait;
  var kRetryMilliseconds = 5;

  function failure(error) {
    var known = Object.prototype.hasOwnProperty.call(errnoNumbers, error.code);
    return -(known ? errnoNumbers[error.code] : errors.generalFailure);
  }

  function waitsForData(fd) {
    try {
      var stat = fs.fstatSync(fd);
      return stat.isFIFO() || stat.isSocket() || tty.isatty(fd);
    } catch (error) {
      return false;
    }
  }
  var mayWait = {0: waitsForData(0)};

  // A terminal in its own line mode ends a typed line with LF; the program expects CR LF, as
  // a console delivers it. Half the room is read so that every LF still fits with its CR.
  var terminalInput = !isClosed(0) && tty.isatty(0);
  var editor = terminalInput && !isClosed(1) && tty.isatty(1) && knownTerminal() ?
    lineEditor() : null;
  function terminalLine(buffer, count) {
    var raw = Buffer.from(buffer.subarray(0, count));
    var out = 0;
    for (var i = 0; i < count; ++i) {
      if (raw[i] === 10) buffer[out++] = 13;
      buffer[out++] = raw[i];
    }
    return out;
  }
  function room(fd, buffer) {
    return fd === 0 && terminalInput ? Math.max(1, buffer.length >> 1) : buffer.length;
  }

  // As with the Linux program: lines are edited only at a terminal whose kind the terminal
  // database describes; without one (TERM unset, dumb or unknown) the terminal's own line
  // mode collects them.
  function knownTerminal() {
    var kind = process.env.TERM || '';
    if (kind === '' || kind === 'dumb' || kind.indexOf('/') >= 0) return false;
    var home = process.env.HOME ? [process.env.HOME + '/.terminfo'] : [];
    var folders = [process.env.TERMINFO || ''].concat(home,
        (process.env.TERMINFO_DIRS || '').split(':'),
        ['/etc/terminfo', '/lib/terminfo', '/usr/share/terminfo']);
    return folders.some(function (folder) {
      if (!folder) return false;
      return [kind[0], kind.charCodeAt(0).toString(16)].some(function (sub) {
        return fs.existsSync(folder + '/' + sub + '/' + kind);
      });
    });
  }

  // Lines typed at a terminal, edited with readline, each handed over with CR LF. The text on
  // the screen's last line (the program's prompt) is readline's prompt, so that redrawing an
  // edited line shows the same screen. The terminal gets its modes back on every way out.
  function lineEditor() {
    var readline = require('readline');
    var session = null;
    var lines = [];
    var waiting = null;
    var atEnd = false;
    var screenLine = '';

    function wake() {
      if (!waiting) return;
      var handOver = waiting;
      waiting = null;
      handOver();
    }
    function restore() {
      if (session) {
        var closing = session;
        session = null;
        closing.close();
      }
    }
    function endBySignal(signal) {
      restore();
      process.removeAllListeners(signal);
      process.kill(process.pid, signal);
    }
    function open() {
      session = readline.createInterface({
        input: process.stdin, output: process.stdout, terminal: true, prompt: screenLine,
      });
      // Of keys that arrive in one piece (a paste), readline appends all but the last at the
      // end of the line, wherever the cursor is, while it shows each at the cursor: the line
      // handed over would not be the one shown. Every key goes in at the cursor instead.
      Object.defineProperty(session, 'isCompletionEnabled', {
        get: function () { return true; },
        set: function () {},
      });
      session.on('line', function (text) {
        lines.push(Buffer.from(text + '\r\n', 'utf8'));
        wake();
      });
      session.on('close', function () {
        if (session) atEnd = true;  // CTRL-D on an empty line: the end of the input
        session = null;
        process.stdin.pause();
        wake();
      });
      // No handler for the interrupt keys, as elsewhere: CTRL-C ends the program by its signal.
      session.on('SIGINT', function () { endBySignal('SIGINT'); });
      ['SIGTERM', 'SIGHUP'].forEach(function (signal) {
        process.on(signal, function () { endBySignal(signal); });
      });
      process.on('exit', restore);
    }
    // Open from the start, so that no key reaches the terminal's own line mode first.
    open();
    return {
      shown: function (bytes) {
        var text = Buffer.from(bytes).toString('latin1');
        var lineEnd = text.lastIndexOf('\n');
        screenLine = lineEnd < 0 ? screenLine + text : text.slice(lineEnd + 1);
        if (session) session.setPrompt(screenLine);
      },
      read: function (buffer) {
        return new Promise(function (resolve) {
          function handOver() {
            if (lines.length === 0) return resolve(0);
            var next = lines[0];
            var count = Math.min(buffer.length, next.length);
            buffer.set(next.subarray(0, count));
            if (count === next.length) {
              lines.shift();
            } else {
              lines[0] = next.subarray(count);
            }
            resolve(count);
          }
          if (lines.length > 0 || atEnd) return handOver();
          waiting = handOver;
        });
      },
      restore: restore,
    };
  }

  function sleep(milliseconds) {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds);
  }

  // A write past the file-size limit must fail with EFBIG, not end the process by signal.
  process.on('SIGXFSZ', function () {});

  return {
    arguments: (function () {
      // The command line's own bytes where the system shows them: Node decodes its arguments
      // as UTF-8, which would change a name that is not.
      var words = process.argv.slice(2).map(function (word) {
        return Buffer.from(word, 'utf8');
      });
      try {
        var raw = fs.readFileSync('/proc/self/cmdline');
        var parts = [];
        for (var start = 0, at; start < raw.length; start = at + 1) {
          at = raw.indexOf(0, start);
          if (at < 0) at = raw.length;
          parts.push(raw.subarray(start, at));
        }
        var tail = parts.slice(parts.length - words.length);
        var same = tail.length === words.length && tail.every(function (part, i) {
          return part.toString('utf8') === process.argv[i + 2];
        });
        if (same) words = tail;
      } catch (error) {
      }
      return words;
    })(),
    standard: function (which) {
      if (isClosed(which)) return -1;
      try {
        fs.fstatSync(which);
        return which;
      } catch (error) {
        return -1;
      }
    },
    kind: function (fd) {
      try {
        var stat = fs.fstatSync(fd);
        if (stat.isCharacterDevice()) return kinds.character;
        if (stat.isFile() || stat.isBlockDevice()) return kinds.disk;
        if (stat.isFIFO() || stat.isSocket()) return kinds.pipe;
        return kinds.other;
      } catch (error) {
        return kinds.unknown;
      }
    },
    readNow: function (fd, buffer) {
      if (mayWait[fd]) return kMustWait;
      try {
        return fs.readSync(fd, buffer, 0, buffer.length, null);
      } catch (error) {
        return failure(error);
      }
    },
    readLater: function (fd, buffer) {
      if (fd === 0 && editor) return editor.read(buffer);
      return new Promise(function (resolve) {
        function attempt() {
          fs.read(fd, buffer, 0, room(fd, buffer), null, function (error, count) {
            if (error && error.code === 'EAGAIN') {
              // Someone left the descriptor non-blocking: Node's read cannot wait on it.
              setTimeout(attempt, kRetryMilliseconds);
            } else if (error) {
              resolve(failure(error));
            } else {
              resolve(fd === 0 && terminalInput ? terminalLine(buffer, count) : count);
            }
          });
        }
        attempt();
      });
    },
    write: function (fd, bytes) {
      if (fd === 1 && editor) editor.shown(bytes);
      var done = 0;
      while (done < bytes.length) {
        try {
          done += fs.writeSync(fd, bytes, done, bytes.length - done);
        } catch (error) {
          if (error.code !== 'EAGAIN') return failure(error);
          sleep(kRetryMilliseconds);
        }
      }
      return 0;
    },
    open: function (name) {
      var fd;
      try {
        // Non-blocking for the open itself, so that a FIFO with no writer cannot hang it.
        fd = fs.openSync(Buffer.from(name),
            fs.constants.O_RDONLY | fs.constants.O_NOCTTY | fs.constants.O_NONBLOCK);
      } catch (error) {
        return failure(error);
      }
      try {
        var stat = fs.fstatSync(fd);
        if (stat.isDirectory()) {
          fs.closeSync(fd);
          return -errors.accessDenied;
        }
        mayWait[fd] = stat.isFIFO() || stat.isSocket() || tty.isatty(fd);
      } catch (error) {
      }
      return fd;
    },
    close: function (fd) {
      delete mayWait[fd];
      try {
        fs.closeSync(fd);
      } catch (error) {
      }
    },
    end: function (status) {
      if (editor) editor.restore();
      process.exit(status);
    },
  };
})();
