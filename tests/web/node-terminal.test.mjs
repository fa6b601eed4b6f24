// The Node program through its launcher: at a terminal (a pseudo-terminal here) typed lines
// are edited and recalled, the screen is otherwise the Linux program's, and the terminal gets
// its line mode back on every way out; with standard input or output closed, it stops with
// the Linux program's statuses.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {constants, linuxScreen, prompt, question, root, texts} from './harness.mjs';

const launcher = join(process.env.TEGRIX_WEB_BUILD || join(root, 'build/web'), 'node/tegrix');
const up = '\x1b[A';
const home = '\x1b[H';
const right = '\x1b[C';
const left = '\x1b[D';
const backspace = '\x7f';

function atTerminal(steps) {
  const run = spawnSync('python3', [join(root, 'tests/web/pty_session.py')], {
    input: JSON.stringify({command: [launcher], steps}),
    encoding: 'utf8',
    env: {...process.env, TERM: 'xterm'},
  });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

// What the terminal showed as lines, without its carriage returns.
function lines(shown) {
  return shown.replace(/\r/g, '');
}

describe('at a terminal', () => {
  test('Up recalls a line, Left and Backspace edit it, and the rest is the Linux screen', () => {
    const session = atTerminal([
      [prompt(1), 'V 1 2\r'],
      [prompt(2), `${up}${backspace}5${home}${right}${right}-${left}${left}${right}\r`],
      [prompt(3), 'Q\r'],
      [question, 'n\r'],
      [texts.exitPrompt, '\r'],
    ]);
    assert.equal(session.status, 0);
    const shown = lines(session.shown);
    const linux = linuxScreen({input: 'V 1 2\r\nV -1 5\r\nQ\r\nn\r\n\r\n'}).text;
    assert.ok(shown.startsWith(linux.split(prompt(1))[0] + prompt(1)), shown.slice(0, 400));
    assert.match(shown, /2 X,Y: +-1\.000 +5\.000\n/);
    assert.ok(shown.endsWith(texts.exitPrompt + '\n\n'), JSON.stringify(shown.slice(-80)));
    assert.deepEqual([session.lineMode, session.echo], [true, true]);
  });

  // Keys that arrive in one piece (a paste, or a terminal that sends them together) are
  // edited as if typed one by one: the line handed over is the line the screen shows.
  const together = [
    ['Left then a digit', `V 1 3${left}2\r`, / 1 X,Y: +1\.000 +23\.000\n/],
    ['Home, Right twice then a digit', `V 9 8${home}${right}${right}1\r`, / 1 X,Y: +19\.000 +8\.000\n/],
  ];
  for (const [keys, typed, echo] of together) {
    test(`${keys} in one piece with the text before them edits the shown line`, () => {
      const session = atTerminal([
        [prompt(1), typed, 'together'],
        [prompt(2), 'Q\r'],
        [question, 'n\r'],
        [texts.exitPrompt, '\r'],
      ]);
      assert.equal(session.status, 0);
      assert.match(lines(session.shown), echo);
    });
  }

  // Every way out gives the terminal back its line mode and echo.
  const endings = [
    ['CTRL-C', [[prompt(1), 'V 1 1\r'], [prompt(2), 'V 2'], [prompt(2), '\x03']], -2],
    ['a SIGTERM', [[prompt(1), 'V 1'], [prompt(1), 'SIGTERM']], -15],
    ['a SIGHUP', [[prompt(1), 'SIGHUP']], -1],
    // A typo is refused and asked again at a terminal; an area too wide for a double still
    // stops the run.
    ['a run-time stop', [[prompt(1), 'V -1e308 0\r'], [prompt(2), 'V 1e308 0\r'],
      [prompt(3), 'V 0 1e308\r'], [prompt(4), 'C\r']], constants.exitStatuses.overflow],
    ['CTRL-D at an empty line', [[prompt(1), '\x04']], linuxScreen({input: ''}).status],
  ];
  for (const [way, steps, status] of endings) {
    test(`${way} ends the run with the terminal restored`, () => {
      const session = atTerminal(steps);
      assert.equal(session.status, status);
      assert.deepEqual([session.lineMode, session.echo], [true, true]);
    });
  }
});

describe('closed standard streams', () => {
  // As on Linux: 103 with standard output closed, 104 with standard input closed.
  const {outputCannotOpen, notOpenForReading} = constants.exitStatuses;
  const cases = [
    ['standard output', 'exec 1>&-', outputCannotOpen],
    ['standard input', 'exec 0<&-', notOpenForReading],
    ['both', 'exec 0<&- 1>&-', outputCannotOpen],
  ];
  for (const [closed, redirection, status] of cases) {
    test(`${closed} closed stops with ${status}`, () => {
      const run = spawnSync('sh', ['-c', `${redirection}; exec "$0"`, launcher], {encoding: 'latin1'});
      assert.equal(run.status, status, run.stderr);
      const linux = spawnSync('sh', ['-c', `${redirection}; exec "$0"`,
        process.env.TEGRIX_LINUX_PROGRAM || join(root, 'build/test/tegrix')]);
      assert.equal(linux.status, status);
    });
  }

  test('with both streams open, /dev/null as input is an empty input, not a closed one', () => {
    const run = spawnSync(launcher, [], {stdio: ['ignore', 'pipe', 'pipe'], encoding: 'latin1'});
    const linux = linuxScreen({input: ''});
    assert.equal(run.status, linux.status);
    assert.equal(run.stdout.replace(/\r\n/g, '\n'), linux.text);
  });
});
