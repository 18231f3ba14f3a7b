#pragma once

#include <memory>

#include <QObject>
#include <QTimer>

#include "unsaved_work_keeping.h"
#include "unsaved_work_slot.h"

class ConfigurationDocument;

// Keeps the document's unsaved changes in the window's slot within a second of each change, so a
// crash, a kill or a power cut loses none of them; the record goes as soon as there is nothing
// unsaved (a save, New or a load). When is the core's rule; this does what it says.
class UnsavedWorkKeeper : public QObject {
    Q_OBJECT
  public:
    // How long after a change it is kept: changes in quick succession are kept together.
    static constexpr int kDelayMs = vnk::editor::UnsavedWorkKeeping::kDelayMs;

    UnsavedWorkKeeper(ConfigurationDocument& document, std::unique_ptr<UnsavedWorkSlot> slot,
                      QObject* parent = nullptr);

    const UnsavedWorkSlot& slot() const { return *slot_; }
    // The changes were answered for (abandoned, or the window closes without any): no record.
    void clear();

  private:
    void Do(const vnk::editor::UnsavedWorkKeeping::Steps& steps);
    void Keep();

    ConfigurationDocument& document_;
    std::unique_ptr<UnsavedWorkSlot> slot_;
    vnk::editor::UnsavedWorkKeeping keeping_;
    QTimer timer_;
};
