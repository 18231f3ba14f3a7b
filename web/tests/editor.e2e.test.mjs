// The browser edition end to end, as a user meets it: Debian's Chromium on the built page, driven
// by named controls and keys; then the title, what the lists show and the bytes of the saved
// file, compared with what the native vnk tool writes for the same configuration.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import {
  chooseThroughInput,
  chooseThroughPicker,
  editorTitle as title,
  fakeFileSystemAccess,
  openEditor as openEditorAt,
  saveByDownload,
  titleIs,
  until,
  withoutFileSystemAccess,
} from './editor-page.mjs';
import { fixturesDir, richConfiguration, vnkBuild } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The text of a list's selected entry; '' when none is selected.
function shown(page, label) {
  return page
    .getByLabel(label, { exact: true })
    .evaluate((list) => (list.selectedIndex < 0 ? '' : list.options[list.selectedIndex].text));
}

const ways = {
  'File System Access': {
    init: fakeFileSystemAccess,
    // What the title names once saved: the file written.
    savedAs: 'rich.vnk',
    open: (page, name, bytes) => chooseThroughPicker(page, 'LOAD', name, bytes),
    // Ctrl+S writes back to the file LOAD opened, with no picker.
    async save(page, expectedName) {
      const count = await page.evaluate(() => window.__written.length);
      await page.keyboard.press('Control+s');
      const saved = await until(
        () => page.evaluate((n) => window.__written[n], count),
        'the file to be written',
      );
      assert.equal(saved.name, expectedName);
      return Buffer.from(saved.bytes);
    },
  },
  'file input and download': {
    init: withoutFileSystemAccess,
    // The browser may have renamed the download or not kept it: the title names no file.
    savedAs: 'Downloaded configuration',
    open: (page, name, bytes) => chooseThroughInput(page, 'LOAD', name, bytes),
    async save(page, expectedName) {
      const { name, bytes } = await saveByDownload(page);
      assert.equal(name, expectedName);
      return bytes;
    },
  },
};

function openEditor(way) {
  return openEditorAt(browser, server.url, { init: way.init });
}

// The message box that a refused file or a question shows; answered with `button`.
async function answerDialog(page, button) {
  const dialog = page.getByRole('alertdialog');
  await dialog.waitFor();
  const text = await dialog.innerText();
  await dialog.getByRole('button', { name: button, exact: true }).click();
  await dialog.waitFor({ state: 'hidden' });
  return text;
}

const original = richConfiguration();
const originalBytes = vnkBuild(JSON.stringify(original));

// The configuration after the edits the test makes, written out by hand from the start file.
function editedConfiguration() {
  const edited = structuredClone(original);
  const system = edited.systemSettings;
  system.twoModules = 0;
  system.currentLimitStep = 1; // Boat (100A), then one step lower
  const high3 = system.outputs[2];
  high3.function = 5;
  high3.timeout = 0;
  high3.memorisedState = 0;
  // High 3 takes the highest rank; the ranks above its old one move down a place.
  const old = high3.priority;
  for (const output of system.outputs) if (output.priority < old) output.priority += 1;
  high3.priority = 0;
  const low2 = system.outputs[13];
  low2.powerState = 0;
  low2.timeout = 1;
  low2.openCircuitTestOff = 0;
  return edited;
}

// Eight edits on the two pages, each one step of undo.
async function editBothPages(page) {
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await page.getByRole('button', { name: 'Fewer switch modules' }).click();
  await until(async () => (await page.getByText('180A', { exact: true }).count()) > 0, 'the clamped limit');
  await page.getByRole('button', { name: 'Raise the current limit' }).click(); // at its bound
  await page.getByRole('button', { name: 'Boat' }).click();
  await page.getByRole('button', { name: 'Lower the current limit' }).click();
  await until(async () => (await page.getByText('90A', { exact: true }).count()) > 0, '90A');
  assert.equal(await page.getByRole('button', { name: 'Boat' }).getAttribute('aria-pressed'), 'false');

  await page.getByRole('tab', { name: 'Outputs' }).click();
  await page.getByRole('button', { name: 'High 3', exact: true }).click();
  assert.equal(await page.getByRole('button', { name: 'High 3', exact: true }).getAttribute('aria-pressed'), 'true');
  assert.equal(await shown(page, 'Priority'), ''); // rank 22 has no entry with one module
  assert.equal(await page.getByRole('button', { name: 'What is Function?', exact: true }).count(), 1);
  await page.getByLabel('Function', { exact: true }).selectOption({ label: 'Momentary - On when pressed' });
  await until(() => page.getByLabel('Timeout', { exact: true }).isDisabled(), 'the timeout list greyed');
  assert.equal(await page.getByLabel('Memorised state', { exact: true }).isDisabled(), true);
  await page.getByLabel('Priority', { exact: true }).selectOption({ label: 'Level 1 (Highest)' });

  await page.getByRole('button', { name: 'Low 2', exact: true }).click();
  assert.equal(await shown(page, 'Power State'), 'Run always (on battery)');
  assert.equal(await page.getByLabel('Memorised state', { exact: true }).isDisabled(), true);
  await page.getByLabel('Power State', { exact: true }).selectOption({ label: 'Run when Ignition is on' });
  await until(async () => !(await page.getByLabel('Memorised state', { exact: true }).isDisabled()), 'memorised state enabled');
  await page.getByLabel('Timeout', { exact: true }).selectOption({ label: '30 seconds' });
  await page.getByLabel('Open Circuit Test', { exact: true }).selectOption({ label: 'Enabled' });
}

for (const [wayName, way] of Object.entries(ways)) {
  describe(`through ${wayName}`, () => {
    test('open, edit both pages, undo and redo, save: the bytes vnk build writes', async () => {
      const { context, page, problems } = await openEditor(way);
      await titleIs(page, title);
      await way.open(page, 'rich.vnk', originalBytes);
      await titleIs(page, `rich.vnk – ${title}`);

      await editBothPages(page);
      await titleIs(page, `rich.vnk* – ${title}`);

      // Undo all eight edits: each shows where it was made, the last one the Units page; every
      // list shows the file's values again, and nothing is unsaved.
      for (let i = 0; i < 8; i++) await page.keyboard.press('Control+z');
      await titleIs(page, `rich.vnk – ${title}`);
      const unitsTab = page.getByRole('tab', { name: 'Corvane Units' });
      await until(async () => (await unitsTab.getAttribute('aria-selected')) === 'true', 'the Units page shown');
      await until(async () => (await page.getByText('250A', { exact: true }).count()) > 0, '250A after undo');
      await page.getByRole('tab', { name: 'Outputs' }).click();
      const high3 = page.getByRole('button', { name: 'High 3', exact: true });
      assert.equal(await high3.getAttribute('aria-pressed'), 'true', 'the tile of the last output undone');
      await page.getByRole('button', { name: 'Low 2', exact: true }).click();
      assert.equal(await shown(page, 'Power State'), 'Run always (on battery)');
      assert.equal(await shown(page, 'Timeout'), '5 minutes');
      assert.equal(await shown(page, 'Open Circuit Test'), 'Disabled');

      // Redo them all, with both keys.
      for (let i = 0; i < 4; i++) await page.keyboard.press('Control+y');
      for (let i = 0; i < 4; i++) await page.keyboard.press('Control+Shift+z');
      await titleIs(page, `rich.vnk* – ${title}`);
      const saved = await way.save(page, 'rich.vnk');
      await titleIs(page, `${way.savedAs} – ${title}`);
      assert.deepEqual(saved, vnkBuild(JSON.stringify(editedConfiguration())));

      // Back to the saved state byte for byte.
      for (let i = 0; i < 8; i++) await page.keyboard.press('Control+z');
      await titleIs(page, `${way.savedAs}* – ${title}`);
      assert.deepEqual(await way.save(page, 'rich.vnk'), originalBytes);

      assert.deepEqual(problems, []);
      await context.close();
    });

    test('a damaged file is refused with its reason, and the open configuration stays', async () => {
      const { context, page } = await openEditor(way);
      await way.open(page, 'rich.vnk', originalBytes);
      await titleIs(page, `rich.vnk – ${title}`);
      const damaged = fs.readFileSync(path.join(fixturesDir, 'system-section-crc.vnk'));
      await way.open(page, 'damaged.vnk', damaged);
      const message = await answerDialog(page, 'OK');
      assert.match(message, /An error occurred whilst accessing the file/);
      assert.match(message, /damaged: the system section's check sum does not match/);
      await titleIs(page, `rich.vnk – ${title}`);
      assert.equal(await page.getByText('250A', { exact: true }).count(), 1);
      await context.close();
    });
  });
}

test('unsaved changes are asked about before NEW, LOAD and leaving the page', async () => {
  const { context, page } = await openEditor(ways['file input and download']);
  await page.getByRole('button', { name: 'More switch modules' }).click();
  await until(async () => (await page.getByText('2', { exact: true }).count()) > 0, 'two modules');

  await page.getByRole('button', { name: 'NEW', exact: true }).click();
  const question = await answerDialog(page, 'Cancel');
  assert.match(question, /Warning!/);
  assert.match(question, /Abandon changes aready made\?/);
  assert.equal(await page.getByText('2', { exact: true }).count(), 1);

  // Saving a new configuration downloads configuration.vnk.
  const saved = await ways['file input and download'].save(page, 'configuration.vnk');
  assert.deepEqual(saved, vnkBuild('{"systemSettings": {"twoModules": 1}}'));

  // The browser asks before leaving when the page cancels its beforeunload event. (Closing the
  // page to see the browser's own question now and then took headless Chromium down with it.)
  const leaving = () =>
    page.evaluate(() => {
      const event = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
  assert.equal(await leaving(), false, 'saved: nothing to ask');
  await page.getByRole('button', { name: 'Fewer switch modules' }).click();
  await until(leaving, 'the leave-page question');
  await context.close();
});

test('a .vnk file dropped on the page is opened', async () => {
  const { context, page } = await openEditor(ways['file input and download']);
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'dropped.vnk'));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(originalBytes));
  await titleIs(page, `dropped.vnk – ${title}`);
  assert.equal(await page.getByText('250A', { exact: true }).count(), 1);
  await context.close();
});

test('a server that does not call the core application/wasm still serves a working editor', async () => {
  const plain = await serve(undefined, { '.wasm': 'application/octet-stream' });
  try {
    const { context, page, problems } = await openEditorAt(browser, plain.url);
    await ways['file input and download'].open(page, 'rich.vnk', originalBytes);
    await titleIs(page, `rich.vnk – ${title}`);
    assert.equal(await page.getByText('250A', { exact: true }).count(), 1);
    // Chromium reports the failed streaming compile before the page compiles the bytes itself.
    assert.ok(problems.every((problem) => /wasm|MIME/i.test(problem)), problems.join('\n'));
    await context.close();
  } finally {
    await plain.close();
  }
});
