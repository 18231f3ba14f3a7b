// The boundary between the page and the core: the module exports exactly what the page's
// interface (web/src/core-boundary.ts, written from the core's declarations) says, each with its
// number of parameters, and what crosses carries the core's own rules.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';

import { loadCore, webDir } from './support.mjs';

let core;
before(async () => {
  core = await loadCore();
});

// The interface's list of exports: name -> number of parameters.
function declaredExports() {
  const text = fs.readFileSync(path.join(webDir, 'src', 'core-boundary.ts'), 'utf8');
  const found = /export const coreExports = (\{[\s\S]*?\}) as const;/.exec(text);
  assert.ok(found, 'core-boundary.ts lists the exports');
  return JSON.parse(found[1]);
}

// embind's functions carry the number of parameters they take (its classes an argCount too, but
// none set).
const isBound = (value) => typeof value === 'function' && 'argCount' in value;
function bound(holder, names) {
  return Object.fromEntries(
    names
      .filter((name) => isBound(holder[name]) && Number.isInteger(holder[name].argCount))
      .map((name) => [name, holder[name].argCount]),
  );
}

test('the module exports what the page\'s interface declares, no more and no less', () => {
  const declared = declaredExports();
  const session = core.EditingSession;
  const methods = Object.getOwnPropertyNames(session.prototype).filter(
    (name) => name !== 'constructor',
  );
  assert.deepEqual(bound(core, Object.keys(core)), declared.functions);
  assert.deepEqual(bound(session.prototype, methods), declared.session);
  assert.deepEqual(bound(session, Object.getOwnPropertyNames(session)), declared.sessionClass);
  // The one class, and every method one of embind's, so none escaped the comparison.
  const classes = Object.keys(core).filter(
    (name) => isBound(core[name]) && !Number.isInteger(core[name].argCount),
  );
  assert.deepEqual(classes, ['EditingSession']);
  for (const name of methods) assert.ok(isBound(session.prototype[name]), name);
});

test('a change says whether it changed anything by the core\'s rule', () => {
  const session = new core.EditingSession();
  const change = (text) => JSON.parse(text);
  try {
    // Showing the tab already shown changes nothing; another tab changes the selection.
    const same = change(session.showTab(0));
    assert.equal(same.any, false);
    const other = change(session.showTab(1));
    assert.deepEqual([other.any, other.selection], [true, true]);
    const edit = change(session.moreModules());
    assert.deepEqual([edit.any, edit.parts.includes('moduleCount')], [true, true]);
    // Undo and redo carry what a screen reader is told beside the change.
    const undone = change(session.undo());
    assert.equal(undone.any, true);
    assert.equal(typeof undone.announcement, 'string');
    assert.notEqual(undone.announcement, '');
    // A tab out of range is refused by the binding: nothing changed.
    assert.equal(change(session.showTab(7)).any, false);
  } finally {
    session.delete();
  }
});
