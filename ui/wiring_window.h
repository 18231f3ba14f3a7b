#pragma once

#include <array>
#include <memory>

#include <QDialog>

#include "page_states.h"

namespace Ui {
class WiringWindow;
}
class ConfigurationDocument;
class Dialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRectF;

// "Wiring…": the whole system's wiring plan in a window beside the editor: the supply, the unit
// and which wire size leads, each feed's run and engine space, every output's wire, fuse and
// drop, the load sum, the warnings and what the figures are. Its edits go through the document
// (undone as any other) and it follows every change; "Print…" prints it as it stands.
class WiringWindow : public QDialog {
    Q_OBJECT
  public:
    // `dialogs` shows the print dialog; both must outlive the window.
    WiringWindow(ConfigurationDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~WiringWindow() override;

    // Draws the view as it stands into `page`, for printing.
    static void Render(const vnk::editor::WiringViewState& view, QPainter& painter,
                       const QRectF& page);

  private:
    void ShowView();
    void ShowRefusal(QWidget* control, const QString& refusal);
    void Print();
    std::array<QComboBox*, 3> Lists() const;
    std::array<QLabel*, 3> ListLabels() const;

    std::unique_ptr<Ui::WiringWindow> ui;
    ConfigurationDocument& document_;
    Dialogs& dialogs_;
    std::array<QLineEdit*, 2> feedRuns_{};
    std::array<QLabel*, 2> feedLabels_{};
    std::array<QCheckBox*, 2> feedChecks_{};
};
