// Accessibility as a screen reader's or a keyboard's user meets it. axe-core's checks (WCAG 2.2 A
// and AA and axe's best practices) on every tab, every kind of box the page shows and the
// installer's sheet, on a desktop screen and a phone's, with nothing left out; the "?" balloons
// kept while the pointer or the focus is on them and closed by Escape; undo, redo and saves told
// in the window's live region, refusals in an alert dialog.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { violations } from './axe.mjs';
import { launchChromium, serve } from './browser.mjs';
import {
  chooseThroughInput,
  editorTitle as title,
  openEditor,
  saveByDownload,
  titleIs,
  until,
} from './editor-page.mjs';
import { fixturesDir, loadCore, richConfiguration, vnkBuild, vnkCheckReason } from './support.mjs';

let server;
let browser;
let texts;
before(async () => {
  server = await serve();
  browser = await launchChromium();
  texts = JSON.parse((await loadCore()).editorTexts());
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const screens = [
  { name: 'desktop', viewport: { width: 1280, height: 900 } },
  { name: 'phone', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
];

const rich = richConfiguration();
const richBytes = vnkBuild(JSON.stringify(rich));
const otherBytes = vnkBuild(
  JSON.stringify({ ...rich, systemSettings: { ...rich.systemSettings, currentLimitStep: 3 } }),
);
const damaged = fs.readFileSync(path.join(fixturesDir, 'system-section-crc.vnk'));

function button(page, name) {
  return page.getByRole('button', { name, exact: true });
}

for (const { name, ...options } of screens) {
  test(`every tab, box and the sheet on a ${name} (${options.viewport.width} px) pass axe`, async () => {
    const { context, page, problems } = await openEditor(browser, server.url, options);
    await chooseThroughInput(page, 'LOAD', 'rich.vnk', richBytes);
    await titleIs(page, `rich.vnk – ${title}`);
    const found = {};
    const check = async (what) => {
      const seen = await violations(page);
      if (seen.length) found[what] = seen;
    };

    const tabs = await page.getByRole('tab').allInnerTexts();
    assert.equal(tabs.at(-1), 'Try it');
    for (const tab of tabs) {
      await page.getByRole('tab', { name: tab }).click();
      await page.locator('[role="tabpanel"]:not([hidden]) > *').first().waitFor();
      if (tab === 'Outputs') {
        // A balloon showing, and held by the pointer while axe looks.
        await button(page, 'What is Function?').click();
        await page.getByRole('tooltip').hover();
      }
      if (tab === 'Try it') {
        // The log written, a key held and the clock running while axe looks.
        await button(page, 'Button 1').click();
        await button(page, 'Run').click();
        await button(page, 'Button 2').hover();
        await page.mouse.down();
      }
      await check(tab);
      if (tab === 'Try it') await page.mouse.up();
    }

    await page.getByRole('tab', { name: 'Corvane Units' }).click();
    // The installer's sheet.
    await button(page, 'SHEET').click();
    await page.locator('.sheet-dialog[data-ready]').waitFor();
    await check('sheet');
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: texts.sheetName }).waitFor({ state: 'detached' });
    // Compare, with its differences listed.
    await chooseThroughInput(page, 'Compare…', 'other.vnk', otherBytes);
    const compare = page.getByRole('dialog', { name: texts.compare.title, exact: true });
    await compare.locator('.compare-lines li').first().waitFor();
    await check('Compare');
    await page.keyboard.press('Escape');
    await compare.waitFor({ state: 'detached' });
    // A message with its reason: a file the reader refuses.
    await chooseThroughInput(page, 'LOAD', 'damaged.vnk', damaged);
    const message = page.getByRole('alertdialog');
    await message.waitFor();
    await check('message');
    await button(message, texts.controls.ok).click();
    await message.waitFor({ state: 'detached' });
    // A question: NEW over unsaved changes.
    await button(page, texts.controls.raiseCurrentLimit).click();
    await titleIs(page, `rich.vnk* – ${title}`);
    await button(page, 'NEW').click();
    const question = page.getByRole('alertdialog', { name: texts.messages.questionTitle });
    await question.waitFor();
    await check('question');
    await button(question, texts.controls.cancel).click();
    await question.waitFor({ state: 'detached' });

    assert.deepEqual(found, {});
    assert.deepEqual(problems, []);
    await context.close();
  });
}

describe('the "?" balloons', () => {
  // The Outputs page with the balloon of "Power State" shown; its display time.
  async function showBalloon(how) {
    const { context, page, problems } = await openEditor(browser, server.url);
    await page.getByRole('tab', { name: 'Outputs' }).click();
    const help = button(page, 'What is Power State?');
    if (how === 'keyboard') {
      await help.focus();
      await page.keyboard.press('Enter');
    } else {
      await help.click();
    }
    const balloon = page.getByRole('tooltip');
    await balloon.waitFor();
    assert.match(await balloon.innerText(), /Sets when the output/);
    return { context, page, problems, balloon, time: texts.helpHints[0].milliseconds };
  }

  const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

  test('one left alone closes after its display time, as on the desktop', async () => {
    const { context, page, balloon, time } = await showBalloon('pointer');
    assert.ok(time >= 1000, `${time} ms`);
    await page.mouse.move(0, 0);
    await pause(time / 2);
    assert.ok(await balloon.isVisible(), 'closed before its time');
    await balloon.waitFor({ state: 'detached', timeout: time });
    await context.close();
  });

  const holds = [
    {
      name: 'the pointer on it',
      how: 'pointer',
      hold: (page, balloon) => balloon.hover(),
      release: (page) => page.mouse.move(0, 0),
    },
    {
      name: "the keyboard's focus on its \"?\"",
      how: 'keyboard',
      hold: async () => {},
      release: (page) => page.keyboard.press('Tab'),
    },
  ];
  for (const { name, how, hold, release } of holds) {
    test(`${name} keeps one past its time; it closes once let go, or with Escape`, async () => {
      for (const ending of ['let go', 'Escape']) {
        const { context, page, problems, balloon, time } = await showBalloon(how);
        await hold(page, balloon);
        await pause(time + 500);
        assert.ok(await balloon.isVisible(), `${ending}: closed while held`);
        if (ending === 'Escape') await page.keyboard.press('Escape');
        else await release(page);
        await balloon.waitFor({ state: 'detached', timeout: 1000 });
        assert.deepEqual(problems, []);
        await context.close();
      }
    });
  }
});

describe('told to a screen reader', () => {
  // The window's one polite live region and what it says now.
  async function region(page) {
    const regions = page.locator('editor-announcer [role="status"]');
    assert.equal(await regions.count(), 1);
    assert.equal(await regions.getAttribute('aria-live'), 'polite');
    return regions;
  }

  async function said(page, expected) {
    const live = await region(page);
    await until(async () => (await live.textContent()) === expected, `"${expected}" said`).catch(
      async (error) => {
        error.message += ` (it says "${await live.textContent()}")`;
        throw error;
      },
    );
  }

  const edits = [
    {
      part: 'current limit',
      edit: (page) => button(page, texts.controls.raiseCurrentLimit).click(),
    },
    {
      part: 'number of switch modules',
      edit: (page) => button(page, texts.controls.moreModules).click(),
    },
    {
      part: 'output settings',
      edit: async (page) => {
        await page.getByRole('tab', { name: 'Outputs' }).click();
        await page.getByRole('combobox', { name: 'Function', exact: true }).selectOption({ index: 2 });
        await page.getByRole('tab', { name: 'Corvane Units' }).click();
      },
    },
  ];

  test('undo and redo say what they did, in the editor\'s words', async () => {
    const { context, page, problems } = await openEditor(browser, server.url);
    for (const { part, edit } of edits) {
      await edit(page);
      await titleIs(page, `${title}*`);
      await page.keyboard.press('Control+z');
      await said(page, `Undone: ${part}`);
      await page.keyboard.press('Control+y');
      await said(page, `Redone: ${part}`);
      // The same words again are a new announcement, read again.
      const before = await (await region(page)).locator('span').elementHandle();
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+y');
      await said(page, `Redone: ${part}`);
      assert.equal(await before.evaluate((span) => span.isConnected), false);
      await page.keyboard.press('Control+z');
      await titleIs(page, title);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a save says the file saved; a refusal is an alert dialog with its reason', async () => {
    const { context, page, problems } = await openEditor(browser, server.url);
    await button(page, texts.controls.raiseCurrentLimit).click();
    const saved = await saveByDownload(page);
    assert.equal(saved.name, 'configuration.vnk');
    await said(page, 'Saved configuration.vnk');

    await chooseThroughInput(page, 'LOAD', 'damaged.vnk', damaged);
    const refusal = page.getByRole('alertdialog', { name: texts.messages.loadFailed });
    await refusal.waitFor();
    const description = await refusal.evaluate((box) =>
      box
        .getAttribute('aria-describedby')
        .split(' ')
        .map((id) => document.getElementById(id).textContent)
        .join(' '),
    );
    assert.ok(description.includes(vnkCheckReason(damaged)), description);
    await button(refusal, texts.controls.ok).click();
    assert.deepEqual(problems, []);
    await context.close();
  });
});
