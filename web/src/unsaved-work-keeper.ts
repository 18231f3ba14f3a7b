// Keeps the document's unsaved changes in the tab's slot within a second of each change, so a
// closed tab, a crash or a kill loses none of them; the record goes once nothing is unsaved (a
// save into a file, New or a load). A save by download counts only as far as the browser can
// tell: its record stays, marked as downloaded, until a later save replaces it; New or a load
// then leave it behind for a later start to offer, as the download may not have been kept.
import type { ConfigurationDocument } from './document';
import type { Change } from './core-boundary';
import { UnsavedWorkSlot } from './unsaved-work-slot';

// Whether a change can alter what a record would hold (the selection alone cannot).
function altersRecord(change: Change): boolean {
  return (
    change.parts.length > 0 ||
    change.replaced ||
    change.modified ||
    change.file ||
    change.history
  );
}

export class UnsavedWorkKeeper {
  // How long after a change it is kept: changes in quick succession are kept together.
  static readonly delayMs = 500;

  readonly #doc: ConfigurationDocument;
  // The core's record of the document's state now, or null when it cannot be assembled.
  readonly #encode: (nowMs: number) => Uint8Array | null;
  #slot: UnsavedWorkSlot | null;
  #timer: ReturnType<typeof setTimeout> | undefined;
  // The slot's writes, in the order made.
  #queue: Promise<void> = Promise.resolve();
  // Saved by download, with no change since.
  #downloadedOnly = false;

  constructor(
    doc: ConfigurationDocument,
    slot: UnsavedWorkSlot,
    encode: (nowMs: number) => Uint8Array | null,
  ) {
    this.#doc = doc;
    this.#slot = slot;
    this.#encode = encode;
    doc.addEventListener('changed', (event) => this.#documentChanged(event.detail));
    // A change made just before the tab goes is kept at once.
    window.addEventListener('pagehide', () => {
      if (this.#timer !== undefined) this.#keep();
    });
    if (doc.isModified || doc.fileIsDownload) this.#keep();
  }

  #needsRecord(): boolean {
    return this.#doc.isModified || this.#doc.fileIsDownload;
  }

  #documentChanged(change: Change): void {
    if (!altersRecord(change)) return;
    if (change.replaced && this.#downloadedOnly) this.#leaveBehind();
    const wasDownloadedOnly = this.#downloadedOnly;
    this.#downloadedOnly = !this.#doc.isModified && this.#doc.fileIsDownload;
    if (!this.#needsRecord()) {
      this.#clear();
      return;
    }
    // A download is kept at once: the record holds the bytes just handed to the browser.
    if (this.#downloadedOnly && !wasDownloadedOnly) this.#keep();
    // Not restarted by later changes: a run of edits is kept while it goes on.
    else this.#timer ??= setTimeout(() => this.#keep(), UnsavedWorkKeeper.delayMs);
  }

  #keep(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    if (!this.#needsRecord()) return;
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
