// The "Custom Icons" page end to end in Chromium: custom icons made from a committed picture by
// dragging, zooming and pinching, whose pixels must be the ones the desktop editor makes of the
// same picture and selection (tests/fixtures/crop/expected.json, written by the desktop's own
// page in tests/ui/shared_results_test.cpp); adding, removing with the renumbering of later
// icons' buttons, the refusals, undo; and the saved file against `vnk build`.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { launchChromium, serve } from './browser.mjs';
import { chooseThroughInput, openEditor as openEditorAt, saveByDownload, until } from './editor-page.mjs';
import { loadCore, rootDir, vnkBuild } from './support.mjs';

const cropDir = path.join(rootDir, 'tests/fixtures/crop');
const expected = JSON.parse(fs.readFileSync(path.join(cropDir, 'expected.json'), 'utf8'));
const picturePath = path.join(cropDir, expected.picture);
const sharedDir = path.join(rootDir, 'tests/fixtures/shared');
const SIDE = 163;

let server;
let browser;
let defaults;
before(async () => {
  server = await serve();
  browser = await launchChromium();
  const core = await loadCore();
  const session = new core.EditingSession();
  defaults = JSON.parse(session.toJson());
  session.delete();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openEditor(options = {}) {
  const opened = await openEditorAt(browser, server.url, options);
  await opened.page.getByRole('tab', { name: 'Custom Icons' }).click();
  return opened;
}

async function loadPicture(page, file) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Load picture', exact: true }).click();
  await (await chooser).setFiles(file);
}

async function loadConfiguration(page, bytes) {
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await chooseThroughInput(page, 'LOAD', 'shared.vnk', bytes);
}

async function save(page) {
  return (await saveByDownload(page)).bytes;
}

// The message box's text, answered with OK.
async function message(page) {
  const dialog = page.getByRole('alertdialog');
  await dialog.waitFor();
  const text = await dialog.locator('.message-box-title').innerText();
  await dialog.getByRole('button', { name: 'OK', exact: true }).click();
  await dialog.waitFor({ state: 'hidden' });
  return text;
}

// Where preview unit (x, y) is on the screen, whatever size the preview is shown at.
async function previewPoint(page, x, y) {
  const box = await page.locator('.icon-preview').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / SIDE, y: box.y + ((y + 0.5) * box.height) / SIDE };
}

// The selection's side in preview units, from where its frame is drawn.
async function selectionSize(page) {
  return page.evaluate(() => {
    const preview = document.querySelector('.icon-preview').getBoundingClientRect();
    const frame = document.querySelector('.icon-selection').getBoundingClientRect();
    return Math.round((frame.width * 163) / preview.width);
  });
}

// Zoom in and Zoom out, pressed (or tapped) until the selection has side `size`.
async function zoomTo(page, size, press) {
  for (let guard = 0; guard < 200; guard++) {
    const now = await selectionSize(page);
    if (now === size) return;
    await press(page.getByRole('button', { name: now > size ? 'Zoom in' : 'Zoom out', exact: true }));
  }
  assert.fail(`could not zoom to ${size}`);
}

// The editor's on and off images as shown, RGBA.
function shownImages(page) {
  return page.evaluate(() =>
    ['on', 'off'].map((which) =>
      Array.from(document.querySelector(`#custom-icon-${which}`).getContext('2d').getImageData(0, 0, 75, 75).data),
    ),
  );
}

// The desktop's three bytes a pixel (blue first) as the RGBA a canvas shows.
function asRgba(base64) {
  const bgr = Buffer.from(base64, 'base64');
  const rgba = [];
  for (let i = 0; i < bgr.length; i += 3) rgba.push(bgr[i + 2], bgr[i + 1], bgr[i], 255);
  return rgba;
}

async function assertDesktopPixels(page, crop) {
  const [on, off] = await shownImages(page);
  assert.deepEqual(on, asRgba(crop.on), 'the on image is the desktop editor’s');
  assert.deepEqual(off, asRgba(crop.off), 'the off image is the desktop editor’s');
}

function tile(page, number) {
  return page.getByRole('button', { name: `Custom icon ${number}`, exact: true });
}

// Gives pad button `button` (from 1, page 1) the icon with this number.
async function giveIcon(page, button, icon) {
  await page.getByRole('tab', { name: '15 Button Pad Controller' }).click();
  await page.getByRole('button', { name: `Button ${button}`, exact: true }).click();
  await page.locator(`.pad-library-tile[data-icon="${icon}"]`).click();
  await page.getByRole('tab', { name: 'Custom Icons' }).click();
}

function buttonTitle(page, button) {
  return page.locator(`.pad-button[data-pad-button="${button - 1}"]`).getAttribute('title');
}

// The defaults with these custom icons (crops of expected.json) and page 1's button icons.
function configurationWith(crops, icons) {
  const json = structuredClone(defaults);
  json.buttonPadSettings.customIcons = crops.map(({ on, off }) => ({ on, off }));
  for (const [button, icon] of Object.entries(icons)) json.buttonPadSettings.buttonPages[0][button - 1].icon = icon;
  return vnkBuild(JSON.stringify(json));
}

test('icons made by dragging and zooming are the desktop’s; removal renumbers, refuses an icon in use, and undoes', async () => {
  const { context, page, problems } = await openEditor();
  const add = page.getByRole('button', { name: 'Add', exact: true });
  const remove = page.getByRole('button', { name: 'Remove', exact: true });
  assert.equal(await add.getAttribute('aria-disabled'), 'true');
  assert.equal(await remove.getAttribute('aria-disabled'), 'true');
  await page.getByRole('heading', { name: 'CUSTOM ICON LIBRARY' }).waitFor();

  await loadPicture(page, picturePath);
  await until(async () => (await page.locator('.icon-selection').count()) === 1, 'the selection frame');
  assert.equal(await selectionSize(page), SIDE, 'the whole picture at first');
  await page.getByLabel('Auto Generate Off Image?').check();
  assert.equal(await add.getAttribute('aria-disabled'), 'false');
  assert.equal(await page.getByRole('button', { name: 'Off Image' }).getAttribute('aria-pressed'), 'true');

  // Crop 1: the wheel (three units a step, centring on the pointer), the Zoom in button for the
  // rest, then a drag that ends on the centre.
  const [first, second] = expected.crops;
  const somewhere = await previewPoint(page, 100, 30);
  await page.mouse.move(somewhere.x, somewhere.y);
  for (let i = 0; i < Math.floor((SIDE - first.size) / 3); i++) await page.mouse.wheel(0, -100);
  await until(async () => (await selectionSize(page)) <= first.size + 2, 'the wheel zoom');
  await zoomTo(page, first.size, (button) => button.click());
  const start = await previewPoint(page, 10, 150);
  const end = await previewPoint(page, first.centreX, first.centreY);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 5 });
  await page.mouse.up();
  await assertDesktopPixels(page, first);
  await add.click();
  await tile(page, 1).waitFor();

  // Crop 2, past the bottom right corner: the selection is held inside the preview.
  await zoomTo(page, second.size, (button) => button.click());
  const corner = await previewPoint(page, second.centreX, second.centreY);
  await page.mouse.click(corner.x, corner.y);
  await assertDesktopPixels(page, second);
  await add.click();
  await tile(page, 2).waitFor();

  // Buttons 4 and 5 show them.
  await giveIcon(page, 4, 65);
  await giveIcon(page, 5, 66);
  assert.deepEqual(await save(page), configurationWith([first, second], { 4: 65, 5: 66 }));

  // Custom icon 1 is refused while button 4 shows it.
  await tile(page, 1).click();
  assert.equal(await tile(page, 1).getAttribute('aria-pressed'), 'true');
  await remove.click();
  assert.match(await message(page), /Icon in use for button 4 on page 1\. Please change the icon before deleting\./);
  assert.equal(await page.locator('.custom-icon-tile').count(), 2);

  // Once button 4 shows a built-in icon it goes, and button 5 follows its icon to number 65.
  await giveIcon(page, 4, 9);
  await tile(page, 1).click();
  await remove.click();
  await until(async () => (await page.locator('.custom-icon-tile').count()) === 1, 'one tile left');
  assert.equal(await remove.getAttribute('aria-disabled'), 'true', 'nothing selected after a removal');
  const removed = configurationWith([second], { 4: 9, 5: 65 });
  assert.deepEqual(await save(page), removed);

  // Undo brings the picture back at its slot and button 5's number, byte for byte.
  await page.keyboard.press('Control+z');
  await until(async () => (await page.locator('.custom-icon-tile').count()) === 2, 'the tile back');
  assert.deepEqual(await save(page), configurationWith([first, second], { 4: 9, 5: 66 }));
  await page.getByRole('tab', { name: '15 Button Pad Controller' }).click();
  assert.equal(await buttonTitle(page, 5), 'Custom icon 2');
  // Redo shows the collection it changed; button 5 follows its icon down again.
  await page.keyboard.press('Control+y');
  const customTab = page.getByRole('tab', { name: 'Custom Icons' });
  await until(async () => (await customTab.getAttribute('aria-selected')) === 'true', 'the collection shown');
  await page.getByRole('tab', { name: '15 Button Pad Controller' }).click();
  await until(async () => (await buttonTitle(page, 5)) === 'Custom icon 1', 'the renumbering redone');
  assert.deepEqual(await save(page), removed);

  assert.deepEqual(problems, []);
  await context.close();
});

// Chromium's touch input through the DevTools protocol: the fingers' positions on the screen.
async function touch(session, type, points) {
  await session.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(({ x, y }, id) => ({ x, y, id })),
  });
}

test('on a phone: tap, pinch and a finger drag make the same icon, with no sideways scroll', async () => {
  const { context, page, problems } = await openEditor({
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
  });
  const session = await context.newCDPSession(page);
  await loadPicture(page, picturePath);
  await page.getByLabel('Auto Generate Off Image?').tap();
  assert.equal(await page.getByLabel('Auto Generate Off Image?').isChecked(), true);
  await page.locator('.icon-preview').scrollIntoViewIfNeeded();

  // Two fingers moving apart zoom in about their middle.
  const [first] = expected.crops;
  const a = await previewPoint(page, 70, 80);
  const b = await previewPoint(page, 90, 80);
  await touch(session, 'touchStart', [a, b]);
  for (let step = 1; step <= 5; step++) {
    const spread = step * 8;
    await touch(session, 'touchMove', [
      { x: a.x - spread, y: a.y },
      { x: b.x + spread, y: b.y },
    ]);
  }
  await touch(session, 'touchEnd', []);
  const pinched = await selectionSize(page);
  assert.ok(pinched < SIDE && pinched >= 25, `the pinch zoomed in (to ${pinched})`);

  await zoomTo(page, first.size, (button) => button.tap());
  const from = await previewPoint(page, 20, 20);
  const to = await previewPoint(page, first.centreX, first.centreY);
  await touch(session, 'touchStart', [from]);
  for (let step = 1; step <= 4; step++)
    await touch(session, 'touchMove', [{ x: from.x + ((to.x - from.x) * step) / 4, y: from.y + ((to.y - from.y) * step) / 4 }]);
  await touch(session, 'touchEnd', []);
  await assertDesktopPixels(page, first);

  // Add is clicked, not tapped: a synthetic tap this soon after the synthetic two-finger and drag
  // sequences is now and then taken by Chromium's gesture detection as part of them, which a
  // real finger's pause never is. The taps above and below stay taps.
  const add = page.getByRole('button', { name: 'Add', exact: true });
  await until(async () => (await add.getAttribute('aria-disabled')) === 'false', 'Add enabled');
  await add.click();
  await until(async () => (await tile(page, 1).count()) === 1, 'the new tile');
  await tile(page, 1).tap();
  // The page draws the session's new selection on its next update, after the tap's events.
  await until(async () => (await tile(page, 1).getAttribute('aria-pressed')) === 'true', 'the tile selected');

  // Nothing sideways, and every control of the page a target of 44 px at least.
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  const small = await page.evaluate(() =>
    [...document.querySelectorAll('custom-icons-page button, custom-icons-page label')]
      .filter((element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && (box.width < 44 || box.height < 44);
      })
      .map((element) => element.getAttribute('aria-label') ?? element.textContent.trim()),
  );
  assert.deepEqual(small, []);
  assert.deepEqual(problems, []);
  await context.close();
});

// PNG's chunk checksum (the zlib CRC-32); Node's zlib.crc32 is newer than Debian's Node.js 18.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG of `width` x `height`, black and white (one bit a pixel); `whole` false cuts its pixels
// off after the first rows.
function blackPng(width, height, whole) {
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([1, 0, 0, 0, 0], 8);
  const rows = Buffer.alloc((1 + Math.ceil(width / 8)) * (whole ? height : 4));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)),
    ...(whole ? [chunk('IEND', Buffer.alloc(0))] : []),
  ]);
}

test('a picture that is too large, damaged or of another kind is refused and the editor stays', async () => {
  const { context, page } = await openEditor();
  await loadPicture(page, picturePath);
  await page.getByLabel('Auto Generate Off Image?').check();
  const before = await shownImages(page);
  const good = fs.readFileSync(picturePath);
  const cases = [
    // A whole picture of 100.01 megapixels: refused from its header, never decoded.
    { name: 'over-100-megapixels.png', buffer: blackPng(10001, 10000, true) },
    { name: 'huge.png', buffer: blackPng(20000, 20000, false) },
    { name: 'truncated.png', buffer: good.subarray(0, good.length / 2) },
    { name: 'text.bmp', buffer: Buffer.from('this is not a picture\n') },
    { name: 'png-named.jpg', buffer: good },
    { name: 'picture.gif', buffer: good },
    { name: 'empty.png', buffer: Buffer.alloc(0) },
  ];
  for (const { name, buffer } of cases) {
    await loadPicture(page, { name, mimeType: 'application/octet-stream', buffer });
    assert.equal(await message(page), 'The file selected is invalid or not supported', name);
    assert.deepEqual(await shownImages(page), before, name);
  }
  await context.close();
});

// The bytes a configuration gets are the same from the desktop editor (tests/ui writes the golden
// file through its document), `vnk build` and the browser edition.
test('a configuration with two modules, five pages and custom icons saves as the desktop and vnk build save it', async () => {
  const json = fs.readFileSync(path.join(sharedDir, 'configuration.json'), 'utf8');
  const golden = fs.readFileSync(path.join(sharedDir, 'configuration.vnk'));
  const built = vnkBuild(json);
  assert.deepEqual(built, golden);
  const { context, page, problems } = await openEditor();
  await loadConfiguration(page, built);
  await page.getByRole('tab', { name: 'Custom Icons' }).click();
  await until(async () => (await page.locator('.custom-icon-tile').count()) === 2, 'the two custom icons');
  assert.deepEqual(await save(page), golden);
  assert.deepEqual(problems, []);
  await context.close();
});
