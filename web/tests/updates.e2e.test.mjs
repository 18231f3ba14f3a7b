// A new version of the site, put up while pages of the old one are open: two builds stamped
// "one" and "two", served one after the other from the same address. The new version waits until
// the user presses Reload, never reloads over unsaved changes, and the old version's files stay
// while a page of it is open, then go.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { violations } from './axe.mjs';
import { launchChromium, serve } from './browser.mjs';
import { fakeFileSystemAccess, missingPictures, openEditor, until } from './editor-page.mjs';
import { temporaryFolder, webDir } from './support.mjs';

let browser;
let folder;
const builds = {};
before(async () => {
  folder = temporaryFolder();
  for (const stamp of ['one', 'two']) {
    builds[stamp] = path.join(folder, stamp);
    execFileSync(
      'npx',
      ['--no-install', 'vite', 'build', '--outDir', builds[stamp], '--emptyOutDir', '--logLevel', 'error'],
      { cwd: webDir, env: { ...process.env, VITE_BUILD_STAMP: stamp }, stdio: 'pipe' },
    );
  }
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

const stampOf = (page) => page.evaluate(() => document.documentElement.dataset.build);
const reloadButton = (page) => page.getByRole('button', { name: 'Reload', exact: true });
const notice = (page) => page.getByRole('status').filter({ hasText: 'A new version is ready' });
const waiting = (page) =>
  page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
// The site's caches, one a version.
const versions = (page) =>
  page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('corvane-configurator http')));
const modified = async (page) => (await page.title()).includes('*');

// Reload pressed where it reloads, by mouse or from the keyboard: the page of the new version,
// once it shows its tabs.
async function reloadInto(page, { keyboard = false } = {}) {
  if (keyboard) {
    // Tab, from where the focus is, reaches it.
    const isFocused = () => reloadButton(page).evaluate((button) => button === document.activeElement);
    for (let presses = 0; !(await isFocused()); presses++) {
      assert.ok(presses < 200, 'Tab never reaches Reload');
      await page.keyboard.press('Tab');
    }
  }
  const loaded = page.waitForEvent('load');
  if (keyboard) await page.keyboard.press('Enter');
  else await reloadButton(page).click();
  await loaded;
  await page.getByRole('tab', { name: 'Corvane Units' }).waitFor();
}

test('a new version waits for Reload, never reloads over unsaved changes, and the old page keeps its files', async () => {
  const server = await serve(builds.one);
  const { context, page: first } = await openEditor(browser, server.url, { init: fakeFileSystemAccess });
  try {
    await until(() => first.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker');
    assert.equal(await stampOf(first), 'one');
    assert.equal(await reloadButton(first).count(), 0);

    // The host gets the new version; the browser finds it as another tab of the site opens.
    server.use(builds.two);
    const second = await context.newPage();
    await second.setViewportSize({ width: 390, height: 844 });
    await second.goto(server.url);
    await second.getByRole('tab', { name: 'Corvane Units' }).waitFor();
    for (const page of [first, second]) {
      await notice(page).waitFor();
      await reloadButton(page).waitFor();
      assert.equal(await stampOf(page), 'one');
    }
    assert.equal(await waiting(first), true);
    for (const page of [first, second]) assert.deepEqual(await violations(page), []);

    // An unsaved change: Reload says why it waits, and nothing reloads.
    await first.evaluate(() => (window.__samePage = true));
    await first.getByRole('button', { name: 'Boat', exact: true }).click();
    await until(() => modified(first), 'the change');
    await reloadButton(first).click();
    const box = first.locator('dialog.message-box');
    await box.waitFor();
    assert.equal(await box.getByRole('heading').innerText(), 'Save the changes first: reloading the page now would lose them.');
    await box.getByRole('button', { name: 'OK', exact: true }).click();
    await box.waitFor({ state: 'detached' });
    await first.waitForTimeout(500);
    assert.equal(await first.evaluate(() => window.__samePage), true);
    assert.equal(await modified(first), true);
    assert.equal(await waiting(first), true);
    await notice(first).waitFor();

    // Saved, Reload brings the new version.
    await first.keyboard.press('Control+s');
    await until(async () => !(await modified(first)), 'the save');
    await reloadInto(first);
    assert.equal(await stampOf(first), 'two');
    assert.equal(await first.evaluate(() => window.__samePage), undefined);
    assert.equal(await reloadButton(first).count(), 0);
    assert.equal(await notice(first).count(), 0);

    // The other tab still runs the old version, on its own files, with the host gone.
    await server.close();
    assert.equal(await stampOf(second), 'one');
    await notice(second).waitFor();
    const pictures = await missingPictures(second);
    assert.ok(pictures.count > 60, `only ${pictures.count} pictures`);
    assert.deepEqual(pictures.missing, []);
    const ownFiles = () => [
      document.querySelector('script[type="module"]').src,
      document.querySelector('link[rel="stylesheet"]').href,
    ];
    const oldFiles = await second.evaluate(ownFiles);
    const newFiles = await first.evaluate(ownFiles);
    assert.notDeepEqual(oldFiles, newFiles);
    const fetched = await second.evaluate(
      (files) => Promise.all(files.map(async (file) => (await fetch(file)).ok)),
      oldFiles,
    );
    assert.deepEqual(fetched, [true, true]);
    assert.equal((await versions(second)).length, 2);

    // Its Reload brings the new version too; then no page runs the old one and its files go.
    await reloadInto(second, { keyboard: true });
    assert.equal(await stampOf(second), 'two');
    await until(async () => (await versions(first)).length === 1, "the old version's files to go");
  } finally {
    await context.close();
    await server.close();
  }
});
