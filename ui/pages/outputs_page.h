#pragma once

#include <array>
#include <memory>

#include <QColor>
#include <QImage>
#include <QWidget>

#include "image_list.h"

namespace Ui {
class OutputsPage;
}
class BalloonHint;
class ClickableLabel;
class ConfigurationDocument;
class FocusGrid;

// The "Outputs" tab: twelve output tiles of the module shown, the six settings of the selected
// output, and the "?" labels that explain them.
class OutputsPage : public QWidget {
    Q_OBJECT
  public:
    OutputsPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~OutputsPage() override;

    // The selected tile, 0..11.
    unsigned selectedOutputSlot() const;
    // The tile pictures as last drawn.
    const QImage& OutputTilePicture(int slot) const { return tilePictures_[slot]; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillPriorityList();
    void DrawOutputTiles();
    // The tiles' names and which one is checked, for assistive tools.
    void NameOutputTiles();
    void ShowOutputSettings();
    void imgOutputClick(int slot);
    void imgArrowClick();
    void cbPowerStateChange(int index);
    void cbOutputFunctionChange(int index);
    void cbPriorityChange(int index);
    void cbOpenCircuitTestChange(int index);
    void cbTimeoutChange(int index);
    void cbMemoryStateChange(int index);
    // The output the selected tile stands for.
    int SelectedOutput() const;
    // A choice of the same value still counts as a change.
    void Chosen(bool changed);

    // Help hints.
    void SetUpHelpHints();
    void ShowHelp(QWidget* label, int hint);
    void lblPowerStateHelpClick();
    void lblFunctionClick();
    void lblPriorityClick();
    void lblOpenCircuitTestClick();
    void lblTimeoutClick();
    void lblMemorisedStateClick();

    std::unique_ptr<Ui::OutputsPage> ui;
    ConfigurationDocument& document_;
    std::array<ClickableLabel*, 12> outputImages{};
    FocusGrid* tileGrid_ = nullptr;
    std::array<QImage, 12> tilePictures_;
    std::array<QColor, 12> tileFontColours_;
    ImageList btnPanelImageList;
    BalloonHint* BalloonHint1 = nullptr;
};
