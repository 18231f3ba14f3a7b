// The wiring plan in the page, in Chromium: the Wiring view (axe on a desktop's and a phone's
// screen, every control reached by Tab with its focus seen, Escape), its edits as edits (the table
// as the core's session works it out, the title's mark, undo), its printing (the view alone); what
// an output powers on its tile (cut short, whole in its name and balloon), in the pad's map and in
// Try it; lengths in the unit of the user's locale.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { violations } from './axe.mjs';
import { launchChromium, serve } from './browser.mjs';
import { editorTitle as title, openEditor as openEditorAt, titleIs, until } from './editor-page.mjs';
import { loadCore } from './support.mjs';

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

const screens = [
  { name: 'desktop', viewport: { width: 1280, height: 900 } },
  { name: 'phone', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
];

// Lengths in metres, as the session starts.
function openEditor(options = {}) {
  return openEditorAt(browser, server.url, { locale: 'en-GB', ...options });
}

const tab = (page, name) => page.getByRole('tab', { name, exact: true }).click();
const named = (page, name) => page.getByRole('button', { name, exact: true });

// A field of the selected output's wiring (or any labelled field), typed into and Enter.
async function type(page, label, text) {
  const field = page.locator('[role="tabpanel"]:not([hidden]), dialog[open]').last().getByRole('textbox', { name: label, exact: true });
  await field.fill(text);
  await field.press('Enter');
}

async function openWiring(page) {
  await tab(page, 'Corvane Units');
  await named(page, 'Wiring…').focus();
  await page.keyboard.press('Enter');
  const dialog = page.getByRole('dialog', { name: 'Wiring' });
  await dialog.waitFor();
  return dialog;
}

// The view's table as shown: the columns, then each row's cells.
function shownTable(dialog) {
  return dialog.locator('table').evaluate((table) => ({
    columns: [...table.querySelectorAll('thead th')].map((cell) => cell.textContent.trim()),
    rows: [...table.querySelectorAll('tbody tr')].map((row) => [...row.children].map((cell) => cell.textContent.trim())),
  }));
}

// The same, as the core's session works it out.
function sessionTable(session) {
  const view = JSON.parse(session.wiringView());
  return { columns: view.columns, rows: view.rows.map((row) => row.cells) };
}

// What has the focus: its role or tag, and its name; and whether its focus can be seen.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    const label = element.getAttribute('aria-label') ??
      (element.getAttribute('aria-labelledby')
        ? document.getElementById(element.getAttribute('aria-labelledby')).textContent
        : element.labels?.[0]?.textContent ?? element.textContent);
    return {
      name: label.replace(/\s+/g, ' ').trim(),
      seen: element.matches(':focus-visible') && (style.outlineStyle !== 'none' || style.boxShadow !== 'none'),
      inDialog: !!element.closest('dialog[open]'),
    };
  });
}

describe('the Wiring view', () => {
  for (const { name, ...options } of screens) {
    test(`on a ${name} (${options.viewport.width} px): axe-clean, every control reached by Tab with its focus seen, Escape closes it`, async () => {
      const { context, page, problems } = await openEditor(options);
      // A load over the limit on High 1, which button 1 drives: a warning, a sized row once run.
      await tab(page, 'Outputs');
      await type(page, 'Load (A)', '90');
      await type(page, 'Run (m)', '3');
      // The output's wiring fits the screen beside (or under) the page's other controls.
      const outputs = await page.evaluate(() => ({
        sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        right: Math.max(...[...document.querySelectorAll('.output-wiring input')].map((field) => field.getBoundingClientRect().right)),
      }));
      assert.equal(outputs.sideways, 0);
      assert.ok(outputs.right <= options.viewport.width, `the wiring's fields end at ${outputs.right} px`);
      const dialog = await openWiring(page);
      assert.equal((await focused(page)).name, 'Supply');
      await dialog.getByRole('status').filter({ hasText: 'over the 80 A limit' }).waitFor();
      assert.deepEqual(await violations(page), []);

      // Tab goes through the view's controls and, past the last, out of the page; the page
      // behind the view is never reached.
      const order = [];
      for (let now = await focused(page); now.inDialog && order.length < 12; now = await focused(page)) {
        order.push(now);
        await page.keyboard.press('Tab');
      }
      await page.keyboard.press('Tab');
      assert.equal((await focused(page)).name, 'Supply', 'Tab comes back to the first control');
      assert.deepEqual(
        order.map((control) => control.name),
        ['Supply', 'Lengths in', 'Wire sizes', 'Feed run (m)', 'Feed runs through an engine space', 'Wiring', 'Print…', 'Close'],
      );
      for (const control of order) assert.ok(control.seen, `the focus on ${control.name} is seen`);
      // Nothing of the page scrolls sideways; the table does, in its frame, where it is wider.
      const widths = await page.evaluate(() => {
        const frame = document.querySelector('.wiring-table-frame');
        return {
          page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          dialog: document.querySelector('dialog[open]').getBoundingClientRect().right,
          frame: frame.scrollWidth > frame.clientWidth,
        };
      });
      assert.equal(widths.page, 0);
      assert.ok(widths.dialog <= options.viewport.width, `the view ends at ${widths.dialog} px`);
      assert.equal(widths.frame, name === 'phone');

      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      assert.equal((await focused(page)).name, 'Wiring…');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('its edits are edits: the table as the session works it out, the title marked, undo; a refusal beside its field', async () => {
    const { context, page, problems } = await openEditor();
    const session = new core.EditingSession();
    session.startUnitForLocale('en-GB');
    const dialog = await openWiring(page);
    assert.deepEqual(await shownTable(dialog), sessionTable(session));

    const run = dialog.getByRole('textbox', { name: 'Feed run (m)', exact: true });
    await run.fill('1.5');
    await run.press('Enter');
    session.setFeedRunText(0, '1.5');
    await titleIs(page, `${title}*`);
    assert.deepEqual(await shownTable(dialog), sessionTable(session));
    assert.ok((await shownTable(dialog)).rows.at(-1).includes('6 AWG'), 'the feed is sized');

    // Undo with the view open, the focus still in it.
    await page.keyboard.press('Control+z');
    await titleIs(page, title);
    session.undo();
    assert.equal(await run.inputValue(), '');
    assert.deepEqual(await shownTable(dialog), sessionTable(session));
    assert.ok((await focused(page)).inDialog);

    // A list and a box, each undone.
    await dialog.getByRole('combobox', { name: 'Lengths in' }).selectOption({ label: 'feet' });
    await dialog.getByRole('textbox', { name: 'Feed run (ft)', exact: true }).waitFor();
    await page.keyboard.press('Control+z');
    await dialog.getByRole('textbox', { name: 'Feed run (m)', exact: true }).waitFor();
    const box = dialog.getByRole('checkbox', { name: 'Feed runs through an engine space', exact: true });
    await box.check();
    await titleIs(page, `${title}*`);
    await page.keyboard.press('Control+z');
    await until(async () => !(await box.isChecked()), 'the box unchecked by undo');

    // Refused: the field keeps the plan's value, the reason is its description.
    await run.fill('lots');
    await run.press('Enter');
    await until(async () => (await run.getAttribute('aria-invalid')) === 'true', 'the field marked');
    const reason = await run.evaluate((field) => document.getElementById(field.getAttribute('aria-describedby')).textContent);
    assert.equal(reason, JSON.parse(session.setFeedRunText(0, 'lots')).refusal);
    assert.equal(await run.inputValue(), '');
    assert.equal(await page.getByRole('alert').innerText(), reason);
    await run.fill('2');
    assert.equal(await run.getAttribute('aria-invalid'), null, 'typing again takes the refusal away');
    session.delete();
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Print… prints the view alone: the page behind it and the buttons are not printed', async () => {
    const { context, page, problems } = await openEditor();
    await page.evaluate(() => {
      window.__printed = 0;
      window.print = () => window.__printed++;
    });
    const dialog = await openWiring(page);
    await named(page, 'Print…').click();
    assert.equal(await page.evaluate(() => window.__printed), 1);

    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.getByRole('tablist').isVisible(), false);
    assert.equal(await dialog.locator('table').isVisible(), true);
    assert.equal(await named(page, 'Print…').isVisible(), false);
    const ink = await dialog.evaluate((element) => getComputedStyle(element).backgroundColor);
    assert.equal(ink, 'rgb(255, 255, 255)');
    await page.emulateMedia({ media: 'screen' });
    assert.equal(await page.getByRole('tablist').isVisible(), true);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

test('a long name: cut short on its tile, whole in its name and balloon, in the pad\'s map and in Try it', async () => {
  const { context, page, problems } = await openEditor();
  const powers = 'Forward light bar and the two spotlights';
  assert.equal(powers.length, 40);
  await tab(page, 'Outputs');
  const before = await named(page, 'High 2').boundingBox();
  await type(page, 'Powers', powers);
  const full = `High 1 · ${powers}`;
  const tile = named(page, full);
  await tile.waitFor();
  assert.equal(await tile.getAttribute('title'), full);
  const shownName = await tile.locator('.tile-name').evaluate((element) => ({
    text: element.textContent,
    cut: element.scrollWidth > element.clientWidth,
    ellipsis: getComputedStyle(element).textOverflow,
  }));
  assert.deepEqual(shownName, { text: powers, cut: true, ellipsis: 'ellipsis' });
  assert.deepEqual(await tile.boundingBox().then(({ width, height }) => [width, height]), [50, 50]);
  assert.deepEqual(await named(page, 'High 2').boundingBox(), before, 'the other tiles stay where they were');

  await tab(page, '15 Button Pad Controller');
  const box = page.getByRole('checkbox', { name: full, exact: true });
  assert.equal(await box.isChecked(), true);
  assert.equal(await box.evaluate((element) => element.closest('label').title), full);

  await tab(page, 'Try it');
  const row = page.locator('li.try-output').first().locator('.try-output-name');
  assert.equal(await row.innerText(), full);
  assert.equal(await row.evaluate((element) => element.scrollWidth <= element.clientWidth), true, 'shown whole');
  assert.deepEqual(problems, []);
  await context.close();
});

test('lengths are typed in the unit of the user\'s locale', async () => {
  for (const [locale, label] of [
    ['en-US', 'Run (ft)'],
    ['de-DE', 'Run (m)'],
  ]) {
    const { context, page, problems } = await openEditor({ locale });
    await tab(page, 'Outputs');
    await page.getByRole('textbox', { name: label, exact: true }).waitFor();
    assert.deepEqual(problems, [], locale);
    await context.close();
  }
});

test('a load being typed in Try it is left alone while the running clock redraws the tab', async () => {
  const { context, page, problems } = await openEditor();
  await tab(page, 'Try it');
  await named(page, 'Button 1').click();
  await named(page, 'Run').click();
  const box = page.getByRole('textbox', { name: 'Load of High 1 (A)' });
  await box.fill('1');
  await box.pressSequentially('2.');
  // Redraws come at least every tenth of a second while the clock runs.
  const clock = await page.getByRole('timer').innerText();
  await until(async () => (await page.getByRole('timer').innerText()) !== clock, 'the clock moving on');
  await page.waitForTimeout(300);
  assert.equal(await box.inputValue(), '12.');
  await box.press('Enter');
  await titleIs(page, `${title}*`);
  assert.equal(await box.inputValue(), '12');
  assert.deepEqual(problems, []);
  await context.close();
});
