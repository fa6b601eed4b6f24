// The surveyor's report beside the drawing. The program's own code makes it (the module's
// report functions), from the polygon as it was entered; the page only lays its text out and
// saves its bytes, which are those the command line's report writes for the same data.
var TegrixReport = (function () {
  'use strict';

  // The layouts by the module's codes for them, with the saved file's extension and type.
  var formats = TegrixConstants.reportFormats;
  var texts = TegrixConstants.texts;
  var layouts = {};
  layouts[formats.text] = {extension: 'txt', type: 'text/plain;charset=utf-8'};
  layouts[formats.csv] = {extension: 'csv', type: 'text/csv;charset=utf-8'};
  layouts[formats.json] = {extension: 'json', type: 'application/json'};
  var summaryLine = /^ {4}(\S[^:]*): *(.*)$/;
  var continuedLine = /^ {5,}(\S.*)$/;

  // The report's bytes for `polygon` ({module, vertices: [{x, y, fromLeg}], source}) in
  // layout `layout` and unit `unit` (TegrixConstants.reportFormats and .units); null when the
  // module makes none.
  function make(polygon, layout, unit, adjust) {
    var module = polygon.module;
    module._tegrix_report_clear();
    polygon.vertices.forEach(function (v) {
      module._tegrix_report_add_vertex(v.x, v.y, v.fromLeg ? 1 : 0);
    });
    new TextEncoder().encode(polygon.source).forEach(function (byte) {
      module._tegrix_report_add_source_byte(byte);
    });
    var length = module._tegrix_report_make(layout, unit, adjust ? 1 : 0);
    if (length < 0) return null;
    var bytes = new Uint8Array(length);
    for (var i = 0; i < length; ++i) bytes[i] = module._tegrix_report_byte(i);
    return bytes;
  }

  // "edge 1-2 meets edge 4-5" as [['1', '2'], ['4', '5']]; null for any other text.
  function crossingOf(value) {
    if (!value.startsWith(texts.edge)) return null;
    var edges = value.slice(texts.edge.length).split(texts.meetsEdge).map(function (edge) {
      return /^(\d+)-(\d+)$/.exec(edge);
    });
    if (edges.length !== 2 || !edges[0] || !edges[1]) return null;
    return [[edges[0][1], edges[0][2]], [edges[1][1], edges[1][2]]];
  }

  // The text report read back into its parts: the labelled figures (a label may have more
  // than one line of value), the edge table's heading and rows, and the crossing edges named.
  function parse(text) {
    var figures = [];
    var heading = null;
    var rows = [];
    // The first line is the heading, which may name a file with any characters in its name.
    text.split('\r\n').slice(1).forEach(function (line) {
      var labelled = summaryLine.exec(line);
      var continued = continuedLine.exec(line);
      if (heading) {
        if (line.trim() !== '') rows.push(line.trim().split(/ {2,}/));
      } else if (line === texts.edgeTableHeading) {
        heading = line.trim().split(/ {2,}/);
      } else if (labelled) {
        figures.push({label: labelled[1], values: labelled[2] ? [labelled[2]] : []});
      } else if (continued && figures.length > 0) {
        figures[figures.length - 1].values.push(continued[1]);
      }
    });
    var crossings = [];
    figures.forEach(function (figure) {
      if (figure.label !== texts.crossingEdges) return;
      figure.values.slice(1).forEach(function (value) {
        var pair = crossingOf(value);
        if (pair) crossings.push(pair);
      });
    });
    return {figures: figures, heading: heading || [], rows: rows, crossings: crossings};
  }

  function add(parent, tag, text, attributes) {
    var node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    Object.keys(attributes || {}).forEach(function (name) {
      node.setAttribute(name, attributes[name]);
    });
    parent.appendChild(node);
    return node;
  }

  // Shows a parsed report in `parts` ({figures: <dl>, edges: <table>, warning: <p>}); an empty
  // report (null) clears them.
  function show(parts, report) {
    parts.figures.textContent = '';
    parts.edges.textContent = '';
    parts.warning.textContent = '';
    parts.warning.hidden = true;
    if (!report) return;
    report.figures.forEach(function (figure) {
      add(parts.figures, 'dt', figure.label);
      figure.values.forEach(function (value) { add(parts.figures, 'dd', value); });
    });
    add(parts.edges, 'caption', 'Edges: length, azimuth and bearing');
    var headRow = add(add(parts.edges, 'thead'), 'tr');
    report.heading.forEach(function (name) { add(headRow, 'th', name, {scope: 'col'}); });
    var body = add(parts.edges, 'tbody');
    report.rows.forEach(function (cells) {
      var row = add(body, 'tr');
      cells.forEach(function (cell, i) {
        var wide = cells.length < report.heading.length && i === cells.length - 1;
        add(row, 'td', cell, wide ? {colspan: String(report.heading.length - i)} : {});
      });
    });
    if (report.crossings.length > 0) {
      parts.warning.textContent = 'Warning: the polygon crosses itself, so its area is not ' +
          'the land enclosed. Crossing edges (drawn thick and dashed): ' +
          report.crossings.map(function (pair) {
            return 'edge ' + pair[0].join('-') + ' meets edge ' + pair[1].join('-');
          }).join('; ') + '.';
      parts.warning.hidden = false;
    }
  }

  return {layouts: layouts, make: make, parse: parse, show: show};
})();
