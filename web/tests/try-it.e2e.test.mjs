// The "Try it" tab end to end in Chromium: keys held by mouse, touch, Space and Enter, the page
// keys, the ignition and the clock, all through named controls, and what the tab then shows read
// back and compared with what the engine gives for the same events: `vnk simulate` (native) for
// the keypad and the clock, the core's own session under Node for the loads. Loads are the wiring
// plan's; the tab follows edits made on the other tabs.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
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
import { loadCore, temporaryFolder, vnkBuild, vnkTool } from './support.mjs';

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

// Two modules (24 outputs, 80 A). Page 1: key 1 High 1 latched with a 30 s timeout, key 2 High 2
// latched flashing, key 3 High 3 momentary, key 4 High 4 hold to strobe, key 5 High 5 dimming,
// key 6 High 6 running on battery, key 7 Low 1, key 8 seventeen outputs at once (85 A at 5 A each,
// over the limit). Page 2: key 1 High 3 too.
function tryItConfiguration() {
  const outputs = Array.from({ length: 24 }, () => ({}));
  outputs[0] = { function: 0, timeout: 1 };
  outputs[1] = { function: 1 };
  outputs[2] = { function: 5 };
  outputs[3] = { function: 3 };
  outputs[4] = { function: 4 };
  outputs[5] = { powerState: 1 };
  const many = [6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23];
  const drives = [[0], [1], [2], [3], [4], [5], [12], many, [], [], [], []];
  const buttonPages = Array.from({ length: 5 }, () => Array.from({ length: 12 }, () => ({ drivesOutput: [] })));
  drives.forEach((outputs, b) => (buttonPages[0][b] = { drivesOutput: outputs }));
  buttonPages[1][0] = { drivesOutput: [2] };
  return vnkBuild(
    JSON.stringify({
      systemSettings: { twoModules: 1, currentLimitStep: 0, outputs },
      buttonPadSettings: { pageCount: 2, buttonPages },
    }),
  );
}

// What `vnk simulate` prints for `script` on `bytes`: its reports, and with `timeline` the
// changes of state as they happened.
function simulate(bytes, script) {
  const folder = temporaryFolder();
  try {
    fs.writeFileSync(path.join(folder, 'c.vnk'), bytes);
    fs.writeFileSync(path.join(folder, 'script'), script.join('\n') + '\n');
    const result = spawnSync(vnkTool, ['simulate', '--timeline', path.join(folder, 'c.vnk'), path.join(folder, 'script')], {
      encoding: 'utf8',
    });
    assert.equal(result.status, 0, result.stderr);
    const lines = result.stdout.trim().split('\n').map((line) => JSON.parse(line));
    return {
      reports: lines.filter((line) => 'outputs' in line),
      timeline: lines.filter((line) => 'output' in line),
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function openEditor(options = {}) {
  return openEditorAt(browser, server.url, options);
}

// LOAD is on the first tab.
async function load(page, name, bytes) {
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await chooseThroughInput(page, 'LOAD', name, bytes);
  await titleIs(page, `${name} – ${title}`);
}

async function showTryIt(page) {
  await page.getByRole('tab', { name: 'Try it' }).click();
  await page.getByRole('grid').waitFor();
}

const key = (page, n) => page.getByRole('button', { name: `Button ${n}`, exact: true });
const named = (page, name) => page.getByRole('button', { name, exact: true });
const clockText = (page) => page.getByRole('timer').innerText();
const seconds = (text) => Number(text.replace(' s', ''));

// What the tab shows, as a screen reader has it: the page of the keypad's name, the lit keys
// (their descriptions), the ignition switch, the total current's words, each output's state.
function shown(page) {
  return page.evaluate(() => {
    const panel = document.querySelector('[role="tabpanel"]:not([hidden])');
    const grid = panel.querySelector('[role="grid"]');
    const description = (element) =>
      document.getElementById(element.getAttribute('aria-describedby')).textContent;
    const lit = [...grid.querySelectorAll('button')]
      .filter((button) => description(button).endsWith(', lit'))
      .map((button) => Number(button.getAttribute('aria-label').replace('Button ', '')));
    const list = [...panel.querySelectorAll('ul')].find(
      (element) => element.getAttribute('aria-labelledby') &&
        document.getElementById(element.getAttribute('aria-labelledby')).textContent === 'Outputs in use',
    );
    const outputs = {};
    for (const item of list.querySelectorAll('li')) {
      const [name, rest] = item.querySelector('.visually-hidden').textContent.split(': ');
      outputs[name] = rest.split(', ')[0];
    }
    return {
      page: Number(grid.getAttribute('aria-label').match(/\d+$/)[0]),
      ignition: panel.querySelector('[role="switch"]').getAttribute('aria-checked') === 'true',
      current: panel.querySelector('[role="meter"]').getAttribute('aria-valuetext'),
      lit,
      outputs,
    };
  });
}

// A report of `vnk simulate` as the tab says it.
function asShown(report) {
  const outputs = {};
  for (const [name, output] of Object.entries(report.outputs)) outputs[name] = output.state;
  return {
    page: report.page,
    ignition: report.ignition,
    current: `${report.current} A of ${report.limit} A`,
    lit: report.lit,
    outputs,
  };
}

// Waits until the tab shows `expected` (it draws on its next update).
async function showsAsReported(page, report, what) {
  const expected = asShown(report);
  let last;
  try {
    await until(async () => {
      last = await shown(page);
      return JSON.stringify(last) === JSON.stringify(expected);
    }, what, 3000);
  } catch {
    assert.deepEqual(last, expected, what);
  }
}

// A finger on a control, and off it: touch events through the browser's input, as a phone sends.
async function touch(page, locator) {
  const box = await locator.boundingBox();
  const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

test('keys held by mouse, Space and Enter, the page keys and the ignition show what vnk simulate gives', async () => {
  const bytes = tryItConfiguration();
  const { context, page, problems } = await openEditor();
  await load(page, 'try.vnk', bytes);
  await showTryIt(page);
  assert.equal(await clockText(page), '0.0 s');
  // The clock stands still: every event is at 0 ms.
  const { reports } = simulate(bytes, [
    '0 press 3', '0 report', '0 release 3', '0 report',
    '0 press 1', '0 release 1', '0 press 2', '0 report', '0 release 2',
    '0 press 8', '0 release 8', '0 report',
    '0 page up', '0 press 1', '0 report', '0 release 1', '0 page down',
    '0 ignition off', '0 report', '0 ignition on', '0 report',
  ]);
  assert.equal(reports.length, 7);

  // Held by the mouse: on while held, pressed, off when let go.
  await key(page, 3).hover();
  await page.mouse.down();
  await showsAsReported(page, reports[0], 'Button 3 held');
  assert.equal(await key(page, 3).getAttribute('aria-pressed'), 'true');
  await page.mouse.up();
  await showsAsReported(page, reports[1], 'Button 3 let go');
  assert.equal(await key(page, 3).getAttribute('aria-pressed'), 'false');

  // A click; then Space held on the key the arrow moved to.
  await key(page, 1).click();
  await page.keyboard.press('ArrowRight');
  await until(() => key(page, 2).evaluate((button) => button === document.activeElement), 'Button 2 focused');
  await page.keyboard.down('Space');
  await showsAsReported(page, reports[2], 'Space held on Button 2');
  assert.equal(await key(page, 2).getAttribute('aria-pressed'), 'true');
  await page.keyboard.up('Space');
  assert.equal(await key(page, 2).getAttribute('aria-pressed'), 'false');

  // Enter held on key 8, over the limit: the lowest priorities are shed.
  for (const move of ['ArrowDown', 'ArrowRight', 'ArrowRight']) await page.keyboard.press(move);
  await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  await showsAsReported(page, reports[3], 'Button 8 pressed with Enter');
  assert.ok(Object.values((await shown(page)).outputs).includes('shed'));
  // The keypad is one Tab stop.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Page up');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Button 8');

  // Page Up turns to page 2, where key 1 drives High 3; the page down key turns back.
  await page.keyboard.press('PageUp');
  await until(async () => (await page.getByRole('grid').getAttribute('aria-label')) === 'Keypad, page 2', 'page 2');
  await key(page, 1).hover();
  await page.mouse.down();
  await showsAsReported(page, reports[4], 'Button 1 of page 2 held');
  await page.mouse.up();
  await named(page, 'Page down').click();

  const ignition = page.getByRole('switch', { name: 'Ignition' });
  await ignition.click();
  await showsAsReported(page, reports[5], 'ignition off');
  await ignition.click();
  await showsAsReported(page, reports[6], 'ignition on again');

  // The log says it in order, and the last change was announced politely.
  const log = await page.getByRole('log', { name: 'What happened' }).locator('li').allInnerTexts();
  assert.equal(log[0], '0.0 s: High 3 on');
  assert.ok(log.includes('0.0 s: Ignition off'), log.join('\n'));
  assert.equal(await page.getByRole('tabpanel', { name: 'Try it' }).getByRole('status').innerText(), log.at(-1));
  assert.deepEqual(problems, []);
  await context.close();
});

test('the clock: flashing drawn as it flashes, x10, a key held by touch past its threshold and a timeout, as vnk simulate times them', async () => {
  const bytes = tryItConfiguration();
  const { context, page, problems } = await openEditor({ hasTouch: true });
  await load(page, 'try.vnk', bytes);
  await showTryIt(page);
  await key(page, 1).click();
  await key(page, 2).click();

  // At x1 the flashing lamp is drawn lit and unlit in turn while the clock runs.
  await named(page, 'Run').click();
  const lamp = page.getByRole('listitem').filter({ has: page.getByRole('textbox', { name: 'Load of High 2 (A)' }) });
  const seen = new Set();
  const start = Date.now();
  while (Date.now() - start < 1600 && seen.size < 2) {
    seen.add(await lamp.evaluate((item) => item.classList.contains('glowing')));
    await page.waitForTimeout(40);
  }
  assert.equal(seen.size, 2, 'High 2 drawn both lit and unlit');
  await named(page, 'Pause').click();
  const pressedAt = Math.round(seconds(await clockText(page)) * 1000);
  assert.ok(pressedAt > 0);

  // Held by a finger while the clock runs at x10 past the timeout of key 1's 30 s.
  const lift = await touch(page, key(page, 4));
  await until(async () => (await key(page, 4).getAttribute('aria-pressed')) === 'true', 'Button 4 held');
  await named(page, '×10').click();
  assert.equal(await named(page, '×10').getAttribute('aria-pressed'), 'true');
  await named(page, 'Run').click();
  await until(async () => seconds(await clockText(page)) >= 31, 'the clock past 31 s');
  await named(page, 'Pause').click();
  const releasedAt = Math.round(seconds(await clockText(page)) * 1000);
  await lift();
  await until(async () => (await key(page, 4).getAttribute('aria-pressed')) === 'false', 'Button 4 let go');

  const { reports, timeline } = simulate(bytes, [
    '0 press 1', '0 release 1', '0 press 2', '0 release 2',
    `${pressedAt} press 4`, `${releasedAt} release 4`, `${releasedAt} report`,
  ]);
  await showsAsReported(page, reports[0], `after ${releasedAt} ms`);
  // Every change the engine timed is in the log, in the same order, and the timeout at 30 s.
  const log = await page.getByRole('log', { name: 'What happened' }).locator('li').allInnerTexts();
  const changes = log.map((line) => line.replace(/^[^:]+: /, '').replace(/[:,].*$/, ''));
  assert.deepEqual(changes, timeline.map((change) => `${change.output} ${change.state}`));
  assert.ok(log.includes('30.0 s: High 1 off: timeout of 30 seconds'), log.join('\n'));
  assert.ok(timeline.some((change) => change.output === 'High 4' && change.state === 'strobing'));
  assert.deepEqual(problems, []);
  await context.close();
});

test('loads: typed per output into the wiring plan (an edit, undone), refused beyond the limits, and the current as the core gives it', async () => {
  const bytes = tryItConfiguration();
  const { context, page, problems } = await openEditor();
  await load(page, 'loads.vnk', bytes);
  await showTryIt(page);
  const loadBox = (name) => page.getByRole('textbox', { name: `Load of ${name} (A)` });
  await loadBox('High 1').fill('70');
  await loadBox('High 1').press('Enter');
  await loadBox('High 2').fill('20,5');
  await loadBox('High 2').press('Tab');
  await loadBox('High 3').fill('500');
  await loadBox('High 3').press('Enter');
  await key(page, 1).click();
  await key(page, 2).click();

  // The same events in the core's session.
  const session = new core.EditingSession();
  assert.equal(JSON.parse(session.load(new Uint8Array(bytes), 'loads.vnk')).refusal, '');
  session.setOutputPlanText(0, 'load', '70');
  session.setOutputPlanText(1, 'load', '20,5');
  const refused = JSON.parse(session.setOutputPlanText(2, 'load', '500')).refusal;
  assert.notEqual(refused, '');
  // The live region keeps saying the last announcement: the press's, as a release adds nothing.
  let announced;
  for (const n of [1, 2]) {
    session.tryItPress(n);
    announced = JSON.parse(session.tryItPage()).announcement;
    session.tryItRelease(n);
  }
  const expected = JSON.parse(session.tryItPage());
  session.delete();
  assert.ok(expected.outputs.some((output) => output.state === 'shed'));

  const meter = page.getByRole('meter', { name: 'Total current' });
  await until(async () => (await meter.getAttribute('aria-valuetext')) === expected.currentText, expected.currentText);
  const descriptions = await page.getByRole('list', { name: 'Outputs in use' }).locator('li .visually-hidden').allInnerTexts();
  assert.deepEqual(descriptions, expected.outputs.map((output) => output.description));
  assert.deepEqual(await page.getByRole('log').locator('li').allInnerTexts(), expected.log);
  assert.equal(await page.getByRole('tabpanel', { name: 'Try it' }).getByRole('status').innerText(), announced);
  assert.match(announced, /^0\.0 s: High 2 shed: 90\.5 A over the 80 A limit/);
  // 500 A was not kept: the load Try it runs with shows again, the reason beside it.
  const loads = async () => [await loadBox('High 1').inputValue(), await loadBox('High 2').inputValue(), await loadBox('High 3').inputValue()];
  assert.deepEqual(await loads(), ['70', '20.5', '5']);
  assert.equal(await loadBox('High 3').getAttribute('aria-invalid'), 'true');
  const reason = await loadBox('High 3').evaluate((box) => document.getElementById(box.getAttribute('aria-describedby')).textContent);
  assert.equal(reason, refused);

  // Edits of the plan: the title marks them, the Outputs page shows them, undo takes them back.
  await titleIs(page, `loads.vnk* – ${title}`);
  await page.getByRole('tab', { name: 'Outputs' }).click();
  await page.getByRole('button', { name: 'High 1', exact: true }).click();
  assert.equal(await page.getByRole('textbox', { name: 'Load (A)', exact: true }).inputValue(), '70');
  await showTryIt(page);
  await page.keyboard.press('Control+z');
  // Undo shows where the edit was: that output's wiring.
  await until(
    async () => (await page.getByRole('button', { name: 'High 2', exact: true }).getAttribute('aria-pressed')) === 'true',
    'High 2 shown by undo',
  );
  assert.equal(await page.getByRole('textbox', { name: 'Load (A)', exact: true }).inputValue(), '');
  await showTryIt(page);
  assert.deepEqual([await loadBox('High 1').inputValue(), await loadBox('High 2').inputValue()], ['70', '5']);

  // Reset: the start again, with the loads kept.
  await key(page, 1).click();
  await named(page, 'Reset').click();
  await until(async () => (await page.getByRole('log').locator('li').count()) === 0, 'the log emptied');
  assert.equal((await shown(page)).outputs['High 1'], 'off');
  assert.equal(await clockText(page), '0.0 s');
  assert.deepEqual(await loads(), ['70', '5', '5']);

  // Another file, and a new document, start at 5 A.
  await page.getByRole('tab', { name: 'Corvane Units' }).click();
  await named(page, 'NEW').click();
  await page.getByRole('button', { name: 'OK', exact: true }).click();
  await showTryIt(page);
  assert.deepEqual(await loads(), ['5', '5', '5']);
  assert.deepEqual(problems, []);
  await context.close();
});

test('loads this browser kept for a file before plans held them are taken into its plan once, as it opens, not as an edit', async () => {
  const bytes = tryItConfiguration();
  const { context, page, problems } = await openEditor();
  const storageKey = 'vnk-try-it-loads:loads.vnk';
  const record = ['70', '20.5', '5', ...Array.from({ length: 21 }, () => '5')].join(',');
  await page.evaluate(([k, r]) => localStorage.setItem(k, r), [storageKey, record]);
  await load(page, 'loads.vnk', bytes);
  await showTryIt(page);
  const loadBox = (name) => page.getByRole('textbox', { name: `Load of ${name} (A)` });
  assert.deepEqual([await loadBox('High 1').inputValue(), await loadBox('High 2').inputValue()], ['70', '20.5']);
  await titleIs(page, `loads.vnk – ${title}`);
  await page.getByRole('tab', { name: 'Outputs' }).click();
  await page.getByRole('button', { name: 'High 2', exact: true }).click();
  assert.equal(await page.getByRole('textbox', { name: 'Load (A)', exact: true }).inputValue(), '20.5');

  // A load typed now is the plan's; the old record is not written again, and goes once saved.
  await showTryIt(page);
  await loadBox('High 1').fill('12');
  await loadBox('High 1').press('Enter');
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), storageKey), record);
  await saveByDownload(page);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), storageKey), null);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the tab follows an edit: an output whose function changed is switched off', async () => {
  const { context, page, problems } = await openEditor();
  await load(page, 'try.vnk', tryItConfiguration());
  await showTryIt(page);
  await key(page, 1).click();
  await until(async () => (await shown(page)).outputs['High 1'] === 'on', 'High 1 on');
  await page.getByRole('tab', { name: 'Outputs' }).click();
  await page.getByRole('button', { name: 'High 1', exact: true }).click();
  await page.getByRole('combobox', { name: 'Function' }).selectOption('Latched - Flashing');
  await showTryIt(page);
  await until(async () => (await shown(page)).outputs['High 1'] === 'off', 'High 1 off after the edit');
  const log = await page.getByRole('log').locator('li').allInnerTexts();
  assert.equal(log.at(-1), '0.0 s: High 1 off');
  assert.deepEqual(problems, []);
  await context.close();
});

test('on a phone: a key held by a finger, a screen reader\'s click taps one, nothing scrolls sideways', async () => {
  const { context, page, problems } = await openEditor({
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
  });
  await load(page, 'try.vnk', tryItConfiguration());
  await page.getByRole('tab', { name: 'Try it' }).tap();
  await page.getByRole('grid').waitFor();
  const lift = await touch(page, key(page, 3));
  await until(async () => (await shown(page)).outputs['High 3'] === 'on', 'High 3 on while touched');
  assert.equal(await key(page, 3).getAttribute('aria-pressed'), 'true');
  await lift();
  await until(async () => (await shown(page)).outputs['High 3'] === 'off', 'High 3 off when let go');
  // A screen reader's click, with no pointer behind it, taps the key.
  await key(page, 1).dispatchEvent('click');
  await until(async () => (await shown(page)).outputs['High 1'] === 'on', 'High 1 on after a click');
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.equal(overflow, 0);
  assert.deepEqual(problems, []);
  await context.close();
});
