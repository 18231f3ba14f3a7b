// The "15 Button Pad Controller" page end to end in Chromium, through named controls, keys and
// taps: pages and their count, a button's icon and outputs on both modules, undo, the arrow keys
// in the keypad and the icon library, and the page on a phone. Saved files are compared byte for
// byte with what the native vnk tool builds for the same configuration.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import {
  chooseThroughInput,
  editorTitle as title,
  openEditor as openEditorAt,
  saveByDownload,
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

function openEditor(options = {}) {
  return openEditorAt(browser, server.url, options);
}

async function load(page, name, bytes) {
  await chooseThroughInput(page, 'LOAD', name, bytes);
  await titleIs(page, `${name} – ${title}`);
}

async function save(page) {
  return (await saveByDownload(page)).bytes;
}

// `vnk build` of the default configuration with these pad settings; buttons maps "page:button"
// (from 1) to the fields that differ from the defaults.
function expectedBytes({ twoModules = 0, pageCount = 1, buttons = {} }) {
  const buttonPages = Array.from({ length: 5 }, (_, p) =>
    Array.from({ length: 12 }, (_, b) => buttons[`${p + 1}:${b + 1}`] ?? {}),
  );
  return vnkBuild(
    JSON.stringify({ systemSettings: { twoModules }, buttonPadSettings: { pageCount, buttonPages } }),
  );
}

const button = (page, n) => page.getByRole('button', { name: `Button ${n}`, exact: true });
const tile = (page, name) => page.getByRole('button', { name, exact: true });
const box = (page, name) => page.getByRole('checkbox', { name, exact: true });
const pressed = (locator) => locator.getAttribute('aria-pressed');
const pageKey = (page) => page.getByRole('button', { name: /^Page \d of \d$/ });

async function choosePageCount(page, count, tap = false) {
  await (tap ? pageKey(page).tap() : pageKey(page).click());
  const entry = page.getByRole('menuitemradio', { name: String(count), exact: true });
  await (tap ? entry.tap() : entry.click());
}

async function pageKeyIs(page, text) {
  await until(async () => (await pageKey(page).innerText()).replace(/\s+/g, ' ') === text, text);
}

test('a button on page 2 takes an icon and outputs of both modules; saved as vnk builds it, undone at once', async () => {
  const { context, page, problems } = await openEditor();
  await page.getByRole('button', { name: 'More switch modules' }).click();
  await page.getByRole('tab', { name: PAD_TAB }).click();

  await choosePageCount(page, 3);
  await pageKeyIs(page, 'Page 1 of 3');
  await page.getByRole('button', { name: 'Next page' }).click();
  await pageKeyIs(page, 'Page 2 of 3');
  assert.equal(await pressed(button(page, 1)), 'true');

  await button(page, 5).click();
  assert.equal(await pressed(button(page, 5)), 'true');
  assert.equal(await pressed(button(page, 1)), 'false');
  await box(page, 'High 2').check();
  await box(page, 'Low 3').check();
  await page.getByRole('button', { name: 'Switch module 2' }).click();
  assert.equal(await box(page, 'High 1').count(), 0);
  await box(page, 'High 7').check();
  await box(page, 'Low 12').check();
  await tile(page, 'Fan').click();
  assert.equal(await pressed(tile(page, 'Fan')), 'true');
  assert.equal(await button(page, 5).getAttribute('title'), 'Fan');

  const edited = { icon: 10, drivesOutput: [1, 14, 6, 23] };
  assert.deepEqual(await save(page), expectedBytes({ twoModules: 1, pageCount: 3, buttons: { '2:5': edited } }));

  // Each undo shows at once: first the icon, then the last tick.
  await page.keyboard.press('Control+z');
  await until(async () => (await pressed(tile(page, 'Fan'))) === 'false', 'the icon undone');
  assert.equal(await button(page, 5).getAttribute('title'), 'blank');
  assert.equal(await page.locator('.pad-library-tile[aria-pressed="true"]').count(), 0);
  await page.keyboard.press('Control+z');
  await until(async () => !(await box(page, 'Low 12').isChecked()), 'the tick undone');
  assert.equal(await box(page, 'High 7').isChecked(), true);

  // The module is the one the Outputs page shows, both ways.
  await page.getByRole('tab', { name: 'Outputs' }).click();
  assert.equal(await page.getByRole('button', { name: 'High 7', exact: true }).count(), 1);
  await page.getByRole('button', { name: 'Next switch module' }).click();
  await page.getByRole('tab', { name: PAD_TAB }).click();
  assert.equal(await box(page, 'High 2').isChecked(), true);
  assert.equal(await box(page, 'Low 3').isChecked(), true);

  const undone = { drivesOutput: [1, 14, 6] };
  assert.deepEqual(await save(page), expectedBytes({ twoModules: 1, pageCount: 3, buttons: { '2:5': undone } }));
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page count: the count in force changes nothing, a lower one goes to page 1, pages beyond it are kept', async () => {
  const { context, page } = await openEditor();
  const original = vnkBuild(JSON.stringify(richConfiguration()));
  await load(page, 'rich.vnk', original);
  await page.getByRole('tab', { name: PAD_TAB }).click();
  await pageKeyIs(page, 'Page 1 of 5');
  // 64 built-in icons and the file's two custom ones, drawn from their pixels.
  assert.equal(await page.locator('.pad-library-tile').count(), 66);
  await tile(page, 'Custom icon 2').scrollIntoViewIfNeeded();
  await until(
    () => tile(page, 'Custom icon 2').locator('img').evaluate((img) => img.complete && img.naturalWidth === 75),
    'the custom picture',
  );

  // Nothing here changes the document.
  await choosePageCount(page, 5);
  for (let i = 0; i < 5; i++) await page.getByRole('button', { name: 'Next page' }).click();
  await pageKeyIs(page, 'Page 5 of 5');
  await page.getByRole('button', { name: 'Previous page' }).click();
  await pageKeyIs(page, 'Page 4 of 5');
  assert.equal(await pressed(button(page, 1)), 'true');
  await titleIs(page, `rich.vnk – ${title}`);

  const steps = [
    [4, 'Page 4 of 4'], // the page shown still exists
    [2, 'Page 1 of 2'], // it does not: page 1, button 1
    [5, 'Page 1 of 5'],
  ];
  for (const [count, shown] of steps) {
    await choosePageCount(page, count);
    await pageKeyIs(page, shown);
    assert.equal(await pressed(button(page, 1)), 'true');
  }
  await titleIs(page, `rich.vnk* – ${title}`);
  assert.deepEqual(await save(page), original);

  // Selecting a button, and giving it the icon it has, count as changes. (Saved by download, the
  // title names no file: the browser may have renamed it.)
  await titleIs(page, `Downloaded configuration – ${title}`);
  await button(page, 3).click();
  await titleIs(page, `Downloaded configuration* – ${title}`);
  assert.equal(await pressed(tile(page, 'Fan')), 'true');
  assert.deepEqual(await save(page), original);
  await tile(page, 'Fan').click();
  await titleIs(page, `Downloaded configuration* – ${title}`);

  // A custom icon is stored as 65 + its slot.
  await tile(page, 'Custom icon 2').click();
  assert.equal(await button(page, 3).getAttribute('title'), 'Custom icon 2');
  const withCustom = richConfiguration();
  withCustom.buttonPadSettings.buttonPages[0][2].icon = 66;
  assert.deepEqual(await save(page), vnkBuild(JSON.stringify(withCustom)));
  await context.close();
});

// Focus moves; the selection stays until Enter or Space.
async function focusedName(page) {
  return page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
}

test('the arrow keys, Home and End move through the keypad and the library; Enter and Space press', async () => {
  const { context, page } = await openEditor();
  await page.getByRole('tab', { name: PAD_TAB }).click();
  await button(page, 1).focus();
  const padMoves = [
    ['ArrowRight', 'Button 2'],
    ['ArrowDown', 'Button 6'],
    ['ArrowLeft', 'Button 5'],
    ['ArrowLeft', 'Button 5'], // the row's start
    ['End', 'Button 12'],
    ['ArrowDown', 'Button 12'],
    ['ArrowRight', 'Button 12'],
    ['Home', 'Button 1'],
    ['ArrowUp', 'Button 1'],
    ['ArrowDown', 'Button 5'],
    ['ArrowDown', 'Button 9'],
    ['ArrowUp', 'Button 5'],
  ];
  for (const [key, expected] of padMoves) {
    await page.keyboard.press(key);
    assert.equal(await focusedName(page), expected, `${key} to ${expected}`);
  }
  assert.equal(await pressed(button(page, 1)), 'true');
  await page.keyboard.press('Enter');
  await until(async () => (await pressed(button(page, 5))) === 'true', 'Button 5 selected');
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle),
    'solid',
  );

  // One Tab stop: out of the keypad to the page keys, and back to the button left.
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'Next page');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focusedName(page), 'Button 5');

  // The library's Tab stop is the selected button's icon (5, Horn).
  await tile(page, 'Horn').focus();
  const position = () => page.evaluate(() => document.activeElement.getBoundingClientRect().toJSON());
  await page.keyboard.press('ArrowRight');
  assert.equal(await focusedName(page), 'Left Arrow');
  const before = await position();
  await page.keyboard.press('ArrowDown');
  const below = await position();
  assert.equal(below.x, before.x);
  assert.ok(below.y > before.y);
  await page.keyboard.press('ArrowUp');
  assert.equal(await focusedName(page), 'Left Arrow');
  await page.keyboard.press('End');
  assert.equal(await focusedName(page), 'Gas Mask');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focusedName(page), 'Gas Mask');
  await page.keyboard.press('Home');
  assert.equal(await focusedName(page), 'Light Bar');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focusedName(page), 'Light Bar');
  await page.keyboard.press('Space');
  await until(async () => (await button(page, 5).getAttribute('title')) === 'Light Bar', 'the icon given');
  assert.equal(await pressed(tile(page, 'Light Bar')), 'true');
  assert.equal(await pressed(tile(page, 'Horn')), 'false');

  // The page count menu by keys: it opens on the count in force, Escape goes back to its key.
  await pageKey(page).focus();
  await page.keyboard.press('Enter');
  await until(async () => (await focusedName(page)) === null, 'the menu open');
  assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), '1');
  await page.keyboard.press('Escape');
  await until(async () => (await page.getByRole('menu').count()) === 0, 'the menu closed');
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await pageKeyIs(page, 'Page 1 of 3');
  assert.equal(await page.evaluate(() => document.activeElement.textContent.replace(/\s+/g, ' ').trim()), 'Page 1 of 3');
  await context.close();
});

test('on a phone: the same flow by taps, nothing sideways, every target at least 44 px', async () => {
  const { context, page, problems } = await openEditor({
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
  });
  await page.getByRole('tab', { name: PAD_TAB }).tap();
  await choosePageCount(page, 2, true);
  await pageKeyIs(page, 'Page 1 of 2');
  await page.getByRole('button', { name: 'Next page' }).tap();
  await pageKeyIs(page, 'Page 2 of 2');
  await button(page, 3).tap();
  await box(page, 'Low 1').tap();
  await page.locator('pad-page').getByText('High 4', { exact: true }).tap(); // the caption ticks its box
  await tile(page, 'Fan').tap();
  await until(async () => (await pressed(tile(page, 'Fan'))) === 'true', 'Fan given');
  assert.deepEqual(
    await save(page),
    expectedBytes({ pageCount: 2, buttons: { '2:3': { icon: 10, drivesOutput: [12, 3] } } }),
  );

  const sizes = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    innerWidth,
    targets: [
      ...document.querySelectorAll('.pad-button, .pad-key, .pad-output-check, .pad-library-tile'),
    ].map((element) => {
      const { width, height } = element.getBoundingClientRect();
      return { name: element.getAttribute('aria-label') ?? element.textContent.trim(), width, height };
    }),
  }));
  assert.ok(sizes.scrollWidth <= sizes.innerWidth, `${sizes.scrollWidth} > ${sizes.innerWidth}`);
  assert.equal(sizes.targets.length, 12 + 3 + 12 + 64);
  for (const target of sizes.targets)
    assert.ok(target.width >= 44 && target.height >= 44, `${target.name}: ${target.width} × ${target.height}`);
  assert.deepEqual(problems, []);
  await context.close();
});
