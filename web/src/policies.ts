// The rules the page follows as the desktop does, decided by the core (web/core/
// policy_bindings.cpp): whether a command asks first, when unsaved work is kept, the loads "Try
// it" keeps per file, the steps of the keys that move, and the icon editor's frames.
import type { CoreSession } from './session';

// What the page does with its record of unsaved work, in this order.
export interface UnsavedWorkSteps {
  // Leave the slot's record for a later start and go on in a fresh slot.
  leaveBehind: boolean;
  // Nothing unsaved: stop the timer and remove the record.
  clear: boolean;
  // Write the record now.
  keepNow: boolean;
  // Start the timer unless it runs.
  keepSoon: boolean;
}

// A change as the session reports it: what the keeping rule reads of it.
export interface RecordedChange {
  parts: unknown[];
  replaced: boolean;
  modified: boolean;
  file: boolean;
  history: boolean;
}

export interface CoreUnsavedWorkKeeping {
  started(session: CoreSession): UnsavedWorkSteps;
  changed(session: CoreSession, change: RecordedChange): UnsavedWorkSteps;
  // The timer ran out, or the tab goes with a change not yet kept: whether to write now.
  keepsNow(session: CoreSession): boolean;
  delete(): void;
}

export interface CorePolicies {
  // Whether New, LOAD, a dropped file or leaving must first ask about unsaved changes.
  asksBeforeAbandoning(session: CoreSession): boolean;
  UnsavedWorkKeeping: {
    new (): CoreUnsavedWorkKeeping;
    // How long after a change it is kept: changes in quick succession are kept together.
    delayMs(): number;
  };
  // The name the open file's "Try it" loads are kept under; '' for a new document.
  tryItLoadsKey(session: CoreSession): string;
  // After New, a load or a restore: runs with the record kept under the key.
  runWithKeptLoads(session: CoreSession, kept: string): void;
  // After a save or a load set: the record to keep under the key, or null.
  tryItLoadsToKeep(session: CoreSession): string | null;
  // The cell a key (KeyboardEvent.key) moves the focus to in a grid, or null for other keys.
  gridStep(key: string, at: number, count: number, columns: number, flowing: boolean): number | null;
  // How far an arrow key moves the icon editor's square, or null for other keys.
  cropSquareStep(key: string, shift: boolean): { dx: number; dy: number } | null;
  // Which of the icon editor's two images carry the frame of the next render.
  imagesFramed(automatic: boolean, targetIsOn: boolean): { on: boolean; off: boolean };
}
