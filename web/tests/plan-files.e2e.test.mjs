// The wiring plan's file beside the configuration's, in the browser: read when it is picked or
// dropped together with the .vnk, one that cannot be read named while the configuration opens,
// written back through the picker (the first save of a plan asks where), else downloaded, the
// plan first; a plan that cannot be written, or a configuration that cannot be written after
// it, is said and the document stays unsaved.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import {
  editorTitle as title,
  fakeFileSystemAccess,
  openEditor as openEditorAt,
  titleIs,
  until,
  withoutFileSystemAccess,
} from './editor-page.mjs';
import { loadCore, richConfiguration, vnkBuild } from './support.mjs';

let server;
let browser;
let core;
before(async () => {
  server = await serve();
  browser = await launchChromium();
  core = await loadCore();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const richBytes = vnkBuild(JSON.stringify(richConfiguration()));
const plan = {
  version: 1,
  volts: 12,
  unit: 'm',
  feeds: [{ run: 1.5, engineSpace: false }],
  outputs: { 'High 1': { name: 'Light bar', load: 20, run: 4, critical: false, engineSpace: false } },
  note: 'kept as it is',
};

// The plan's file as the editor writes it, worked out by the core under Node.
function planFileText(planObject) {
  const session = new core.EditingSession();
  try {
    session.load(richBytes, 'rich.vnk');
    const taken = JSON.parse(core.takePlanFile(session, 'rich.wiring.json', Buffer.from(JSON.stringify(planObject))));
    assert.equal(taken.refusal, '');
    return core.planTextToSave(session);
  } finally {
    session.delete();
  }
}

// LOAD with the fake pickers, which hand over `files` ({name, bytes}) chosen together.
async function pickTogether(page, files) {
  await page.evaluate((chosen) => (window.__nextOpen = chosen), files);
  await page.getByRole('button', { name: 'LOAD', exact: true }).click();
}

// Drops `files` ([name, bytes]) on the page as a file manager would.
function drop(page, files) {
  return page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const [name, bytes] of files) transfer.items.add(new File([new Uint8Array(bytes)], name));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files.map(([name, bytes]) => [name, Array.from(bytes)]));
}

// The message box showing: its lines above its button; answered with OK.
async function message(page) {
  const dialog = page.getByRole('alertdialog');
  await dialog.waitFor();
  const lines = (await dialog.innerText()).split('\n').map((line) => line.trim()).filter(Boolean);
  assert.equal(lines.pop(), 'OK');
  await dialog.getByRole('button', { name: 'OK', exact: true }).click();
  await dialog.waitFor({ state: 'hidden' });
  return lines;
}

// Ctrl+S where saving downloads: every file downloaded, in order, as [name, text].
async function downloadsOfSave(page, count) {
  const files = [];
  const done = new Promise((resolve) => {
    const take = async (download) => {
      files.push([download.suggestedFilename(), await download.path()]);
      if (files.length === count) {
        page.off('download', take);
        resolve();
      }
    };
    page.on('download', take);
  });
  await page.keyboard.press('Control+s');
  await done;
  const { readFileSync } = await import('node:fs');
  return files.map(([name, file]) => [name, readFileSync(file)]);
}

const pickerWritten = (page) => page.evaluate(() => window.__written.map(({ name, bytes }) => [name, bytes.length]));
const writtenText = (page, index) =>
  page.evaluate((n) => new TextDecoder().decode(new Uint8Array(window.__written[n].bytes)), index);

test('picked with the .vnk, the plan is read and written back beside it; Save As asks where its plan goes', async () => {
  const { context, page, problems } = await openEditorAt(browser, server.url, { init: fakeFileSystemAccess });
  try {
    await pickTogether(page, [
      { name: 'rich.vnk', bytes: Array.from(richBytes) },
      { name: 'rich.wiring.json', bytes: Array.from(Buffer.from(JSON.stringify(plan))) },
    ]);
    await titleIs(page, `rich.vnk – ${title}`);
    assert.equal(await page.getByRole('alertdialog').count(), 0, 'a plan that reads opens without a word');

    // Ctrl+S: the plan then the configuration, each into the file it came from, without asking.
    await page.getByRole('button', { name: 'Lower the current limit' }).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    await page.keyboard.press('Control+s');
    await titleIs(page, `rich.vnk – ${title}`);
    assert.deepEqual((await pickerWritten(page)).map(([name]) => name), ['rich.wiring.json', 'rich.vnk']);
    assert.equal(await writtenText(page, 0), planFileText(plan));
    assert.deepEqual(await page.evaluate(() => window.__saveOptions.length), 0);

    // Save As: the configuration's picker, then the plan's, offering the name beside it.
    await page.evaluate(() => (window.__typedName = 'copy.vnk'));
    await page.getByRole('button', { name: 'SAVE AS', exact: true }).click();
    await titleIs(page, `copy.vnk – ${title}`);
    const options = await page.evaluate(() => window.__saveOptions);
    assert.equal(options.length, 2);
    assert.equal(options[1].suggestedName, 'copy.wiring.json');
    assert.deepEqual(options[1].types.map((type) => type.description), ['Wiring plan (*.wiring.json)']);
    assert.deepEqual((await pickerWritten(page)).slice(2).map(([name]) => name), ['copy.wiring.json', 'copy.vnk']);
    assert.equal(await writtenText(page, 2), planFileText(plan));

    // From then on the copy's plan is written again without asking.
    await page.keyboard.press('Control+s');
    await until(async () => (await pickerWritten(page)).length === 6, 'the second save of the copy');
    assert.equal(await page.evaluate(() => window.__saveOptions.length), 2);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a plan that cannot be read is named, the configuration opens, and the plan file is never written', async () => {
  const { context, page, problems } = await openEditorAt(browser, server.url, { init: fakeFileSystemAccess });
  try {
    await pickTogether(page, [
      { name: 'rich.wiring.json', bytes: Array.from(Buffer.from('{"version": 1, "outputs": {"High 13": {}}}')) },
      { name: 'rich.vnk', bytes: Array.from(richBytes) },
    ]);
    assert.deepEqual(await message(page), [
      'The wiring plan could not be read. The configuration is open without it:',
      'rich.wiring.json: outputs: no output is called "High 13"',
    ]);
    await titleIs(page, `rich.vnk – ${title}`);
    // Saved with no plan: only the configuration is written.
    await page.keyboard.press('Control+s');
    await until(async () => (await pickerWritten(page)).length === 1, 'the save');
    assert.deepEqual((await pickerWritten(page)).map(([name]) => name), ['rich.vnk']);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('dropped together, a .vnk and its plan open; other pairs are refused; a refused plan is named', async () => {
  const { context, page, problems } = await openEditorAt(browser, server.url, { init: withoutFileSystemAccess });
  try {
    const planBytes = Buffer.from(JSON.stringify(plan));
    for (const files of [
      [['rich.vnk', richBytes], ['other.wiring.json', planBytes]],
      [['rich.wiring.json', planBytes]],
      [['rich.vnk', richBytes], ['rich.wiring.json', planBytes], ['notes.txt', Buffer.from('x')]],
    ]) {
      await drop(page, files);
      const lines = await message(page);
      assert.ok(
        lines[0] === 'Drop one configuration file at a time, with its wiring plan (NAME.wiring.json) if it has one.' ||
          lines[0] === 'Only a configuration file (*.vnk) can be opened.',
        lines.join(' | '),
      );
      assert.equal(await page.title(), title);
    }

    await drop(page, [['rich.wiring.json', Buffer.from('{"version": 1, "volts": 48}')], ['rich.vnk', richBytes]]);
    assert.deepEqual(await message(page), [
      'The wiring plan could not be read. The configuration is open without it:',
      'rich.wiring.json: volts: expected 12 or 24',
    ]);
    await titleIs(page, `rich.vnk – ${title}`);

    // Dropped with its plan, a save downloads the plan and then the configuration.
    await drop(page, [['rich.vnk', richBytes], ['rich.wiring.json', planBytes]]);
    await until(async () => (await page.getByRole('alertdialog').count()) === 0 && (await page.title()) === `rich.vnk – ${title}`, 'the drop opened');
    await page.getByRole('button', { name: 'Lower the current limit' }).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    const files = await downloadsOfSave(page, 2);
    assert.deepEqual(files.map(([name]) => name), ['rich.wiring.json', 'rich.vnk']);
    assert.equal(files[0][1].toString('utf8'), planFileText(plan));
    await titleIs(page, `Downloaded configuration – ${title}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a plan whose download is refused, or a configuration not written after its plan, is said and stays unsaved', async () => {
  const { context, page, problems } = await openEditorAt(browser, server.url, {
    init: () => {
      // As a browser that refuses a second download outright.
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (window.__refusePlanDownload && this.download.endsWith('.wiring.json'))
          throw new DOMException('Download refused.', 'NotAllowedError');
        return click.call(this);
      };
      for (const name of ['showOpenFilePicker', 'showSaveFilePicker']) {
        delete window[name];
        delete Window.prototype[name];
      }
    },
  });
  try {
    await drop(page, [['rich.vnk', richBytes], ['rich.wiring.json', Buffer.from(JSON.stringify(plan))]]);
    await titleIs(page, `rich.vnk – ${title}`);
    await page.getByRole('button', { name: 'Lower the current limit' }).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    await page.evaluate(() => (window.__refusePlanDownload = true));
    let downloads = 0;
    page.on('download', () => downloads++);
    await page.keyboard.press('Control+s');
    assert.deepEqual(await message(page), [
      'The wiring plan could not be saved. It stays with the unsaved changes:',
      'Download refused.',
    ]);
    assert.equal(downloads, 0, 'nothing downloaded');
    await titleIs(page, `rich.vnk* – ${title}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }

  // Through the pickers: the plan written, the configuration not.
  const picked = await openEditorAt(browser, server.url, { init: fakeFileSystemAccess });
  try {
    await pickTogether(picked.page, [
      { name: 'rich.vnk', bytes: Array.from(richBytes) },
      { name: 'rich.wiring.json', bytes: Array.from(Buffer.from(JSON.stringify(plan))) },
    ]);
    await titleIs(picked.page, `rich.vnk – ${title}`);
    await picked.page.getByRole('button', { name: 'Lower the current limit' }).click();
    await picked.page.evaluate(() => window.__failWrites.push('rich.vnk'));
    await picked.page.keyboard.press('Control+s');
    assert.deepEqual(await message(picked.page), [
      'An error occurred whilst attempting to write the file',
      'The file cannot be written.',
    ]);
    assert.deepEqual((await pickerWritten(picked.page)).map(([name]) => name), ['rich.wiring.json']);
    await titleIs(picked.page, `rich.vnk* – ${title}`);
    assert.deepEqual(picked.problems, []);
  } finally {
    await picked.context.close();
  }
});
