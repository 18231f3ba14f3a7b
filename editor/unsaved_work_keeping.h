#pragma once

#include "change.h"

namespace vnk::editor {

class EditingSession;

// When a window's unsaved work is kept against a crash, and when its record goes. The face owns
// the record's slot and a timer, and does what each call says.
//
// A record is needed while there are unsaved changes, and after a save that could only be
// handed over as a download (the browser may not have kept it): such a record is marked as
// downloaded and stays until a later save replaces it. Changes in quick succession are kept
// together, kDelayMs after the first of them.
class UnsavedWorkKeeping {
  public:
    static constexpr int kDelayMs = 500;

    // What the face does, in this order.
    struct Steps {
        // Leave the slot's record for a later start to offer and go on in a fresh slot: a
        // downloaded save is about to be replaced by New or a load.
        bool leaveBehind = false;
        bool clear = false;     // nothing unsaved: stop the timer and remove the record
        bool keepNow = false;   // write the record now (stopping the timer)
        bool keepSoon = false;  // start the timer unless it runs: not restarted by later changes
    };

    // The window starts, after any records left behind were offered.
    Steps started(const EditingSession& session);
    // After a call to the session that changed `change`.
    Steps changed(const EditingSession& session, const Change& change);
    // The timer ran out, or the window goes with a change not yet kept: whether to write a
    // record now.
    bool keepsNow(const EditingSession& session) const;

    // Whether a change can alter what a record holds (the selection alone cannot).
    static bool altersRecord(const Change& change);

  private:
    // Saved by download, with no change since.
    bool downloadedOnly_ = false;
};

}  // namespace vnk::editor
