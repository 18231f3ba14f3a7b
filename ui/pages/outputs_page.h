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
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Outputs" tab: twelve output tiles of the module shown, the six settings of the selected
// output, the "?" labels that explain them, and the selected output's wiring: what it powers,
// its load and run, its two checks and the wire and fuse they come to.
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
    // What the tile draws of the name it powers: whole where it fits, else shortened with "…".
    static QString TileName(const QString& name);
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

    // The selected output's wiring, from the session; `force` redraws the fields even where the
    // user is typing (another output came up).
    void ShowPlan(bool force = false);
    // A field's text typed in full: to the session, and its refusal shown beside the fields.
    void CommitPlanText(QLineEdit* field, const QString& name, const QString& typed);
    void ShowRefusal(QLineEdit* field, const QString& refusal);
    // The plan's fields and checks in the order of the session's.
    std::array<QLineEdit*, 3> PlanFields() const;
    std::array<QLabel*, 3> PlanFieldLabels() const;
    std::array<QCheckBox*, 2> PlanChecks() const;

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
    // The output whose wiring the fields show.
    int planOutput_ = -1;
};
