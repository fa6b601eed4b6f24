// What the page's tests and its benchmark share: Debian's Chromium, headless and cut off from
// everything but the page; the page's folder served over HTTP or opened as files; and the
// program's screen read back as text.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import puppeteer from 'puppeteer-core';

export const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const pageFolder = resolve(process.env.TEGRIX_WEB_DIST || join(root, 'dist/web'));
export const linuxProgram =
    resolve(process.env.TEGRIX_LINUX_PROGRAM || join(root, 'build/test/tegrix'));
export const artefacts = resolve(process.env.TEGRIX_WEB_ARTEFACTS || join(root, 'build/web/artefacts'));

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tegrix-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.TEGRIX_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--disable-extensions', '--no-default-browser-check',
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// A static server of the page's folder on a free local port, as any static server would serve
// it; `address` is its base URL.
export async function servePage() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(pageFolder, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, {'Content-Type': contentTypes[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {server, address: `http://127.0.0.1:${server.address().port}/`};
}

export const fileAddress = pathToFileURL(join(pageFolder, 'index.html')).href;

// The screen's text as the program wrote it (typed lines left out), and the typed lines.
export function screenText(page) {
  return page.$eval('#screen', (screen) => {
    const copy = screen.cloneNode(true);
    copy.querySelectorAll('span.typed').forEach((span) => span.remove());
    return copy.textContent;
  });
}

export function waitForScreenEnd(page, ending, timeout = 10000) {
  return page.waitForFunction((ending) => {
    const copy = document.getElementById('screen').cloneNode(true);
    copy.querySelectorAll('span.typed').forEach((span) => span.remove());
    return copy.textContent.endsWith(ending);
  }, {timeout}, ending);
}

// The Linux program's bytes for the same input, each CR LF made a line end as the screen
// shows it.
export function linuxScreen({input = '', argument, cwd} = {}) {
  const run = spawnSync(linuxProgram, argument ? [argument] : [], {input, cwd});
  if (run.error) throw run.error;
  return {text: run.stdout.toString('utf8').replace(/\r\n/g, '\n'), status: run.status};
}
