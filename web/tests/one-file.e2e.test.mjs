// The one-file edition (web/dist-one-file/corvane-configurator.html) as someone gets it on a USB
// stick or in an e-mail: opened from the disk, with no server, it shows the whole editor with its
// pictures, opens a file through the file input, and saves the change by download with the bytes
// `vnk build` writes. Nothing is fetched from anywhere but the file itself.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import {
  chooseThroughInput,
  editorTitle as title,
  missingPictures,
  openEditor,
  saveByDownload,
  titleIs,
  until,
} from './editor-page.mjs';
import { richConfiguration, vnkBuild, webDir } from './support.mjs';

const oneFile = path.join(webDir, 'dist-one-file', 'corvane-configurator.html');
const MAX_BYTES = 3 * 1024 * 1024;

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

test('the one file is at most 3 MB and refers to no other file', () => {
  const size = fs.statSync(oneFile).size;
  assert.ok(size <= MAX_BYTES, `${size} bytes`);
  const html = fs.readFileSync(oneFile, 'utf8');
  assert.equal(html.match(/<script\b/g)?.length, 1, 'one script, written in the page');
  assert.doesNotMatch(html, /<script[^>]*\bsrc=|<link[^>]*\bhref="\.\/|rel="manifest"/);
});

test('opened from the disk: a file opened, changed and saved by download as vnk build writes it', async () => {
  const rich = richConfiguration();
  const { context, page, problems } = await openEditor(browser, pathToFileURL(oneFile).href);
  const elsewhere = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith('data:') && url !== pathToFileURL(oneFile).href) elsewhere.push(url);
  });
  try {
    await titleIs(page, title);
    await chooseThroughInput(page, 'LOAD', 'rich.vnk', vnkBuild(JSON.stringify(rich)));
    await titleIs(page, `rich.vnk – ${title}`);

    const pictures = await missingPictures(page);
    assert.ok(pictures.count > 60, `only ${pictures.count} pictures`);
    assert.deepEqual(pictures.missing, []);
    // The built-in icons are cut from their sheet (inlined too), not left blank.
    await page.getByRole('tab', { name: '15 Button Pad Controller' }).click();
    const faces = await until(
      () =>
        page.evaluate(() => {
          const images = [...document.querySelectorAll('.pad-layout img')].filter(
            (image) => image.complete && image.naturalWidth === 75 && image.src.startsWith('data:image/png'),
          );
          return images.length >= 5 ? images.length : 0;
        }),
      'the built-in pictures on the pad',
    );
    assert.ok(faces >= 5);

    await page.getByRole('tab', { name: 'Corvane Units' }).click();
    await page.getByRole('button', { name: 'Boat', exact: true }).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    const saved = await saveByDownload(page);
    assert.equal(saved.name, 'rich.vnk');
    const edited = structuredClone(rich);
    edited.systemSettings.currentLimitStep = 2;
    assert.ok(saved.bytes.equals(vnkBuild(JSON.stringify(edited))), 'the saved bytes differ');

    assert.equal(await page.evaluate(() => document.querySelector('link[rel="manifest"]')), null);
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('opened from the disk: a .vnk chosen with its wiring plan is saved by two downloads, the plan first', async () => {
  const rich = richConfiguration();
  const richBytes = vnkBuild(JSON.stringify(rich));
  const plan = '{"version": 1, "outputs": {"Low 4": {"name": "Fridge", "load": 6}}}';
  const { context, page, problems } = await openEditor(browser, pathToFileURL(oneFile).href);
  try {
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'LOAD', exact: true }).click();
    await (await chooser).setFiles([
      { name: 'rich.wiring.json', mimeType: 'application/json', buffer: Buffer.from(plan) },
      { name: 'rich.vnk', mimeType: 'application/octet-stream', buffer: richBytes },
    ]);
    await titleIs(page, `rich.vnk – ${title}`);
    const files = [];
    const both = new Promise((resolve) => {
      page.on('download', async (download) => {
        files.push([download.suggestedFilename(), fs.readFileSync(await download.path())]);
        if (files.length === 2) resolve();
      });
    });
    await page.keyboard.press('Control+s');
    await both;
    assert.deepEqual(files.map(([name]) => name), ['rich.wiring.json', 'rich.vnk']);
    assert.deepEqual(JSON.parse(files[0][1].toString('utf8')).outputs, {
      'Low 4': { name: 'Fridge', load: 6, run: null, critical: false, engineSpace: false },
    });
    assert.ok(files[1][1].equals(richBytes));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
