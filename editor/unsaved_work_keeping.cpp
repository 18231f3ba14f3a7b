#include "unsaved_work_keeping.h"

#include "editing_session.h"

namespace vnk::editor {

namespace {

bool NeedsRecord(const EditingSession& session) {
    return session.isModified() || session.fileIsDownload();
}

}  // namespace

bool UnsavedWorkKeeping::altersRecord(const Change& change) {
    return change.parts != 0 || change.replaced || change.modified || change.file || change.history;
}

UnsavedWorkKeeping::Steps UnsavedWorkKeeping::started(const EditingSession& session) {
    downloadedOnly_ = !session.isModified() && session.fileIsDownload();
    Steps steps;
    steps.keepNow = NeedsRecord(session);
    return steps;
}

UnsavedWorkKeeping::Steps UnsavedWorkKeeping::changed(const EditingSession& session,
                                                      const Change& change) {
    Steps steps;
    if (!altersRecord(change)) return steps;
    steps.leaveBehind = change.replaced && downloadedOnly_;
    const bool wasDownloadedOnly = downloadedOnly_;
    downloadedOnly_ = !session.isModified() && session.fileIsDownload();
    if (!NeedsRecord(session)) {
        steps.clear = true;
    } else if (downloadedOnly_ && !wasDownloadedOnly) {
        // The record holds the bytes just handed to the browser.
        steps.keepNow = true;
    } else {
        steps.keepSoon = true;
    }
    return steps;
}

bool UnsavedWorkKeeping::keepsNow(const EditingSession& session) const {
    return NeedsRecord(session);
}

}  // namespace vnk::editor
