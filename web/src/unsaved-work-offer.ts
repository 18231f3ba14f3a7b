// At start, the unsaved changes that tabs no longer running left are offered back one by one, the
// latest first, never restored unasked. A record that cannot be read is discarded and the user
// told why; one put away unanswered (Escape) is offered again at a later start.
import type { Core } from './core';
import type { Dialogs } from './dialogs';
import type { ConfigurationDocument } from './document';
import { UnsavedWorkSlot, type KeptWork } from './unsaved-work-slot';

interface Offer {
  slot: UnsavedWorkSlot;
  kept: KeptWork;
  fileName: string;
  keptAtMs: number;
}

// Resolves to the slot of the record restored, which the tab then keeps its changes in; null
// when none was.
export async function offerUnsavedWork(
  core: Core,
  doc: ConfigurationDocument,
  dialogs: Dialogs,
): Promise<UnsavedWorkSlot | null> {
  const { module, texts } = core;
  const offers: Offer[] = [];
  for (const { slot, kept } of await UnsavedWorkSlot.claimAbandoned()) {
    const decoded = module.decodeRecoveryRecord(kept.bytes);
    if (!decoded.ok) {
      await slot.clear();
      slot.release();
      await dialogs.inform(texts.recovery.discarded, decoded.refusal);
      continue;
    }
    offers.push({ slot, kept, fileName: decoded.fileName ?? '', keptAtMs: decoded.keptAtMs ?? 0 });
  }
  offers.sort((a, b) => b.keptAtMs - a.keptAtMs);

  let restored: UnsavedWorkSlot | null = null;
  for (const offer of offers) {
    // The tab shows one document: any others wait, still kept, for a later start.
    if (restored) {
      offer.slot.release();
      continue;
    }
    const at = new Date(offer.keptAtMs);
    const question = module.recoveryQuestion(
      offer.fileName,
      offer.kept.downloaded,
      at.getHours(),
      at.getMinutes(),
    );
    const answer = await dialogs.choose(texts.recovery.title, question, [
      texts.recovery.restore,
      texts.recovery.discard,
    ]);
    if (answer === 0) {
      const outcome = doc.restore(offer.kept.bytes, offer.kept.downloaded);
      if (!outcome.refusal) {
        restored = offer.slot;
        continue;
      }
      await dialogs.inform(texts.recovery.discarded, outcome.refusal);
    }
    if (answer !== null) await offer.slot.clear();
    offer.slot.release();
  }
  return restored;
}
