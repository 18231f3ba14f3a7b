// The core as the page has it (WebAssembly from config/, json/, editor/ and simulator/): the
// editing session through its binding, checked against the native vnk tool built from the same
// sources.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';

import {
  fixturesDir,
  loadCore,
  richConfiguration,
  temporaryFolder,
  vnkBuild,
  vnkCheckReason,
  vnkTool,
} from './support.mjs';

let core;
before(async () => {
  core = await loadCore();
});

const richBytes = () => vnkBuild(JSON.stringify(richConfiguration()));

// A session with the file `bytes` loaded as `name`.
function sessionWith(bytes, name = 'rich.vnk') {
  const session = new core.EditingSession();
  const outcome = JSON.parse(session.load(new Uint8Array(bytes), name));
  assert.equal(outcome.refusal, '');
  return session;
}

function saved(session) {
  const result = session.save();
  assert.equal(result.ok, true, result.reason);
  return Buffer.from(result.bytes);
}

// Runs a command of the binding and gives its change, parsed.
function call(session, command, ...args) {
  return JSON.parse(session[command](...args));
}

function vnkDump(bytes) {
  const folder = temporaryFolder();
  try {
    const file = path.join(folder, 'file.vnk');
    fs.writeFileSync(file, bytes);
    return JSON.parse(execFileSync(vnkTool, ['dump', file], { encoding: 'utf8' }));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('saves the bytes vnk build writes, after a load and for a new document', () => {
  const native = richBytes();
  const session = sessionWith(native);
  assert.deepEqual(saved(session), native);
  assert.equal(JSON.parse(session.customIconsPage()).customIconCount, 2);
  assert.deepEqual(saved(new core.EditingSession()), vnkBuild('{}'));
});

test('the run at idle takes its steps and leaves loads and saves as they were', () => {
  const steps = [];
  for (let step = 0; steps.length < 5; step++) {
    steps.push(core.warmUp(step));
    if (!steps.at(-1)) break;
  }
  assert.deepEqual(steps, [true, false]);
  const native = richBytes();
  assert.deepEqual(saved(sessionWith(native)), native);
});

test('the configuration as JSON is what vnk dump prints of the same file', () => {
  const native = richBytes();
  assert.deepEqual(JSON.parse(sessionWith(native).toJson()), vnkDump(native));
});

test('refuses a damaged file with the reason vnk check gives, and keeps what it had', () => {
  const good = richBytes();
  const cases = [
    ['system section CRC', fs.readFileSync(path.join(fixturesDir, 'system-section-crc.vnk')),
      "damaged: the system section's check sum does not match"],
    ['file CRC', fs.readFileSync(path.join(fixturesDir, 'file-crc.vnk')),
      "damaged: the file's check sum does not match"],
    ['cut short', good.subarray(0, good.length - 100), null],
    ['empty', Buffer.alloc(0), 'the file is empty'],
    ['not a configuration', Buffer.from('QORVANECFG is not enough of a file'), null],
  ];
  for (const [name, bytes, reason] of cases) {
    const session = sessionWith(good);
    call(session, 'moreModules');
    const before = [session.toJson(), session.title()];
    const outcome = JSON.parse(session.load(new Uint8Array(bytes), 'other.vnk'));
    assert.notEqual(outcome.refusal, '', name);
    assert.equal(outcome.refusal, vnkCheckReason(bytes), name);
    if (reason) assert.equal(outcome.refusal, reason, name);
    assert.equal(outcome.code, 2, name);
    assert.deepEqual([session.toJson(), session.title()], before, `${name}: the document stays`);
  }
  assert.match(core.EditingSession.refusalForSize(64 * 2 ** 20 + 1), /too large/);
  assert.equal(core.EditingSession.refusalForSize(64 * 2 ** 20), '');
});

test('the pages\' edits apply the model rules; the saved file is what vnk build writes of them', () => {
  const session = new core.EditingSession();
  const outputs = () => JSON.parse(session.outputsPage());
  const list = (field) => outputs().lists.find((l) => l.field === field);
  // Output High 1: a timeout and memorised state, then a momentary function clears both.
  call(session, 'chooseOutputEntry', 'timeout', 3);
  call(session, 'chooseOutputEntry', 'memorisedState', 1);
  call(session, 'chooseOutputEntry', 'function', 5);
  assert.deepEqual([list('timeout').selected, list('timeout').enabled], [0, false]);
  // High 3 to the highest priority; High 1 and 2 move down a rank.
  call(session, 'selectOutputTile', 2);
  assert.equal(outputs().selectedOutput, 2);
  call(session, 'chooseOutputEntry', 'priority', 0);
  assert.equal(list('priority').selectedText, 'Level 1 (Highest)');
  // Two modules, a limit of their own, then one module lowers it to one module's highest.
  call(session, 'moreModules');
  for (let i = 0; i < 30; i++) call(session, 'raiseCurrentLimit');
  assert.equal(JSON.parse(session.unitsPage()).currentLimitText, '360A');
  call(session, 'fewerModules');
  const units = JSON.parse(session.unitsPage());
  assert.deepEqual([units.currentLimitStep, units.maxCurrentLimitStep], [10, 10]);
  assert.equal(units.currentLimitName, `Current limit: ${units.currentLimitText}`);

  const expected = JSON.parse(new core.EditingSession().toJson());
  const { systemSettings } = expected;
  systemSettings.currentLimitStep = 10;
  Object.assign(systemSettings.outputs[0], { function: 5, timeout: 0, memorisedState: 0 });
  systemSettings.outputs.slice(0, 3).forEach((output, i) => (output.priority = [1, 2, 0][i]));
  assert.deepEqual(saved(session), vnkBuild(JSON.stringify(expected)));
});

test('undo and redo: runs of one list merge, a run back to its start leaves nothing unsaved, and the place comes back', () => {
  const session = sessionWith(richBytes());
  const title = 'Varnok Tavix Configurator';
  assert.equal(session.title(), `rich.vnk – ${title}`);
  // Three entries of one list in a row: one step.
  call(session, 'showTab', 1);
  for (const index of [1, 2, 3]) call(session, 'chooseOutputEntry', 'function', index);
  assert.equal(session.title(), `rich.vnk* – ${title}`);
  call(session, 'undo');
  assert.equal(session.canUndo(), false);
  assert.equal(session.title(), `rich.vnk – ${title}`);

  // A pad edit on page 3, undone from another tab, shows the tab, page and button again.
  call(session, 'showTab', 2);
  call(session, 'nextPadPage');
  call(session, 'nextPadPage');
  call(session, 'selectButton', 7);
  call(session, 'chooseIcon', 10);
  call(session, 'showTab', 0);
  call(session, 'previousPadPage');
  const undone = call(session, 'undo');
  assert.equal(undone.revisited, true);
  assert.deepEqual(undone.parts, ['buttonIcons']);
  assert.deepEqual(
    [undone.place.tab, undone.place.padPage, undone.place.button],
    [2, 2, 7],
  );
  const selection = JSON.parse(session.selection());
  assert.deepEqual([selection.tab, selection.padPage, selection.button], [2, 2, 7]);
  assert.equal(JSON.parse(session.padPage()).pageKeyText, 'Page 3 of 5');
  const redone = call(session, 'redo');
  assert.equal(redone.history, true);
  assert.equal(session.canRedo(), false);
});

test('a new document is marked once changed; a typed name gets the extension; an icon in use is refused', () => {
  const session = new core.EditingSession();
  assert.equal(session.title(), 'Varnok Tavix Configurator');
  assert.equal(session.suggestedFileName(), 'configuration.vnk');
  const change = call(session, 'moreModules');
  assert.equal(change.modified, true);
  assert.equal(session.title(), 'Varnok Tavix Configurator*');
  for (const [typed, named] of [['pad', 'pad.vnk'], ['pad.vnk', 'pad.vnk'], ['pad.VNK', 'pad.VNK.vnk']])
    assert.equal(core.EditingSession.withExtension(typed), named);
  saved(session);
  assert.equal(call(session, 'markSaved', 'boat.vnk').file, true);
  assert.equal(session.title(), 'boat.vnk – Varnok Tavix Configurator');

  // Button 1 of page 1 shows custom icon 2 of the rich file.
  const rich = richConfiguration();
  rich.buttonPadSettings.buttonPages[0][0].icon = 66;
  const withIcon = sessionWith(vnkBuild(JSON.stringify(rich)));
  call(withIcon, 'selectCustomIcon', 1);
  const refused = JSON.parse(withIcon.removeCustomIcon());
  assert.equal(refused.refusal, 'Icon in use for button 1 on page 1. Please change the icon before deleting.');
  assert.equal(JSON.parse(withIcon.customIconsPage()).customIconCount, 2);
});

// An EXIF block (APP1 contents) that gives this orientation, in either byte order.
function exifBlock(orientation, bigEndian) {
  const tiff = Buffer.alloc(26);
  tiff.write(bigEndian ? 'MM' : 'II', 0, 'latin1');
  const u16 = (value, at) => (bigEndian ? tiff.writeUInt16BE(value, at) : tiff.writeUInt16LE(value, at));
  const u32 = (value, at) => (bigEndian ? tiff.writeUInt32BE(value, at) : tiff.writeUInt32LE(value, at));
  u16(42, 2);
  u32(8, 4);
  u16(1, 8); // one entry: orientation, a SHORT with one value
  u16(0x0112, 10);
  u16(3, 12);
  u32(1, 14);
  u16(orientation, 18);
  return new Uint8Array(Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]));
}

test('a picture is decoded upright at the size the crop can use, each side at most 489', () => {
  const none = new Uint8Array(0);
  const cases = [
    // header width, height, EXIF block -> decoded width, height
    [8000, 6000, none, 489, 489],
    [157, 103, none, 157, 103],
    [489, 489, none, 489, 489],
    [490, 300, none, 489, 300],
    [300, 1000, none, 300, 489],
    // Turned a quarter (6 and 8, and the mirrored 5 and 7) the sides swap before the bound.
    [1000, 300, exifBlock(6, true), 300, 489],
    [1000, 300, exifBlock(8, false), 300, 489],
    [1000, 300, exifBlock(5, false), 300, 489],
    [1000, 300, exifBlock(3, true), 489, 300],
    // A block that is not EXIF leaves the picture as stored.
    [1000, 300, new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8]), 489, 300],
  ];
  for (const [width, height, app1, decodedWidth, decodedHeight] of cases)
    assert.deepEqual(core.usablePictureSize(width, height, app1), { width: decodedWidth, height: decodedHeight }, `${width} x ${height}`);
});

test('the words are the editor\'s', () => {
  const texts = JSON.parse(core.editorTexts());
  assert.deepEqual(texts.tabs, ['Corvane Units', 'Outputs', '15 Button Pad Controller', 'Custom Icons', 'Try it']);
  assert.equal(texts.helpHints[2].milliseconds, 7735);
  assert.equal(texts.messages.loadFailed, 'An error occurred whilst accessing the file');
  assert.deepEqual(texts.controls.modules, ['Switch module 1', 'Switch module 2']);
  assert.deepEqual(texts.icons, { builtInCount: 64, firstCustom: 65, side: 75, maxPicturePixels: 1e8 });
  assert.equal(texts.customIconsPage.readingPicture, 'Reading the picture\u2026');
  assert.equal(texts.messages.droppedNotConfiguration, 'Only a configuration file (*.vnk) can be opened.');
  assert.equal(
    texts.messages.droppedSeveralFiles,
    'Drop one configuration file at a time, with its wiring plan (NAME.wiring.json) if it has one.',
  );
  const session = sessionWith(richBytes());
  const page = JSON.parse(session.outputsPage());
  assert.equal(page.tilesName, 'Outputs of switch module 1');
  assert.deepEqual(page.tiles.slice(4, 8).map((t) => t.caption), ['High 5', 'High 6', 'Low 1', 'Low 2']);
  assert.equal(page.lists[1].helpName, 'What is Function?');
  assert.equal(page.lists[1].entries[6], 'Momentary - Flashing when pressed');
  assert.equal(page.lists[2].entries.at(-1), 'Level 24 (Lowest)');
  call(session, 'turnOutputsModule');
  const second = JSON.parse(session.outputsPage());
  assert.deepEqual(second.tiles.slice(4, 8).map((t) => t.caption), ['High 11', 'High 12', 'Low 7', 'Low 8']);
  const pad = JSON.parse(session.padPage());
  assert.equal(pad.buttonsName, 'Buttons of page 1');
  assert.equal(pad.library.at(-1).name, 'Custom icon 2');
});

test('"Try it" through the binding: its page state, input, real time at x10, the loads record', () => {
  assert.deepEqual(JSON.parse(core.editorTexts()).tryIt, { redrawMs: 50, maxLoad: 200 });
  const session = new core.EditingSession();
  const page = () => JSON.parse(session.tryItPage());
  assert.equal(page().title, 'Try it');
  assert.deepEqual(page().keys.map((key) => key.key), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]);
  // Paused: nothing is due and real time moves nothing.
  assert.equal(session.tryItRealMsUntilNextChange(), null);
  session.tryItElapse(1000);
  assert.equal(page().time, 0);

  session.tryItPress(1);
  session.tryItRelease(1);
  assert.equal(page().outputs.find((output) => output.name === 'High 1').state, 'on');
  session.tryItSetSpeed(10);
  session.tryItRun();
  assert.equal(session.tryItRunning(), true);
  session.tryItElapse(150);
  session.tryItElapse(-5);
  assert.deepEqual([page().time, page().clockText, page().runText], [1500, '1.5 s', 'Pause']);

  session.tryItSetLoad(0, 12.5);
  const record = session.tryItLoadsRecord();
  assert.match(record, /^12\.5,5,/);
  const other = new core.EditingSession();
  other.tryItRestoreLoads(record);
  assert.equal(JSON.parse(other.tryItPage()).outputs[0].load, 12.5);
  other.tryItRestoreLoads('');
  assert.equal(JSON.parse(other.tryItPage()).outputs[0].load, 5);
  other.delete();
  session.delete();
});

test('the plan file given with a .vnk: which files open, the plan read or refused, kept in the record, the text a save writes', () => {
  const several = 'Drop one configuration file at a time, with its wiring plan (NAME.wiring.json) if it has one.';
  for (const [names, dropped, expected] of [
    [['boat.vnk'], true, { configuration: 0, plan: -1, refusal: '', refusedName: '' }],
    [['boat.wiring.json', 'boat.vnk'], true, { configuration: 1, plan: 0, refusal: '', refusedName: '' }],
    [['Boat.VNK', 'boat.wiring.json'], false, { configuration: 0, plan: 1, refusal: '', refusedName: '' }],
    [['boat.vnk', 'rig.wiring.json'], true, { configuration: -1, plan: -1, refusal: several, refusedName: '' }],
    [['a.vnk', 'b.vnk'], false,
      { configuration: -1, plan: -1, refusal: 'Choose one configuration file, with its wiring plan (NAME.wiring.json) if it has one.', refusedName: '' }],
    [['boat.wiring.json'], true,
      { configuration: -1, plan: -1, refusal: 'Only a configuration file (*.vnk) can be opened.', refusedName: 'boat.wiring.json' }],
    [[], true, { configuration: -1, plan: -1, refusal: '', refusedName: '' }],
  ])
    assert.deepEqual(core.openedFiles(JSON.stringify(names), dropped), expected, names.join(', '));
  assert.equal(core.planFileName('my boat.vnk'), 'my boat.wiring.json');

  const session = sessionWith(richBytes());
  assert.equal(core.planTextToSave(session), null);
  const plan = '{"version": 1, "outputs": {"High 3": {"name": "Horn", "load": 8}}}';
  assert.equal(JSON.parse(core.takePlanFile(session, 'rich.wiring.json', Buffer.from(plan))).refusal, '');
  assert.equal(session.isModified(), false);
  const text = core.planTextToSave(session);
  assert.match(text, /"High 3": \{"name": "Horn", "load": 8, "run": null/);
  assert.equal(JSON.parse(session.tryItPage()).outputs[2].load, 8);

  // Kept with the unsaved changes: restored, the plan comes back.
  call(session, 'moreModules');
  const restored = new core.EditingSession();
  assert.equal(JSON.parse(restored.restore(core.encodeRecoveryRecord(session, 0), false)).refusal, '');
  assert.equal(core.planTextToSave(restored), text);
  assert.equal(JSON.parse(restored.tryItPage()).outputs[2].load, 8);

  // Refused: named with the file, the configuration stays open, no plan to save.
  const refused = sessionWith(richBytes());
  const outcome = JSON.parse(core.takePlanFile(refused, 'rich.wiring.json', Uint8Array.of(0xff, 0xfe)));
  assert.match(outcome.refusal, /^rich\.wiring\.json: not JSON/);
  assert.equal(core.planRefusal(refused), outcome.refusal);
  assert.equal(core.planTextToSave(refused), null);
  assert.equal(refused.title(), 'rich.vnk – Varnok Tavix Configurator');
  for (const s of [session, restored, refused]) s.delete();
});

test('unsaved changes kept as a record come back whole; a damaged record is refused; a download names no file', () => {
  const title = 'Varnok Tavix Configurator';
  const session = sessionWith(richBytes());
  call(session, 'moreModules');
  const keptAt = Date.UTC(2025, 4, 6, 14, 2);
  const record = core.encodeRecoveryRecord(session, keptAt);
  assert.equal(Buffer.from(record.subarray(0, 8)).toString('latin1'), 'VNKKEPT\n');
  assert.deepEqual(core.decodeRecoveryRecord(record), { ok: true, fileName: 'rich.vnk', keptAtMs: keptAt });

  // Restored: the same file, unsaved, saving the same bytes; nothing to undo.
  for (const [downloaded, restoredTitle] of [
    [false, `rich.vnk* – ${title}`],
    [true, `Downloaded configuration* – ${title}`],
  ]) {
    const restored = new core.EditingSession();
    const outcome = JSON.parse(restored.restore(record, downloaded));
    assert.equal(outcome.refusal, '');
    assert.equal(restored.title(), restoredTitle);
    assert.equal(restored.fileIsDownload(), downloaded);
    assert.equal(restored.isModified(), true);
    assert.equal(restored.canUndo(), false);
    assert.equal(restored.suggestedFileName(), 'rich.vnk');
    assert.deepEqual(saved(restored), saved(session));
  }

  // Damaged or cut short: refused whole, and a restore changes nothing.
  const flipped = Uint8Array.from(record);
  flipped[40] ^= 1;
  for (const [bytes, refusal] of [
    [flipped, 'it is damaged or cut short'],
    [record.subarray(0, record.length - 1), 'it is damaged or cut short'],
    [record.subarray(0, 20), 'it is cut short'],
    [new Uint8Array(40), 'it is not a record of unsaved changes'],
  ]) {
    assert.deepEqual(core.decodeRecoveryRecord(bytes), { ok: false, refusal });
    const untouched = new core.EditingSession();
    assert.equal(JSON.parse(untouched.restore(bytes, false)).refusal, `The unsaved changes cannot be restored: ${refusal}.`);
    assert.equal(untouched.isModified(), false);
  }

  for (const [args, question] of [
    [['rich.vnk', false, 14, 2], 'Restore the unsaved changes to rich.vnk from 14:02?'],
    [['', false, 9, 5], 'Restore the unsaved changes to the new configuration from 09:05?'],
    [['rich.vnk', true, 14, 2], 'Restore the downloaded configuration as it was at 14:02?'],
  ])
    assert.equal(core.recoveryQuestion(...args), question);

  // A download: saved as far as the page can tell, but the title names no file until a save into
  // a file or a load names one; the download's name is suggested for the next save.
  saved(session);
  assert.equal(call(session, 'markDownloaded', 'rich.vnk').file, true);
  assert.equal(session.title(), `Downloaded configuration – ${title}`);
  assert.equal(session.isModified(), false);
  assert.equal(session.fileIsDownload(), true);
  assert.equal(session.suggestedFileName(), 'rich.vnk');
  call(session, 'fewerModules');
  assert.equal(session.title(), `Downloaded configuration* – ${title}`);
  saved(session);
  assert.equal(call(session, 'markSaved', 'rich.vnk').file, true);
  assert.equal(session.title(), `rich.vnk – ${title}`);
  assert.equal(session.fileIsDownload(), false);
  call(session, 'markDownloaded', 'rich.vnk');
  assert.equal(JSON.parse(session.load(new Uint8Array(richBytes()), 'other.vnk')).change.file, true);
  assert.equal(session.title(), `other.vnk – ${title}`);
  assert.equal(session.fileIsDownload(), false);

  const texts = JSON.parse(core.editorTexts()).recovery;
  assert.deepEqual(texts, {
    title: 'Unsaved changes',
    restore: 'Restore',
    discard: 'Discard',
    discarded: 'Unsaved changes kept from an earlier session could not be read and were discarded:',
  });
});

test('the keys that move: grid cells and the crop square by the core\'s steps; other keys move nothing', () => {
  // [key, at, count, columns, flowing, cell]
  const cells = [
    ['ArrowLeft', 4, 12, 4, false, 4],
    ['ArrowLeft', 4, 12, 4, true, 3],
    ['ArrowRight', 3, 12, 4, false, 3],
    ['ArrowRight', 3, 12, 4, true, 4],
    ['ArrowRight', 11, 12, 4, true, 11],
    ['ArrowRight', 9, 10, 4, false, 9],
    ['ArrowUp', 2, 12, 4, false, 2],
    ['ArrowDown', 2, 12, 4, false, 6],
    ['ArrowDown', 7, 10, 4, false, 7],
    ['Home', 7, 12, 4, false, 0],
    ['End', 0, 12, 4, true, 11],
    ['Enter', 5, 12, 4, false, null],
    ['a', 5, 12, 4, true, null],
  ];
  for (const [key, at, count, columns, flowing, cell] of cells)
    assert.equal(core.gridStep(key, at, count, columns, flowing), cell, `${key} from ${at}`);

  assert.deepEqual(core.cropSquareStep('ArrowLeft', false), { dx: -1, dy: 0 });
  assert.deepEqual(core.cropSquareStep('ArrowDown', true), { dx: 0, dy: 10 });
  for (const key of ['Home', 'End', '+', 'Tab']) assert.equal(core.cropSquareStep(key, false), null, key);

  assert.deepEqual(core.imagesFramed(true, false), { on: true, off: true });
  assert.deepEqual(core.imagesFramed(false, true), { on: true, off: false });
  assert.deepEqual(core.imagesFramed(false, false), { on: false, off: true });
});

test('when to ask, keep unsaved work and keep "Try it"\'s loads is the core\'s: a download stays kept until replaced', () => {
  const none = { leaveBehind: false, clear: false, keepNow: false, keepSoon: false };
  const fresh = new core.EditingSession();
  assert.equal(core.asksBeforeAbandoning(fresh), false);
  assert.deepEqual(core.unsavedWorkStarted(fresh), none);
  assert.equal(core.unsavedWorkDelayMs(), 500);
  // A new document keeps no loads.
  assert.equal(core.tryItLoadsKey(fresh), '');
  assert.equal(core.tryItLoadsToKeep(fresh), null);

  const session = sessionWith(richBytes());
  assert.deepEqual(core.unsavedWorkStarted(session), none);
  assert.deepEqual(core.unsavedWorkChanged(session, call(session, 'showTab', 2)), none);
  const edit = call(session, 'moreModules');
  assert.equal(core.asksBeforeAbandoning(session), true);
  assert.deepEqual(core.unsavedWorkChanged(session, edit), { ...none, keepSoon: true });
  assert.equal(core.unsavedWorkKeepsNow(session), true);

  // A download is kept at once and stays; New then leaves it behind.
  const downloaded = call(session, 'markDownloaded', 'rich.vnk');
  assert.equal(core.asksBeforeAbandoning(session), false);
  assert.deepEqual(core.unsavedWorkChanged(session, downloaded), { ...none, keepNow: true });
  assert.equal(core.unsavedWorkKeepsNow(session), true);
  assert.deepEqual(core.unsavedWorkChanged(session, call(session, 'newDocument')), {
    ...none,
    leaveBehind: true,
    clear: true,
  });
  assert.equal(core.unsavedWorkKeepsNow(session), false);

  // The loads go with the file's name; a load runs with those kept for it.
  const loaded = sessionWith(richBytes(), 'loads.vnk');
  assert.equal(core.tryItLoadsKey(loaded), 'loads.vnk');
  loaded.tryItSetLoad(0, 12.5);
  const record = core.tryItLoadsToKeep(loaded);
  assert.match(record, /^12\.5,5,/);
  const again = sessionWith(richBytes(), 'loads.vnk');
  core.runWithKeptLoads(again, record);
  assert.equal(JSON.parse(again.tryItPage()).outputs[0].load, 12.5);
  core.runWithKeptLoads(fresh, record);
  assert.equal(JSON.parse(fresh.tryItPage()).outputs[0].load, 5);
  for (const s of [fresh, session, loaded, again]) s.delete();
});
