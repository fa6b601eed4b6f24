// The surveyor's report beside the drawing: its figures and edge table as the program writes
// them (the figures of its text report, taken from its JSON report), crossing edges named and
// marked in the drawing by more than colour, the unit and the adjustment redrawing it at once
// and kept across visits, and the saved report the same bytes as the Linux program's --report
// for the same file.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  chooseFile, constants, dataFile, linuxProgram, openPage, play, prompt, question, saveDownload,
  sharedBrowser, waitForScreenEnd, waitForStatus,
} from './harness.mjs';

const shared = sharedBrowser();

// Edge 1-2 crosses edge 4-5.
const bowtie = '0 0\r\n100 0\r\n100 50\r\n0 60\r\n50 -10\r\n';
// A traverse that misses its start by 0.133.
const traverse = '100 90\r\n50 0\r\n100 270\r\n49.9 180.1\r\n';

function report(page) {
  return page.evaluate(() => ({
    figures: [...document.querySelectorAll('#report-figures dt')].map((dt) => {
      const values = [];
      for (let dd = dt.nextElementSibling; dd && dd.tagName === 'DD'; dd = dd.nextElementSibling) {
        values.push(dd.textContent);
      }
      return [dt.textContent, values];
    }),
    heading: [...document.querySelectorAll('#report-edges th')].map((th) => th.textContent),
    rows: [...document.querySelectorAll('#report-edges tbody tr')].map((tr) =>
      [...tr.cells].map((td) => td.textContent)),
    warning: document.getElementById('crossing-warning').hidden ? null :
      document.getElementById('crossing-warning').textContent,
    empty: !document.getElementById('report-empty').hidden,
  }));
}

const figure = (shown, label) => Object.fromEntries(shown.figures)[label];
// The unit chooser's value for metres.
const metre = String(constants.units.metre);

async function fileRun(page, name, bytes) {
  const file = dataFile(name, bytes);
  await chooseFile(page, file.path);
  await waitForStatus(page);
  return file;
}

describe('the report after a run', () => {
  test('a crossing polygon: figures, edges, a warning, marked edges; Restart clears them',
      async () => {
        const {page} = await openPage(shared.browser, shared.address);
        assert.equal((await report(page)).empty, true);
        await fileRun(page, 'bowtie.xy', bowtie);
        const shown = await report(page);
        assert.equal(shown.empty, false);
        assert.deepEqual(figure(shown, 'Vertices'), ['5']);
        assert.deepEqual(figure(shown, 'Area'), ['4000.000 square units']);
        assert.deepEqual(figure(shown, 'Perimeter'), ['387.512 units']);
        assert.deepEqual(figure(shown, 'Orientation'), ['counter-clockwise']);
        assert.deepEqual(figure(shown, 'Closing edge'), ['50.990 units at 281.309932']);
        assert.deepEqual(figure(shown, 'Crossing edges'), ['1 pair', 'edge 1-2 meets edge 4-5']);
        assert.deepEqual(shown.heading,
            ['From', 'To', 'Length', 'Azimuth', 'Azimuth (DMS)', 'Bearing']);
        assert.equal(shown.rows.length, 5);
        assert.deepEqual(shown.rows[2],
            ['3', '4', '100.499', '275.710593', '275°42\'38.1"', 'N 84°17\'21.9" W']);
        assert.match(shown.warning, /edge 1-2 meets edge 4-5/);
        const marked = await page.$$eval('#drawing .crossing', (lines) => lines.map((line) => {
          const style = getComputedStyle(line);
          const edge = getComputedStyle(document.querySelector('#drawing .edge'));
          return [line.getAttribute('data-edge'), style.strokeDasharray !== 'none',
            style.stroke !== edge.stroke];
        }));
        assert.deepEqual(marked, [['1-2', true, true], ['4-5', true, true]]);
        // A new run starts with no report and no warning.
        await page.click('#restart');
        await waitForScreenEnd(page, prompt(1));
        await page.waitForFunction(() => !document.getElementById('report-empty').hidden);
        assert.deepEqual(await report(page),
            {figures: [], heading: [], rows: [], warning: null, empty: true});
        assert.equal(await page.$$eval('#drawing .crossing', (all) => all.length), 0);
        await page.close();
      });

  test('a typed traverse after C: its closing leg, or with the legs closed its misclosure and ' +
      'precision; no warning, nothing marked', async () => {
        const {page} = await openPage(shared.browser, shared.address);
        const lines = ['V 0 0', 'D 100 90', 'D 50 0', 'D 100 270', 'D 49.9 180.1', 'C'];
        await play(page, lines.map((line, i) => [prompt(i + 1), line]));
        await waitForScreenEnd(page, question);
        await page.waitForSelector('#report-figures dt');
        const shown = await report(page);
        assert.deepEqual(figure(shown, 'Closing leg'), ['0.133 units at 138.968336']);
        assert.equal(figure(shown, 'Misclosure'), undefined);
        assert.equal(figure(shown, 'Precision'), undefined);
        assert.equal(shown.warning, null);
        await page.click('#closed');
        const closed = await report(page);
        assert.equal(figure(closed, 'Closing leg'), undefined);
        assert.deepEqual(figure(closed, 'Misclosure'), ['0.133 units at 138.968336']);
        assert.deepEqual(figure(closed, 'Precision'), ['1:2261']);
        await page.evaluate(() => window.localStorage.clear());
        assert.equal(await page.$$eval('#drawing .crossing', (all) => all.length), 0);
        await page.close();
      });
});

// The Linux program's text report in the panel's terms: its labelled figures (an adjusted
// coordinate pair as "2: x, y"), blanks squeezed as the page shows them, and its edge table's rows.
function textReport(text) {
  const squeeze = (line) => line.trim().replace(/ +/g, ' ');
  const figures = [];
  let rows = null;
  for (const line of text.split('\r\n').slice(1)) {
    const labelled = /^ {4}(\S[^:]*):(.*)$/.exec(line);
    if (rows) {
      // The columns are right-aligned in fields of 9, 6, 16, 14 and 16, then 3 blanks.
      if (line !== '') {
        rows.push([[0, 9], [9, 15], [15, 31], [31, 45], [45, 61], [64]].map(
            ([from, to]) => line.slice(from, to).trim()));
      }
    } else if (line.startsWith('     From')) {
      rows = [];
    } else if (labelled) {
      figures.push([labelled[1], labelled[2].trim() === '' ? [] : [squeeze(labelled[2])]]);
    } else if (line.trim() !== '') {
      const values = figures.at(-1)[1];
      const [n, x, y] = squeeze(line).split(' ');
      values.push(figures.at(-1)[0] === 'Adjusted coordinates' ? `${n}: ${x}, ${y}` : squeeze(line));
    }
  }
  return {figures, rows};
}

// A figure in exponent form is compared by its value.
const byValue = (rows) => rows.map((cells) => cells.map((cell) =>
  /e[+-]\d/.test(cell) ? Number(cell) : cell));

test('the panel says what the program\'s text report says, whatever the figures', async () => {
  // [file, its bytes, unit as the program's constants and the command line name it, adjust]
  const cases = [
    ['bowtie.xy', bowtie, ['none', 'none'], false],
    ['plot.da', traverse, ['foot', 'ft'], true],
    // A traverse that closes exactly (the JSON report gives no precision), and one whose
    // closing leg is not a misclosure.
    ['exact.da', '1 0\r\n-1 0\r\n', ['none', 'none'], true],
    ['beyond.da', '1e300 0\r\n-1e300 0\r\n1e-310 0\r\n', ['surveyFoot', 'usft'], false],
    // Its perimeter is beyond the double range, its area is not.
    ['long.xy', '0 0\r\n1.7e308 0\r\n1.7e308 1e-300\r\n', ['metre', 'm'], false],
  ];
  for (const [name, bytes, [unit, unitName], adjust] of cases) {
    const {page} = await openPage(shared.browser, shared.address);
    await page.select('#unit', String(constants.units[unit]));
    if (adjust !== await page.$eval('#adjust', (a) => a.checked)) await page.click('#adjust');
    const file = await fileRun(page, name, bytes);
    const linux = spawnSync(linuxProgram, ['--report',
      ...(unitName === 'none' ? [] : ['--unit', unitName]), ...(adjust ? ['--adjust'] : []), name],
    {cwd: file.folder});
    assert.equal(linux.status, 0, name);
    const expected = textReport(linux.stdout.toString('utf8'));
    const shown = await report(page);
    assert.deepEqual(shown.figures, expected.figures, name);
    assert.deepEqual(shown.heading,
        ['From', 'To', 'Length', 'Azimuth', 'Azimuth (DMS)', 'Bearing'], name);
    assert.deepEqual(byValue(shown.rows), byValue(expected.rows), name);
    await page.evaluate(() => window.localStorage.clear());
    await page.close();
  }
});

test('the unit and the adjustment redraw the report at once and are kept for the next visit',
    async () => {
      const {page} = await openPage(shared.browser, shared.address);
      await page.evaluate(() => window.localStorage.clear());
      await fileRun(page, 'plot.da', traverse);
      assert.deepEqual(figure(await report(page), 'Perimeter'), ['300.033 units']);
      await page.select('#unit', metre);
      const inMetres = await report(page);
      assert.deepEqual(figure(inMetres, 'Area'), ['5002.177 m2', '0.500 ha', '53842.988 ft2',
        '1.236 acres']);
      await page.click('#adjust');
      const adjusted = await report(page);
      assert.equal(figure(inMetres, 'Adjusted area'), undefined);
      assert.deepEqual(figure(adjusted, 'Adjusted area'), ['4994.995 m2']);
      assert.deepEqual(figure(adjusted, 'Adjusted coordinates')[1], '2: 100.029, -0.033');
      await page.close();

      const {page: again} = await openPage(shared.browser, shared.address);
      assert.equal(await again.$eval('#unit', (unit) => unit.value), metre);
      assert.equal(await again.$eval('#adjust', (adjust) => adjust.checked), true);
      await fileRun(again, 'plot.da', traverse);
      assert.deepEqual(await report(again), adjusted);
      await again.evaluate(() => window.localStorage.clear());
      await again.close();
    });

test('"closed" is kept for the next visit, checked and fixed while adjust is on, and handed on',
    async () => {
      const {page} = await openPage(shared.browser, shared.address);
      await page.evaluate(() => window.localStorage.clear());
      await page.reload();
      await waitForScreenEnd(page, prompt(1));
      const box = () => page.$eval('#closed', (box) => ({
        checked: box.checked, disabled: box.disabled, label: box.labels[0].textContent.trim(),
      }));
      assert.deepEqual(await box(),
          {checked: false, disabled: false, label: 'Legs include the closing leg'});
      await page.click('#closed');
      assert.deepEqual(await box(), {checked: true, disabled: false, label: 'Legs include the closing leg'});
      await page.click('#closed');
      await page.click('#adjust');
      assert.deepEqual(await box(), {checked: true, disabled: true, label: 'Legs include the closing leg'});
      await page.click('#adjust');
      assert.equal((await box()).checked, false, 'off again with adjust: the user\'s own choice');
      await page.click('#closed');
      await page.reload();
      await waitForScreenEnd(page, prompt(1));
      assert.deepEqual(await box(), {checked: true, disabled: false, label: 'Legs include the closing leg'});

      // What the page asks the program's report for: the panel's and the saved report's.
      await page.evaluate(() => {
        window.handed = [];
        const {make, figuresOf} = TegrixReport;
        TegrixReport.make = (...given) => {
          window.handed.push(['make', ...given.slice(2)]);
          return make(...given);
        };
        TegrixReport.figuresOf = (...given) => {
          window.handed.push(['figuresOf', ...given.slice(1)]);
          return figuresOf(...given);
        };
      });
      const handed = () => page.evaluate(() => window.handed.splice(0));
      await fileRun(page, 'plot.da', traverse);
      const none = constants.units.none;
      assert.deepEqual((await handed()).filter(([name]) => name === 'figuresOf'),
          [['figuresOf', none, false, true]]);
      await page.click('#closed');
      assert.deepEqual(await handed(), [['figuresOf', none, false, false]]);
      await page.click('#adjust');
      assert.deepEqual(await handed(), [['figuresOf', none, true, true]]);
      const folder = mkdtempSync(join(tmpdir(), 'tegrix-closed-'));
      await saveDownload(page, '#save-report', folder, 'plot.txt');
      rmSync(folder, {recursive: true, force: true});
      assert.deepEqual(await handed(), [['make', none, true, true]]);
      await page.evaluate(() => window.localStorage.clear());
      await page.close();
    });

describe('the saved report is the Linux program\'s --report for the same file', () => {
  let folder;
  before(() => { folder = mkdtempSync(join(tmpdir(), 'tegrix-report-')); });
  after(() => rmSync(folder, {recursive: true, force: true}));

  // [file, its bytes, layout, unit as the program's constants and the command line name it,
  // adjust, saved file's name]
  const cases = [
    ['bowtie.xy', bowtie, 'text', ['none', 'none'], false, 'bowtie.txt'],
    ['bowtie.xy', bowtie, 'csv', ['metre', 'm'], false, 'bowtie.csv'],
    ['bowtie.xy', bowtie, 'json', ['surveyFoot', 'usft'], false, 'bowtie.json'],
    ['plot.da', traverse, 'text', ['foot', 'ft'], true, 'plot.txt'],
    ['plot.da', traverse, 'json', ['metre', 'm'], true, 'plot.json'],
  ];
  for (const [name, bytes, format, [unit, unitName], adjust, saved] of cases) {
    test(`${name} as ${format}, unit ${unitName}${adjust ? ', adjusted' : ''}`, async () => {
      const {page} = await openPage(shared.browser, shared.address);
      const file = await fileRun(page, name, bytes);
      await page.select('#report-format', String(constants.reportFormats[format]));
      await page.select('#unit', String(constants.units[unit]));
      if (adjust !== await page.$eval('#adjust', (a) => a.checked)) await page.click('#adjust');
      const got = await saveDownload(page, '#save-report', folder, saved);
      const linux = spawnSync(linuxProgram, ['--report', '--format', format,
        ...(unitName === 'none' ? [] : ['--unit', unitName]), ...(adjust ? ['--adjust'] : []), name],
      {cwd: file.folder});
      assert.equal(linux.status, 0);
      assert.ok(linux.stdout.length > 100);
      assert.deepEqual(got, linux.stdout);
      await page.evaluate(() => window.localStorage.clear());
      await page.close();
    });
  }
});
