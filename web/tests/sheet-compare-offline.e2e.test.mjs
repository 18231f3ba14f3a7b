// SHEET, Compare…, the page without a network, and the page on a phone, in Debian's Chromium on
// the built page: the printed sheet is one A4 page saying what the core and `vnk sheet` say (two
// with a wiring plan),
// Compare lists what `vnk diff` prints, the editor opens and saves offline once visited, and at
// phone widths nothing scrolls sideways and the controls are large enough for a finger.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { violations } from './axe.mjs';
import { launchChromium, serve } from './browser.mjs';
import {
  chooseThroughPicker as chooseFile,
  editorTitle as title,
  fakeFileSystemAccess,
  openEditor as openEditorAt,
  until,
} from './editor-page.mjs';
import {
  fixturesDir,
  iconPixels,
  loadCore,
  richConfiguration,
  temporaryFolder,
  vnkBuild,
  vnkCheckReason,
  vnkTool,
} from './support.mjs';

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

function openEditor(contextOptions = {}) {
  return openEditorAt(browser, server.url, { init: fakeFileSystemAccess, ...contextOptions });
}

async function load(page, name, bytes) {
  await chooseFile(page, 'LOAD', name, bytes);
  await until(async () => (await page.title()) === `${name} – ${title}`, `${name} to be open`);
}

// The message box a refused file shows, answered with OK; its text.
async function answerMessage(page) {
  const box = page.locator('dialog.message-box');
  await box.waitFor();
  const text = await box.innerText();
  await box.getByRole('button', { name: 'OK', exact: true }).click();
  await box.waitFor({ state: 'detached' });
  return text;
}

// What the core says the sheet of `bytes` (the defaults when null) says.
function coreSheet(bytes) {
  const session = new core.EditingSession();
  try {
    if (bytes) assert.equal(JSON.parse(session.load(bytes, 'sheet.vnk')).refusal, '');
    return JSON.parse(core.sheetContent(session));
  } finally {
    session.delete();
  }
}

// The words of `vnk sheet`'s SVG, one text element after another, joined by spaces: a text the
// sheet wraps over two lines reads as one there too. `plan`: the text of a plan beside the file.
function nativeSheetWords(bytes, plan = null) {
  const folder = temporaryFolder();
  try {
    fs.writeFileSync(path.join(folder, 'in.vnk'), bytes);
    if (plan) fs.writeFileSync(path.join(folder, 'in.wiring.json'), plan);
    const result = spawnSync(vnkTool, ['sheet', path.join(folder, 'in.vnk'), path.join(folder, 'out.svg')], {
      encoding: 'utf8',
    });
    assert.equal(result.status, 0, result.stderr);
    const svg = fs.readFileSync(path.join(folder, 'out.svg'), 'utf8');
    const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
    return [...svg.matchAll(/>([^<>]+)</g)]
      .map((match) => match[1].trim())
      .filter((text) => text !== '')
      .map((text) =>
        text.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (_, entity) =>
          entity.startsWith('#x') || entity.startsWith('#X')
            ? String.fromCodePoint(parseInt(entity.slice(2), 16))
            : entity.startsWith('#')
              ? String.fromCodePoint(Number(entity.slice(1)))
              : entities[entity],
        ),
      )
      .join(' ');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The pages of a PDF, from its page objects.
function pdfPageCount(pdf) {
  return (pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g) ?? []).length;
}

const rich = richConfiguration();
const richBytes = vnkBuild(JSON.stringify(rich));

describe('SHEET', () => {
  const cases = [
    { name: 'the defaults', file: null, bytes: null },
    { name: 'two modules, five pages and custom icons', file: 'fleet.vnk', bytes: richBytes },
  ];
  for (const { name, file, bytes } of cases) {
    test(`${name}: the words of the core on one printed A4 page`, async () => {
      const { context, page } = await openEditor();
      if (bytes) await load(page, file, bytes);
      await page.getByRole('button', { name: 'SHEET', exact: true }).click();
      const dialog = page.getByRole('dialog', { name: "Installer's sheet" });
      await dialog.waitFor();
      await page.locator('.sheet-dialog[data-ready]').waitFor();

      const expected = coreSheet(bytes);
      const shown = await page.evaluate(() => {
        const sheet = document.querySelector('installer-sheet');
        const texts = (selector) =>
          [...sheet.querySelectorAll(selector)].map((element) => element.textContent.trim());
        return {
          fileName: texts('.sheet-file-name')[0],
          date: texts('.sheet-date')[0],
          today: (() => {
            const d = new Date();
            const two = (n) => String(n).padStart(2, '0');
            return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
          })(),
          systemLine: texts('.sheet-system-line')[0],
          columns: texts('thead th'),
          rows: [...sheet.querySelectorAll('tbody tr')].map((row) =>
            [...row.children].map((cell) => ({
              text: cell.textContent.trim(),
              greyed: cell.classList.contains('greyed'),
            })),
          ),
          keys: texts('.sheet-key-outputs'),
          pageKeys: texts('.sheet-page-key'),
          faces: [...sheet.querySelectorAll('.sheet-key:not(.sheet-side-key) img')].map(
            (img) => img.complete && img.naturalWidth > 0,
          ),
        };
      });
      assert.equal(shown.fileName, file ?? expected.newName);
      assert.equal(shown.date, shown.today);
      assert.equal(shown.systemLine, expected.systemLine);
      assert.deepEqual(shown.columns, expected.columns);
      assert.deepEqual(shown.rows, expected.rows);
      assert.deepEqual(
        shown.keys,
        expected.pages.flatMap((p) => p.keys.map((key) => key.outputs)),
      );
      assert.deepEqual(
        shown.pageKeys,
        expected.pages.map((p) => p.pageKey),
      );
      assert.ok(shown.faces.length === 12 * expected.pages.length && shown.faces.every(Boolean));

      // `vnk sheet` draws the same words: the system line, a table row, the text under every key.
      const native = nativeSheetWords(bytes ?? defaultBytes());
      assert.ok(native.includes(expected.systemLine), expected.systemLine);
      for (const cell of expected.rows.at(-1).slice(0, -1)) assert.ok(native.includes(cell.text), cell.text);
      for (const key of expected.pages.flatMap((p) => p.keys))
        assert.ok(native.includes(key.outputs), key.outputs);

      await page.emulateMedia({ media: 'print' });
      const pdf = await page.pdf({ format: 'A4' });
      assert.equal(pdfPageCount(pdf), 1);
      await page.emulateMedia({ media: 'screen' });

      await dialog.getByRole('button', { name: 'Close', exact: true }).click();
      await dialog.waitFor({ state: 'detached' });
      await context.close();
    });
  }
});

// The sheet of the defaults with a plan typed in as the Outputs page and the Wiring view type it,
// and the same plan as a file beside the configuration.
function plannedSheet() {
  const session = new core.EditingSession();
  try {
    const typed = [
      [0, 'name', 'Light bar'],
      [0, 'load', '20'],
      [0, 'run', '4'],
      [13, 'name', 'Winch'],
      [13, 'load', '90'],
    ];
    for (const [output, field, text] of typed)
      assert.equal(JSON.parse(session.setOutputPlanText(output, field, text)).refusal, '');
    assert.equal(JSON.parse(session.setFeedRunText(0, '1.5')).refusal, '');
    return JSON.parse(core.sheetContent(session));
  } finally {
    session.delete();
  }
}
const plannedFile = JSON.stringify({
  version: 1,
  unit: 'm',
  feeds: [{ run: 1.5 }],
  outputs: {
    'High 1': { name: 'Light bar', load: 20, run: 4 },
    'Low 2': { name: 'Winch', load: 90 },
  },
});

describe('SHEET with a wiring plan', () => {
  test('the names in the outputs table and the wiring table on a second printed page', async () => {
    const planned = plannedSheet();
    assert.equal(planned.wiring.rows.length, 13, 'twelve outputs and the feed');

    const { context, page } = await openEditor();
    await page.getByRole('button', { name: 'SHEET', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: "Installer's sheet" });
    await page.locator('.sheet-dialog[data-ready]').waitFor();
    // The sheet as the session with that plan gives it.
    await page.evaluate(async (content) => {
      const sheet = document.querySelector('installer-sheet');
      sheet.content = content;
      await sheet.fit();
    }, planned);

    const shown = await page.evaluate(() => {
      const sheet = document.querySelector('installer-sheet');
      const texts = (root, selector) =>
        [...root.querySelectorAll(selector)].map((element) => element.textContent.trim());
      const table = (element) => ({
        columns: texts(element, 'thead th'),
        rows: [...element.querySelectorAll('tbody tr')].map((row) =>
          [...row.children].map((cell) => cell.textContent.trim()),
        ),
        ruled: [...element.querySelectorAll('tbody tr')]
          .map((row, index) => (row.classList.contains('module-break') ? index : -1))
          .filter((index) => index >= 0),
      });
      const wiringPage = sheet.querySelector('.sheet-wiring-page');
      return {
        outputs: table(sheet.querySelector('.sheet-table:not(.sheet-wiring-table)')),
        wiring: table(sheet.querySelector('.sheet-wiring-table')),
        caption: texts(wiringPage, '.sheet-bar'),
        warnings: texts(wiringPage, '.sheet-wiring-warning'),
        notes: texts(wiringPage, '.sheet-wiring-note'),
        headings: sheet.querySelectorAll('h2').length,
      };
    });
    assert.deepEqual(shown.outputs.columns, planned.columns);
    assert.equal(shown.outputs.columns[1], 'Name');
    assert.deepEqual(
      shown.outputs.rows,
      planned.rows.map((row) => row.map((cell) => cell.text)),
    );
    assert.deepEqual(shown.wiring.columns, planned.wiring.columns);
    assert.deepEqual(shown.wiring.rows, planned.wiring.rows);
    assert.deepEqual(shown.wiring.ruled, [planned.wiring.feedsStart]);
    assert.deepEqual(shown.caption, [planned.wiring.caption]);
    assert.deepEqual(shown.warnings, planned.wiring.warnings);
    assert.deepEqual(shown.notes, planned.wiring.notes);
    assert.equal(shown.headings, 1, "the second page's heading is not read out again");
    assert.deepEqual(await violations(page), [], 'axe finds nothing on the sheet with its plan');

    // `vnk sheet` draws the same words from the plan beside the file.
    const native = nativeSheetWords(defaultBytes(), plannedFile);
    for (const cell of [...planned.wiring.rows[0], ...planned.wiring.rows.at(-1)].filter(Boolean))
      assert.ok(native.includes(cell), cell);
    for (const text of [...planned.wiring.warnings, ...planned.wiring.notes])
      assert.ok(native.includes(text), text);

    await page.emulateMedia({ media: 'print' });
    assert.equal(pdfPageCount(await page.pdf({ format: 'A4' })), 2, 'the wiring on a page of its own');
    await page.emulateMedia({ media: 'screen' });

    await dialog.getByRole('button', { name: 'Close', exact: true }).click();
    await context.close();
  });
});

// The defaults as a file, as NEW makes them.
function defaultBytes() {
  const session = new core.EditingSession();
  try {
    return Buffer.from(session.save().bytes);
  } finally {
    session.delete();
  }
}

describe('Compare…', () => {
  // A with four pages in use; B with three, a page-5 button changed (in use in neither), other
  // settings changed and a custom icon redrawn.
  const a = structuredClone(rich);
  a.buttonPadSettings.pageCount = 4;
  const b = structuredClone(a);
  b.buttonPadSettings.pageCount = 3;
  b.buttonPadSettings.buttonPages[4][0].icon = 12;
  b.systemSettings.currentLimitStep = 9;
  b.systemSettings.outputs[3].function = 5;
  b.buttonPadSettings.buttonPages[0][2].drivesOutput = [0, 1, 2, 13];
  b.buttonPadSettings.customIcons[1].on = iconPixels(9);
  const aBytes = vnkBuild(JSON.stringify(a));
  const bBytes = vnkBuild(JSON.stringify(b));

  function vnkDiff(x, y) {
    const folder = temporaryFolder();
    try {
      fs.writeFileSync(path.join(folder, 'a.vnk'), x);
      fs.writeFileSync(path.join(folder, 'b.vnk'), y);
      const result = spawnSync(vnkTool, ['diff', path.join(folder, 'a.vnk'), path.join(folder, 'b.vnk')], {
        encoding: 'utf8',
      });
      assert.ok(result.status === 0 || result.status === 1, result.stderr);
      return result.stdout.split('\n').filter((line) => line !== '');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  const cases = [
    { name: 'two different files', other: bBytes },
    { name: 'the same file', other: aBytes },
  ];
  for (const { name, other } of cases) {
    test(`${name}: the lines vnk diff prints`, async () => {
      const expected = vnkDiff(aBytes, other);
      if (other === bBytes) {
        assert.ok(expected.length >= 5);
        assert.ok(expected.some((line) => line.endsWith('(not in use)')));
      }
      const { context, page } = await openEditor();
      await load(page, 'a.vnk', aBytes);
      await chooseFile(page, 'Compare…', 'b.vnk', other);
      const dialog = page.getByRole('dialog', { name: 'Compare', exact: true });
      await dialog.waitFor();
      assert.match(await dialog.innerText(), /A: a\.vnk.*B: b\.vnk/);
      const lines = await dialog.locator('.compare-lines li').allTextContents();
      assert.deepEqual(lines, expected);
      if (expected.length === 0)
        assert.match(await dialog.getByRole('status').innerText(), /the same/);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      await context.close();
    });
  }

  test('a file the reader refuses: the load message with its reason, nothing compared', async () => {
    const damaged = fs.readFileSync(path.join(fixturesDir, 'system-section-crc.vnk'));
    const { context, page } = await openEditor();
    await chooseFile(page, 'Compare…', 'damaged.vnk', damaged);
    const message = await answerMessage(page);
    assert.match(message, /An error occurred whilst accessing the file/);
    assert.ok(message.includes(vnkCheckReason(damaged)), message);
    assert.equal(await page.getByRole('dialog', { name: 'Compare' }).count(), 0);
    await context.close();
  });
});

describe('without a network', () => {
  test('once visited, the editor opens, loads and saves offline', async () => {
    const { context, page } = await openEditor();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker');
    await context.setOffline(true);
    await page.reload();
    await page.getByRole('button', { name: 'LOAD', exact: true }).waitFor();
    await load(page, 'rich.vnk', richBytes);
    assert.equal(await page.getByText('250A', { exact: true }).count(), 1);
    await page.keyboard.press('Control+s');
    const saved = await until(() => page.evaluate(() => window.__written[0]), 'the file to be saved');
    assert.equal(saved.name, 'rich.vnk');
    assert.ok(Buffer.from(saved.bytes).equals(richBytes));
    await context.close();
  });

  test('the manifest is linked, names the editor and its icons are there', async () => {
    const { context, page } = await openEditor();
    const { manifestUrl, theme } = await page.evaluate(() => ({
      manifestUrl: document.querySelector('link[rel="manifest"]').href,
      theme: document.querySelector('meta[name="theme-color"]').content,
    }));
    const response = await page.request.get(manifestUrl);
    assert.equal(response.status(), 200);
    const manifest = JSON.parse(await response.text());
    assert.equal(manifest.name, title);
    assert.ok(manifest.short_name && title.includes(manifest.short_name));
    assert.equal(manifest.start_url, '.');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.theme_color, theme);
    assert.ok(manifest.icons.some((icon) => icon.sizes === 'any' && icon.type === 'image/svg+xml'));
    assert.ok(manifest.icons.some((icon) => parseInt(icon.sizes, 10) >= 192));
    for (const icon of manifest.icons) {
      const picture = await page.request.get(new URL(icon.src, manifestUrl).href);
      assert.equal(picture.status(), 200, icon.src);
      assert.equal(picture.headers()['content-type'], icon.type);
    }
    await context.close();
  });
});

describe('on a phone', () => {
  const screens = [
    { width: 360, height: 740 },
    { width: 390, height: 844 },
  ];
  // The shell's controls: the tabs, the document buttons, and those of the Corvane Units and
  // Outputs pages.
  const controls = '[role="tab"], [role="tabpanel"]:not([hidden]) :is(units-page, outputs-page) :is(button, select)';
  for (const viewport of screens) {
    test(`${viewport.width} x ${viewport.height}: no page scrolls sideways, every control is 44 px`, async () => {
      const { context, page } = await openEditor({ viewport, hasTouch: true, isMobile: true });
      const tabs = await page.getByRole('tab').count();
      for (let tab = 0; tab < tabs; tab++) {
        await page.getByRole('tab').nth(tab).tap();
        const measured = await page.evaluate((selector) => {
          const panel = document.querySelector('[role="tabpanel"]:not([hidden])');
          const small = [...document.querySelectorAll(selector)]
            .map((element) => ({ element, box: element.getBoundingClientRect() }))
            .filter(({ box }) => box.width > 0 && (box.width < 44 || box.height < 44))
            .map(({ element, box }) => `${element.getAttribute('aria-label') ?? element.textContent.trim()} ${box.width}x${box.height}`);
          return {
            page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            panel: panel.scrollWidth - panel.clientWidth,
            small,
          };
        }, controls);
        assert.deepEqual(measured, { page: 0, panel: 0, small: [] }, `tab ${tab}`);
      }
      await context.close();
    });
  }
});
