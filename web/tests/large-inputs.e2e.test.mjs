// Large and unexpected inputs in Chromium: a phone's 48 megapixel photograph made into a custom
// icon on a phone-sized touch screen (decoded scaled down, the core's memory left as it was, a
// busy word meanwhile, the picture forgotten when the page is left), and files dropped on the page
// that it does not open: not a .vnk file, several at once, or a .vnk file larger than the editor
// reads.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import { editorTitle, openEditor, titleIs, until } from './editor-page.mjs';
import { loadCore } from './support.mjs';

const WIDTH = 8000;
const HEIGHT = 6000;
// Black and white stripes one pixel wide, in the blue half: a picture scaled smoothly shows them
// grey; one sampled pixel by pixel at its full size shows black or white.
const STRIPES = { left: 6000, top: 4200, side: 1200 };

let server;
let browser;
let photo;
let tooLarge;
before(async () => {
  server = await serve();
  browser = await launchChromium();
  const core = await loadCore();
  tooLarge = core.EditingSession.refusalForSize(64 * 2 ** 20 + 1);
  assert.match(tooLarge, /too large/);
  // The photograph, drawn and encoded by Chromium: red on the left, blue on the right.
  const page = await browser.newPage();
  const base64 = await page.evaluate(
    async ({ width, height, stripes }) => {
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.fillStyle = '#ff0000';
      context.fillRect(0, 0, width / 2, height);
      context.fillStyle = '#0000ff';
      context.fillRect(width / 2, 0, width / 2, height);
      context.fillStyle = '#000000';
      context.fillRect(stripes.left, stripes.top, stripes.side, stripes.side);
      context.fillStyle = '#ffffff';
      for (let x = stripes.left; x < stripes.left + stripes.side; x += 2)
        context.fillRect(x, stripes.top, 1, stripes.side);
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 });
      const url = await new Promise((resolve) => {
        const reader = new FileReader();
        reader.onload = () => resolve(reader.result);
        reader.readAsDataURL(blob);
      });
      return url.slice(url.indexOf(',') + 1);
    },
    { width: WIDTH, height: HEIGHT, stripes: STRIPES },
  );
  photo = Buffer.from(base64, 'base64');
  await page.close();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The core's memory in bytes, as the page's module has it.
function coreMemory(page) {
  return page.evaluate(() => document.querySelector('corvane-app').core.module.HEAPU8.length);
}

// The editor's on image as shown: the RGB of pixel (x, y).
function onPixel(page, x, y) {
  return page.evaluate(
    ([x, y]) => Array.from(document.querySelector('#custom-icon-on').getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)),
    [x, y],
  );
}

function near(actual, expected, what, tolerance = 24) {
  assert.ok(
    actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance),
    `${what}: ${actual} is not near ${expected}`,
  );
}

test('a 48 megapixel photograph becomes a custom icon on a phone, scaled down before the core has it', async (t) => {
  const { context, page, problems } = await openEditor(browser, server.url, {
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
  });
  await page.getByRole('tab', { name: 'Custom Icons' }).tap();
  await page.getByLabel('Auto Generate Off Image?').tap();
  const memoryBefore = await coreMemory(page);

  // What the page shows while it reads: recorded as it happens, the reading being quick.
  await page.evaluate(() => {
    window.__whileReading = [];
    const editor = document.querySelector('.icon-editor');
    new MutationObserver(() => {
      if (editor.getAttribute('aria-busy') !== 'true') return;
      const button = (name) =>
        [...editor.querySelectorAll('button')].find((b) => (b.getAttribute('aria-label') ?? b.textContent.trim()) === name);
      window.__whileReading.push({
        status: editor.querySelector('[role="status"]').textContent.trim(),
        load: button('Load picture').getAttribute('aria-disabled'),
        add: button('Add').getAttribute('aria-disabled'),
      });
    }).observe(editor, { attributes: true, subtree: true, childList: true, characterData: true });
  });
  const started = Date.now();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Load picture', exact: true }).tap();
  await (await chooser).setFiles({ name: 'IMG_4032.jpg', mimeType: 'image/jpeg', buffer: photo });
  await until(async () => (await page.locator('.icon-selection').count()) === 1, 'the selection frame', 30000);
  await until(async () => (await page.locator('.icon-editor').getAttribute('aria-busy')) === 'false', 'not busy');
  t.diagnostic(`${(photo.length / 2 ** 20).toFixed(1)} MB JPEG of ${WIDTH} x ${HEIGHT} read in ${Date.now() - started} ms`);

  const seen = await page.evaluate(() => window.__whileReading);
  assert.ok(seen.length > 0, 'the editor was busy while reading');
  assert.deepEqual(seen[0], { status: 'Reading the picture\u2026', load: 'true', add: 'true' });
  assert.equal(await page.locator('.icon-editor [role="status"]').textContent(), '', 'the word gone afterwards');

  // The core had the picture at most 489 pixels a side (the full one's 144 MB would have grown it).
  const memoryAfter = await coreMemory(page);
  assert.ok(memoryAfter - memoryBefore < 16 * 2 ** 20, `the core grew from ${memoryBefore} to ${memoryAfter} bytes`);

  // The whole picture in the icon: red, blue, and the stripes smoothed to grey.
  near(await onPixel(page, 15, 37), [255, 0, 0], 'the red half');
  near(await onPixel(page, 45, 20), [0, 0, 255], 'the blue half');
  const grey = await onPixel(page, 62, 60);
  near(grey, [128, 128, 128], 'the stripes', 40);

  const add = page.getByRole('button', { name: 'Add', exact: true });
  assert.equal(await add.getAttribute('aria-disabled'), 'false');
  await add.tap();
  const tile = page.getByRole('button', { name: 'Custom icon 1', exact: true });
  await until(async () => (await tile.count()) === 1, 'the new tile');

  // The page left (and perhaps kept by the browser for Back): the picture goes, the icons stay.
  const shown = await onPixel(page, 62, 60);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
  await until(async () => (await page.locator('.icon-selection').count()) === 0, 'the picture forgotten');
  assert.equal(await page.getByRole('button', { name: 'Zoom in', exact: true }).getAttribute('aria-disabled'), 'true');
  assert.deepEqual(await onPixel(page, 62, 60), shown);
  assert.equal(await tile.count(), 1);
  assert.deepEqual(problems, []);
  await context.close();
});

// Drops `files` ([name, size or bytes]) on the page as a file manager would.
function drop(page, files) {
  return page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const [name, contents] of files)
      transfer.items.add(new File([typeof contents === 'number' ? new Uint8Array(contents) : new Uint8Array(contents)], name));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

test('files dropped that the page does not open are refused with a message, and the configuration stays', async () => {
  const { context, page, problems } = await openEditor(browser, server.url);
  const title = editorTitle;
  await titleIs(page, title);
  const several = 'Drop one configuration file at a time, with its wiring plan (NAME.wiring.json) if it has one.';
  const cases = [
    { files: [['holiday.jpg', 1000]], message: ['Only a configuration file (*.vnk) can be opened.', 'holiday.jpg'] },
    { files: [['notes.vnk.txt', 10]], message: ['Only a configuration file (*.vnk) can be opened.', 'notes.vnk.txt'] },
    { files: [['a.vnk', 10], ['b.vnk', 10]], message: [several] },
    { files: [['a.vnk', 10], ['b.wiring.json', 10]], message: [several] },
    // Refused from its size: never read.
    { files: [['huge.vnk', 64 * 2 ** 20 + 1]], message: ['An error occurred whilst accessing the file', tooLarge] },
  ];
  for (const { files, message } of cases) {
    await drop(page, files);
    const dialog = page.getByRole('alertdialog');
    await dialog.waitFor();
    const lines = (await dialog.innerText()).split('\n').map((line) => line.trim()).filter(Boolean);
    assert.deepEqual(lines.slice(0, message.length), message, files.map(([name]) => name).join(', '));
    await dialog.getByRole('button', { name: 'OK', exact: true }).click();
    await dialog.waitFor({ state: 'hidden' });
    assert.equal(await page.title(), title);
  }
  assert.deepEqual(problems, []);
  await context.close();
});
