// The loads "Try it" ran each file with, as the browser kept them on this computer before the
// wiring plan held them: read once, as the file opens, into the plan (the core takes each load
// the plan does not set), and no longer written. The record goes once a save has written the
// plan beside the file. A browser that keeps nothing (storage switched off) has none to take.
import type { CoreSession, VnkCore } from './core-boundary';

const prefix = 'vnk-try-it-loads:';

function stored(key: string): string {
  try {
    return localStorage.getItem(prefix + key) ?? '';
  } catch {
    return '';
  }
}

// After a load: the loads kept for the session's file taken into its plan, not as an edit. The
// key they were kept under, or '' when there were none.
export function takeKeptLoads(core: VnkCore, session: CoreSession): string {
  const key = core.tryItLoadsKey(session);
  const record = key ? stored(key) : '';
  if (!record) return '';
  session.takeTryItLoadsRecord(record);
  return key;
}

// The record under `key` is the plan's now.
export function forgetTakenLoads(key: string): void {
  try {
    localStorage.removeItem(prefix + key);
  } catch {
    // Taken again at the next open, where the plan already sets those loads.
  }
}
