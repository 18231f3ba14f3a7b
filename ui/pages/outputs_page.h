#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QWidget>

#include "editing_session.h"
#include "image_list.h"

namespace Ui {
class OutputsPage;
}
class BalloonHint;
class ClickableLabel;
class ConfigurationDocument;
class FocusGrid;
class QComboBox;

// The "Outputs" tab: twelve output tiles of the module shown, the six settings of the selected
// output, and the "?" labels that explain them.
class OutputsPage : public QWidget {
    Q_OBJECT
  public:
    OutputsPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~OutputsPage() override;

    // Makes the page's controls, once, and says whether it did: the window calls it when the
    // page is first shown, so that a start shows the first tab without making the others.
    bool Build();

    // The selected tile, 0..11.
    unsigned selectedOutputSlot() const;
    // The tile pictures as last drawn.
    const QImage& OutputTilePicture(int slot) const { return tilePictures_[slot]; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The six lists, in the order of the session's lists and OutputField.
    std::array<QComboBox*, vnk::editor::kOutputFieldCount> Lists() const;
    // The captions and names, in the words the core gives both editors.
    void ShowWords();
    void DrawOutputTiles();
    // The tiles' names and which one is checked, for assistive tools.
    void NameOutputTiles(const vnk::editor::OutputsPageState& state);
    // The lists' entries, selected entries and enabled states, from the session.
    void ShowOutputSettings();
    void imgOutputClick(int slot);
    void imgArrowClick();

    // Help hints.
    void SetUpHelpHints();
    void ShowHelp(QWidget* label, int hint);
    void lblPowerStateHelpClick();
    void lblFunctionClick();
    void lblPriorityClick();
    void lblOpenCircuitTestClick();
    void lblTimeoutClick();
    void lblMemorisedStateClick();

    // Made by Build.
    std::unique_ptr<Ui::OutputsPage> ui;
    ConfigurationDocument& document_;
    std::array<ClickableLabel*, 12> outputImages{};
    FocusGrid* tileGrid_ = nullptr;
    std::array<QImage, 12> tilePictures_;
    ImageList btnPanelImageList;
    BalloonHint* BalloonHint1 = nullptr;
};
