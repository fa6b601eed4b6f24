// The page in headless Chromium, served over HTTP and opened from its folder as files: the
// screen holds the program's own bytes (with the page's own closing notice and no final
// prompt), typed lines go in with ENTER and come back with Up, data files are read under
// their own names, the exit status and Restart follow each run, and the drawing holds the
// program's stored vertices.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {describe, test} from 'node:test';

import {
  artefacts, chooseFile, constants, dataFile, dropFiles, fileAddress, focused, linuxScreen,
  openPage as open, play, prompt, question, root, screenText, sharedBrowser, texts, typeLine,
  vertices, waitForScreenEnd, waitForStatus, withoutExitPrompt,
} from './harness.mjs';

const openPage = (address, viewport) => open(shared.browser, address, {viewport});

const shared = sharedBrowser();

// The coordinates of each echo line on the screen, by vertex number (the last echo wins).
async function echoed(page) {
  const text = await screenText(page);
  const found = new Map();
  for (const match of text.matchAll(/(\d+) X,Y: +(\S+) +(\S+)$/gm)) {
    found.set(Number(match[1]), {x: Number(match[2]), y: Number(match[3])});
  }
  return found;
}

const origins = [
  ['served over HTTP', () => shared.address],
  ['opened from file://', () => fileAddress],
];

for (const [where, address] of origins) {
  describe(`the page ${where}`, () => {
    test('a typed session shows the Linux program\'s bytes and the typed lines', async () => {
      const {page, requests, errors, messages} = await openPage(address());
      const typed = ['V 0 0', 'D 40 90', 'd 30 0.5', 'x', 'V 1.5e1 25', 'C', 'n'];
      const expected = linuxScreen({input: typed.map((t) => t + '\r\n').join('') + '\r\n'});
      assert.equal(await focused(page), 'line');
      await play(page, [
        [prompt(1), typed[0]], [prompt(2), typed[1]], [prompt(3), typed[2]],
        [prompt(4), typed[3]], [prompt(4), typed[4]], [prompt(5), typed[5]],
        [question, typed[6]],
      ]);
      // The run ends by itself after the closing notice: the final wait is Restart's focus.
      const status = await waitForStatus(page);
      assert.equal(status.number, expected.status);
      assert.match(status.text, /^Exit status 0: /);
      assert.equal(await focused(page), 'restart');
      const shown = await screenText(page);
      const beforeNotice = expected.text.slice(0, expected.text.indexOf(question) + question.length);
      assert.ok(shown.startsWith(beforeNotice), shown);
      const notice = shown.slice(beforeNotice.length).split('\n').slice(0, -1);
      // The page's own closing notice, shaped as the command line's: blank first and last.
      assert.deepEqual(notice, texts.pageClosingNotice);
      assert.equal(notice[0], '');
      assert.match(notice[1], /^\*\*\* /);
      assert.equal(notice.at(-1), '');
      assert.doesNotMatch(shown.slice(beforeNotice.length), /readme\.1st|tegrix\.exe/);
      assert.ok(!shown.includes(texts.exitPrompt.trim()), shown);
      assert.match(notice.join('\n'), /page/);
      assert.deepEqual(
          await page.$$eval('#screen span.typed', (spans) => spans.map((s) => s.textContent)),
          typed.map((t) => t + '\n'));
      assert.equal(await page.$eval('#restart', (b) => b.disabled), false);
      assert.deepEqual(errors, []);
      assert.deepEqual(messages, []);
      // Nothing but the page's own files.
      const base = address().replace(/index\.html$/, '');
      const fetched = requests.filter((url) => !url.startsWith('data:'));
      assert.deepEqual(fetched.filter((url) => !url.startsWith(base)), []);
      assert.deepEqual(fetched.map((url) => basename(new URL(url).pathname) || 'index.html').sort(),
          ['index.html', 'page.css', 'tegrix-page.js']);
      await page.close();
    });

    test('a typo costs one line: the message, the same prompt, and the session goes on',
        async () => {
          const {page} = await openPage(address());
          await play(page, [[prompt(1), 'V 0 0'], [prompt(2), 'V 1,5 2']]);
          await waitForScreenEnd(
              page, prompt(2) + texts.notANumber + '\n' + prompt(2));
          await play(page, [
            [prompt(2), 'V 4 0'], [prompt(3), 'V 4 3'], [prompt(4), 'C'], [question, 'n'],
          ]);
          assert.equal((await waitForStatus(page)).number, 0);
          assert.match(await screenText(page), /Done\. N: 3 +Area: +6\.000/);
          assert.deepEqual([...(await echoed(page)).keys()], [1, 2, 3]);
          await page.close();
        });

    test('Up and Down recall the page\'s earlier lines', async () => {
      const {page} = await openPage(address());
      await play(page, [[prompt(1), 'V 1 1'], [prompt(2), 'V 2 2']]);
      await waitForScreenEnd(page, prompt(3));
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('ArrowUp');
      assert.equal(await page.$eval('#line', (l) => l.value), 'V 1 1');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.$eval('#line', (l) => l.value), 'V 2 2');
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('Enter');
      await waitForScreenEnd(page, prompt(4));
      assert.deepEqual((await echoed(page)).get(3), {x: 1, y: 1});
      await page.close();
    });

    for (const example of ['parcel.xy', 'parcel.da']) {
      test(`${example} opened through the file input gives the Linux program's screen`,
          async () => {
            const {page, errors, messages} = await openPage(address());
            const {path, linux: expected} =
                dataFile(example, readFileSync(join(root, 'examples', example)));
            await chooseFile(page, path);
            const status = await waitForStatus(page);
            assert.equal(await screenText(page), withoutExitPrompt(expected.text));
            assert.equal(expected.status, 0);
            assert.equal(status.number, expected.status);
            assert.equal(status.text, 'Exit status 0: the program ended normally.');
            assert.equal(await focused(page), 'restart');
            // Nothing at all in the console, from the start to a finished file run.
            assert.deepEqual(messages, []);
            assert.deepEqual(errors, []);
            const report = /Done\. N: (\d+)/.exec(expected.text);
            const drawn = await vertices(page);
            assert.equal(drawn.length, Number(report[1]));
            assert.deepEqual(drawn.map((v) => v.label), drawn.map((v, i) => String(i + 1)));
            assert.equal(await page.$eval('#drawing .closing', () => true).catch(() => false),
                false);
            assert.match(await page.$eval('#summary', (r) => r.textContent), /^Done\. N: /);
            await page.close();
          });
    }

    test('a file dropped onto the page runs as one chosen', async () => {
      const {page} = await openPage(address());
      const bytes = '0 0\r\n30 0\r\n30 40\r\n0 40\r\n';
      const {linux} = dataFile('field.xy', bytes);
      await dropFiles(page, [['field.xy', bytes]]);
      await waitForStatus(page);
      assert.equal(await screenText(page), withoutExitPrompt(linux.text));
      assert.equal((await vertices(page)).length, 4);
      await page.close();
    });

    test('a refused file shows the program\'s message and exit status 1', async () => {
      const {page} = await openPage(address());
      const {path, linux} = dataFile('plot.txt', '0 0\r\n4 0\r\n4 3\r\n');
      await chooseFile(page, path);
      const status = await waitForStatus(page);
      assert.equal(await screenText(page), withoutExitPrompt(linux.text));
      assert.equal(linux.status, 1);
      assert.equal(status.number, linux.status);
      assert.equal(status.text,
          'Exit status 1: the data file could not be used (the message is above).');
      await page.close();
    });

    test('a run-time error ends the run, and restart, reached by keyboard, starts anew',
        async () => {
      const {page} = await openPage(address());
      // Too wide for a double once it is moved next to the origin.
      const typed = ['V -1e308 0', 'V 1e308 0', 'V 0 1e308', 'C'];
      await play(page, typed.map((line, i) => [prompt(i + 1), line]));
      const status = await waitForStatus(page);
      const expected = linuxScreen({input: typed.map((t) => t + '\r\n').join('')});
      const overflow = constants.exitStatuses.overflow;
      assert.equal(expected.status, overflow);
      assert.equal(status.number, expected.status);
      assert.equal(status.text, `Exit status ${overflow}: a number grew too large for the ` +
          'calculation; the run stopped there.');
      assert.equal(await screenText(page), expected.text);
      assert.match(expected.text, new RegExp(`Runtime error ${overflow} at [0-9A-F]{8}\n$`));
      // The end gives Restart the focus; from the input line, Tab reaches the file input and
      // then Restart.
      assert.equal(await focused(page), 'restart');
      await page.focus('#line');
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'file');
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'restart');
      await page.keyboard.press('Enter');
      await waitForScreenEnd(page, prompt(1));
      assert.equal(await page.$eval('#status', (s) => s.textContent), '');
      assert.equal(await screenText(page), linuxScreen({}).text.split(prompt(1))[0] + prompt(1));
      await play(page, [[prompt(1), 'V 7 8']]);
      await waitForScreenEnd(page, prompt(2));
      assert.deepEqual((await echoed(page)).get(1), {x: 7, y: 8});
      await page.close();
    });

    test('the drawing holds one vertex per stored vertex, shrinks on B and clears on Q',
        async () => {
          const {page} = await openPage(address());
          await play(page, [
            [prompt(1), 'V 100.25 -20.5'], [prompt(2), 'D 35.123 77.7'],
            [prompt(3), 'D 12.5 200.25'], [prompt(4), 'V -3.14159 2.71828'],
          ]);
          await waitForScreenEnd(page, prompt(5));
          const shown = await echoed(page);
          let drawn = await vertices(page);
          assert.deepEqual(drawn.map((v) => v.n), [1, 2, 3, 4]);
          for (const v of drawn) {
            assert.ok(Math.abs(v.x - shown.get(v.n).x) <= 0.0005, `x of ${v.n}`);
            assert.ok(Math.abs(v.y - shown.get(v.n).y) <= 0.0005, `y of ${v.n}`);
          }
          assert.equal((await page.$$('#drawing .closing')).length, 1);
          await typeLine(page, 'B');
          await waitForScreenEnd(page, '    Last vertex deleted.\n' + prompt(4));
          drawn = await vertices(page);
          assert.deepEqual(drawn.map((v) => v.n), [1, 2, 3]);
          await typeLine(page, 'C');
          await waitForScreenEnd(page, question);
          assert.equal((await vertices(page)).length, 3);
          assert.equal((await page.$$('#drawing .closing')).length, 0);
          assert.match(await page.$eval('#summary', (r) => r.textContent), /^Done\. N: 3 +Area: /);
          await typeLine(page, 'y');
          await play(page, [[prompt(1), 'V 1 2'], [prompt(2), 'Q']]);
          await waitForScreenEnd(page, question);
          assert.deepEqual(await vertices(page), []);
          await page.close();
        });

    test('screenshots at 1280x800 and 375x700, the narrow one without sideways scrolling',
        async () => {
          mkdirSync(artefacts, {recursive: true});
          const tag = where.startsWith('served') ? 'http' : 'file';
          for (const viewport of [{width: 1280, height: 800}, {width: 375, height: 700}]) {
            const {page} = await openPage(address(), viewport);
            await play(page, [
              [prompt(1), 'V 0 0'], [prompt(2), 'D 40 60'], [prompt(3), 'D 25 150'],
              [prompt(4), 'D 30 250'],
            ]);
            await waitForScreenEnd(page, prompt(5));
            assert.ok(await page.evaluate(() =>
              document.documentElement.scrollWidth <= window.innerWidth));
            assert.ok(await page.$eval('#line', (l) => l.getBoundingClientRect().width >= 150));
            await page.screenshot({
              path: join(artefacts, `page-${tag}-${viewport.width}x${viewport.height}.png`),
              fullPage: true,
            });
            await page.close();
          }
        });
  });
}
