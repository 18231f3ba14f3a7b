#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

// Where the window keeps its unsaved changes against a crash: $XDG_STATE_HOME/corvane-configurator,
// or ~/.local/state/corvane-configurator when the variable names no absolute folder.
QString UnsavedWorkFolder();

// One window's record of unsaved changes in the folder: "window-ID.unsaved", beside
// "window-ID.lock", which the window holds locked for as long as it lives. A record whose lock
// can be taken belongs to a window no longer running: a crash, a kill or a power cut left it.
class UnsavedWorkSlot {
  public:
    // A slot of this window's own, the folder made if need be; none when it cannot be.
    static std::unique_ptr<UnsavedWorkSlot> Create(const QString& folder);
    // The records that windows no longer running left, each now locked by this process so that
    // no other window offers it at the same time. Locks such windows left with no record go.
    static std::vector<std::unique_ptr<UnsavedWorkSlot>> ClaimAbandoned(const QString& folder);

    // Lets go of the lock; the lock file goes too unless a record remains for the next start.
    ~UnsavedWorkSlot();
    UnsavedWorkSlot(const UnsavedWorkSlot&) = delete;
    UnsavedWorkSlot& operator=(const UnsavedWorkSlot&) = delete;

    const std::filesystem::path& recordPath() const { return record_; }
    bool hasRecord() const;
    // The record's bytes; none when it cannot be read.
    std::optional<std::vector<std::uint8_t>> read() const;
    // Replaces the record with the safe writer of saves: a whole new record or the old one.
    bool write(const std::vector<std::uint8_t>& bytes);
    void clear();
    // Moves a record that cannot be read out of the way, to "….unsaved.damaged", where no start
    // offers it again; returns where it now lies.
    std::filesystem::path setAside();

  private:
    UnsavedWorkSlot(std::filesystem::path record, std::filesystem::path lock, int lockFd);

    std::filesystem::path record_;
    std::filesystem::path lock_;
    int lockFd_ = -1;
};
