// Keeps the document's unsaved changes in the tab's slot within a second of each change, so a
// closed tab, a crash or a kill loses none of them; the record goes once nothing is unsaved (a
// save into a file, New or a load). A save by download counts only as far as the browser can
// tell: its record stays, marked as downloaded, until a later save replaces it; New or a load
// then leave it behind for a later start to offer, as the download may not have been kept.
import type { ConfigurationDocument } from './document';
import type { Change, UnsavedWorkSteps, VnkCore } from './core-boundary';
import { UnsavedWorkSlot } from './unsaved-work-slot';

// When to keep and when to clear is the core's rule, the desktop's too; this does what it says.
export class UnsavedWorkKeeper {
  readonly #doc: ConfigurationDocument;
  readonly #core: VnkCore;
  // The core's record of the document's state now, or null when it cannot be assembled.
  readonly #encode: (nowMs: number) => Uint8Array | null;
  #slot: UnsavedWorkSlot | null;
  #timer: ReturnType<typeof setTimeout> | undefined;
  // The slot's writes, in the order made.
  #queue: Promise<void> = Promise.resolve();

  constructor(
    doc: ConfigurationDocument,
    slot: UnsavedWorkSlot,
    core: VnkCore,
    encode: (nowMs: number) => Uint8Array | null,
  ) {
    this.#doc = doc;
    this.#core = core;
    this.#slot = slot;
    this.#encode = encode;
    doc.addEventListener('changed', (event) => this.#documentChanged(event.detail));
    // A change made just before the tab goes is kept at once.
    window.addEventListener('pagehide', () => {
      if (this.#timer !== undefined) this.#keep();
    });
    this.#do(core.unsavedWorkStarted(doc.session));
  }

  #documentChanged(change: Change): void {
    this.#do(this.#core.unsavedWorkChanged(this.#doc.session, change));
  }

  #do(steps: UnsavedWorkSteps): void {
    if (steps.leaveBehind) this.#leaveBehind();
    if (steps.clear) this.#clear();
    if (steps.keepNow) this.#keep();
    // Not restarted by later changes: a run of edits is kept while it goes on.
    if (steps.keepSoon) {
      this.#timer ??= setTimeout(() => this.#keep(), this.#core.unsavedWorkDelayMs());
    }
  }

  #keep(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    if (!this.#core.unsavedWorkKeepsNow(this.#doc.session)) return;
    const bytes = this.#encode(Date.now());
    // What cannot be assembled cannot be saved either; the next change tries again.
    if (!bytes) return;
    const kept = { bytes, downloaded: this.#doc.fileIsDownload };
    this.#then((slot) => slot.write(kept));
  }

  #clear(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    this.#then((slot) => slot.clear());
  }

  // The slot's record stays for a later start to offer; this tab goes on in a slot of its own.
  #leaveBehind(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    this.#queue = this.#queue.then(async () => {
      this.#slot?.release();
      this.#slot = await UnsavedWorkSlot.create();
    });
  }

  #then(act: (slot: UnsavedWorkSlot) => Promise<void>): void {
    this.#queue = this.#queue.then(() => (this.#slot ? act(this.#slot) : undefined));
  }
}
