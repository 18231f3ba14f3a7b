// The core as the page has it (WebAssembly from config/), checked against the native vnk tool
// built from the same sources.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';

import { fixturesDir, loadCore, richConfiguration, vnkBuild, vnkCheckReason } from './support.mjs';

let core;
before(async () => {
  core = await loadCore();
});

function configurationFrom(json) {
  const configuration = new core.Configuration();
  assert.equal(configuration.fromJson(JSON.stringify(json)), '');
  return configuration;
}

test('writes the bytes vnk build writes, and reads them back to the same bytes', () => {
  const json = JSON.stringify(richConfiguration());
  const native = vnkBuild(json);
  const written = configurationFrom(richConfiguration()).write();
  assert.equal(written.ok, true);
  assert.deepEqual(Buffer.from(written.bytes), native);

  const read = new core.Configuration();
  assert.equal(read.read(new Uint8Array(native)), '');
  assert.deepEqual(Buffer.from(read.write().bytes), native);
  assert.equal(read.customIconCount(), 2);
});

test('a new configuration is what vnk new writes', () => {
  assert.deepEqual(Buffer.from(new core.Configuration().write().bytes), vnkBuild('{}'));
});

test('refuses a damaged file with the reason vnk check gives, and keeps what it had', () => {
  const good = vnkBuild(JSON.stringify(richConfiguration()));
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
    const configuration = configurationFrom(richConfiguration());
    const before = configuration.toJson();
    const refused = configuration.read(new Uint8Array(bytes));
    assert.notEqual(refused, '', name);
    assert.equal(refused, vnkCheckReason(bytes), name);
    if (reason) assert.equal(refused, reason, name);
    assert.equal(configuration.toJson(), before, `${name}: the configuration stays as it was`);
  }
});

test('JSON goes round: dump, build, dump', () => {
  const configuration = configurationFrom(richConfiguration());
  const dumped = configuration.toJson();
  const again = new core.Configuration();
  assert.equal(again.fromJson(dumped), '');
  assert.equal(again.toJson(), dumped);
  assert.deepEqual(JSON.parse(dumped).buttonPadSettings.customIcons, richConfiguration().buttonPadSettings.customIcons);
});

test('refuses JSON that is no configuration, naming the field, and keeps what it had', () => {
  const cases = [
    ['{"systemSettings": {"twoModules": 256}}', /twoModules/],
    ['{"systemSettings": {"outputs": [1]}}', /outputs/],
    ['{"nonsense": 1}', /nonsense/],
    ['{', /malformed JSON/],
  ];
  for (const [json, problem] of cases) {
    const configuration = configurationFrom(richConfiguration());
    const before = configuration.toJson();
    assert.match(configuration.fromJson(json), problem, json);
    assert.equal(configuration.toJson(), before, json);
  }
});

test('settings and restore bring back every setting but leave the pictures', () => {
  const configuration = configurationFrom(richConfiguration());
  const saved = Buffer.from(configuration.write().bytes);
  const settings = configuration.settings();
  assert.equal(JSON.parse(settings).buttonPadSettings.customIcons, undefined);
  configuration.setTwoModules(false);
  configuration.setOutputSetting(3, 'priority', 0);
  configuration.setOutputSetting(4, 'function', 6);
  assert.equal(configuration.restore(settings), '');
  assert.deepEqual(Buffer.from(configuration.write().bytes), saved);
});

test('edits apply the model rules', () => {
  const settings = (c) => JSON.parse(c.settings()).systemSettings;
  const c = new core.Configuration();
  c.setOutputSetting(0, 'timeout', 3);
  c.setOutputSetting(0, 'memorisedState', 1);
  c.setOutputSetting(0, 'function', 4);
  assert.deepEqual([settings(c).outputs[0].timeout, settings(c).outputs[0].memorisedState], [3, 1]);
  c.setOutputSetting(0, 'function', 5);
  assert.deepEqual([settings(c).outputs[0].timeout, settings(c).outputs[0].memorisedState], [0, 0]);
  assert.equal(c.timeoutApplies(0), false);

  c.setOutputSetting(2, 'priority', 0);
  assert.deepEqual(settings(c).outputs.slice(0, 3).map((o) => o.priority), [1, 2, 0]);
  const ranks = settings(c).outputs.map((o) => o.priority).sort((a, b) => a - b);
  assert.deepEqual(ranks, [...Array(24).keys()]);

  c.setTwoModules(true);
  c.setCurrentLimitStep(28);
  assert.equal(core.currentLimitText(settings(c).currentLimitStep), '360A');
  c.setTwoModules(false);
  assert.equal(settings(c).currentLimitStep, 10);
  assert.equal(c.maxCurrentLimitStep(), 10);
});

test('the words are the editor\'s', () => {
  const texts = JSON.parse(core.editorTexts());
  assert.deepEqual(texts.tabs, ['Corvane Units', 'Outputs', '15 Button Pad Controller', 'Custom Icons']);
  assert.equal(texts.lists.timeout.length, 7);
  assert.equal(texts.lists.function[6], 'Momentary - Flashing when pressed');
  assert.equal(texts.helpHints[2].milliseconds, 7735);
  assert.equal(texts.helpButtonNames[1], 'What is Function?');
  assert.equal(texts.messages.loadFailed, 'An error occurred whilst accessing the file');
  const captions = [0, 1].map((m) => [...Array(12).keys()].map((s) => texts.outputNames[core.outputAtSlot(m, s)]));
  assert.deepEqual(captions[0].slice(4, 8), ['High 5', 'High 6', 'Low 1', 'Low 2']);
  assert.deepEqual(captions[1].slice(4, 8), ['High 11', 'High 12', 'Low 7', 'Low 8']);
  assert.deepEqual([0, 10, 11, 23].map((r) => core.priorityLevelText(r, r === 23)),
    ['Level 1 (Highest)', 'Level 11', 'Level 12 (Lowest)', 'Level 24 (Lowest)']);
});
