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
  // layout `layout` and unit `unit` (TegrixConstants.reportFormats and .units), with the
  // compass-rule adjustment (`adjust`) and a traverse's legs taken to include the closing one
  // (`closed`); null when the module makes none.
  function make(polygon, layout, unit, adjust, closed) {
    var module = polygon.module;
    module._tegrix_report_clear();
    polygon.vertices.forEach(function (v) {
      module._tegrix_report_add_vertex(v.x, v.y, v.fromLeg ? 1 : 0);
    });
    new TextEncoder().encode(polygon.source).forEach(function (byte) {
      module._tegrix_report_add_source_byte(byte);
    });
    var length = module._tegrix_report_make(layout, unit, adjust ? 1 : 0, closed ? 1 : 0);
    if (length < 0) return null;
    var bytes = new Uint8Array(length);
    for (var i = 0; i < length; ++i) bytes[i] = module._tegrix_report_byte(i);
    return bytes;
  }

  // A JSON string, or a number after what comes before one in the report ("[", ": " or ", ").
  var jsonToken = /"(?:[^"\\]|\\.)*"|(\[|[:,] )(-?\d[\d.eE+-]*)/g;

  // The program's JSON report of `polygon`, each number kept as the text the program wrote
  // ("600.000", where JSON.parse would give 600 and round a figure of more than 17 digits);
  // null when the module makes none.
  function read(polygon, unit, adjust, closed) {
    var bytes = make(polygon, formats.json, unit, adjust, closed);
    if (!bytes) return null;
    var text = new TextDecoder().decode(bytes).replace(jsonToken, function (token, before, number) {
      return number === undefined ? token : before + '"' + number + '"';
    });
    return JSON.parse(text);
  }

  // The area line the program wrote for `polygon`, without its leading blanks, made from its
  // report: the vertex count, and the area right-aligned in 6 columns as the line has it.
  function areaLine(polygon) {
    var report = read(polygon, TegrixConstants.units.none, false, false);
    if (!report || report.area === null) return '';
    return 'Done. N: ' + report.vertices + '   Area: ' + report.area.padStart(6);
  }

  var beyond = 'beyond the double range';
  var noArea = 'none (the area is zero)';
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

  // The report's area members with their names, as the text report writes them; the US survey
  // foot's are named as such.
  var areaNames = [['area_m2', ' m2'], ['area_ha', ' ha'], ['area_ft2', ' ft2'],
    ['area_acres', ' acres'], ['area_usft2', ' usft2'], ['area_us_acres', ' US survey acres']];

  function areaValues(report) {
    if (report.unit === undefined || report.area === null) {
      return [figureText(report.area, ' square units')];
    }
    return areaNames.filter(function (area) { return area[0] in report; }).map(function (area) {
      return figureText(report[area[0]], area[1]);
    });
  }

  // The area in the square of the coordinates' unit.
  function squareUnit(unitName) {
    return unitName === 'units' ? ' square units' : ' ' + unitName + '2';
  }

  // "edge 1-2 meets edge 4-5"
  function crossingName(pair) {
    return 'edge ' + pair[0].join('-') + ' meets edge ' + pair[1].join('-');
  }

  // The count of crossing pairs, how many are listed where not all, then those listed.
  function crossingValues(report, crossings) {
    var count = Number(report.crossing_count), listed = Number(report.crossings_listed);
    if (count === 0) return ['none'];
    var head = count + (count === 1 ? ' pair' : ' pairs') +
        (listed < count ? ' (the first ' + listed + ' listed)' : '');
    return [head].concat(crossings.map(crossingName));
  }

  // A length, and " at " the azimuth where there is one (an edge of no length has none).
  function lengthAt(length, value, azimuth) {
    return length(value) + (azimuth === null ? '' : ' at ' + shown(azimuth));
  }

  // A traverse's figures: the legs, and where they include the closing one, the misclosure and
  // the precision (none where it closes exactly) and the adjustment.
  function traverseFigures(report, length, unitName) {
    var traverse = report.traverse;
    var figures = [{label: 'Legs', values: [length(traverse.legs_length)]}];
    if (!traverse.closed) return figures;
    figures.push({label: 'Misclosure',
      values: [lengthAt(length, traverse.misclosure, traverse.misclosure_azimuth)]});
    figures.push({label: 'Precision', values: [traverse.precision === null ? 'closed exactly' :
      '1:' + shown(traverse.precision)]});
    var adjusted = traverse.adjusted;
    if (!adjusted) return figures;
    figures.push({label: 'Adjusted area', values: [figureText(adjusted.area, squareUnit(unitName))]});
    figures.push({
      label: 'Adjusted coordinates',
      values: adjusted.coordinates === null ? [beyond] : adjusted.coordinates.map(function (p, i) {
        return (i + 1) + ': ' + shown(p[0]) + ', ' + shown(p[1]);
      }),
    });
    return figures;
  }

  // No centroid: for no area, or where loops that cancel put it outside the polygon.
  function centroidText(report) {
    var centroid = report.centroid;
    if (centroid === null) {
      return report.orientation === null ? noArea :
        'none (loops that cancel put it outside the bounding box)';
    }
    return centroid[0] === null || centroid[1] === null ? beyond :
      shown(centroid[0]) + ', ' + shown(centroid[1]);
  }

  // The report of `polygon` for the panel, from the program's JSON report in unit `unit`: the
  // labelled figures, the edge table's heading and rows, and the crossing edges, each a pair
  // of edges by their vertex numbers; null when the module makes none.
  function figuresOf(polygon, unit, adjust, closed) {
    var report = read(polygon, unit, adjust, closed);
    if (!report) return null;
    var unitName = report.unit === undefined ? 'units' : report.unit;
    function length(value) { return figureText(value, ' ' + unitName); }
    var crossings = report.crossings.map(function (pair) {
      return [edgeEnds(report, pair[0]), edgeEnds(report, pair[1])];
    });
    var box = report.bounding_box;
    var figures = [
      {label: 'Vertices', values: [report.vertices]},
      {label: 'Area', values: areaValues(report)},
      {label: 'Perimeter', values: [length(report.perimeter)]},
      {label: 'Orientation', values: [report.orientation === null ? noArea : report.orientation]},
      {label: 'Centroid', values: [centroidText(report)]},
      {label: 'Bounding box', values: [shown(box[0]) + ', ' + shown(box[1]) + ' to ' +
        shown(box[2]) + ', ' + shown(box[3])]},
    ];
    // A closed traverse says its closing edge as the misclosure.
    var closing = report.closing_edge || report.closing_leg;
    if (closing) {
      figures.push({label: report.closing_edge ? 'Closing edge' : 'Closing leg',
        values: [lengthAt(length, closing.length, closing.azimuth)]});
    }
    figures.push({label: 'Crossing edges', values: crossingValues(report, crossings)});
    if (report.traverse) figures = figures.concat(traverseFigures(report, length, unitName));
    var rows = report.edges.map(function (edge, i) {
      var direction = edge.azimuth === null ? ['', '', ''] :
        [shown(edge.azimuth), edge.dms, edge.bearing];
      return edgeEnds(report, i).map(String).concat([shown(edge.length)], direction);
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
