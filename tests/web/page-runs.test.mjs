// The page as a tool kept open: every typed or pasted line reaches the run it was typed for,
// the last file picked or dropped is the one that runs, a typed polygon is not thrown away
// without asking, Restart works at any moment, and the focus outline is on the focused control.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  chooseFile, constants, dataFile, dropFiles, focused, linuxScreen, openPage, play, prompt,
  question, screenText, sharedBrowser, typeLine, vertices, waitForScreenEnd, waitForStatus,
  withoutExitPrompt,
} from './harness.mjs';

const shared = sharedBrowser();

const square = '0 0\r\n30 0\r\n30 40\r\n0 40\r\n';

// Pastes `text` into the input line, as the clipboard hands it over.
function paste(page, text) {
  return page.evaluate((text) => {
    const carried = new DataTransfer();
    carried.setData('text/plain', text);
    document.getElementById('line').dispatchEvent(
        new ClipboardEvent('paste', {clipboardData: carried, bubbles: true, cancelable: true}));
  }, text);
}

async function typedLines(page) {
  return page.$$eval('#screen span.typed', (spans) => spans.map((s) => s.textContent.slice(0, -1)));
}

// The line that Up pressed `times` times brings back; the input line is left empty.
async function recall(page, times) {
  await page.focus('#line');
  for (let i = 0; i < times; ++i) await page.keyboard.press('ArrowUp');
  const value = await page.$eval('#line', (l) => l.value);
  await page.$eval('#line', (l) => { l.value = ''; });
  return value;
}

describe('lines reach the run they were typed for', () => {
  test('a line typed after a file run starts the next run and is its first line', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    const {path} = dataFile('field.xy', square);
    await chooseFile(page, path);
    assert.equal((await waitForStatus(page)).number, 0);
    await page.focus('#line');
    await typeLine(page, 'V 7 8');
    await waitForScreenEnd(page, prompt(2));
    assert.deepEqual(await typedLines(page), ['V 7 8']);
    await typeLine(page, 'V 9 8');
    await waitForScreenEnd(page, prompt(3));
    assert.equal(await screenText(page),
        linuxScreen({input: 'V 7 8\r\nV 9 8\r\n'}).text.split(prompt(3))[0] + prompt(3));
    await page.close();
  });

  test('an empty line typed after a run only starts the next; the line after it is its first',
      async () => {
        const {page} = await openPage(shared.browser, shared.address);
        const {path} = dataFile('field.xy', square);
        await chooseFile(page, path);
        assert.equal((await waitForStatus(page)).number, 0);
        await page.focus('#line');
        await typeLine(page, '');
        await waitForScreenEnd(page, prompt(1));
        // The new run waits at its first prompt: nothing was handed to it.
        await new Promise((done) => setTimeout(done, 300));
        const start = linuxScreen({input: 'V 7 8\r\n'}).text.split(prompt(1))[0] + prompt(1);
        assert.equal(await screenText(page), start);
        assert.doesNotMatch(start, /has to start with/);
        assert.deepEqual(await typedLines(page), []);
        await typeLine(page, 'V 7 8');
        await waitForScreenEnd(page, prompt(2));
        assert.deepEqual(await typedLines(page), ['V 7 8']);
        await page.close();
      });

  test('pasted lines go to the program one by one; a piece without a line end stays', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await page.type('#line', 'V ');
    await paste(page, '1 1\nV 5 1\r\nV 5 4\rV 1');
    await waitForScreenEnd(page, prompt(4));
    assert.deepEqual(await typedLines(page), ['V 1 1', 'V 5 1', 'V 5 4']);
    assert.equal(await page.$eval('#line', (l) => l.value), 'V 1');
    assert.equal((await vertices(page)).length, 3);
    await page.close();
  });

  test('lines pasted past the end of a run start the next run with them', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await paste(page, 'V 0 0\nV 4 0\nV 4 3\nC\nn\nV 2 2\n');
    await waitForScreenEnd(page, prompt(2));
    assert.deepEqual(await typedLines(page), ['V 2 2']);
    await page.close();
  });

  test('lines pasted past a run-time stop are not run; the stop stays shown', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    // The area of these is too wide for a double: a stop, where a typo would only be refused.
    await paste(page, 'V -1e308 0\nV 1e308 0\nV 0 1e308\nC\nV 2 2\n');
    const overflow = constants.exitStatuses.overflow;
    assert.equal((await waitForStatus(page)).number, overflow);
    await new Promise((done) => setTimeout(done, 300));
    assert.match(await screenText(page), new RegExp(`Runtime error ${overflow} at [0-9A-F]{8}\n$`));
    assert.equal(await recall(page, 1), 'V 2 2');
    await page.close();
  });
});

describe('data files', () => {
  test('the last file picked runs, even when an earlier one is read more slowly', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    // The first read ends after the second, as with a large file picked first.
    await page.evaluate(() => {
      const read = File.prototype.arrayBuffer;
      let calls = 0;
      File.prototype.arrayBuffer = function () {
        const bytes = read.call(this);
        return calls++ > 0 ? bytes :
          bytes.then((b) => new Promise((done) => setTimeout(() => done(b), 500)));
      };
    });
    const slow = dataFile('slow.xy', '0 0\r\n1 0\r\n1 1\r\n');
    const last = dataFile('last.xy', square);
    await chooseFile(page, slow.path);
    await chooseFile(page, last.path);
    await waitForStatus(page);
    await new Promise((done) => setTimeout(done, 800));
    assert.equal(await screenText(page), withoutExitPrompt(last.linux.text));
    await page.close();
  });

  test('several files dropped at once are refused, by name, and nothing runs', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await play(page, [[prompt(1), 'V 1 2']]);
    await waitForScreenEnd(page, prompt(2));
    await dropFiles(page, [['a.xy', square], ['b.da', '10 90\r\n']]);
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    const notice = await page.$eval('#notice', (n) => n.textContent);
    assert.match(notice, /a\.xy/);
    assert.match(notice, /b\.da/);
    assert.ok((await screenText(page)).endsWith(prompt(2)));
    assert.deepEqual(await typedLines(page), ['V 1 2']);
    await page.close();
  });

  // A file picked while a typed polygon has vertices asks first, either way keeping the
  // typed lines for recall.
  for (const [answer, button] of [['keeps typing', '#confirm-keep'], ['runs the file', '#confirm-run']]) {
    test(`a file picked in the middle of a typed polygon asks first; the answer ${answer}`,
        async () => {
          const {page} = await openPage(shared.browser, shared.address);
          await play(page, [[prompt(1), 'V 0 0'], [prompt(2), 'V 3 0']]);
          await waitForScreenEnd(page, prompt(3));
          const {path, linux} = dataFile('field.xy', square);
          await chooseFile(page, path);
          await page.waitForSelector('#confirm:not([hidden])');
          assert.equal(await focused(page), 'confirm-run');
          assert.match(await page.$eval('#confirm-text', (t) => t.textContent), /field\.xy/);
          await page.click(button);
          if (button === '#confirm-keep') {
            assert.equal(await focused(page), 'line');
            await typeLine(page, 'V 3 3');
            await waitForScreenEnd(page, prompt(4));
            assert.equal((await vertices(page)).length, 3);
          } else {
            await waitForStatus(page);
            assert.equal(await screenText(page), withoutExitPrompt(linux.text));
          }
          assert.equal(await recall(page, button === '#confirm-keep' ? 3 : 2), 'V 0 0');
          await page.close();
        });
  }

  test('a file picked at a question, not in a polygon, runs without asking', async () => {
    const {page} = await openPage(shared.browser, shared.address);
    await play(page, [[prompt(1), 'Q']]);
    await waitForScreenEnd(page, question);
    const {path, linux} = dataFile('field.xy', square);
    await chooseFile(page, path);
    await waitForStatus(page);
    assert.equal(await screenText(page), withoutExitPrompt(linux.text));
    await page.close();
  });
});

describe('Restart', () => {
  // Restart in each state a run can be in: it ends the run at once and keeps the history.
  const states = [
    ['at the first prompt', []],
    ['in the middle of a polygon', [[prompt(1), 'V 0 0'], [prompt(2), 'V 1 0']]],
    ['at the question', [[prompt(1), 'V 0 0'], [prompt(2), 'V 1 0'], [prompt(3), 'V 1 1'],
      [prompt(4), 'C']]],
    ['after the end', [[prompt(1), 'Q'], [question, 'n']]],
  ];
  for (const [state, steps] of states) {
    test(`works ${state}`, async () => {
      const {page, errors} = await openPage(shared.browser, shared.address);
      await play(page, steps);
      await page.waitForFunction(() =>
        /(: |\? )$/.test(document.getElementById('screen').textContent) ||
        document.getElementById('status').hasAttribute('data-exit-status'));
      assert.equal(await page.$eval('#restart', (b) => b.disabled), false);
      await page.click('#restart');
      await waitForScreenEnd(page, prompt(1));
      assert.equal(await screenText(page), linuxScreen({}).text.split(prompt(1))[0] + prompt(1));
      assert.deepEqual(await vertices(page), []);
      assert.equal(await focused(page), 'line');
      if (steps.length > 0) assert.equal(await recall(page, 1), steps[steps.length - 1][1]);
      // The ended run's lines never reach the new one.
      await typeLine(page, 'V 5 6');
      await waitForScreenEnd(page, prompt(2));
      assert.deepEqual(await typedLines(page), ['V 5 6']);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the focus outline is drawn on the control that has the focus, and only there', async () => {
  const {page} = await openPage(shared.browser, shared.address);
  const outlines = () => page.evaluate(() => {
    const style = (selector) => getComputedStyle(document.querySelector(selector)).outlineStyle;
    return {fileButton: style('.file-button'), restart: style('#restart'), line: style('#line')};
  });
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'file');
  assert.deepEqual(await outlines(), {fileButton: 'solid', restart: 'none', line: 'none'});
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'restart');
  assert.deepEqual(await outlines(), {fileButton: 'none', restart: 'solid', line: 'none'});
  await page.close();
});

test('the edge table\'s frame shows its focus outline, reached by Tab or by a click', async () => {
  const {page} = await openPage(shared.browser, shared.address);
  const {path} = dataFile('field.xy', square);
  await chooseFile(page, path);
  await waitForStatus(page);
  const frame = () => page.$eval('.edges-frame', (frame) => {
    const style = getComputedStyle(frame);
    return {focused: document.activeElement === frame, outline: style.outlineStyle,
      width: parseFloat(style.outlineWidth), offset: parseFloat(style.outlineOffset)};
  });
  // An outline drawn inside the frame: nothing around it clips it.
  const shown = {focused: true, outline: 'solid', width: 3, offset: -3};
  assert.equal((await frame()).outline, 'none');
  await page.focus('#save-svg');
  await page.keyboard.press('Tab');
  let tabs = 0;
  while (!(await frame()).focused && tabs++ < 12) await page.keyboard.press('Tab');
  assert.deepEqual(await frame(), shown);
  await page.focus('#line');
  assert.equal((await frame()).outline, 'none');
  await page.click('.edges-frame');
  assert.deepEqual(await frame(), shown);
  await page.close();
});
