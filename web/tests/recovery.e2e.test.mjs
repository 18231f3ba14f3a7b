// Unsaved changes kept against a crash, in Debian's Chromium: a browser really killed (SIGKILL)
// a second after a change offers the change at its next start with the profile it had, and the
// restored document saves byte for byte what the change made; a download stays recoverable and
// the title does not name it, even once another file replaces it; two tabs keep two records; a
// save, a Discard or an answered question clears them; a record that cannot be read is discarded
// and the user told.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

import { chromiumArgs, launchChromium, serve } from './browser.mjs';
import {
  chooseThroughInput,
  chooseThroughPicker,
  editorTitle as title,
  fakeFileSystemAccess,
  saveByDownload,
  titleIs,
  until,
  withoutFileSystemAccess,
} from './editor-page.mjs';
import { richConfiguration, temporaryFolder, vnkBuild } from './support.mjs';

let server;
let folder;
before(async () => {
  server = await serve();
  folder = temporaryFolder();
});
after(async () => {
  await server?.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

const rich = richConfiguration();
const richBytes = vnkBuild(JSON.stringify(rich));

// The rich file with its current limit one step lower, as the native tool writes it.
function loweredBytes() {
  const lowered = structuredClone(rich);
  lowered.systemSettings.currentLimitStep -= 1;
  return vnkBuild(JSON.stringify(lowered));
}

// The question for a change kept between `from` and `to` (it names the minute it was kept in).
function questionsBetween(from, to, what) {
  return [from, to].map((time) => {
    const at = new Date(time);
    const clock = [at.getHours(), at.getMinutes()].map((n) => String(n).padStart(2, '0')).join(':');
    return what(clock);
  });
}

// The records in the page's storage: each tab's, whether downloaded and how long.
function records(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('corvane-configurator', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('unsaved-work', { keyPath: 'tab' });
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const all = request.result.transaction('unsaved-work').objectStore('unsaved-work').getAll();
          all.onsuccess = () => {
            request.result.close();
            resolve(all.result.map((entry) => ({ tab: entry.tab, downloaded: entry.downloaded, size: entry.bytes.length })));
          };
        };
      }),
  );
}

const recordsAre = (page, count, what) =>
  until(async () => (await records(page)).length === count, what ?? `${count} records kept`);

// Chromium with the profile in `profile`, on the editor, once it shows the page behind any
// question. Resolves to {context, page, kill}; kill() ends every process of this browser with
// SIGKILL, as a crash or the system would.
async function launch(profile, init = withoutFileSystemAccess) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumArgs,
    acceptDownloads: true,
  });
  await context.addInitScript(init);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(server.url);
  await page.locator('[role="tablist"]').waitFor();
  const kill = async () => {
    const processes = execFileSync('ps', ['-eo', 'pid=,args='], { encoding: 'utf8' })
      .split('\n')
      .filter((line) => line.includes(`--user-data-dir=${profile}`))
      .map((line) => Number.parseInt(line.trim(), 10));
    assert.ok(processes.length > 0, 'the browser has processes to kill');
    for (const pid of processes) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // Gone with the browser already.
      }
    }
    await context.close().catch(() => undefined);
  };
  return { context, page, kill };
}

// The question a start asks about kept changes: its text, and the button pressed.
async function answerOffer(page, button) {
  const dialog = page.getByRole('alertdialog', { name: 'Unsaved changes' });
  await dialog.waitFor();
  const text = await dialog.locator('.message-box-text').innerText();
  const buttons = await dialog.getByRole('button').allInnerTexts();
  assert.deepEqual(buttons, ['Restore', 'Discard']);
  // Restore is the default answer, focused.
  assert.equal(await dialog.getByRole('button', { name: 'Restore' }).evaluate((b) => b === document.activeElement), true);
  await dialog.getByRole('button', { name: button, exact: true }).click();
  await dialog.waitFor({ state: 'hidden' });
  return text;
}

test('a browser killed a second after a change offers it at the next start; restored, it saves byte for byte; a download stays recoverable', async () => {
  const profile = `${folder}/profile`;

  let browser = await launch(profile);
  await chooseThroughInput(browser.page, 'LOAD', 'rich.vnk', richBytes);
  await titleIs(browser.page, `rich.vnk – ${title}`);
  const changedFrom = Date.now();
  await browser.page.getByRole('button', { name: 'Lower the current limit' }).click();
  await titleIs(browser.page, `rich.vnk* – ${title}`);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const changedTo = Date.now();
  await browser.kill();

  // Offered, never restored unasked; restored, it is the file's with its change, unsaved.
  browser = await launch(profile);
  const asked = await answerOffer(browser.page, 'Restore');
  assert.ok(
    questionsBetween(changedFrom, changedTo, (clock) => `Restore the unsaved changes to rich.vnk from ${clock}?`).includes(asked),
    asked,
  );
  await titleIs(browser.page, `rich.vnk* – ${title}`);
  const saved = await saveByDownload(browser.page);
  assert.equal(saved.name, 'rich.vnk');
  assert.ok(saved.bytes.equals(loweredBytes()), 'the restored document saves what the change made');

  // The browser may have kept the download as "rich (1).vnk" or not at all: the title names no
  // file, and the record stays, marked as downloaded, for a crash right after.
  await titleIs(browser.page, `Downloaded configuration – ${title}`);
  await until(async () => (await records(browser.page)).some((record) => record.downloaded), 'the download kept');
  assert.equal((await records(browser.page)).length, 1);
  const downloadedAt = Date.now();
  await browser.kill();

  browser = await launch(profile);
  const offered = await answerOffer(browser.page, 'Discard');
  assert.ok(
    questionsBetween(downloadedAt - 1000, downloadedAt, (clock) => `Restore the downloaded configuration as it was at ${clock}?`).includes(offered),
    offered,
  );
  await titleIs(browser.page, title);
  await recordsAre(browser.page, 0, 'the discarded record gone');
  await browser.context.close();
});

test('two tabs keep a record each; a save and an answered question clear them; a closed tab\'s is offered, a damaged one discarded', async () => {
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ acceptDownloads: true });
    await context.addInitScript(fakeFileSystemAccess);
    const open = async () => {
      const page = await context.newPage();
      await page.goto(server.url);
      await page.getByRole('tab', { name: 'Corvane Units' }).waitFor();
      return page;
    };
    const [first, second] = [await open(), await open()];
    await chooseThroughPicker(first, 'LOAD', 'rich.vnk', richBytes);
    await titleIs(first, `rich.vnk – ${title}`);
    await first.getByRole('button', { name: 'Lower the current limit' }).click();
    await second.getByRole('button', { name: 'More switch modules' }).click();
    await titleIs(second, `${title}*`);
    await recordsAre(first, 2, 'a record for each tab');

    // Ctrl+S writes the file back: its tab keeps nothing. The other tab's New asks, and the
    // answer abandons its changes.
    await first.keyboard.press('Control+s');
    await titleIs(first, `rich.vnk – ${title}`);
    await recordsAre(first, 1, "the saved tab's record gone");
    await second.getByRole('button', { name: 'NEW', exact: true }).click();
    const abandon = second.getByRole('alertdialog', { name: 'Warning!' });
    await abandon.getByRole('button', { name: 'OK' }).click();
    await titleIs(second, title);
    await recordsAre(first, 0, 'no record once the changes are answered for');

    // A tab closed with a change (its leave-page question answered) leaves its record; a record
    // that cannot be read lies beside it. A tab opened next tells of the one and offers the
    // other; the running tabs' records are theirs, never offered.
    await first.getByRole('button', { name: 'Lower the current limit' }).click();
    await second.getByRole('button', { name: 'More switch modules' }).click();
    await recordsAre(first, 2);
    await second.close({ runBeforeUnload: false });
    await first.evaluate(
      () =>
        new Promise((resolve) => {
          const request = indexedDB.open('corvane-configurator', 1);
          request.onsuccess = () => {
            const transaction = request.result.transaction('unsaved-work', 'readwrite');
            // The magic and version 1, then nothing the checksum agrees with.
            const bytes = new Uint8Array(48);
            bytes.set(new TextEncoder().encode('VNKKEPT\n\x01'));
            transaction.objectStore('unsaved-work').put({ tab: 'damaged', bytes, downloaded: false });
            transaction.oncomplete = () => resolve(request.result.close());
          };
        }),
    );
    const third = await context.newPage();
    await third.goto(server.url);
    const told = third.getByRole('alertdialog', { name: 'Unsaved changes kept from an earlier session could not be read and were discarded:' });
    await told.waitFor();
    assert.equal(await told.locator('.message-box-reason').innerText(), 'it is damaged or cut short');
    await told.getByRole('button', { name: 'OK' }).click();
    const asked = await answerOffer(third, 'Restore');
    assert.match(asked, /^Restore the unsaved changes to the new configuration from \d\d:\d\d\?$/);
    await titleIs(third, `${title}*`);
    assert.equal(await third.getByRole('alertdialog').count(), 0, 'nothing else offered');
    // The first tab's record and the third's (the restored one, now its own).
    await recordsAre(third, 2);
    await context.close();
  } finally {
    await browser.close();
  }
});

test('a download replaced by LOAD, unasked as it counts as saved, is left for the next start to offer', async () => {
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ acceptDownloads: true });
    await context.addInitScript(withoutFileSystemAccess);
    const page = await context.newPage();
    await page.goto(server.url);
    await chooseThroughInput(page, 'LOAD', 'rich.vnk', richBytes);
    await page.getByRole('button', { name: 'Lower the current limit' }).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    const saved = await saveByDownload(page);
    await titleIs(page, `Downloaded configuration – ${title}`);
    await chooseThroughInput(page, 'LOAD', 'other.vnk', richBytes);
    await titleIs(page, `other.vnk – ${title}`);
    // The download's record, and none for the file loaded.
    await until(async () => {
      const kept = await records(page);
      return kept.length === 1 && kept[0].downloaded;
    }, 'the download left behind');

    const next = await context.newPage();
    await next.goto(server.url);
    assert.match(await answerOffer(next, 'Restore'), /^Restore the downloaded configuration as it was at \d\d:\d\d\?$/);
    await titleIs(next, `Downloaded configuration* – ${title}`);
    const again = await saveByDownload(next);
    assert.equal(again.name, 'rich.vnk');
    assert.ok(again.bytes.equals(saved.bytes), 'the download restored byte for byte');
    await context.close();
  } finally {
    await browser.close();
  }
});

test('the wiring plan opened with the file comes back after a kill and is saved beside it again', async () => {
  const profile = `${folder}/profile-plan`;
  const planText = JSON.stringify({ version: 1, outputs: { 'High 2': { name: 'Bilge pump', load: 12.5, critical: true } } });

  let browser = await launch(profile);
  const chooser = browser.page.waitForEvent('filechooser');
  await browser.page.getByRole('button', { name: 'LOAD', exact: true }).click();
  await (await chooser).setFiles([
    { name: 'rich.vnk', mimeType: 'application/octet-stream', buffer: richBytes },
    { name: 'rich.wiring.json', mimeType: 'application/json', buffer: Buffer.from(planText) },
  ]);
  await titleIs(browser.page, `rich.vnk – ${title}`);
  await browser.page.getByRole('button', { name: 'Lower the current limit' }).click();
  await titleIs(browser.page, `rich.vnk* – ${title}`);
  await recordsAre(browser.page, 1);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await browser.kill();

  // Restored, a save writes the plan it was opened with, then the change.
  browser = await launch(profile);
  await answerOffer(browser.page, 'Restore');
  await titleIs(browser.page, `rich.vnk* – ${title}`);
  const files = [];
  const both = new Promise((resolve) => {
    browser.page.on('download', async (download) => {
      files.push([download.suggestedFilename(), fs.readFileSync(await download.path())]);
      if (files.length === 2) resolve();
    });
  });
  await browser.page.keyboard.press('Control+s');
  await both;
  assert.deepEqual(files.map(([name]) => name), ['rich.wiring.json', 'rich.vnk']);
  const saved = JSON.parse(files[0][1].toString('utf8'));
  assert.deepEqual(saved.outputs['High 2'], { name: 'Bilge pump', load: 12.5, run: null, critical: true, engineSpace: false });
  assert.ok(files[1][1].equals(loweredBytes()), 'the restored document saves what the change made');
  await browser.context.close();
});
