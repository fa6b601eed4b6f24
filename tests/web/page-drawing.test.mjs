// The drawing and the ways to keep a result: a view that neither overflows nor collapses for
// any coordinates a double holds, a scale bar of a round length, edge lengths behind a
// switch, vertex labels that do not cover each other, tooltips with the coordinates as
// echoed, the polygon and its area line taken from the program rather than its screen, and
// the data file, SVG, PNG and print that keep it.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  chooseFile, constants, dataFile, linuxProgram, openPage, play, prompt, question, saveDownload,
  screenText, sharedBrowser, typeLine, vertices, waitForScreenEnd, waitForStatus, withoutExitPrompt,
} from './harness.mjs';

const shared = sharedBrowser();

async function typePolygon(page, lines) {
  await play(page, lines.map((line, i) => [prompt(i + 1), line]));
  await waitForScreenEnd(page, prompt(lines.length + 1));
}

function scaleBar(page) {
  return page.$eval('#drawing .scale-bar', (bar) => ({
    text: bar.querySelector('text').textContent,
    pixels: Number(bar.getAttribute('data-pixels')),
  }));
}

describe('the view', () => {
  // Typed vertices, and the scale bar's round length and its pixels for them.
  const cases = [
    ['an ordinary field', ['V 0 0', 'V 30 0', 'V 30 40', 'V 0 40'], '10', 60],
    ['spans of 1e-320', ['V 1e-320 0', 'V 3e-320 0', 'V 3e-320 2e-320'], '5e-321', 60],
    ['coordinates of +-1.7e308', ['V 1.7e308 1.7e308', 'V -1.7e308 1.7e308', 'V -1.7e308 -1.7e308'],
      '1e308', 70.59],
    ['a small field far from the origin', ['V 452310.25 5418720.40', 'V 452352.60 5418723.50',
      'V 452368.05 5418701.95'], '10', 58.82],
  ];
  for (const [name, lines, barText, barPixels] of cases) {
    test(`${name}: every vertex on the view, spread out, with a true scale bar`, async () => {
      const {page, errors, messages} = await openPage(shared.browser, shared.address);
      await typePolygon(page, lines);
      const drawn = await vertices(page);
      assert.equal(drawn.length, lines.length);
      for (const v of drawn) {
        assert.ok(v.cx >= 0 && v.cx <= 400 && v.cy >= 0 && v.cy <= 300, `${v.n}: ${v.cx}, ${v.cy}`);
      }
      const spread = Math.max(...drawn.flatMap((a) => drawn.map((b) => Math.hypot(a.cx - b.cx, a.cy - b.cy))));
      assert.ok(spread > 200, `spread ${spread}`);
      const bar = await scaleBar(page);
      assert.equal(bar.text, barText);
      assert.ok(Math.abs(bar.pixels - barPixels) < 0.5, `bar of ${bar.pixels} pixels`);
      assert.doesNotMatch(await page.$eval('#drawing', (d) => d.outerHTML), /NaN|Infinity/);
      assert.equal(await page.$$eval('#drawing .north', (n) => n.length), 1);
      assert.deepEqual(errors, []);
      assert.deepEqual(messages, []);
      await page.close();
    });
  }

  test('one vertex is drawn in the middle', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await typePolygon(page, ['V 5 5']);
    const [only] = await vertices(page);
    assert.deepEqual([only.cx, only.cy], [200, 150]);
    await page.close();
  });
});

describe('labels and tooltips', () => {
  test('tooltips and screen-reader text give the coordinates as echoed, before normalising',
      async () => {
        const {page} = await openPage(shared.browser, shared.address);
        await typePolygon(page, ['V 2310.25 8720.40', 'D 35.123 77.7', 'V 2300 8700.0004']);
        await typeLine(page, 'C');
        await waitForScreenEnd(page, question);
        const echoes = [...(await screenText(page)).matchAll(/(\d+) X,Y: +(\S+) +(\S+)$/gm)]
            .map((m) => `Vertex ${m[1]}: ${m[2]}, ${m[3]}`);
        assert.equal(echoes.length, 3);
        const drawn = await vertices(page);
        assert.deepEqual(drawn.map((v) => v.title), echoes);
        assert.deepEqual(drawn.map((v) => v.said), echoes);
        assert.equal(drawn[2].title, 'Vertex 3: 2300.000, 8700.000');
        await page.close();
      });

  test('edge lengths along the edges, switched off and on, the choice remembered', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await typePolygon(page, ['V 0 0', 'V 30 0', 'V 30 40', 'V 0 40']);
    await typeLine(page, 'C');
    await waitForScreenEnd(page, question);
    const labels = () => page.$$eval('#drawing .edge-label', (all) => all.map((l) => l.textContent));
    const shown = () => page.$eval('#drawing .edge-labels', (g) => getComputedStyle(g).display !== 'none');
    assert.deepEqual(await labels(), ['30.000', '40.000', '30.000', '40.000']);
    assert.equal(await shown(), true);
    await page.click('#edge-labels');
    assert.equal(await shown(), false);
    await page.reload();
    await waitForScreenEnd(page, prompt(1));
    assert.equal(await page.$eval('#edge-labels', (s) => s.checked), false);
    await typePolygon(page, ['V 0 0', 'V 30 0']);
    assert.equal(await shown(), false);
    await page.click('#edge-labels');
    assert.equal(await shown(), true);
    await page.close();
  });

  // The placed labels of a polygon, and whether any two cover each other or a vertex.
  async function labelClashes(page) {
    return page.$$eval('#drawing .vertex', (groups) => {
      const boxes = [];
      const dots = groups.map((g) => g.querySelector('circle').getBBox());
      for (const g of groups) {
        const text = g.querySelector('text');
        if (text) boxes.push(text.getBBox());
      }
      const meet = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
          a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
      let clashes = 0;
      boxes.forEach((a, i) => {
        boxes.forEach((b, j) => { if (i < j && meet(a, b)) ++clashes; });
        dots.forEach((d) => { if (meet(a, d)) ++clashes; });
      });
      return {placed: boxes.length, clashes};
    });
  }

  test('vertex labels never cover each other, even for 255 vertices close together', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    const lines = [];
    for (let i = 0; i < 255; ++i) {
      const angle = (2 * Math.PI * i) / 255;
      lines.push(`${(100 * Math.cos(angle)).toFixed(3)} ${(100 * Math.sin(angle)).toFixed(3)}`);
    }
    const {path} = dataFile('ring.xy', lines.join('\r\n') + '\r\n');
    await chooseFile(page, path);
    await waitForStatus(page);
    assert.equal((await vertices(page)).length, 255);
    const dense = await labelClashes(page);
    assert.equal(dense.clashes, 0);
    assert.ok(dense.placed > 20, `${dense.placed} labels placed`);
    await page.close();
    const sparse = await openPage(shared.browser, shared.address);
    await typePolygon(sparse.page, ['V 0 0', 'V 30 0', 'V 30 40', 'V 0 40']);
    assert.deepEqual(await labelClashes(sparse.page), {placed: 4, clashes: 0});
    await sparse.page.close();
  });
});

describe('the drawing and the area line come from the program, never from its screen', () => {
  const field = '0 0\r\n30 0\r\n30 40\r\n0 40\r\n';
  const fieldDrawn = [[1, 0, 0], [2, 30, 0], [3, 30, 40], [4, 0, 40]];
  const fieldLine = 'Done. N: 4   Area: 1200.000';

  async function drawnAndSaid(page) {
    return {
      drawn: (await vertices(page)).map((v) => [v.n, v.x, v.y]),
      closed: await page.$eval('#drawing', (d) => d.classList.contains('closed')),
      summary: await page.$eval('#summary', (s) => s.textContent),
    };
  }

  test('a data file named like an area line', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    // The program echoes the name on its "Input from file" line (a control byte as "?").
    const name = 'plot Done. N: 9   Area: 1.000.xy';
    const {path, linux} = dataFile(name, field);
    await chooseFile(page, path);
    await waitForStatus(page);
    const screen = await screenText(page);
    assert.equal(screen, withoutExitPrompt(linux.text));
    assert.ok(screen.indexOf('Done. N: 9   Area: 1.000') < screen.indexOf(fieldLine), screen);
    assert.deepEqual(await drawnAndSaid(page), {drawn: fieldDrawn, closed: true, summary: fieldLine});
    await page.close();
  });

  test('a screen whose prompts and area line say otherwise', async () => {
    const page = await shared.browser.newPage();
    // Every text the page decodes, with the vertex prompts renamed and the area line's figures
    // changed: a page that followed the screen would draw nothing and give the wrong area.
    await page.evaluateOnNewDocument(() => {
      const decode = TextDecoder.prototype.decode;
      TextDecoder.prototype.decode = function (...given) {
        return decode.apply(this, given).replace(/Vertex No\.( +\d+): /g, 'Point$1> ')
            .replace(/Done\. N: \d+ +Area: +\S+/g, 'Done. N: 9   Area: 1.000');
      };
    });
    await page.goto(shared.address);
    const point = (n) => `    Point${String(n).padStart(3)}> `;
    await play(page, [[point(1), 'V 0 0'], [point(2), 'V 30 0'], [point(3), 'V 30 40']]);
    await waitForScreenEnd(page, point(4));
    assert.deepEqual(await drawnAndSaid(page),
        {drawn: fieldDrawn.slice(0, 3), closed: false, summary: ''});
    await typeLine(page, 'V 0 40');
    await waitForScreenEnd(page, point(5));
    await typeLine(page, 'C');
    await waitForScreenEnd(page, question);
    const screen = await screenText(page);
    assert.match(screen, /Done\. N: 9 {3}Area: 1\.000\n/);
    assert.doesNotMatch(screen, /Vertex No\.|1200/);
    assert.deepEqual(await drawnAndSaid(page), {drawn: fieldDrawn, closed: true, summary: fieldLine});
    await page.close();
  });
});

describe('keeping the result', () => {
  let folder;
  before(() => { folder = mkdtempSync(join(tmpdir(), 'tegrix-saved-')); });
  after(() => rmSync(folder, {recursive: true, force: true}));

  const save = (page, button, name) => saveDownload(page, button, folder, name);

  // Typed polygons: saved as the data file that reads back to the same report.
  const typed = [
    ['a traverse from the origin', ['V 0 0', 'D 40 90', 'd 30.5 0', 'D 40 270'], 'polygon.da',
      '40 90\r\n30.5 0\r\n40 270\r\n'],
    ['absolute and traverse lines', ['V 1.5 2', 'D 10 45', 'v -3 7.25e0'], 'polygon.xy', null],
  ];
  for (const [name, lines, file, bytes] of typed) {
    test(`${name} is saved as ${file}, which the program reads back to the same area`,
        async () => {
          const {page} = await openPage(shared.browser, shared.address);
          assert.equal(await page.$eval('#save-data', (b) => b.disabled), true);
          await typePolygon(page, lines);
          await typeLine(page, 'C');
          await waitForScreenEnd(page, question);
          const saved = await save(page, '#save-data', file);
          if (bytes) assert.equal(saved.toString('latin1'), bytes);
          assert.match(saved.toString('latin1'), /^([^\r\n]+\r\n)+$/);
          const again = dataFile(file, saved).linux.text;
          const area = /Done\. N: .*/.exec(again)[0];
          assert.equal(await page.$eval('#summary', (s) => s.textContent), area);
          await page.close();
        });
  }

  test('a polygon begun with a leg, whose origin no line typed, is saved as polygon.xy',
      async () => {
        const {page} = await openPage(shared.browser, shared.address);
        // The first leg adds the origin too: the next line is typed at vertex 3.
        await play(page, [[prompt(1), 'D 40 90'], [prompt(3), 'D 30 0'], [prompt(4), 'D 40 270'],
          [prompt(5), 'C']]);
        await waitForScreenEnd(page, question);
        const saved = await save(page, '#save-data', 'polygon.xy');
        assert.equal(saved.toString('latin1').split('\r\n')[0], '0 0');
        const area = /Done\. N: .*/.exec(dataFile('polygon.xy', saved).linux.text)[0];
        assert.equal(await page.$eval('#summary', (s) => s.textContent), area);
        assert.equal(area, 'Done. N: 4   Area: 1200.000');
        await page.close();
      });

  test('a file run is saved as its own bytes; SVG and PNG hold the drawing', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    const bytes = '0 0\r\n30 0\r\n30 40\r\n0 40\r\n';
    const {path} = dataFile('field.xy', bytes);
    await chooseFile(page, path);
    await waitForStatus(page);
    assert.equal((await save(page, '#save-data', 'field.xy')).toString('latin1'), bytes);
    const svg = (await save(page, '#save-svg', 'field.svg')).toString('utf8');
    assert.match(svg, /^<\?xml/);
    assert.match(svg, /class="scale-bar"/);
    assert.match(svg, /class="north"/);
    assert.equal(svg.match(/class="vertex"/g).length, 4);
    // The program's drawing, which leaves the edge lengths out.
    assert.doesNotMatch(svg, /class="edge-label"/);
    assert.doesNotMatch(svg, /NaN|var\(--/);
    const png = await save(page, '#save-png', 'field.png');
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1600, 1200]);
    await page.close();
  });

  // [file, its bytes, unit as the program's constants and the command line name it]
  const drawings = [
    ['field.xy', '0 0\r\n30 0\r\n30 40\r\n0 40\r\n', ['none', 'none']],
    ['bowtie.xy', '0 0\r\n100 0\r\n100 50\r\n0 60\r\n50 -10\r\n', ['metre', 'm']],
    // Its perimeter is beyond the double range, its area is not.
    ['long.xy', '0 0\r\n1.7e308 0\r\n1.7e308 1e-300\r\n', ['foot', 'ft']],
  ];
  for (const [name, bytes, [unit, unitName]] of drawings) {
    test(`Save SVG of ${name} is the Linux program's --report --format svg, unit ${unitName}`,
        async () => {
          const {page} = await openPage(shared.browser, shared.address);
          const file = dataFile(name, bytes);
          await page.select('#unit', String(constants.units[unit]));
          await chooseFile(page, file.path);
          await waitForStatus(page);
          const saved = await save(page, '#save-svg', name.replace('.xy', '.svg'));
          const linux = spawnSync(linuxProgram, ['--report', '--format', 'svg',
            ...(unitName === 'none' ? [] : ['--unit', unitName]), name], {cwd: file.folder});
          assert.equal(linux.status, 0);
          assert.match(linux.stdout.toString('utf8'), /^<\?xml[^]*<\/svg>\r\n$/);
          assert.deepEqual(saved, linux.stdout);
          await page.evaluate(() => window.localStorage.clear());
          await page.close();
        });
  }

  test('print shows the drawing and the report alone and fits one A4 or Letter page', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    const {path} = dataFile('parcel.xy', readFileSync(new URL('../../examples/parcel.xy', import.meta.url)));
    await chooseFile(page, path);
    await waitForStatus(page);
    assert.equal(await page.$eval('#print', (b) => b.disabled), false);
    await page.emulateMediaType('print');
    const shown = (selector) => page.$eval(selector, (e) => getComputedStyle(e).display !== 'none' &&
        e.getBoundingClientRect().height > 0);
    assert.equal(await shown('.console'), false);
    assert.equal(await shown('.keep'), false);
    assert.equal(await shown('#drawing'), true);
    assert.equal(await shown('#summary'), true);
    assert.equal(await shown('#report-figures'), true);
    assert.equal(await shown('#report-edges'), true);
    assert.equal(await shown('#unit'), false);
    assert.equal(await shown('#save-report'), false);
    for (const format of ['A4', 'Letter']) {
      const pdf = Buffer.from(await page.pdf({format})).toString('latin1');
      assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g).length, 1, format);
    }
    await page.close();
  });
});
