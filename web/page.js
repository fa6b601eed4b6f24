// The page around the program: its screen, the input line, data files, the exit status, the
// drawing and the ways to keep a result. Each run is a fresh instance of the module
// (tegrix.js, its code compiled once by program.js), which calls the host below for its
// standard streams, its data file and its end.
// A run reads only the lines typed for it: a line typed after a run has ended starts the next,
// and is its first line unless it is empty (an empty line only starts it).
(function () {
  'use strict';

  function byId(id) { return document.getElementById(id); }
  var screen = byId('screen');
  var line = byId('line');
  var fileInput = byId('file');
  var statusLine = byId('status');
  var notice = byId('notice');
  var restart = byId('restart');
  var drawing = byId('drawing');
  var summary = byId('summary');
  var edgeLabels = byId('edge-labels');
  var confirmBox = byId('confirm');
  var confirmText = byId('confirm-text');
  var savers = ['save-data', 'save-svg', 'save-png', 'print', 'save-report'].map(byId);
  var unitChooser = byId('unit');
  var adjustSwitch = byId('adjust');
  var closedSwitch = byId('closed');
  var reportFormat = byId('report-format');
  var reportEmpty = byId('report-empty');
  var reportParts = {
    figures: byId('report-figures'),
    edges: byId('report-edges'),
    warning: byId('crossing-warning'),
  };

  // What the page shares with the program comes from constants.js, which the build writes
  // from the program's definitions.
  var shared = TegrixConstants;
  var kMustWait = shared.mustWait;
  var kInvalidHandle = -shared.errors.invalidHandle;
  var kFileNotFound = -shared.errors.fileNotFound;
  var kinds = shared.handleKinds;
  var encoder = new TextEncoder();
  // What the program reads next, as tegrix_stage() tells it.
  var stages = shared.stages;

  // A choice's value is the program's code for it, looked up by the name in its data-code.
  function giveCodes(chooser, codes) {
    Array.prototype.forEach.call(chooser.options, function (option) {
      option.value = String(codes[option.getAttribute('data-code')]);
    });
  }
  giveCodes(unitChooser, shared.units);
  giveCodes(reportFormat, shared.reportFormats);
  function isChoice(chooser, value) {
    return Array.prototype.some.call(chooser.options, function (option) {
      return option.value === value;
    });
  }

  var history = [];
  var recalled = 0;
  var run = null;
  var picks = 0;          // numbers each file pick, so that only the last one runs
  var offered = null;     // a file waiting for the answer to "leave the typed polygon?"
  var kept = null;        // the last polygon reported, for the buttons that keep it

  // What an exit status means, in a few words; a stop's own line is on the screen above.
  var statuses = shared.exitStatuses;
  var meanings = {};
  meanings[statuses.success] = 'the program ended normally.';
  meanings[statuses.dataFileFailed] = 'the data file could not be used (the message is above).';
  meanings[statuses.outputCannotOpen] = 'the program could not write its output.';
  meanings[statuses.notOpenForReading] = 'the program could not read its input.';
  meanings[statuses.badNumber] = 'a number was mistyped; the run stopped there.';
  meanings[statuses.divisionByZero] = 'the calculation divided by zero; the run stopped there.';
  meanings[statuses.overflow] =
      'a number grew too large for the calculation; the run stopped there.';
  meanings[statuses.invalidOperation] = 'the calculation was invalid; the run stopped there.';

  // --- The screen ---

  function appendText(text) {
    if (text === '') return;
    var last = screen.lastChild;
    if (last && last.nodeType === Node.TEXT_NODE) {
      last.appendData(text);
    } else {
      screen.appendChild(document.createTextNode(text));
    }
    screen.scrollTop = screen.scrollHeight;
  }

  // The program's bytes as text, each CR LF a line end, also when a write ends between them.
  function show(state, bytes) {
    var text = state.carriage + state.decoder.decode(bytes, {stream: true});
    state.carriage = '';
    if (text.endsWith('\r')) {
      state.carriage = '\r';
      text = text.slice(0, -1);
    }
    appendText(text.replace(/\r\n/g, '\n'));
  }

  function showTyped(text) {
    var span = document.createElement('span');
    span.className = 'typed';
    span.textContent = text + '\n';
    screen.appendChild(span);
    screen.scrollTop = screen.scrollHeight;
  }

  // --- The drawing, from the polygon the program holds ---

  function coordinateText(module, value) {
    return module.UTF8ToString(module._tegrix_coordinate_text(value));
  }

  // The vertices the program holds now, numbered from 1 as its echo lines number them.
  function heldVertices(module) {
    var vertices = [];
    for (var i = 0; i < module._tegrix_vertex_count(); ++i) {
      var x = module._tegrix_vertex_x(i), y = module._tegrix_vertex_y(i);
      vertices.push({
        n: i + 1, x: x, y: y, fromLeg: module._tegrix_vertex_from_leg(i) === 1,
        text: {x: coordinateText(module, x), y: coordinateText(module, y)},
      });
    }
    return vertices;
  }

  // The polygon the last report was about, for the buttons that keep it; null for none.
  function setKept(polygon) {
    kept = polygon;
    savers.forEach(function (button) { button.disabled = !polygon; });
  }

  // A V or D line as typed: its letter and its two number texts, for a data file saved later.
  function entryOf(text) {
    var parts = /^[\x00-\x20]*([VvDd])[\x00-\x20]*([^\x00-\x20]+)[\x00-\x20]+([^\x00-\x20]+)/.exec(text);
    return parts ? {kind: parts[1].toUpperCase(), numbers: [parts[2], parts[3]]} : {kind: ''};
  }

  // --- The report beside the drawing, made by the program's code from the kept polygon ---

  var keptDrawn = false;  // whether the drawing shows the kept polygon, closed
  var reported = {polygon: undefined, crossings: null};  // what the report shows now

  // Shows the report of the kept polygon in the chosen unit, made again when the polygon or
  // a setting changed; gives its crossing edges.
  function showReport(settingChanged) {
    if (kept === reported.polygon && !settingChanged) return reported.crossings;
    var report = kept ? TegrixReport.figuresOf(kept, Number(unitChooser.value),
        adjustSwitch.checked, closedSwitch.checked || adjustSwitch.checked) : null;
    TegrixReport.show(reportParts, report);
    reportEmpty.hidden = report !== null;
    reported = {polygon: kept, crossings: report ? report.crossings : null};
    return reported.crossings;
  }

  function redrawReport() {
    var crossings = showReport(true);
    if (kept && keptDrawn) TegrixDrawing.draw(drawing, kept.vertices, true, crossings);
  }

  // The drawing (and with a new result, the report and the area line) is made once the
  // program's run of work is over, so that its text shows first; the vertices are taken now,
  // as the program holds them now. The latest drawing wins.
  var nextDrawing = null;
  function drawSoon(vertices, closed) {
    var scheduled = nextDrawing !== null;
    nextDrawing = {vertices: vertices, closed: closed, kept: kept};
    if (scheduled) return;
    queueMicrotask(function () {
      var next = nextDrawing;
      nextDrawing = null;
      keptDrawn = next.closed && next.kept !== null && next.kept.vertices === next.vertices;
      if (keptDrawn && next.kept.areaLine === undefined) {
        next.kept.areaLine = TegrixReport.areaLine(next.kept);
      }
      summary.textContent = keptDrawn ? next.kept.areaLine : '';
      var crossings = showReport();
      TegrixDrawing.draw(drawing, next.vertices, next.closed, keptDrawn ? crossings : null);
    });
  }

  // The typed line behind each of the `count` vertices held, for a data file saved later: a
  // vertex just added came from the last line (the origin a first leg adds came from none).
  function noteEntries(state, count) {
    if (count > state.stored) state.entries[count - 1] = entryOf(state.lastLine);
    state.entries.length = count;
    for (var i = 0; i < count; ++i) state.entries[i] = state.entries[i] || {kind: ''};
    state.stored = count;
  }

  // The polygon the program has just reported, kept for the report and the buttons, and drawn
  // closed, as it was entered.
  function keepReported(state) {
    var vertices = heldVertices(state.module);
    noteEntries(state, vertices.length);
    setKept({
      module: state.module,
      vertices: vertices,
      entries: state.entries.slice(),
      fileName: state.fileName,
      fileBytes: state.fileName ? state.files[state.fileName] : null,
      source: state.fileName,
    });
    drawSoon(vertices, true);
    state.stored = 0;
    state.entries = [];
  }

  // Follows the run from the program's own account of it, at each read of a line (`reading`)
  // and at its end. An area line written since the last look (in file mode the final wait
  // follows it at once) shows the polygon reported; a line of the dialogue, the polygon so
  // far; the question with no area line before it, a polygon given up.
  function follow(state, reading) {
    var module = state.module;
    state.stage = reading ? module._tegrix_stage() : null;
    var reported = module._tegrix_polygons_reported();
    if (reported > state.reported) {
      state.reported = reported;
      keepReported(state);
    } else if (state.stage === stages.enteringPolygon) {
      var vertices = heldVertices(module);
      noteEntries(state, vertices.length);
      drawSoon(vertices, false);
    } else if (state.stage === stages.askingAnother) {
      drawSoon([], false);
      state.stored = 0;
      state.entries = [];
    }
  }

  // A typed polygon with at least one vertex, which a file run would throw away.
  function halfEntered() {
    return run !== null && !run.ended && !run.fileName && run.stage === stages.enteringPolygon &&
        run.stored > 0;
  }

  // --- A run of the program ---

  function takeBytes(source, buffer) {
    var count = Math.min(buffer.length, source.bytes.length - source.position);
    buffer.set(source.bytes.subarray(source.position, source.position + count));
    source.position += count;
    return count;
  }

  // The end of a run: its status, and Restart ready. Lines typed for a run that ended before
  // reading them start the next run; after a run-time stop they are not run blindly (they
  // stay in the history for recall), so that the stop's report stays on the screen.
  function ended(state, status) {
    state.ended = true;
    follow(state, false);
    var meaning = meanings[status] ||
        (status > 1 ? 'the run stopped with this number (the line above tells where).' : '');
    statusLine.textContent = 'Exit status ' + status + ': ' + meaning;
    statusLine.setAttribute('data-exit-status', String(status));
    if (state.lines.length > 0 && state.module._tegrix_stage() === stages.finalWait) {
      startAfterEnd(state.lines);
    } else {
      restart.focus();
    }
  }

  function start(argumentsGiven, files, lines) {
    if (run) run.abandoned = true;
    var state = {
      module: null,
      decoder: new TextDecoder(),
      carriage: '',
      input: {bytes: new Uint8Array(0), position: 0},
      lines: lines || [],
      lastLine: '',
      entries: [],
      stored: 0,        // the vertices held at the last read of a dialogue line
      stage: null,      // what the program reads next, at the last read
      reported: 0,      // area lines seen so far
      waiting: null,
      fileName: argumentsGiven[0] || '',
      files: files || {},
      open: {},
      nextHandle: 3,
      ended: false,
      abandoned: false,
    };
    run = state;
    screen.textContent = '';
    statusLine.textContent = '';
    statusLine.removeAttribute('data-exit-status');
    setKept(null);
    drawSoon([], false);

    function nextLine() {
      var text = state.lines.shift();
      state.lastLine = text;
      showTyped(text);
      var bytes = encoder.encode(text);
      var input = new Uint8Array(bytes.length + 2);
      input.set(bytes);
      input[bytes.length] = 13;
      input[bytes.length + 1] = 10;
      state.input = {bytes: input, position: 0};
    }

    var host = {
      arguments: argumentsGiven.map(function (text) { return encoder.encode(text); }),
      standard: function (which) { return which; },
      kind: function (handle) {
        if (handle === 0 || handle === 1) return kinds.character;
        return state.open[handle] ? kinds.disk : kinds.unknown;
      },
      readNow: function (handle, buffer) {
        if (handle !== 0) {
          var file = state.open[handle];
          return file ? takeBytes(file, buffer) : kInvalidHandle;
        }
        if (state.input.position === state.input.bytes.length) {
          follow(state, true);
          if (state.stage === stages.finalWait) {
            // The line the program waits for at its end is the page's to give: what the
            // user types next belongs to the next run.
            state.input = {bytes: new Uint8Array([13, 10]), position: 0};
          } else if (state.lines.length === 0) {
            return kMustWait;
          } else {
            nextLine();
          }
        }
        return takeBytes(state.input, buffer);
      },
      readLater: function (handle, buffer) {
        return new Promise(function (resolve) {
          state.waiting = function () {
            state.waiting = null;
            nextLine();
            resolve(takeBytes(state.input, buffer));
          };
        });
      },
      write: function (handle, bytes) {
        if (handle !== 1) return kInvalidHandle;
        if (!state.abandoned) show(state, bytes);
        return 0;
      },
      open: function (nameBytes) {
        var name = new TextDecoder().decode(nameBytes);
        if (!Object.prototype.hasOwnProperty.call(state.files, name)) return kFileNotFound;
        var handle = state.nextHandle++;
        state.open[handle] = {bytes: state.files[name], position: 0};
        return handle;
      },
      close: function (handle) {
        delete state.open[handle];
      },
      end: function (status) {
        if (!state.abandoned) ended(state, status);
        return new Promise(function () {});  // the program is never resumed
      },
    };
    var module = {
      tegrixHost: host,
      instantiateWasm: TegrixProgram.instantiate,
      print: function () {},
      printErr: function () {},
    };
    state.module = module;
    createTegrix(module);
  }

  // A new run for lines typed after the last one ended: an empty first line only starts it,
  // since the program would refuse it as a vertex line.
  function startAfterEnd(lines) {
    start([], {}, lines[0] === '' ? lines.slice(1) : lines);
  }

  // A typed line for the running program, or the first line of a new run after an end.
  function hand(text) {
    if (text !== '') history.push(text);
    recalled = history.length;
    if (run && !run.ended) {
      run.lines.push(text);
      if (run.waiting) run.waiting();
    } else {
      startAfterEnd([text]);
    }
  }

  // --- The input line ---

  line.addEventListener('keydown', function (event) {
    if (event.key === 'Enter') {
      event.preventDefault();
      var text = line.value;
      line.value = '';
      hand(text);
    } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      if (history.length === 0) return;
      event.preventDefault();
      recalled += event.key === 'ArrowUp' ? -1 : 1;
      recalled = Math.max(0, Math.min(history.length, recalled));
      line.value = recalled < history.length ? history[recalled] : '';
      line.setSelectionRange(line.value.length, line.value.length);
    }
  });

  // Several lines pasted at once go to the program one by one, as if typed; a last piece
  // without a line end stays in the input line.
  line.addEventListener('paste', function (event) {
    var text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    var before = line.value.slice(0, line.selectionStart);
    var after = line.value.slice(line.selectionEnd);
    var pieces = (before + text).split(/\r\n|\r|\n/);
    var rest = pieces.pop();
    line.value = rest + after;
    line.setSelectionRange(rest.length, rest.length);
    pieces.forEach(hand);
  });

  // --- Data files: picked or dropped; the last one wins ---

  function runFile(name, bytes) {
    var files = {};
    files[name] = bytes;
    start([name], files);
    line.focus();
  }

  function offerFile(name, bytes) {
    notice.textContent = '';
    if (!halfEntered()) {
      confirmBox.hidden = true;
      runFile(name, bytes);
      return;
    }
    offered = {name: name, bytes: bytes};
    confirmText.textContent = 'A polygon is being typed (' + run.stored + ' vertices so far). ' +
        'Leave it and run ' + name + '? The typed lines stay in the input line\'s history.';
    confirmBox.hidden = false;
    byId('confirm-run').focus();
  }

  function pickFile(file) {
    var mine = ++picks;
    file.arrayBuffer().then(function (buffer) {
      if (mine === picks) offerFile(file.name, new Uint8Array(buffer));
    });
  }

  function answer(runIt) {
    confirmBox.hidden = true;
    var file = offered;
    offered = null;
    if (runIt && file) {
      runFile(file.name, file.bytes);
    } else {
      line.focus();
    }
  }
  byId('confirm-run').addEventListener('click', function () { answer(true); });
  byId('confirm-keep').addEventListener('click', function () { answer(false); });

  fileInput.addEventListener('change', function () {
    if (fileInput.files.length > 0) pickFile(fileInput.files[0]);
    fileInput.value = '';
  });

  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function () {
    document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    var files = event.dataTransfer ? Array.prototype.slice.call(event.dataTransfer.files) : [];
    if (files.length === 1) {
      pickFile(files[0]);
    } else if (files.length > 1) {
      ++picks;
      notice.textContent = 'Drop one data file at a time; none of these was run: ' +
          files.map(function (file) { return file.name; }).join(', ') + '.';
    }
  });

  // --- Restart, the drawing's switch and the buttons that keep a result ---

  restart.addEventListener('click', function () {
    ++picks;
    offered = null;
    confirmBox.hidden = true;
    notice.textContent = '';
    start([], {});
    line.focus();
  });

  // A control whose setting the page keeps in local storage under `key`: `get` and `set` turn
  // the setting into its stored text and back, `apply` acts on it, at start and on a change.
  function remembered(control, key, get, set, apply) {
    try {
      var stored = window.localStorage.getItem(key);
      if (stored !== null) set(stored);
    } catch (error) {
      // Storage may be refused (a private window, a file opened with storage off): not kept.
    }
    apply();
    control.addEventListener('change', function () {
      apply();
      try {
        window.localStorage.setItem(key, get());
      } catch (error) {
        // As above: the choice lasts for this page only.
      }
    });
  }

  remembered(edgeLabels, 'tegrix.edge-labels',
      function () { return edgeLabels.checked ? 'on' : 'off'; },
      function (stored) { edgeLabels.checked = stored === 'on'; },
      function () { drawing.classList.toggle('without-edge-labels', !edgeLabels.checked); });
  remembered(unitChooser, 'tegrix.unit',
      function () { return unitChooser.value; },
      function (stored) { if (isChoice(unitChooser, stored)) unitChooser.value = stored; },
      redrawReport);
  // The adjustment takes a traverse's legs as including the one back to the start, as the
  // command line's --adjust implies --closed: while it is on, "closed" is checked and cannot
  // be changed; off again, the box shows the user's own choice.
  var closedChosen = false;
  function tieClosedToAdjust() {
    closedSwitch.disabled = adjustSwitch.checked;
    closedSwitch.checked = adjustSwitch.checked || closedChosen;
  }
  remembered(adjustSwitch, 'tegrix.adjust',
      function () { return adjustSwitch.checked ? 'on' : 'off'; },
      function (stored) { adjustSwitch.checked = stored === 'on'; },
      function () {
        tieClosedToAdjust();
        redrawReport();
      });
  remembered(closedSwitch, 'tegrix.closed',
      function () { return closedChosen ? 'on' : 'off'; },
      function (stored) { closedChosen = closedSwitch.checked = stored === 'on'; },
      function () {
        if (!closedSwitch.disabled) closedChosen = closedSwitch.checked;
        tieClosedToAdjust();
        redrawReport();
      });

  function baseName() {
    return kept && kept.fileName ? kept.fileName.replace(/\.[^.]*$/, '') || 'polygon' : 'polygon';
  }
  byId('save-data').addEventListener('click', function () {
    if (kept) TegrixKeeping.saveData(kept);
  });
  // The program's own drawing: the same bytes as its --report --format svg for the same data.
  byId('save-svg').addEventListener('click', function () {
    if (!kept) return;
    var bytes = TegrixReport.make(kept, shared.reportFormats.svg, Number(unitChooser.value),
        adjustSwitch.checked, closedSwitch.checked || adjustSwitch.checked);
    if (bytes) TegrixKeeping.saveBytes(baseName() + '.svg', bytes, 'image/svg+xml');
  });
  byId('save-png').addEventListener('click', function () {
    TegrixKeeping.savePng(drawing, baseName(), edgeLabels.checked);
  });
  byId('save-report').addEventListener('click', function () {
    if (!kept) return;
    var layout = Number(reportFormat.value);
    var bytes = TegrixReport.make(kept, layout, Number(unitChooser.value), adjustSwitch.checked,
        closedSwitch.checked || adjustSwitch.checked);
    var kind = TegrixReport.layouts[layout];
    if (bytes) TegrixKeeping.saveBytes(baseName() + '.' + kind.extension, bytes, kind.type);
  });
  byId('print').addEventListener('click', function () {
    window.print();
  });

  start([], {});
  line.focus();
})();
