// Keeping a result: the polygon as a data file the program reads back, the drawing as PNG (its
// SVG is the program's), and printing. Everything is made on this device and handed over as a
// download.
var TegrixKeeping = (function () {
  'use strict';

  var crlf = String.fromCharCode(13, 10);
  var pngScale = 4;
  // The drawing's own look, written into the file: a saved drawing is seen without the page.
  var drawingStyle = [
    '.edge{fill:none;stroke:#0b62c4;stroke-width:1.5}',
    '.closing{stroke-dasharray:5 4}',
    '.crossing{stroke:#8a4b00;stroke-width:3;stroke-dasharray:2 3}',
    '.area{fill:#0b62c4;fill-opacity:0.12;stroke:none}',
    '.vertex circle{fill:#0b62c4}',
    'text{font:11px sans-serif;fill:#1b1f24;text-anchor:middle}',
    '.edge-label{font-size:10px;fill:#5a6270}',
    '.scale-bar path{fill:none;stroke:#1b1f24;stroke-width:1.5}',
    '.north path{fill:#1b1f24}',
  ].join('');

  function download(name, blob) {
    var address = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = address;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(address); }, 0);
  }

  // A number as a data file line holds it: the text typed when there is one, else the
  // shortest text that reads back as the same double.
  function numberText(value) {
    return String(value).replace('e+', 'e');
  }

  // The polygon as a data file: a .DA file when it was entered as a traverse from the origin
  // (the typed distances and azimuths), else an .XY file with a line per vertex.
  function dataFile(polygon) {
    if (polygon.fileBytes) return {name: polygon.fileName, bytes: polygon.fileBytes};
    var entries = polygon.entries;
    var traverse = entries.length > 1 && entries[0].kind === 'V' &&
        polygon.vertices[0].x === 0 && polygon.vertices[0].y === 0 &&
        entries.slice(1).every(function (entry) { return entry.kind === 'D'; });
    var lines = traverse ?
      entries.slice(1).map(function (entry) { return entry.numbers.join(' '); }) :
      polygon.vertices.map(function (v, i) {
        var entry = entries[i];
        return entry && entry.kind === 'V' ? entry.numbers.join(' ') :
          numberText(v.x) + ' ' + numberText(v.y);
      });
    return {
      name: traverse ? 'polygon.da' : 'polygon.xy',
      bytes: new TextEncoder().encode(lines.join(crlf) + crlf),
    };
  }

  function svgText(svg, edgeLabels) {
    var copy = svg.cloneNode(true);
    copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
    copy.setAttribute('width', String(TegrixDrawing.width * 2));
    copy.setAttribute('height', String(TegrixDrawing.height * 2));
    copy.removeAttribute('id');
    copy.removeAttribute('class');
    if (!edgeLabels) copy.querySelectorAll('.edge-labels').forEach(function (g) { g.remove(); });
    var style = document.createElementNS('http://www.w3.org/2000/svg', 'style');
    style.textContent = drawingStyle;
    copy.insertBefore(style, copy.firstChild);
    var paper = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
    paper.setAttribute('width', '100%');
    paper.setAttribute('height', '100%');
    paper.setAttribute('fill', '#ffffff');
    copy.insertBefore(paper, style.nextSibling);
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(copy);
  }

  function savePng(svg, baseName, edgeLabels, done) {
    var image = new Image();
    image.onload = function () {
      var canvas = document.createElement('canvas');
      canvas.width = TegrixDrawing.width * pngScale;
      canvas.height = TegrixDrawing.height * pngScale;
      canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob(function (blob) {
        download(baseName + '.png', blob);
        if (done) done();
      }, 'image/png');
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText(svg, edgeLabels));
  }

  return {
    saveData: function (polygon) {
      var file = dataFile(polygon);
      download(file.name, new Blob([file.bytes], {type: 'application/octet-stream'}));
    },
    saveBytes: function (name, bytes, type) {
      download(name, new Blob([bytes], {type: type}));
    },
    savePng: savePng,
    dataFile: dataFile,
  };
})();
