// The surveyor's report beside the drawing. The program's own code makes it (the module's
// report functions), from the polygon as it was entered: the panel lays out the figures of its
// JSON report in the page's words, and a saved report is its bytes in the chosen layout, those
// the command line's report writes for the same data.
var TegrixReport = (function () {
  'use strict';

  // The layouts by the module's codes for them, with the saved file's extension and type.
  var formats = TegrixConstants.reportFormats;
  var layouts = {};
  layouts[formats.text] = {extension: 'txt', type: 'text/plain;charset=utf-8'};
  layouts[formats.csv] = {extension: 'csv', type: 'text/csv;charset=utf-8'};
  layouts[formats.json] = {extension: 'json', type: 'application/json'};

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

  // A JSON string, or a number after what comes before one in the report ("[", ": " or ", "),
  // with the blank that the program's exponent form (" 5.0E+0299") starts with.
  var jsonToken = /"(?:[^"\\]|\\.)*"|(\[|[:,] )( ?-?\d[\d.eE+-]*)/g;

  // The program's JSON report of `polygon`, each number kept as the text the program wrote
  // ("600.000", where JSON.parse would give 600 and round a figure of more than 17 digits);
  // null when the module makes none.
  function read(polygon, unit, adjust) {
    var bytes = make(polygon, formats.json, unit, adjust);
    if (!bytes) return null;
    var text = new TextDecoder().decode(bytes).replace(jsonToken, function (token, before, number) {
      return number === undefined ? token : before + '"' + number + '"';
    });
    return JSON.parse(text);
  }

  // The area line the program wrote for `polygon`, without its leading blanks, made from its
  // report: the vertex count, and the area right-aligned in 6 columns as the line has it.
  function areaLine(polygon) {
    var report = read(polygon, TegrixConstants.units.none, false);
    if (!report || report.area === null) return '';
    return 'Done. N: ' + report.vertices + '   Area: ' + report.area.padStart(6);
  }

  var beyond = 'beyond the double range';
  var edgeHeading = ['From', 'To', 'Length', 'Azimuth', 'Azimuth (DMS)', 'Bearing'];

  // A figure as the panel shows it; one beyond the double range (null) says so.
  function shown(value) {
    return value === null ? beyond : value.trim();
  }

  // A figure with its unit after it; one beyond the double range says so alone.
  function figureText(value, unitText) {
    return value === null ? beyond : shown(value) + unitText;
  }

  // An edge of the report by its vertex numbers, counted from 1 as the echo lines count them.
  function edgeEnds(report, index) {
    var edge = report.edges[Number(index)];
    return [Number(edge.from) + 1, Number(edge.to) + 1];
  }

  function areaValues(report) {
    if (report.unit === undefined || report.area === null) {
      return [figureText(report.area, ' square units')];
    }
    return [['area_m2', ' m2'], ['area_ha', ' ha'], ['area_ft2', ' ft2'],
      ['area_acres', ' acres']].map(function (area) {
      return figureText(report[area[0]], area[1]);
    });
  }

  // "edge 1-2 meets edge 4-5"
  function crossingName(pair) {
    return 'edge ' + pair[0].join('-') + ' meets edge ' + pair[1].join('-');
  }

  // The count of crossing pairs, then those the report lists.
  function crossingValues(report, crossings) {
    var count = Number(report.crossing_count);
    if (count === 0) return ['none'];
    return [count + (count === 1 ? ' pair' : ' pairs')].concat(crossings.map(crossingName));
  }

  // A traverse's figures. The report has no precision both for one that closes exactly and for
  // one beyond the double range; a traverse closes exactly where its last point is its first.
  function traverseFigures(report, polygon, length, unitName) {
    var traverse = report.traverse;
    var first = polygon.vertices[0], last = polygon.vertices[polygon.vertices.length - 1];
    var closedExactly = first.x === last.x && first.y === last.y;
    var figures = [
      {label: 'Legs', values: [length(traverse.legs_length)]},
      {label: 'Misclosure', values: [length(traverse.misclosure)]},
      {label: 'Precision', values: [traverse.precision !== null ? '1:' + shown(traverse.precision) :
        closedExactly ? 'closed exactly' : '1:' + beyond]},
    ];
    var adjusted = traverse.adjusted;
    if (!adjusted) return figures;
    figures.push({label: 'Adjusted area', values: [figureText(adjusted.area, ' square ' + unitName)]});
    figures.push({
      label: 'Adjusted vertices',
      values: adjusted.vertices === null ? [beyond] : adjusted.vertices.map(function (p, i) {
        return (i + 1) + ': ' + shown(p[0]) + ', ' + shown(p[1]);
      }),
    });
    return figures;
  }

  // The report of `polygon` for the panel, from the program's JSON report in unit `unit`: the
  // labelled figures, the edge table's heading and rows, and the crossing edges, each a pair
  // of edges by their vertex numbers; null when the module makes none.
  function figuresOf(polygon, unit, adjust) {
    var report = read(polygon, unit, adjust);
    if (!report) return null;
    var unitName = report.unit === undefined ? 'units' : report.unit;
    function length(value) { return figureText(value, ' ' + unitName); }
    var crossings = report.crossings.map(function (pair) {
      return [edgeEnds(report, pair[0]), edgeEnds(report, pair[1])];
    });
    var centroid = report.centroid, box = report.bounding_box, closing = report.closing_edge;
    var figures = [
      {label: 'Vertices', values: [report.vertices]},
      {label: 'Area', values: areaValues(report)},
      {label: 'Perimeter', values: [length(report.perimeter)]},
      {label: 'Orientation',
        values: [report.orientation === 'clockwise' ? 'clockwise' : 'counter-clockwise']},
      {label: 'Centroid', values: [centroid[0] === null || centroid[1] === null ? beyond :
        shown(centroid[0]) + ', ' + shown(centroid[1])]},
      {label: 'Bounding box', values: [shown(box[0]) + ', ' + shown(box[1]) + ' to ' +
        shown(box[2]) + ', ' + shown(box[3])]},
      {label: 'Closing edge', values: [length(closing.length) + ' at ' + shown(closing.azimuth)]},
      {label: 'Crossing edges', values: crossingValues(report, crossings)},
    ];
    if (report.traverse) {
      figures = figures.concat(traverseFigures(report, polygon, length, unitName));
    }
    var rows = report.edges.map(function (edge, i) {
      return edgeEnds(report, i).map(String).concat([
        edge.length === null ? 'overflow' : shown(edge.length), shown(edge.azimuth), edge.dms,
        edge.bearing]);
    });
    return {figures: figures, heading: edgeHeading, rows: rows, crossings: crossings};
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

  // Shows a report of figuresOf in `parts` ({figures: <dl>, edges: <table>, warning: <p>}); an empty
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
      cells.forEach(function (cell) { add(row, 'td', cell); });
    });
    if (report.crossings.length > 0) {
      parts.warning.textContent = 'Warning: the polygon crosses itself, so its area is not ' +
          'the land enclosed. Crossing edges (drawn thick and dashed): ' +
          report.crossings.map(crossingName).join('; ') + '.';
      parts.warning.hidden = false;
    }
  }

  return {layouts: layouts, make: make, areaLine: areaLine, figuresOf: figuresOf, show: show};
})();
