#include "unsaved_work_keeper.h"

#include <QDateTime>

#include "configuration_document.h"
#include "recovery_record.h"

UnsavedWorkKeeper::UnsavedWorkKeeper(ConfigurationDocument& document,
                                     std::unique_ptr<UnsavedWorkSlot> slot, QObject* parent)
    : QObject(parent), document_(document), slot_(std::move(slot)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (keeping_.keepsNow(document_.session())) Keep();
    });
    connect(&document_, &ConfigurationDocument::announced, this,
            [this](const vnk::editor::Change& change) {
                Do(keeping_.changed(document_.session(), change));
            });
    Do(keeping_.started(document_.session()));
}

void UnsavedWorkKeeper::Do(const vnk::editor::UnsavedWorkKeeping::Steps& steps) {
    // The desktop saves into files only, so no record is ever left behind for a download.
    if (steps.clear) clear();
    if (steps.keepNow) Keep();
    if (steps.keepSoon && !timer_.isActive()) timer_.start();
}

void UnsavedWorkKeeper::Keep() {
    timer_.stop();
    const auto record = document_.session().recoveryRecord(QDateTime::currentMSecsSinceEpoch());
    // What cannot be assembled cannot be saved either; the next change tries again.
    if (record) slot_->write(vnk::editor::EncodeRecoveryRecord(*record));
}

void UnsavedWorkKeeper::clear() {
    timer_.stop();
    slot_->clear();
}
