// The editor by the keyboard and its document rules, as on the desktop, in Chromium: the output
// tiles and the custom icon collection are one Tab stop each, walked with the arrow keys; Page Up
// and Page Down turn the pad's pages; undo shows the change where it was made; a run of one
// list is one undo step; the title marks a changed new document; New keeps the output tile; a
// typed name gets the extension.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import {
  chooseThroughInput,
  editorTitle as title,
  fakeFileSystemAccess,
  openEditor as openEditorAt,
  titleIs,
  until,
} from './editor-page.mjs';
import { richConfiguration, vnkBuild } from './support.mjs';

const PAD_TAB = '15 Button Pad Controller';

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

const named = (page, name) => page.getByRole('button', { name, exact: true });
const pressed = (locator) => locator.getAttribute('aria-pressed');
const focusedName = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    return element?.getAttribute('aria-label') ?? element?.labels?.[0]?.textContent ?? element?.textContent.trim();
  });
const pageKey = (page) => page.getByRole('button', { name: /^Page \d of \d$/ });
const pageKeyIs = (page, text) =>
  until(async () => (await pageKey(page).innerText()).replace(/\s+/g, ' ') === text, text);
const tabShown = (page, name) =>
  until(
    async () => (await page.getByRole('tab', { name }).getAttribute('aria-selected')) === 'true',
    `the tab ${name} shown`,
  );

async function choosePageCount(page, count) {
  await pageKey(page).click();
  await page.getByRole('menuitemradio', { name: String(count), exact: true }).click();
  await pageKeyIs(page, `Page 1 of ${count}`);
}

// Each case: where it starts (a click on a named control), then keys and what has the focus (or
// the page key's text) after each.
const walks = [
  {
    name: 'the output tiles: one Tab stop, arrows, Home and End; Space and Enter choose',
    tab: 'Outputs',
    start: 'High 3',
    steps: [
      ['ArrowRight', 'High 4'],
      ['ArrowRight', 'High 4'], // the row's end
      ['ArrowDown', 'Low 2'],
      ['End', 'Low 6'],
      ['Home', 'High 1'],
      ['ArrowDown', 'High 5'],
      ['Space', 'High 5', 'High 5 chosen'],
      ['ArrowRight', 'High 6'],
      ['Enter', 'High 6', 'High 6 chosen'],
      // Out of the tiles in one step, and back to the tile left.
      ['Tab', 'Previous switch module'],
      ['Shift+Tab', 'High 6'],
      ['Tab', 'Previous switch module'],
      ['Tab', 'Next switch module'],
      ['Tab', 'Power State'],
      ['Tab', 'What is Power State?'],
      ['Tab', 'Function'],
    ],
  },
  {
    name: 'the custom icon collection: one Tab stop, arrows; Space selects',
    file: true,
    tab: 'Custom Icons',
    start: 'Custom icon 1',
    steps: [
      ['ArrowRight', 'Custom icon 2'],
      ['ArrowRight', 'Custom icon 2'],
      ['Home', 'Custom icon 1'],
      ['End', 'Custom icon 2'],
      ['Space', 'Custom icon 2', 'Custom icon 2 chosen'],
      ['Shift+Tab', 'Remove'],
      ['Tab', 'Custom icon 2'],
    ],
  },
  {
    name: 'Page Up and Page Down turn the pad pages while the focus is on the pad',
    file: true,
    tab: PAD_TAB,
    start: 'Button 3',
    steps: [
      ['PageUp', 'Page 2 of 5'],
      ['PageUp', 'Page 3 of 5'],
      ['PageDown', 'Page 2 of 5'],
      ['PageDown', 'Page 1 of 5'],
      ['PageDown', 'Page 1 of 5'], // the first page
      ['End', 'Page 1 of 5'],
      ['PageUp', 'Page 2 of 5'],
    ],
  },
];

for (const walk of walks) {
  test(walk.name, async () => {
    const { context, page, problems } = await openEditorAt(browser, server.url);
    if (walk.file) {
      await chooseThroughInput(page, 'LOAD', 'rich.vnk', vnkBuild(JSON.stringify(richConfiguration())));
      await titleIs(page, `rich.vnk – ${title}`);
    }
    await page.getByRole('tab', { name: walk.tab }).click();
    await named(page, walk.start).click();
    for (const [key, expected, chosen] of walk.steps) {
      await page.keyboard.press(key);
      if (/^Page \d/.test(expected)) await pageKeyIs(page, expected);
      else assert.equal(await focusedName(page), expected, `${key} to ${expected}`);
      if (chosen) await until(async () => (await pressed(named(page, expected))) === 'true', chosen);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('undo and redo show the change where it was made: a pad edit on page 3 from the Units page', async () => {
  const { context, page } = await openEditorAt(browser, server.url);
  await page.getByRole('tab', { name: PAD_TAB }).click();
  await choosePageCount(page, 3);
  await page.keyboard.press('PageUp');
  await page.keyboard.press('PageUp');
  await pageKeyIs(page, 'Page 3 of 3');
  await named(page, 'Button 8').click();
  await named(page, 'Fan').click();
  await until(async () => (await pressed(named(page, 'Fan'))) === 'true', 'Fan given');
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await page.keyboard.press('PageDown'); // not on the pad: nothing turns

  await page.keyboard.press('Control+z');
  await tabShown(page, PAD_TAB);
  await pageKeyIs(page, 'Page 3 of 3');
  assert.equal(await pressed(named(page, 'Button 8')), 'true');
  assert.equal(await pressed(named(page, 'Fan')), 'false');

  // Redo from page 1 turns back to page 3 as well.
  await named(page, 'Button 1').click();
  await page.keyboard.press('PageDown');
  await page.keyboard.press('PageDown');
  await pageKeyIs(page, 'Page 1 of 3');
  await page.keyboard.press('Control+y');
  await pageKeyIs(page, 'Page 3 of 3');
  assert.equal(await pressed(named(page, 'Button 8')), 'true');
  assert.equal(await pressed(named(page, 'Fan')), 'true');
  await context.close();
});

test('three arrow-key changes of one list are one undo step; a new document is marked; New keeps the tile', async () => {
  const { context, page } = await openEditorAt(browser, server.url);
  await titleIs(page, title);
  await page.getByRole('tab', { name: 'Outputs' }).click();
  await named(page, 'Low 3').click();
  const functionList = page.getByLabel('Function', { exact: true });
  await functionList.focus();
  for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown');
  await titleIs(page, `${title}*`);
  await page.keyboard.press('Control+z');
  await titleIs(page, title);
  assert.equal(await functionList.evaluate((list) => list.selectedIndex), 0);

  await functionList.focus();
  await page.keyboard.press('ArrowDown');
  await titleIs(page, `${title}*`);
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await named(page, 'NEW').click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'OK', exact: true }).click();
  await titleIs(page, title);
  await page.getByRole('tab', { name: 'Outputs' }).click();
  assert.equal(await pressed(named(page, 'Low 3')), 'true');
  assert.equal(await functionList.evaluate((list) => list.selectedIndex), 0);
  await context.close();
});

test('a name typed in the save picker gets the extension', async () => {
  const { context, page } = await openEditorAt(browser, server.url, { init: fakeFileSystemAccess });
  await named(page, 'More switch modules').click();
  await page.evaluate(() => (window.__typedName = 'boat'));
  await named(page, 'SAVE AS').click();
  const saved = await until(() => page.evaluate(() => window.__written[0]), 'the file written');
  assert.equal(saved.name, 'boat.vnk');
  await titleIs(page, `boat.vnk – ${title}`);
  assert.deepEqual(Buffer.from(saved.bytes), vnkBuild('{"systemSettings": {"twoModules": 1}}'));
  await context.close();
});
