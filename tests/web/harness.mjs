// What the page's tests and its benchmark share: Debian's Chromium, headless and cut off from
// everything but the page; the page's folder served over HTTP or opened as files; and the
// program's screen read back as text.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {runInNewContext} from 'node:vm';
import {gzipSync} from 'node:zlib';

import {after, before} from 'node:test';

import puppeteer from 'puppeteer-core';

export const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const pageFolder = resolve(process.env.TEGRIX_WEB_DIST || join(root, 'dist/web'));
export const linuxProgram =
    resolve(process.env.TEGRIX_LINUX_PROGRAM || join(root, 'build/test/tegrix'));
export const artefacts = resolve(process.env.TEGRIX_WEB_ARTEFACTS || join(root, 'build/web/artefacts'));

// The numbers and texts the page shares with the program (TegrixConstants), as the web build
// wrote them from the program's definitions.
const webBuild = resolve(process.env.TEGRIX_WEB_BUILD || join(root, 'build/web'));
export const constants = (() => {
  const scope = {};
  runInNewContext(readFileSync(join(webBuild, 'page/constants.js'), 'utf8'), scope);
  // Made again in this realm, so that strict comparisons with its arrays hold.
  return JSON.parse(JSON.stringify(scope.TegrixConstants));
})();
export const texts = constants.texts;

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

// For a test file: Debian's Chromium and a static server of the page's folder, started before
// its tests and stopped after them; `browser` and `address` are set once started.
export function sharedBrowser() {
  const shared = {};
  before(async () => {
    shared.browser = await launchBrowser();
    const served = await servePage();
    shared.server = served.server;
    shared.address = served.address;
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// A static server of the page's folder on a free local port, as a static server of a web host
// would serve it: its scripts, style and page gzip'd for a browser that accepts that (each file
// compressed once while it stays unchanged); `address` is its base URL.
export async function servePage() {
  const compressed = new Map();
  const gzipped = (file) => {
    const {mtimeMs, size} = statSync(file);
    const key = `${file} ${mtimeMs} ${size}`;
    if (!compressed.has(key)) compressed.set(key, gzipSync(readFileSync(file)));
    return compressed.get(key);
  };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(pageFolder, path === '/' ? 'index.html' : path);
    try {
      const type = contentTypes[extname(file)];
      const headers = {'Content-Type': type || 'application/octet-stream'};
      let body;
      if (type && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipped(file);
        Object.assign(headers, {'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'});
      } else {
        body = readFileSync(file);
      }
      response.writeHead(200, headers);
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

export const prompt = (n) =>
  texts.vertexPromptStart + String(n).padStart(3) + texts.vertexPromptEnd;
export const question = texts.anotherPolygon;

// A fresh page at the start of a run, in the given size and colour scheme. Every request,
// uncaught error and console message of any kind is kept.
export async function openPage(browser, address, {viewport = {width: 1280, height: 800}, scheme = 'light'} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const messages = [];
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  await page.goto(address);
  await waitForScreenEnd(page, prompt(1));
  return {page, requests, errors, messages};
}

export async function typeLine(page, text) {
  await page.type('#line', text);
  await page.keyboard.press('Enter');
}

// Types each line once the screen ends with what comes before it, as a person does.
export async function play(page, steps) {
  for (const [shown, typed] of steps) {
    await waitForScreenEnd(page, shown);
    await typeLine(page, typed);
  }
}

export function waitForStatus(page) {
  return page.waitForSelector('#status[data-exit-status]').then(() =>
    page.$eval('#status', (status) => ({
      number: Number(status.getAttribute('data-exit-status')),
      text: status.textContent,
    })));
}

export function focused(page) {
  return page.evaluate(() => document.activeElement.id);
}

export async function chooseFile(page, path) {
  const input = await page.$('#file');
  await input.uploadFile(path);
}

// A data file in a folder of its own, and the Linux program's screen for it under that name.
export function dataFile(name, bytes) {
  const folder = mkdtempSync(join(tmpdir(), 'tegrix-page-'));
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return {path, folder, linux: linuxScreen({argument: name, cwd: folder})};
}

// The Linux screen as the page shows it: the page has no final prompt, since its final wait
// is the Restart button taking the focus.
export function withoutExitPrompt(text) {
  const ending = texts.exitPrompt + '\n';
  if (!text.endsWith(ending)) throw new Error('no final prompt in: ' + text.slice(-200));
  return text.slice(0, -ending.length);
}

export function vertices(page) {
  return page.$$eval('#drawing .vertex', (all) => all.map((v) => ({
    n: Number(v.getAttribute('data-n')),
    x: Number(v.getAttribute('data-x')),
    y: Number(v.getAttribute('data-y')),
    cx: Number(v.querySelector('circle').getAttribute('cx')),
    cy: Number(v.querySelector('circle').getAttribute('cy')),
    label: v.querySelector('text')?.textContent ?? null,
    title: v.querySelector('title').textContent,
    said: v.getAttribute('aria-label'),
  })));
}

// Drops files onto the page's screen, as a file manager does.
export function dropFiles(page, files) {
  return page.evaluate((files) => {
    const carried = new DataTransfer();
    for (const [name, text] of files) carried.items.add(new File([text], name));
    document.getElementById('screen').dispatchEvent(
        new DragEvent('drop', {dataTransfer: carried, bubbles: true, cancelable: true}));
  }, files);
}

// Clicks `button` and gives the bytes of the file `name` it downloads into `folder` (emptied
// first).
export async function saveDownload(page, button, folder, name) {
  for (const old of readdirSync(folder)) rmSync(join(folder, old));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click(button);
  const path = join(folder, name);
  for (let waited = 0; !existsSync(path); waited += 50) {
    if (waited > 5000) throw new Error(`no ${name}; found ${readdirSync(folder)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
  await new Promise((done) => setTimeout(done, 100));
  return readFileSync(path);
}
