#include "unsaved_work_keeper.h"

#include <QDateTime>

#include "configuration_document.h"
#include "recovery_record.h"

UnsavedWorkKeeper::UnsavedWorkKeeper(ConfigurationDocument& document,
                                     std::unique_ptr<UnsavedWorkSlot> slot, QObject* parent)
    : QObject(parent), document_(document), slot_(std::move(slot)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &UnsavedWorkKeeper::keep);
    connect(&document_, &ConfigurationDocument::changed, this, &UnsavedWorkKeeper::documentChanged);
    connect(&document_, &ConfigurationDocument::replaced, this,
            &UnsavedWorkKeeper::documentChanged);
    connect(&document_, &ConfigurationDocument::modifiedChanged, this,
            &UnsavedWorkKeeper::documentChanged);
    connect(&document_, &ConfigurationDocument::filePathChanged, this,
            &UnsavedWorkKeeper::documentChanged);
}

void UnsavedWorkKeeper::documentChanged() {
    if (!document_.isModified()) {
        clear();
        return;
    }
    // Not restarted by later changes: a run of edits is kept while it goes on.
    if (!timer_.isActive()) timer_.start();
}

void UnsavedWorkKeeper::keep() {
    if (!document_.isModified()) return;
    const auto record = document_.session().recoveryRecord(QDateTime::currentMSecsSinceEpoch());
    // What cannot be assembled cannot be saved either; the next change tries again.
    if (record) slot_->write(vnk::editor::EncodeRecoveryRecord(*record));
}

void UnsavedWorkKeeper::clear() {
    timer_.stop();
    slot_->clear();
}
