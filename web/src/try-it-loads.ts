// The loads "Try it" runs with, kept per file on this computer: the core says under which name
// and when ("Try it"'s loads of a new document are the start's and are not kept); they are kept
// in the browser's local storage. A browser that keeps nothing (storage switched off or full)
// only forgets them.
import type { CoreSession, VnkCore } from './core-boundary';

const prefix = 'vnk-try-it-loads:';

function stored(key: string): string {
  try {
    return localStorage.getItem(prefix + key) ?? '';
  } catch {
    return '';
  }
}

// After New, a load or a restore: "Try it" runs with the loads kept for the session's file.
export function runWithKeptLoads(core: VnkCore, session: CoreSession): void {
  const key = core.tryItLoadsKey(session);
  core.runWithKeptLoads(session, key ? stored(key) : '');
}

// After a save or a load set: the loads kept for the session's file, if it has one.
export function keepLoads(core: VnkCore, session: CoreSession): void {
  const record = core.tryItLoadsToKeep(session);
  if (record === null) return;
  try {
    localStorage.setItem(prefix + core.tryItLoadsKey(session), record);
  } catch {
    // Kept for this visit only.
  }
}
