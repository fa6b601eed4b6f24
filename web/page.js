// The page around the program: its screen, the input line, data files, the exit status and a
// drawing of the polygon. Each run is a fresh instance of the module (tegrix.js), which calls
// the host below for its standard streams, its data file and its end.
(function () {
  'use strict';

  var screen = document.getElementById('screen');
  var line = document.getElementById('line');
  var fileInput = document.getElementById('file');
  var statusLine = document.getElementById('status');
  var restart = document.getElementById('restart');
  var drawing = document.getElementById('drawing');
  var report = document.getElementById('report');

  var kMustWait = -0x10000;
  var kInvalidHandle = -6;
  var kFileNotFound = -2;
  var kCharacter = 1;
  var kDisk = 2;
  var svgSpace = 'http://www.w3.org/2000/svg';
  var encoder = new TextEncoder();

  var history = [];
  var recalled = 0;
  var run = null;

  // What an exit status means, in a few words; a stop's own line is on the screen above.
  var meanings = {
    0: 'the program ended normally.',
    1: 'the data file could not be used (the message is above).',
    103: 'the program could not write its output.',
    104: 'the program could not read its input.',
    106: 'a number was mistyped; the run stopped there.',
    200: 'the calculation divided by zero; the run stopped there.',
    205: 'a number grew too large for the calculation; the run stopped there.',
    207: 'the calculation was invalid; the run stopped there.',
  };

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
    text = text.replace(/\r\n/g, '\n');
    state.output += text;
    appendText(text);
  }

  function showTyped(text) {
    var span = document.createElement('span');
    span.className = 'typed';
    span.textContent = text + '\n';
    screen.appendChild(span);
    screen.scrollTop = screen.scrollHeight;
  }

  // --- The drawing, from the program's vertex store ---

  function svg(name, attributes) {
    var element = document.createElementNS(svgSpace, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  function storedVertices(module, count) {
    var vertices = [];
    for (var n = 1; n <= count; ++n) {
      vertices.push({n: n, x: module._tegrix_vertex_x(n), y: module._tegrix_vertex_y(n)});
    }
    return vertices;
  }

  // Equal scale on both axes, north up, fitted into the view with a margin for the labels.
  function draw(vertices, closed, reportLine) {
    drawing.textContent = '';
    drawing.classList.toggle('closed', closed);
    report.textContent = reportLine;
    if (vertices.length === 0) return;
    var width = 400, height = 300, margin = 24;
    var minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
    vertices.forEach(function (v) {
      minX = Math.min(minX, v.x);
      maxX = Math.max(maxX, v.x);
      minY = Math.min(minY, v.y);
      maxY = Math.max(maxY, v.y);
    });
    var spanX = maxX - minX, spanY = maxY - minY;
    var scale = Math.min((width - 2 * margin) / (spanX || 1), (height - 2 * margin) / (spanY || 1));
    if (!isFinite(scale) || scale <= 0) scale = 1;
    function place(v) {
      return {
        x: width / 2 + (v.x - (minX + maxX) / 2) * scale,
        y: height / 2 - (v.y - (minY + maxY) / 2) * scale,
      };
    }
    var points = vertices.map(place);
    var path = points.map(function (p) { return p.x.toFixed(2) + ',' + p.y.toFixed(2); });
    if (closed) drawing.appendChild(svg('polygon', {class: 'area', points: path.join(' ')}));
    drawing.appendChild(svg('polyline', {class: 'edge', points: path.join(' ')}));
    if (points.length > 1) {
      var first = points[0], last = points[points.length - 1];
      drawing.appendChild(svg('line', {
        class: closed ? 'edge' : 'edge closing',
        x1: last.x, y1: last.y, x2: first.x, y2: first.y,
      }));
    }
    vertices.forEach(function (v, i) {
      var group = svg('g', {
        class: 'vertex', 'data-n': v.n, 'data-x': String(v.x), 'data-y': String(v.y),
        transform: 'translate(' + points[i].x.toFixed(2) + ' ' + points[i].y.toFixed(2) + ')',
      });
      group.appendChild(svg('circle', {r: 3.5}));
      var label = svg('text', {x: 6, y: -6});
      label.textContent = String(v.n);
      group.appendChild(label);
      var title = svg('title', {});
      title.textContent = 'Vertex ' + v.n + ': ' + v.x + ', ' + v.y;
      group.appendChild(title);
      drawing.appendChild(group);
    });
  }

  // Called whenever the program is about to read its input, when its output for the last line
  // is complete. A vertex prompt shows the polygon so far; an area report shows the polygon
  // closed, as the program holds it for the report; a question without a report means the
  // polygon was given up.
  function refreshDrawing(state) {
    var since = state.output.slice(state.outputAtLastRead);
    state.outputAtLastRead = state.output.length;
    var module = state.module;
    if (/Vertex No\. *\d+: $/.test(state.output)) {
      draw(storedVertices(module, module._tegrix_vertex_count()), false, '');
      return;
    }
    var done = /^ *(Done\. N: .*)$/m.exec(since);
    if (done) {
      draw(storedVertices(module, module._tegrix_vertex_count()), true, done[1]);
    } else if (/Another polygon \(y\/n\)\? $/.test(state.output)) {
      draw([], false, '');
    }
  }

  // --- A run of the program ---

  function takeBytes(source, buffer) {
    var count = Math.min(buffer.length, source.bytes.length - source.position);
    buffer.set(source.bytes.subarray(source.position, source.position + count));
    source.position += count;
    return count;
  }

  function ended(state, status) {
    state.ended = true;
    var meaning = meanings[status] ||
        (status > 1 ? 'the run stopped with this number (the line above tells where).' : '');
    statusLine.textContent = 'Exit status ' + status + ': ' + meaning;
    statusLine.setAttribute('data-exit-status', String(status));
    restart.disabled = false;
    refreshDrawing(state);
  }

  function start(argumentsGiven, files) {
    if (run) run.abandoned = true;
    var state = {
      module: null,
      decoder: new TextDecoder(),
      carriage: '',
      output: '',
      outputAtLastRead: 0,
      input: {bytes: new Uint8Array(0), position: 0},
      lines: [],
      waiting: null,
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
    restart.disabled = true;
    draw([], false, '');

    function nextLine() {
      var text = state.lines.shift();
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
        if (handle === 0 || handle === 1) return kCharacter;
        return state.open[handle] ? kDisk : 0;
      },
      readNow: function (handle, buffer) {
        if (handle !== 0) {
          var file = state.open[handle];
          return file ? takeBytes(file, buffer) : kInvalidHandle;
        }
        if (state.input.position === state.input.bytes.length) {
          refreshDrawing(state);
          if (state.lines.length === 0) return kMustWait;
          nextLine();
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
    var module = {tegrixHost: host, print: function () {}, printErr: function () {}};
    state.module = module;
    createTegrix(module);
  }

  function hand(text) {
    if (!run || run.ended) return;
    run.lines.push(text);
    if (run.waiting) run.waiting();
  }

  // --- The input line, the file input and restart ---

  line.addEventListener('keydown', function (event) {
    if (event.key === 'Enter') {
      event.preventDefault();
      var text = line.value;
      line.value = '';
      if (text !== '') history.push(text);
      recalled = history.length;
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

  function openFile(file) {
    file.arrayBuffer().then(function (buffer) {
      var files = {};
      files[file.name] = new Uint8Array(buffer);
      start([file.name], files);
      line.focus();
    });
  }

  fileInput.addEventListener('change', function () {
    if (fileInput.files.length > 0) openFile(fileInput.files[0]);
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
    var files = event.dataTransfer && event.dataTransfer.files;
    if (files && files.length > 0) openFile(files[0]);
  });

  restart.addEventListener('click', function () {
    start([], {});
    line.focus();
  });

  start([], {});
  line.focus();
})();
