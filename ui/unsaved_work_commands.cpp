// Unsaved changes kept against a crash: offered back at the next start, one by one.
#include <QDateTime>

#include <algorithm>

#include "configuration_document.h"
#include "dialogs.h"
#include "document_commands.h"
#include "editor_texts.h"
#include "recovery_record.h"
#include "unsaved_work_keeper.h"
#include "unsaved_work_slot.h"
#include "words.h"

void DocumentCommands::keepUnsavedWork(const QString& folder) {
    std::unique_ptr<UnsavedWorkSlot> slot = OfferUnsavedWork(folder);
    if (!slot) slot = UnsavedWorkSlot::Create(folder);
    // Without a state folder the window works as before, keeping nothing.
    if (slot) keeper_ = std::make_unique<UnsavedWorkKeeper>(*document_, std::move(slot));
}

void DocumentCommands::ForgetUnsavedWork() {
    if (keeper_) keeper_->clear();
}

void DocumentCommands::SetAsideUnsavedWork(UnsavedWorkSlot& slot, const std::string& why) {
    const std::filesystem::path aside = slot.setAside();
    dialogs_.inform(Words(vnk::kRecoverySetAsideMessage),
                    Words(vnk::RecoverySetAsideReason(aside.string(), why)));
}

std::unique_ptr<UnsavedWorkSlot> DocumentCommands::OfferUnsavedWork(const QString& folder) {
    struct Offer {
        std::unique_ptr<UnsavedWorkSlot> slot;
        vnk::editor::RecoveryRecord record;
    };
    std::vector<Offer> offers;
    for (std::unique_ptr<UnsavedWorkSlot>& slot : UnsavedWorkSlot::ClaimAbandoned(folder)) {
        const auto bytes = slot->read();
        if (!bytes) {
            SetAsideUnsavedWork(*slot, std::string(vnk::editor::kRecoveryRecordUnreadable));
            continue;
        }
        vnk::editor::DecodedRecoveryRecord decoded = vnk::editor::DecodeRecoveryRecord(*bytes);
        if (!decoded.ok()) {
            SetAsideUnsavedWork(*slot, decoded.refusal);
            continue;
        }
        offers.push_back({std::move(slot), std::move(decoded.record)});
    }
    // The latest first.
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        return a.record.keptAtMs > b.record.keptAtMs;
    });

    const QStringList choices = {Words(vnk::kRestoreButton), Words(vnk::kDiscardButton)};
    for (Offer& offer : offers) {
        const QTime kept = QDateTime::fromMSecsSinceEpoch(offer.record.keptAtMs).time();
        const std::optional<int> answer = dialogs_.choose(
            Words(vnk::kRecoveryTitle),
            Words(vnk::editor::RecoveryQuestion(offer.record, kept.hour(), kept.minute())),
            choices);
        // Put away unanswered: offered again at the next start.
        if (!answer) continue;
        if (*answer != 0) {
            offer.slot->clear();
            continue;
        }
        const QString refusal = document_->restore(offer.record);
        if (!refusal.isEmpty()) {
            SetAsideUnsavedWork(*offer.slot, refusal.toStdString());
            continue;
        }
        // The window shows one document: any others wait, still kept, for the next start.
        return std::move(offer.slot);
    }
    return nullptr;
}
