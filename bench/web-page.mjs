// The page in headless Chromium, loaded 20 times from a local static server:
//   first prompt  from navigation to the first vertex prompt on the screen;
//   file to area  from choosing a data file (examples/parcel.xy) to its area on the screen;
// medians and extremes, and the sizes of what the page loads, gzip'd too; then the JavaScript
// heap over 200 file runs in one page (after garbage collection, at run 20 and run 200), and
// Lighthouse's scores on a phone and a desktop.
// Targets: first prompt <= 500 ms, a file's area <= 100 ms, <= 300 KB gzip for the page, no
// heap growth from run 20 to run 200 beyond 1 MB, Lighthouse performance >= 95.
// Run after scripts/build-web.sh and `npm ci` in tests/web:  node bench/web-page.mjs
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchBrowser, pageFolder, root, servePage} from '../tests/web/harness.mjs';
import {lighthouseScores} from '../tests/web/lighthouse.mjs';

const loads = Number(process.env.BENCH_LOADS || 20);
const fileRuns = Number(process.env.BENCH_FILE_RUNS || 200);
const example = join(root, 'examples/parcel.xy');

// Marks, in the page's own clock (milliseconds since navigation started), the moment the
// screen first ends with the first prompt, the moment a file is chosen and the moment an area
// report appears.
function watch() {
  window.tegrixMarks = {};
  const mark = (name) => {
    if (!(name in window.tegrixMarks)) window.tegrixMarks[name] = performance.now();
  };
  document.addEventListener('change', (event) => {
    if (event.target.id === 'file') mark('file');
  }, true);
  new MutationObserver(() => {
    const text = document.getElementById('screen')?.textContent || '';
    if (text.endsWith('Vertex No.  1: ')) mark('prompt');
    if ('file' in window.tegrixMarks && text.includes('Done. N: ')) mark('area');
  }).observe(document, {childList: true, subtree: true, characterData: true});
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(name, values) {
  const text = (v) => v.toFixed(1).padStart(7);
  console.log(`${name.padEnd(14)} median ${text(median(values))} ms   min ${text(Math.min(...values))} ms` +
      `   max ${text(Math.max(...values))} ms   (${values.length} loads)`);
}

// The heap in use after a full garbage collection, in bytes.
async function heapAfterCollection(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  return (await page.metrics()).JSHeapUsedSize;
}

const browser = await launchBrowser();
const {server, address} = await servePage();
const prompts = [];
const areas = [];
const heap = {};
try {
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watch);
    await page.goto(address);
    await page.waitForFunction(() => 'prompt' in window.tegrixMarks);
    const input = await page.$('#file');
    await input.uploadFile(example);
    await page.waitForFunction(() => 'area' in window.tegrixMarks);
    const marks = await page.evaluate(() => window.tegrixMarks);
    prompts.push(marks.prompt);
    areas.push(marks.area - marks.file);
    await page.close();
  }
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await page.goto(address);
  const input = await page.$('#file');
  for (let run = 1; run <= fileRuns; ++run) {
    await page.$eval('#status', (status) => status.removeAttribute('data-exit-status'));
    await input.uploadFile(example);
    await page.waitForSelector('#status[data-exit-status]');
    if (run === 20 || run === fileRuns) heap[run] = await heapAfterCollection(page, cdp);
  }
  await page.close();
} finally {
  await browser.close();
  server.close();
}

summary('first prompt', prompts);
summary('file to area', areas);
const megabytes = (bytes) => (bytes / 1048576).toFixed(2).padStart(7);
console.log(`heap after run 20 ${megabytes(heap[20])} MB, after run ${fileRuns} ${megabytes(heap[fileRuns])} MB` +
    `, growth ${megabytes(heap[fileRuns] - heap[20])} MB`);
for (const [device, score] of Object.entries(await lighthouseScores())) {
  console.log(`Lighthouse ${device.padEnd(8)} performance ${score.performance}, accessibility ` +
      `${score.accessibility}, best practices ${score.bestPractices}`);
}

let total = 0;
let totalGzip = 0;
for (const name of readdirSync(pageFolder).sort()) {
  const bytes = readFileSync(join(pageFolder, name));
  const packed = gzipSync(bytes, {level: 9}).length;
  total += bytes.length;
  totalGzip += packed;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(8)} bytes, gzip ${String(packed).padStart(7)}`);
}
console.log(`${'all'.padEnd(14)} ${String(total).padStart(8)} bytes, gzip ${String(totalGzip).padStart(7)}`);
const code = readFileSync(join(pageFolder, 'tegrix-page.js'), 'latin1');
const embedded = /var TegrixCode = "([A-Za-z0-9+/=]+)"/.exec(code);
if (embedded) {
  const wasm = Buffer.from(embedded[1], 'base64');
  console.log(`${'the wasm'.padEnd(14)} ${String(wasm.length).padStart(8)} bytes, gzip ${String(gzipSync(wasm, {level: 9}).length).padStart(7)} (inside tegrix-page.js, base64)`);
}
