// The table of user scenarios (tests/scenarios/editor_scenarios.txt) done in the browser page in
// Debian's Chromium: each step as a user does it, by the controls' accessible names and by keys,
// then what the page shows read back (the title, the tab, what the lists show and whether they
// are enabled, which tiles and keys are pressed, the page key's text, the ticked boxes, the
// selected output's wiring) and compared, field by field, with what the editing session showed
// after the same step; every saved file is compared byte for byte, and so is the wiring plan a
// save wrote beside it. The steps and the session's observations come from the native
// scenario_reference (BUILD_DIR, else build/), which reads the table; the run fails unless the
// session ran every step of every scenario without a problem, and the page ran them all too. Every
// dialog a step brings is checked against what its verb implies, and Try it's clock moves only
// when a step says time passes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium, serve } from './browser.mjs';
import { fakeFileSystemAccess, openEditor, until } from './editor-page.mjs';
import { rootDir, temporaryFolder } from './support.mjs';

const referenceTool = path.join(rootDir, process.env.BUILD_DIR ?? 'build', 'tests/scenarios/scenario_reference');

// The session's run of the table: per scenario, its steps in order (step 0 is the start, with
// the number of steps the table gives the scenario); `gaps` says all that keeps it from being the
// whole table, run to its end without a problem.
function readReference() {
  if (!fs.existsSync(referenceTool))
    throw new Error(`${referenceTool} is missing: scripts/build makes it (BUILD_DIR names another build)`);
  const folder = temporaryFolder();
  try {
    const file = path.join(folder, 'reference.jsonl');
    const run = spawnSync(referenceTool, ['--reference', file], { encoding: 'utf8' });
    const gaps = [];
    if (run.status !== 0)
      gaps.push(`scenario_reference exited with ${run.status ?? run.signal}: ${run.stderr.trim() || run.error}`);
    const scenarios = new Map();
    let end;
    const lines = fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n') : [];
    for (const line of lines) {
      if (!line) continue;
      const step = JSON.parse(line);
      if (end) gaps.push('the session\'s run goes on after its last line');
      if (step.end) {
        end = step;
        continue;
      }
      if (!scenarios.has(step.scenario)) scenarios.set(step.scenario, []);
      const steps = scenarios.get(step.scenario);
      if (step.step !== steps.length) gaps.push(`"${step.scenario}": the session's steps are out of order`);
      steps.push(step);
    }
    if (!end) gaps.push('the session\'s run has no last line: it was cut short');
    else if (end.scenarios !== scenarios.size)
      gaps.push(`the session's run counts ${end.scenarios} scenarios, and has ${scenarios.size}`);
    for (const [name, steps] of scenarios) {
      const expected = steps[0].steps;
      if (typeof expected !== 'number' || steps.length !== expected + 1)
        gaps.push(`"${name}": the session ran ${steps.length - 1} of its ${expected} steps`);
      for (const step of steps)
        if (step.problem) gaps.push(`${place(steps, step.step)}: the session cannot do it: ${step.problem}`);
    }
    return { scenarios, gaps };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// What the page shows, read as a user (or a screen reader) reads it. Runs in the page.
function observePage() {
  const seen = {};
  const yes = (value) => (value ? 'yes' : 'no');
  const text = (element) => (element?.textContent ?? '').replace(/\s+/g, ' ').trim();
  const nameOf = (element) => {
    if (!element) return '';
    const label = element.getAttribute('aria-label');
    if (label) return label.trim();
    const by = element.getAttribute('aria-labelledby');
    if (by) return by.split(/\s+/).map((id) => text(document.getElementById(id))).join(' ');
    if (element.labels?.length) return text(element.labels[0]);
    return text(element);
  };
  // "High 12" after "High 3", "Low 1" after "High 12": words, then numbers.
  const names = (list) => {
    const key = (name) => {
      const match = /^(.*) (\d+)$/.exec(name);
      return match ? [match[1], Number(match[2])] : [name, -1];
    };
    const sorted = [...list].sort((a, b) => {
      const [wa, na] = key(a);
      const [wb, nb] = key(b);
      return wa < wb ? -1 : wa > wb ? 1 : na - nb;
    });
    return sorted.length ? sorted.join(', ') : 'none';
  };

  seen.title = document.title;
  const leaving = new Event('beforeunload', { cancelable: true });
  window.dispatchEvent(leaving);
  seen.modified = yes(leaving.defaultPrevented);
  // The page has no control that shows it; the editor element says whether Ctrl+Z and
  // Ctrl+Shift+Z would do something.
  const app = document.querySelector('corvane-app');
  if (typeof app?.canUndo === 'boolean') seen.undo = yes(app.canUndo);
  if (typeof app?.canRedo === 'boolean') seen.redo = yes(app.canRedo);

  const tab = document.querySelector('[role="tab"][aria-selected="true"]');
  seen.tab = text(tab) || 'none';
  const panel = document.querySelector('[role="tabpanel"]:not([hidden])');
  const pressed = (selector) =>
    [...(panel?.querySelectorAll(selector) ?? [])].filter(
      (element) => element.getAttribute('aria-pressed') === 'true',
    );
  const tabs = [...document.querySelectorAll('[role="tab"]')].map(text);
  const shown = tabs.indexOf(seen.tab);
  if (panel && shown === 0) {
    const status = (prefix) =>
      [...panel.querySelectorAll('[role="status"]')].find((element) =>
        (element.getAttribute('aria-label') ?? '').startsWith(prefix),
      );
    seen.modules = text(status('Switch modules:'));
    seen['current limit'] = text(status('Current limit:'));
    seen.preset = names(pressed('button').map(nameOf));
  } else if (panel && shown === 1) {
    const tiles = panel.querySelector('[role="group"][aria-label^="Outputs of switch module"]');
    const selected = [...(tiles?.querySelectorAll('[aria-pressed="true"]') ?? [])];
    // The caption as shown; the name a screen reader reads says what the output powers too.
    seen.tile = names(selected.map((tile) => text(tile.querySelector('.tile-caption')) || nameOf(tile)));
    seen['tile name'] = names(selected.map(nameOf));
    for (const list of panel.querySelectorAll('select')) {
      const label = nameOf(list);
      seen[`list ${label}`] = list.selectedIndex < 0 ? 'none' : list.options[list.selectedIndex].text;
      seen[`list ${label} enabled`] = yes(!list.disabled && list.getAttribute('aria-disabled') !== 'true');
    }
    for (const field of panel.querySelectorAll('input[type="text"]'))
      seen[`field ${nameOf(field)}`] = field.value.trim() || 'none';
    for (const box of panel.querySelectorAll('input[type="checkbox"]')) seen[`box ${nameOf(box)}`] = yes(box.checked);
    const results = [...panel.querySelectorAll('[role="status"]')].find((region) =>
      (region.getAttribute('aria-label') ?? '').startsWith('Wire and fuse'),
    );
    if (results) {
      const lines = [...results.querySelectorAll('li')].map(text);
      seen['wire and fuse'] = lines.length ? lines.join(' | ') : 'none';
    }
    // A value the wiring did not keep: the reason shown beside its field.
    const refused = panel.querySelector('[aria-invalid="true"]');
    if (refused) seen.refused = text(document.getElementById(refused.getAttribute('aria-describedby') ?? ''));
  } else if (panel && shown === 2) {
    const buttons = [...panel.querySelectorAll('button, [role="button"]')];
    const pageKey = buttons.find((button) => /^Page \d+ of \d+$/.test(nameOf(button)));
    seen['page key'] = text(pageKey);
    const lit = buttons.filter(
      (button) => /^Button \d+$/.test(nameOf(button)) && button.getAttribute('aria-pressed') === 'true',
    );
    seen.lit = names(lit.map(nameOf));
    seen['key icon'] = names(lit.map((button) => button.getAttribute('title') ?? ''));
    // A box is named "High 1", or "High 1 · Light bar" when the wiring says what it powers.
    const caption = (box) => /^((?:High|Low) \d+)(?: · .*)?$/.exec(nameOf(box))?.[1];
    const ticks = [...panel.querySelectorAll('input[type="checkbox"], [role="checkbox"]')].filter(
      (box) => caption(box) && (box.checked || box.getAttribute('aria-checked') === 'true'),
    );
    seen.ticks = names(ticks.map(caption));
    seen['load warning'] = text(panel.querySelector('.pad-load-warning')) || 'none';
  } else if (panel && shown === 3) {
    const tiles = [...panel.querySelectorAll('button, [role="button"], [role="option"]')].filter((tile) =>
      /^Custom icon \d+$/.test(nameOf(tile)),
    );
    seen['custom icons'] = String(tiles.length);
    seen['selected custom icon'] = names(
      tiles
        .filter((tile) => tile.getAttribute('aria-pressed') === 'true' || tile.getAttribute('aria-selected') === 'true')
        .map(nameOf),
    );
  } else if (panel && shown === 4) {
    const keys = [...panel.querySelectorAll('[role="grid"] button')];
    const described = (key) =>
      text(document.getElementById(key.getAttribute('aria-describedby') ?? ''));
    seen['page key'] = text(panel.querySelector('.try-page-text'));
    seen.lit = names(keys.filter((key) => described(key).endsWith(', lit')).map(nameOf));
    seen.held = names(keys.filter((key) => key.getAttribute('aria-pressed') === 'true').map(nameOf));
    const outputs = [...panel.querySelectorAll('li.try-output')].map((row) => [
      text(row.querySelector('.try-output-name')),
      text(row.querySelector('.try-output-state')),
    ]);
    const on = outputs.filter(([, state]) => state !== 'off').map(([name, state]) => `${name}: ${state}`);
    seen['outputs on'] = on.length ? on.join(', ') : 'none';
    seen['outputs listed'] = outputs.length ? outputs.map(([name]) => name).join(', ') : 'none';
    seen.ignition = yes(panel.querySelector('[role="switch"]')?.getAttribute('aria-checked') === 'true');
    seen.clock = text(panel.querySelector('[role="timer"]'));
    seen['clock button'] = text(panel.querySelector('.try-run'));
    seen['total current'] = panel.querySelector('[role="meter"]')?.getAttribute('aria-valuetext') ?? '';
    const lines = [...panel.querySelectorAll('[role="log"] li')].map(text);
    seen.log = lines.length ? lines.join(' | ') : 'none';
  }
  const focus = document.activeElement;
  seen.focus = focus && focus !== document.body ? nameOf(focus) : 'none';
  return seen;
}

// A message box, if one shows: its name (the message) and its description (the reason under it),
// answered with OK, or a question (a box with a Cancel button) with `questionAnswer`.
async function answerMessageBox(page, questionAnswer = 'OK') {
  const dialog = page.getByRole('alertdialog');
  if ((await dialog.count()) === 0) return null;
  const box = dialog.first();
  const words = await box.evaluate((element) => {
    const byIds = (attribute) =>
      (element.getAttribute(attribute) ?? '')
        .split(/\s+/)
        .filter(Boolean)
        .map((id) => document.getElementById(id)?.textContent ?? '');
    return {
      title: byIds('aria-labelledby').join(' '),
      reason: byIds('aria-describedby').join(' '),
    };
  });
  const question = (await box.getByRole('button', { name: 'Cancel', exact: true }).count()) > 0;
  // Another box may open as soon as this one closes: wait for this one to go.
  const handle = await box.elementHandle();
  await box.getByRole('button', { name: question ? questionAnswer : 'OK', exact: true }).click();
  await page.waitForFunction((element) => !element.isConnected || !element.open, handle);
  return { question, ...words };
}

// The page after a step: once two readings a frame apart agree.
async function settle(page) {
  await page.evaluate(async (source) => {
    const observe = new Function(`return (${source})`)();
    let last = '';
    for (let i = 0; i < 50; i++) {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 10)));
      const now = JSON.stringify(observe());
      if (now === last) return;
      last = now;
    }
  }, observePage.toString());
}

const keyNames = {
  'Page Up': 'PageUp',
  'Page Down': 'PageDown',
  Tab: 'Tab',
  'Shift+Tab': 'Shift+Tab',
  Space: 'Space',
  Enter: 'Enter',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Home: 'Home',
  End: 'End',
};

// The dialogs one doing of a step may bring: each kind at most `most` times, at least `least`.
// Messages come only where the editor can refuse or fail; the only question is whether to
// abandon the changes.
const dialogRules = {
  new: { question: [0, 1] },
  load: { question: [0, 1], open: [1, 1], message: [0, 1] },
  // The first save of a wiring plan asks where to put it too.
  save: { save: [0, 1], message: [0, 1] },
  'save-as': { save: [1, 2], message: [0, 1] },
  'custom-icon': { picture: [1, 1], message: [0, 1] },
  'remove-custom-icon': { message: [0, 1] },
};

const abandonQuestion = 'Abandon changes aready made?';

// What is wrong with the dialogs a step brought (kinds counted, questions' texts); '' if nothing.
function unexpectedDialogs(step, shown) {
  const rules = dialogRules[step.action.verb] ?? {};
  for (const kind of new Set([...Object.keys(rules), ...shown.map((dialog) => dialog.kind)])) {
    const [least, most] = (rules[kind] ?? [0, 0]).map((count) => count * step.repeat);
    const count = shown.filter((dialog) => dialog.kind === kind).length;
    if (count < least) return `no ${kind} dialog came`;
    if (count > most)
      return `a ${kind} dialog came that the step does not bring (${shown.find((d) => d.kind === kind).text})`;
  }
  const question = shown.find((dialog) => dialog.kind === 'question' && !dialog.text.includes(abandonQuestion));
  return question ? `the question "${question.text}" came` : '';
}

// Try it's clock: the page reads the real time from this, which moves only when a step says so.
function installTestClock() {
  window.__clock = { now: 0, reads: 0 };
  customElements.get('try-it-page').realClock = () => {
    window.__clock.reads++;
    return window.__clock.now;
  };
}

// The pickers the page opened, counted by an init script: "open" and "save".
function countPickers() {
  window.__pickers = [];
  for (const [name, kind] of [
    ['showOpenFilePicker', 'open'],
    ['showSaveFilePicker', 'save'],
  ]) {
    const picker = window[name];
    window[name] = (...options) => {
      window.__pickers.push(kind);
      return picker(...options);
    };
  }
}

class StepProblem extends Error {}

// The controls of the tab shown.
const shownPanel = (page) => page.locator('[role="tabpanel"]:not([hidden])');

async function one(locator, what) {
  const count = await locator.count();
  if (count !== 1) throw new StepProblem(count ? `more than one ${what}` : `no ${what} is shown`);
  return locator;
}

async function button(page, name) {
  return one(shownPanel(page).getByRole('button', { name, exact: true }), `button "${name}"`);
}

// A click on a disabled button does nothing, as for a user.
async function press(page, name) {
  const control = await button(page, name);
  if (!(await control.isDisabled())) await control.click();
}

// A control named CAPTION, or "CAPTION · what it powers".
function namedFor(caption) {
  return new RegExp(`^${caption.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}( · .*)?$`);
}

async function writtenCount(page) {
  return page.evaluate(() => window.__written.length);
}

// Does one step; notes what only the step shows (a message, a question, a save) in `notes`.
async function doStep(page, action, notes, shown) {
  const panel = shownPanel(page);
  switch (action.verb) {
    case 'tab':
      await page.getByRole('tab', { name: action.name, exact: true }).click();
      return;
    case 'tile': {
      const tile = await one(shownPanel(page).getByRole('button', { name: namedFor(action.name) }), `tile "${action.name}"`);
      if (!(await tile.isDisabled())) await tile.click();
      return;
    }
    case 'next-module':
      await press(page, 'Next switch module');
      return;
    case 'previous-module':
      await press(page, 'Previous switch module');
      return;
    case 'list-next':
    case 'list-previous':
    case 'list-choose': {
      const list = await one(panel.getByLabel(action.name, { exact: true }), `list "${action.name}"`);
      if (await list.isDisabled()) throw new StepProblem(`the ${action.name} list is disabled`);
      if (action.verb === 'list-choose') {
        await list.selectOption({ label: action.entry });
      } else {
        // The user is in the list already, as after Tab.
        await list.focus();
        await page.keyboard.press(action.verb === 'list-next' ? 'ArrowDown' : 'ArrowUp');
      }
      return;
    }
    case 'undo':
      await page.keyboard.press('Control+z');
      return;
    case 'redo':
      await page.keyboard.press('Control+Shift+z');
      return;
    case 'key': {
      const key = keyNames[action.name];
      if (!key) throw new StepProblem(`no key is called ${action.name}`);
      await page.keyboard.press(key);
      return;
    }
    case 'pad-button':
      await press(page, `Button ${action.number}`);
      return;
    case 'next-page':
      await press(page, 'Next page');
      return;
    case 'previous-page':
      await press(page, 'Previous page');
      return;
    case 'pages':
      await (await one(panel.getByRole('button', { name: /^Page \d+ of \d+$/ }), 'page key')).click();
      await page.getByRole('menuitemradio', { name: String(action.number), exact: true }).click();
      return;
    case 'icon':
      await press(page, action.name);
      return;
    case 'tick':
    case 'untick': {
      const box = await one(panel.getByRole('checkbox', { name: namedFor(action.name) }), `box "${action.name}"`);
      const tick = action.verb === 'tick';
      if ((await box.isChecked()) === tick)
        throw new StepProblem(`the box ${action.name} is ${tick ? '' : 'not '}ticked already`);
      await box.click();
      return;
    }
    case 'preset':
      await press(page, action.name);
      return;
    case 'type':
    case 'clear': {
      const field = await one(panel.getByRole('textbox', { name: action.name, exact: true }), `field "${action.name}"`);
      await field.fill(action.verb === 'type' ? action.entry : '');
      await field.press('Enter');
      return;
    }
    case 'check':
    case 'uncheck': {
      const box = await one(panel.getByRole('checkbox', { name: action.name, exact: true }), `box "${action.name}"`);
      const check = action.verb === 'check';
      if ((await box.isChecked()) === check)
        throw new StepProblem(`the box ${action.name} is ${check ? '' : 'not '}checked already`);
      await box.click();
      return;
    }
    case 'more-modules':
      await press(page, 'More switch modules');
      return;
    case 'fewer-modules':
      await press(page, 'Fewer switch modules');
      return;
    case 'lower-limit':
      await press(page, 'Lower the current limit');
      return;
    case 'raise-limit':
      await press(page, 'Raise the current limit');
      return;
    case 'custom-icon': {
      const chooser = page.waitForEvent('filechooser');
      await press(page, 'Load picture');
      await (await chooser).setFiles(path.join(rootDir, action.name));
      const zoomIn = await button(page, 'Zoom in');
      await until(
        async () =>
          (await zoomIn.getAttribute('aria-disabled')) === 'false' ||
          (await page.getByRole('alertdialog').count()) > 0,
        'the picture in the preview',
      );
      if ((await page.getByRole('alertdialog').count()) > 0) return;
      const preview = await one(panel.getByRole('group', { name: 'Picture preview', exact: true }), 'picture preview');
      await preview.focus();
      const { zoomIns, right, down } = action.keys;
      for (let i = 0; i < zoomIns; i++) await page.keyboard.press('+');
      for (let i = 0; i > zoomIns; i--) await page.keyboard.press('-');
      const move = async (distance, forward, back) => {
        const key = distance < 0 ? back : forward;
        for (let tens = Math.floor(Math.abs(distance) / 10); tens > 0; tens--) await page.keyboard.press(`Shift+${key}`);
        for (let ones = Math.abs(distance) % 10; ones > 0; ones--) await page.keyboard.press(key);
      };
      await move(right, 'ArrowRight', 'ArrowLeft');
      await move(down, 'ArrowDown', 'ArrowUp');
      const automatic = await one(
        panel.getByRole('checkbox', { name: 'Auto Generate Off Image?', exact: true }),
        'box "Auto Generate Off Image?"',
      );
      if (!(await automatic.isChecked())) await automatic.click();
      await press(page, 'Add');
      return;
    }
    case 'select-custom-icon':
      await press(page, `Custom icon ${action.number}`);
      return;
    case 'remove-custom-icon':
      await press(page, `Custom icon ${action.number}`);
      await press(page, 'Remove');
      return;
    case 'new':
    case 'load': {
      const title = await page.title();
      if (action.verb === 'load') {
        const bytes = fs.readFileSync(path.join(rootDir, action.name));
        await page.evaluate(([name, data]) => (window.__nextOpen = { name, bytes: data }), [
          path.basename(action.name),
          Array.from(bytes),
        ]);
      }
      await press(page, action.verb === 'new' ? 'NEW' : 'LOAD');
      await settle(page);
      const dialogs = page.getByRole('alertdialog');
      const question =
        (await dialogs.count()) > 0 &&
        (await dialogs.first().getByRole('button', { name: 'Cancel', exact: true }).count()) > 0;
      notes.asked = question ? 'yes' : 'no';
      if (question) {
        const box = await answerMessageBox(page);
        shown.push({ kind: 'question', text: `${box.title} ${box.reason}` });
      }
      if (action.verb === 'load') {
        // Loaded (the title names the file) or refused (a message box).
        await until(
          async () => (await page.title()) !== title || (await page.getByRole('alertdialog').count()) > 0,
          'the file loaded or refused',
        ).catch(() => undefined);
      }
      return;
    }
    case 'save':
    case 'save-as': {
      const count = await writtenCount(page);
      if (action.verb === 'save-as') {
        await page.evaluate((name) => (window.__typedName = name), action.name);
        await press(page, 'SAVE AS');
      } else {
        await page.keyboard.press('Control+s');
      }
      await until(
        async () => (await writtenCount(page)) > count || (await page.getByRole('alertdialog').count()) > 0,
        'the file written',
      );
      await settle(page);
      // The configuration, and the wiring plan beside it when the page wrote one.
      const written = await page.evaluate((n) => window.__written.slice(n), count);
      const plans = written.filter((file) => file.name.endsWith('.wiring.json'));
      const files = written.filter((file) => !plans.includes(file));
      if (files.length === 1) {
        notes['saved name'] = files[0].name;
        notes.saved = Buffer.from(files[0].bytes);
      }
      if (plans.length === 1) notes.savedPlan = Buffer.from(plans[0].bytes);
      else if (plans.length > 1) throw new StepProblem(`${plans.length} wiring plans were written`);
      return;
    }
    case 'run-clock':
    case 'pause-clock': {
      const offers = action.verb === 'run-clock' ? 'Run' : 'Pause';
      const clock = panel.locator('.try-run');
      if ((await clock.innerText()).trim() !== offers)
        throw new StepProblem(`the clock's button says ${(await clock.innerText()).trim()}`);
      await press(page, offers);
      return;
    }
    case 'try-press':
      await press(page, `Button ${action.number}`);
      return;
    case 'try-hold':
    case 'try-release': {
      const key = await button(page, `Button ${action.number}`);
      const held = (await key.getAttribute('aria-pressed')) === 'true';
      const hold = action.verb === 'try-hold';
      if (held === hold) throw new StepProblem(`key ${action.number} is ${hold ? '' : 'not '}held already`);
      if (hold) {
        await key.hover();
        await page.mouse.down();
      } else {
        await page.mouse.up();
      }
      return;
    }
    case 'time-passes': {
      const reads = await page.evaluate((ms) => {
        window.__clock.now += ms;
        return window.__clock.reads;
      }, action.number);
      // While the clock runs (its button offers Pause) the page hands the time over at its next
      // tick; paused, the time is nobody's.
      if ((await panel.locator('.try-run').innerText()).trim() === 'Pause')
        await until(async () => (await page.evaluate(() => window.__clock.reads)) > reads, 'the page reading the clock');
      return;
    }
    case 'ignition': {
      const ignition = await one(panel.getByRole('switch', { name: 'Ignition', exact: true }), 'ignition switch');
      const on = (await ignition.getAttribute('aria-checked')) === 'true';
      if (on === (action.name === 'on')) throw new StepProblem(`the ignition is ${action.name} already`);
      await ignition.click();
      return;
    }
    default:
      throw new StepProblem(`the browser's runner has no step "${action.verb}"`);
  }
}

// Runs one step in the page: what the page shows after it, and the bytes a save wrote.
// `choosers` counts the file choosers the page opened.
async function runStep(page, step, choosers) {
  const notes = {};
  const shown = [];
  let problem = '';
  const pickers = await page.evaluate(() => window.__pickers.length);
  const chosen = choosers.count;
  try {
    for (let i = 0; i < step.repeat; i++) await doStep(page, step.action, notes, shown);
  } catch (error) {
    if (!(error instanceof StepProblem) && !/Timeout|timed out/.test(String(error))) throw error;
    problem = error.message;
  }
  await settle(page);
  // Every box left: a message is the step's to show; a question here is answered Cancel.
  for (let box; (box = await answerMessageBox(page, 'Cancel')); await settle(page)) {
    shown.push({ kind: box.question ? 'question' : 'message', text: `${box.title} ${box.reason}` });
    if (box.question) continue;
    notes.message = box.title;
    if (box.reason) notes.reason = box.reason;
  }
  for (const kind of await page.evaluate((n) => window.__pickers.slice(n), pickers)) shown.push({ kind, text: '' });
  for (let i = chosen; i < choosers.count; i++) shown.push({ kind: 'picture', text: '' });
  const wrong = unexpectedDialogs(step, shown);
  if (wrong) problem = problem ? `${problem}; ${wrong}` : wrong;
  const observed = await page.evaluate(observePage);
  const { saved, savedPlan, ...fields } = notes;
  return { observed: { ...observed, ...fields }, saved, savedPlan, problem };
}

const faceOnly = new Set(['focus']);

function place(scenario, step) {
  if (!scenario[step]) return `scenario "${scenario[0].scenario}" (line ${scenario[0].line}), step ${step}`;
  const start = scenario[0];
  const head = `scenario "${start.scenario}" (line ${start.line}), `;
  if (step === 0) return `${head}at the start`;
  return `${head}step ${step} "${scenario[step].text}" (line ${scenario[step].line})`;
}

const quoted = (value) => (value === undefined ? '(not shown)' : `"${value}"`);

// Every way the browser's run differs from the table's expectations and the session's run.
function compare(scenario, results) {
  const failures = [];
  // Ctrl+Z and Ctrl+Shift+Z have no control to show whether they would do something: the editor
  // element tells, or the page cannot be held to it at all.
  const undoShown = results.every(({ observed }) => 'undo' in observed && 'redo' in observed);
  if (!undoShown)
    failures.push(
      `scenario "${scenario[0].scenario}": the page does not say whether undo and redo are ` +
        'possible (canUndo and canRedo of <corvane-app>); they are left out below',
    );
  const skipped = new Set(undoShown ? ['focus'] : ['focus', 'undo', 'redo']);
  results.forEach((ours, step) => {
    const theirs = scenario[step];
    if (!theirs) {
      failures.push(`${place(scenario, step)}: the session stopped before it`);
      return;
    }
    const unmet = new Set();
    for (const { field, value, line } of theirs.expect) {
      if (ours.observed[field] === value || (skipped.has(field) && field !== 'focus')) continue;
      unmet.add(field);
      failures.push(
        `${place(scenario, step)}: expected "${field}" "${value}" (line ${line}), the browser ` +
          (field in ours.observed ? `shows "${ours.observed[field]}"` : 'does not show it'),
      );
    }
    if (ours.problem) failures.push(`${place(scenario, step)}: the browser cannot do it: ${ours.problem}`);
    for (const field of new Set([...Object.keys(theirs.observed), ...Object.keys(ours.observed)])) {
      if (skipped.has(field) || unmet.has(field) || ours.observed[field] === theirs.observed[field]) continue;
      failures.push(
        `${place(scenario, step)}: "${field}": browser ${quoted(ours.observed[field])}, ` +
          `session ${quoted(theirs.observed[field])}`,
      );
    }
    // The page writes a plan beside the configuration where it saves one; its bytes are the
    // session's.
    const sessionPlan = theirs.savedPlan === undefined ? undefined : Buffer.from(theirs.savedPlan, 'base64');
    if (ours.savedPlan !== undefined && !(sessionPlan && ours.savedPlan.equals(sessionPlan)))
      failures.push(
        `${place(scenario, step)}: the browser saved a wiring plan of ${ours.savedPlan.length} bytes, ` +
          (sessionPlan ? `the session one of ${sessionPlan.length} bytes, and they differ` : 'the session none'),
      );
    const session = theirs.saved === undefined ? undefined : Buffer.from(theirs.saved, 'base64');
    if (ours.saved === undefined && session === undefined) return;
    if (!ours.saved || !session || !ours.saved.equals(session)) {
      const size = (bytes) => (bytes ? `${bytes.length} bytes` : 'nothing');
      failures.push(
        `${place(scenario, step)}: the browser saved ${size(ours.saved)}, the session ${size(session)}` +
          (ours.saved && session ? ', and they differ' : ''),
      );
    }
  });
  return failures;
}

const { scenarios: reference, gaps } = readReference();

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

describe('the table of user scenarios in the browser', () => {
  test('the session ran the whole table, to its end and without a problem', () => {
    assert.ok(reference.size > 0, 'the session ran no scenario');
    if (gaps.length) assert.fail(gaps.join('\n'));
  });

  for (const [name, scenario] of reference) {
    test(name, async () => {
      const init = `(${fakeFileSystemAccess})(); (${countPickers})();`;
      // Lengths in metres, as the session starts: the locale of a metric country.
      const { context, page, problems } = await openEditor(browser, server.url, { init, locale: 'en-GB' });
      const choosers = { count: 0 };
      page.on('filechooser', () => choosers.count++);
      try {
        await page.evaluate(installTestClock);
        await settle(page);
        const opening = await page.getByRole('alertdialog').count();
        const problem = opening ? 'a dialog came as the page opened' : '';
        const results = [{ observed: await page.evaluate(observePage), saved: undefined, problem }];
        for (let step = 1; !problem && step < scenario.length; step++) {
          results.push(await runStep(page, scenario[step], choosers));
          if (results.at(-1).problem) break;
        }
        const failures = compare(scenario, results);
        const steps = scenario[0].steps;
        if (results.length !== steps + 1)
          failures.push(`${place(scenario, 0)}: the browser ran ${results.length - 1} of its ${steps} steps`);
        if (scenario.length !== steps + 1)
          failures.push(`${place(scenario, 0)}: the session ran ${scenario.length - 1} of its ${steps} steps`);
        for (const step of scenario)
          if (step.problem) failures.push(`${place(scenario, step.step)}: the session cannot do it: ${step.problem}`);
        if (problems.length) failures.push(`the page reported errors: ${problems.join('; ')}`);
        if (failures.length) assert.fail(failures.join('\n'));
      } finally {
        await context.close();
      }
    });
  }
});
