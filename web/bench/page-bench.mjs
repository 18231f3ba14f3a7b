// The browser edition as a user meets it: what a first visit transfers (everything the service
// worker keeps for offline use included, compressed as a host sends it), how long until the page
// can be used, and how long opening and saving a 60-icon file take, each beside a yardstick
// measured in the same run, between the page's runs (an empty Vite page; the native `vnk check`
// as a whole process, five runs after each of the page's); and the one-file edition's size and
// time to open from the disk. Beside the editor, the floor under it: a page with the core alone
// (bench/core-only), timed to usable the same way, and its session's load of the same file with
// the bytes in memory and the decoder warmed.
//
//   node bench/page-bench.mjs SIXTY.vnk [RUNS]
//
// Expects web/dist and web/dist-one-file (scripts/build-web), bench/empty/dist and
// bench/core-only/dist (built by scripts/bench-web).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium, serve } from '../tests/browser.mjs';
import { firstVisit } from '../tests/first-visit.mjs';
import { vnkTool, webDir } from '../tests/support.mjs';

const [sixtyFile, runsText = '15'] = process.argv.slice(2);
if (!sixtyFile) {
  console.error('usage: node bench/page-bench.mjs SIXTY.vnk [RUNS]');
  process.exit(1);
}
const runs = Number(runsText);
const sixty = fs.readFileSync(sixtyFile);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function fakePicker() {
  window.__written = 0;
  window.showOpenFilePicker = async () => [
    { kind: 'file', name: 'sixty.vnk', getFile: async () => new File([window.__file], 'sixty.vnk'),
      queryPermission: async () => 'granted', requestPermission: async () => 'granted',
      createWritable: async () => ({ write: async () => {}, close: async () => { window.__written += 1; }, abort: async () => {} }) },
  ];
}

// Milliseconds from navigation to the page's 'editor-usable' mark, in a fresh context each time
// (nothing cached).
async function timeToUsable(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  const usable = await page.waitForFunction(() => performance.getEntriesByName('editor-usable')[0]?.startTime);
  const value = await usable.jsonValue();
  await context.close();
  return value;
}

// Milliseconds from a click on LOAD to the title naming the opened file, and from Ctrl+S to the
// file written.
async function openAndSave(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(fakePicker);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('editor-usable').length > 0);
  await page.evaluate((bytes) => (window.__file = new Uint8Array(bytes)), Array.from(sixty));
  const open = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const load = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'LOAD');
        const start = performance.now();
        const watch = () => (document.title.startsWith('sixty.vnk') ? resolve(performance.now() - start) : requestAnimationFrame(watch));
        load.click();
        watch();
      }),
  );
  // A change, so there is something to save; then Ctrl+S writes to the file LOAD opened.
  await page.getByRole('button', { name: 'Boat' }).click();
  const start = await page.evaluate(() => performance.now());
  await page.keyboard.press('Control+s');
  await page.waitForFunction(() => window.__written > 0, null, { polling: 1 });
  const save = (await page.evaluate(() => performance.now())) - start;
  await context.close();
  return { open, save };
}

// The core alone on a fresh page: milliseconds to read the file as a File and for its session
// to load it.
async function coreOnlyOpen(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('editor-usable').length > 0);
  const open = await page.evaluate((bytes) => window.openFile(new Uint8Array(bytes)), Array.from(sixty));
  await context.close();
  return open;
}

// `vnk check` of the same file as a whole process, timed by hyperfine as the other whole-process
// comparisons are (scripts/bench-processes). Called between the page's runs, so that both sides
// of the ratio meet the machine as it is at the time; returns every run's time in milliseconds.
function vnkCheckProcess(runs) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vnk-bench-'));
  try {
    const json = path.join(folder, 'check.json');
    const result = spawnSync('hyperfine', ['-N', '--style', 'none', '--warmup', '3', '--runs', String(runs),
      '--export-json', json, `${vnkTool} check ${sixtyFile}`]);
    if (result.status !== 0) throw new Error(`hyperfine failed: ${result.stderr}`);
    return JSON.parse(fs.readFileSync(json, 'utf8')).results[0].times.map((seconds) => seconds * 1000);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// "ratio 1.23 (target at most 2: met)".
const verdict = (ratio, target) =>
  `ratio ${ratio.toFixed(2)} (target at most ${target}: ${ratio <= target ? 'met' : 'not met'})`;

const oneFile = path.join(webDir, 'dist-one-file', 'corvane-configurator.html');
const oneFileUrl = pathToFileURL(oneFile).href;
const editor = await serve();
const empty = await serve(path.join(webDir, 'bench/empty/dist'));
const coreOnly = await serve(path.join(webDir, 'bench/core-only/dist'));
const browser = await launchChromium();
const samples = { usable: [], empty: [], coreOnly: [], oneFile: [], open: [], coreOnlyRead: [], coreOnlyLoad: [], coreOnlyOpen: [], save: [], check: [] };
const visits = {};
try {
  for (const encoding of ['br', 'gzip']) visits[encoding] = await firstVisit(browser, encoding);
  for (let run = 0; run < runs; run++) {
    // Interleaved, so a busy moment of the machine falls on both sides of a ratio.
    samples.empty.push(await timeToUsable(browser, empty.url));
    samples.usable.push(await timeToUsable(browser, editor.url));
    samples.coreOnly.push(await timeToUsable(browser, coreOnly.url));
    const floor = await coreOnlyOpen(browser, coreOnly.url);
    samples.coreOnlyRead.push(floor.read);
    samples.coreOnlyLoad.push(floor.load);
    samples.coreOnlyOpen.push(floor.read + floor.load);
    samples.oneFile.push(await timeToUsable(browser, oneFileUrl));
    const { open, save } = await openAndSave(browser, editor.url);
    samples.open.push(open);
    samples.save.push(save);
    samples.check.push(...vnkCheckProcess(5));
  }
} finally {
  await browser.close();
  await editor.close();
  await empty.close();
  await coreOnly.close();
}

const FIRST_VISIT_TARGET = 400 * 1024;
console.log('First visit, everything the worker keeps included (brotli / gzip, pictures as they are):');
const kinds = [...new Set([...Object.keys(visits.br.kinds), ...Object.keys(visits.gzip.kinds)])].sort();
for (const kind of kinds)
  console.log(`  ${kind.padEnd(9)} ${kb(visits.br.kinds[kind] ?? 0).padStart(10)}  ${kb(visits.gzip.kinds[kind] ?? 0).padStart(10)}`);
for (const [encoding, visit] of Object.entries(visits)) {
  const met = visit.total <= FIRST_VISIT_TARGET && visit.missing.length === 0;
  console.log(`  all, ${encoding.padEnd(4)} ${kb(visit.total).padStart(10)} in ${visit.files} answers` +
    ` (target at most ${kb(FIRST_VISIT_TARGET)}, every file kept for offline: ${met ? 'met' : 'not met'})`);
}
const oneFileSize = fs.statSync(oneFile).size;
console.log(`One file (corvane-configurator.html): ${kb(oneFileSize)} (target at most 3072.0 KB: ${oneFileSize <= 3 * 1024 * 1024 ? 'met' : 'not met'})`);
const m = Object.fromEntries(Object.entries(samples).map(([k, v]) => [k, median(v)]));
console.log(`Medians of ${runs} runs in headless Chromium (vnk check: ${samples.check.length} runs):`);
console.log(`  navigation to a usable page   ${ms(m.usable)}   empty Vite page ${ms(m.empty)}   ${verdict(m.usable / m.empty, 2)}`);
console.log(`    the core alone, usable      ${ms(m.coreOnly)}   empty Vite page ${ms(m.empty)}   ratio ${(m.coreOnly / m.empty).toFixed(2)}`);
console.log(`  the one file, from the disk   ${ms(m.oneFile)}   the site ${ms(m.usable)}`);
console.log(`  open a 60-icon file (LOAD)    ${ms(m.open)}   vnk check process ${ms(m.check)}   ${verdict(m.open / m.check, 3)}`);
console.log(`    read and load, nothing else ${ms(m.coreOnlyOpen)}   vnk check process ${ms(m.check)}   ratio ${(m.coreOnlyOpen / m.check).toFixed(2)}` +
  `   (the File read ${ms(m.coreOnlyRead)}, the session's load ${ms(m.coreOnlyLoad)})`);
console.log(`  save it (Ctrl+S)              ${ms(m.save)}`);
