// The page on every screen and for everyone: a phone shows the area, the drawing and the
// figures without sideways scrolling and within one scroll, the console never cuts a figure,
// text is large enough, both colour schemes pass axe-core's WCAG 2.1 AA checks in each state,
// and screenshots of each are kept in the artefacts folder.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {
  artefacts, chooseFile, constants, dataFile, openPage, play, prompt, root, sharedBrowser,
  waitForScreenEnd, waitForStatus,
} from './harness.mjs';

// Evaluated through the debugging protocol, which the page's script policy does not stop.
const axeScript = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const schemes = ['light', 'dark'];
const phone = {width: 375, height: 700};
const desktop = {width: 1280, height: 800};

const shared = sharedBrowser();

async function fileRun(page, name = 'parcel.xy', bytes = readFileSync(join(root, 'examples', name))) {
  const {path} = dataFile(name, bytes);
  await chooseFile(page, path);
  await waitForStatus(page);
}

describe('a phone, 375 by 700, after a file run', () => {
  for (const scheme of schemes) {
    test(`in the ${scheme} scheme: area, drawing and figures in reach, nothing cut`, async () => {
      const {page} = await openPage(shared.browser, shared.address, {viewport: phone, scheme});
      // A long coordinate file: the report line is wider than the phone's console.
      await fileRun(page, 'wide.xy',
          '123456789.125 987654321.5\r\n123456999.5 987654321.5\r\n123456999.5 987659999.25\r\n');
      const layout = await page.evaluate(() => {
        const box = (selector) => {
          const r = document.querySelector(selector).getBoundingClientRect();
          return {top: r.top + window.scrollY, bottom: r.bottom + window.scrollY, width: r.width};
        };
        const screen = document.getElementById('screen');
        return {
          pageWidth: document.documentElement.scrollWidth,
          screenScrollsSideways: screen.scrollWidth > screen.clientWidth,
          drawing: box('#drawing'),
          summary: box('#summary'),
          reportStart: box('#report-figures dd:nth-of-type(3)'),
          summaryText: document.getElementById('summary').textContent,
          screenFont: parseFloat(getComputedStyle(screen).fontSize),
          lineFont: parseFloat(getComputedStyle(document.getElementById('line')).fontSize),
          smallestText: Math.min(...[...document.querySelectorAll('p, label, button, figcaption')]
              .map((e) => parseFloat(getComputedStyle(e).fontSize))),
        };
      });
      assert.ok(layout.pageWidth <= phone.width, `page ${layout.pageWidth} px wide`);
      assert.equal(layout.screenScrollsSideways, false);
      assert.match(layout.summaryText, /^Done\. N: 3 +Area: /);
      // Within one scroll: everything up to the figures' end lies within two screens.
      assert.ok(layout.drawing.bottom <= 2 * phone.height, `drawing ends at ${layout.drawing.bottom}`);
      assert.ok(layout.summary.bottom <= 2 * phone.height, `figures end at ${layout.summary.bottom}`);
      assert.ok(layout.reportStart.bottom <= 2 * phone.height,
          `the report's third line ends at ${layout.reportStart.bottom}`);
      assert.ok(layout.screenFont >= 12);
      assert.equal(layout.lineFont, 16);
      assert.ok(layout.smallestText >= 12, `smallest text ${layout.smallestText} px`);
      await page.close();
    });
  }
});

test('a phone: the report\'s first line within two screens, even under a long crossing warning',
    async () => {
      // An eleven-pointed star: its warning names 44 pairs of crossing edges.
      const star = Array.from({length: 11}, (_, i) => {
        const angle = (2 * Math.PI * ((i * 5) % 11)) / 11;
        return `${(100 * Math.cos(angle)).toFixed(3)} ${(100 * Math.sin(angle)).toFixed(3)}`;
      }).join('\r\n') + '\r\n';
      for (const [name, bytes] of [['parcel.xy', undefined], ['star.xy', star]]) {
        const {page} = await openPage(shared.browser, shared.address, {viewport: phone});
        await fileRun(page, name, bytes);
        const {first, pairs} = await page.evaluate(() => ({
          first: document.querySelector('#report-figures dt').getBoundingClientRect().top +
              window.scrollY,
          pairs: document.getElementById('crossing-warning').textContent.split(' meets ').length - 1,
        }));
        assert.equal(pairs, name === 'star.xy' ? 44 : 0, name);
        assert.ok(first <= 2 * phone.height, `${name}: the report's first line at ${first}`);
        await page.close();
      }
    });

describe('axe-core finds no WCAG 2.1 A or AA violation', () => {
  const states = [
    ['at the start', async () => {}],
    ['in the middle of the dialogue', async (page) => {
      await play(page, [[prompt(1), 'V 0 0'], [prompt(2), 'D 40 90'], [prompt(3), 'V 40 30']]);
      await waitForScreenEnd(page, prompt(4));
    }],
    ['after a file run', (page) => fileRun(page)],
    ['with a crossing warning and an adjusted report in metres', async (page) => {
      await fileRun(page, 'bowtie.xy', '0 0\r\n100 0\r\n100 50\r\n0 60\r\n50 -10\r\n');
      await page.select('#unit', String(constants.units.metre));
      await page.click('#adjust');
      await page.waitForSelector('#crossing-warning:not([hidden])');
      await page.evaluate(() => window.localStorage.clear());
    }],
    ['while asking about a half-typed polygon', async (page) => {
      await play(page, [[prompt(1), 'V 0 0']]);
      await waitForScreenEnd(page, prompt(2));
      const {path} = dataFile('field.xy', '0 0\r\n3 0\r\n3 4\r\n');
      await chooseFile(page, path);
      await page.waitForSelector('#confirm:not([hidden])');
    }],
  ];
  for (const scheme of schemes) {
    for (const [state, reach] of states) {
      test(`${state}, ${scheme} scheme`, async () => {
        const {page} = await openPage(shared.browser, shared.address, {scheme});
        await reach(page);
        await page.evaluate(axeScript);
        const violations = await page.evaluate(async () => {
          const found = await window.axe.run(document, {
            runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'],
          });
          return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
        });
        assert.deepEqual(violations, []);
        await page.close();
      });
    }
  }
});

test('screenshots after a file run, 1280x800 and 375x700, in both schemes', async () => {
  mkdirSync(artefacts, {recursive: true});
  for (const scheme of schemes) {
    for (const viewport of [desktop, phone]) {
      const {page} = await openPage(shared.browser, shared.address, {viewport, scheme});
      await fileRun(page);
      const path = join(artefacts, `file-run-${viewport.width}x${viewport.height}-${scheme}.png`);
      await page.screenshot({path, fullPage: true});
      assert.equal(readFileSync(path).subarray(1, 4).toString('latin1'), 'PNG');
      await page.close();
    }
  }
});
