// The drawing of the polygon: north up, equal scale on both axes, with a scale bar of a round
// length, a north arrow, edge lengths along the edges and vertex labels placed so that they do
// not cover each other. Any coordinates a double holds can come, from spans of 1e-320 to
// +-1.7e308: the view divides every coordinate by the largest magnitude first, so that no sum
// or difference can overflow, and lengths too small or too large for one double are worked
// out through their logarithms.
var TegrixDrawing = (function () {
  'use strict';

  var svgSpace = 'http://www.w3.org/2000/svg';
  var width = 400, height = 300, margin = 30;
  var labelHeight = 14, charWidth = 7, dotRadius = 3.5, labelGap = 4;
  var scaleBarTarget = 80;  // pixels a round length should come close to

  function element(name, attributes) {
    var made = document.createElementNS(svgSpace, name);
    for (var key in attributes) made.setAttribute(key, attributes[key]);
    return made;
  }

  // Where each vertex goes on the view, and how many units one pixel holds as a pair
  // (perPixel times magnitude) that is never multiplied out.
  function computeView(vertices) {
    var magnitude = 0;
    vertices.forEach(function (v) {
      magnitude = Math.max(magnitude, Math.abs(v.x), Math.abs(v.y));
    });
    if (!(magnitude > 0) || !isFinite(magnitude)) magnitude = 1;
    var scaled = vertices.map(function (v) { return {u: v.x / magnitude, v: v.y / magnitude}; });
    var minU = Infinity, maxU = -Infinity, minV = Infinity, maxV = -Infinity;
    scaled.forEach(function (p) {
      minU = Math.min(minU, p.u);
      maxU = Math.max(maxU, p.u);
      minV = Math.min(minV, p.v);
      maxV = Math.max(maxV, p.v);
    });
    var roomX = width - 2 * margin, roomY = height - 2 * margin;
    var perPixel = Math.max((maxU - minU) / roomX, (maxV - minV) / roomY);
    if (!(perPixel > 0)) perPixel = 1 / roomX;  // one point: any scale shows it
    var centreU = minU / 2 + maxU / 2, centreV = minV / 2 + maxV / 2;
    return {
      magnitude: magnitude,
      perPixel: perPixel,
      scaled: scaled,
      points: scaled.map(function (p) {
        return {x: width / 2 + (p.u - centreU) / perPixel, y: height / 2 - (p.v - centreV) / perPixel};
      }),
    };
  }

  // A length given as factor times magnitude, written with 3 decimals, or as a mantissa and
  // an exponent where 3 decimals would say nothing.
  function lengthText(factor, magnitude) {
    var length = factor * magnitude;
    if (length === 0) return '0.000';
    if (isFinite(length) && length >= 1e-3 && length < 1e12) return length.toFixed(3);
    var exponentOfTen = Math.log10(factor) + Math.log10(magnitude);
    var exponent = Math.floor(exponentOfTen);
    var mantissa = Math.pow(10, exponentOfTen - exponent);
    if (mantissa >= 9.9995) {
      mantissa = 1;
      exponent += 1;
    }
    return mantissa.toFixed(3) + 'e' + exponent;
  }

  function roundLengthText(digit, exponent) {
    if (exponent >= 0 && exponent <= 6) return String(digit) + '0'.repeat(exponent);
    if (exponent < 0 && exponent >= -4) return '0.' + '0'.repeat(-exponent - 1) + digit;
    return digit + 'e' + exponent;
  }

  // The round length (1, 2 or 5 times a power of ten) nearest below the target's length, and
  // its length in pixels.
  function scaleBar(view) {
    var logPerPixel = Math.log10(view.perPixel) + Math.log10(view.magnitude);
    var logTarget = Math.log10(scaleBarTarget) + logPerPixel;
    var exponent = Math.floor(logTarget);
    var leading = Math.pow(10, logTarget - exponent);
    var digit = leading >= 5 ? 5 : leading >= 2 ? 2 : 1;
    return {
      text: roundLengthText(digit, exponent),
      pixels: digit * Math.pow(10, exponent - logPerPixel),
    };
  }

  function drawScaleBar(svg, view) {
    var bar = scaleBar(view);
    var left = 12, base = height - 10;
    var group = element('g', {class: 'scale-bar'});
    var path = 'M' + left + ',' + (base - 5) + 'V' + base + 'H' + (left + bar.pixels).toFixed(2) +
        'V' + (base - 5);
    group.appendChild(element('path', {d: path}));
    var label = element('text', {x: (left + bar.pixels / 2).toFixed(2), y: base - 7});
    label.textContent = bar.text;
    group.appendChild(label);
    group.setAttribute('data-length', bar.text);
    group.setAttribute('data-pixels', bar.pixels.toFixed(3));
    svg.appendChild(group);
  }

  function drawNorthArrow(svg) {
    var group = element('g', {class: 'north', transform: 'translate(' + (width - 18) + ' 24)'});
    group.appendChild(element('path', {d: 'M0,-14L6,6L0,2L-6,6Z'}));
    var label = element('text', {x: 0, y: 18});
    label.textContent = 'N';
    group.appendChild(label);
    svg.appendChild(group);
  }

  // Where the scale bar (with room for its label) and the north arrow go.
  var reserved = [
    {left: 0, right: 12 + 2 * scaleBarTarget + 4, top: height - 24, bottom: height},
    {left: width - 30, right: width, top: 0, bottom: 48},
  ];

  function overlaps(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }

  function inside(box) {
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
  }

  // Each label tries eight places around its vertex, the one facing away from the middle of
  // the polygon first, and takes the first that covers no other label and no vertex; a
  // label with no such place is left out of the picture (its vertex keeps its tooltip).
  function placeLabels(points, texts) {
    var middle = {x: 0, y: 0};
    points.forEach(function (p) {
      middle.x += p.x / points.length;
      middle.y += p.y / points.length;
    });
    var taken = points.map(function (p) {
      return {left: p.x - dotRadius, right: p.x + dotRadius, top: p.y - dotRadius, bottom: p.y + dotRadius};
    }).concat(reserved);
    return points.map(function (p, i) {
      var w = texts[i].length * charWidth, h = labelHeight;
      var away = Math.atan2(p.y - middle.y, p.x - middle.x);
      for (var turn = 0; turn < 8; ++turn) {
        var angle = away + (turn % 2 ? 1 : -1) * Math.ceil(turn / 2) * Math.PI / 4;
        var cx = p.x + Math.cos(angle) * (dotRadius + labelGap + w / 2);
        var cy = p.y + Math.sin(angle) * (dotRadius + labelGap + h / 2);
        var box = {left: cx - w / 2, right: cx + w / 2, top: cy - h / 2, bottom: cy + h / 2};
        if (!inside(box) || taken.some(function (other) { return overlaps(box, other); })) continue;
        taken.push(box);
        return box;
      }
      return null;
    });
  }

  function edgeLabel(view, from, to, middle) {
    var a = view.points[from], b = view.points[to];
    var pixels = Math.hypot(b.x - a.x, b.y - a.y);
    var text = lengthText(Math.hypot(view.scaled[to].u - view.scaled[from].u,
        view.scaled[to].v - view.scaled[from].v), view.magnitude);
    if (pixels < text.length * charWidth + 8) return null;
    var angle = Math.atan2(b.y - a.y, b.x - a.x) * 180 / Math.PI;
    if (angle > 90) angle -= 180;
    if (angle <= -90) angle += 180;
    var mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    // Beside the edge, on the side away from the middle of the polygon.
    var nx = -(b.y - a.y) / pixels, ny = (b.x - a.x) / pixels;
    if (nx * (mx - middle.x) + ny * (my - middle.y) < 0) {
      nx = -nx;
      ny = -ny;
    }
    var x = mx + nx * 8, y = my + ny * 8;
    var label = element('text', {
      class: 'edge-label', x: x.toFixed(2), y: (y + 3.5).toFixed(2),
      transform: 'rotate(' + angle.toFixed(2) + ' ' + x.toFixed(2) + ' ' + y.toFixed(2) + ')',
      'data-from': from + 1, 'data-to': to + 1,
    });
    label.textContent = text;
    return label;
  }

  // The edges named in `crossings` (pairs of edges, each [from, to] vertex numbers) drawn over
  // the polygon in the warning colour, dashed and thicker, so that they stand out without
  // colour too.
  function drawCrossings(svg, view, vertices, crossings) {
    var pointOf = {};
    vertices.forEach(function (v, i) { pointOf[v.n] = view.points[i]; });
    var marked = {};
    crossings.forEach(function (pair) {
      pair.forEach(function (edge) {
        var name = edge.join('-');
        var from = pointOf[edge[0]], to = pointOf[edge[1]];
        if (marked[name] || !from || !to) return;
        marked[name] = true;
        svg.appendChild(element('line', {
          class: 'crossing', 'data-edge': name,
          x1: from.x.toFixed(2), y1: from.y.toFixed(2), x2: to.x.toFixed(2), y2: to.y.toFixed(2),
        }));
      });
    });
  }

  // Draws `vertices` ({n, x, y, text: {x, y}}) into `svg`: the polygon closed, or a polygon
  // still open with its closing edge dashed; `crossings`, when given, marks crossing edges.
  function draw(svg, vertices, closed, crossings) {
    svg.textContent = '';
    svg.classList.toggle('closed', closed);
    if (vertices.length === 0) {
      svg.setAttribute('aria-label', 'Drawing of the polygon: no vertices yet');
      return;
    }
    var view = computeView(vertices);
    var path = view.points.map(function (p) { return p.x.toFixed(2) + ',' + p.y.toFixed(2); });
    if (closed) svg.appendChild(element('polygon', {class: 'area', points: path.join(' ')}));
    svg.appendChild(element('polyline', {class: 'edge', points: path.join(' ')}));
    var count = view.points.length;
    if (count > 1) {
      var first = view.points[0], last = view.points[count - 1];
      svg.appendChild(element('line', {
        class: closed ? 'edge' : 'edge closing',
        x1: last.x.toFixed(2), y1: last.y.toFixed(2), x2: first.x.toFixed(2), y2: first.y.toFixed(2),
      }));
    }
    if (crossings) drawCrossings(svg, view, vertices, crossings);
    var middle = {x: 0, y: 0};
    view.points.forEach(function (p) {
      middle.x += p.x / count;
      middle.y += p.y / count;
    });
    var edgeLabels = element('g', {class: 'edge-labels', 'aria-hidden': 'true'});
    for (var i = 0; i + 1 < count || (closed && count > 2 && i < count); ++i) {
      var label = edgeLabel(view, i, (i + 1) % count, middle);
      if (label) edgeLabels.appendChild(label);
    }
    svg.appendChild(edgeLabels);
    var names = vertices.map(function (v) { return String(v.n); });
    var boxes = placeLabels(view.points, names);
    vertices.forEach(function (v, i) {
      var p = view.points[i];
      var said = 'Vertex ' + v.n + ': ' + v.text.x + ', ' + v.text.y;
      var group = element('g', {
        class: 'vertex', role: 'img', 'aria-label': said,
        'data-n': v.n, 'data-x': String(v.x), 'data-y': String(v.y),
      });
      group.appendChild(element('circle', {cx: p.x.toFixed(2), cy: p.y.toFixed(2), r: dotRadius}));
      if (boxes[i]) {
        var text = element('text', {
          x: ((boxes[i].left + boxes[i].right) / 2).toFixed(2),
          y: (boxes[i].bottom - 3.5).toFixed(2),
        });
        text.textContent = names[i];
        group.appendChild(text);
      }
      var title = element('title', {});
      title.textContent = said;
      group.appendChild(title);
      svg.appendChild(group);
    });
    drawScaleBar(svg, view);
    drawNorthArrow(svg);
    svg.setAttribute('aria-label', 'Drawing of the polygon: ' + count + ' vertices, ' +
        (closed ? 'closed' : 'still open') + ', scale bar ' +
        svg.querySelector('.scale-bar').getAttribute('data-length') + ' units');
  }

  return {draw: draw, computeView: computeView, lengthText: lengthText, width: width, height: height};
})();
