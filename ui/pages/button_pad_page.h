#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

namespace Ui {
class ButtonPadPage;
}
class ConfigurationDocument;
struct EditPlace;
class FocusGrid;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
namespace vnk {
struct PadButton;
}

// The "15 Button Pad Controller" tab: the pad's faces and pages, the outputs the selected
// button drives, and the icon library from which buttons take their icons.
class ButtonPadPage : public QWidget {
    Q_OBJECT
  public:
    ButtonPadPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~ButtonPadPage() override;

    // The page shown, 0-based, and its selected button, 0..11.
    unsigned currentPage() const { return currentPage_; }
    unsigned selectedButton() const { return selectedButton_; }
    // The face of pad button k (0..11) as last drawn, 75 x 75.
    const QImage& PadButtonFace(int k) const { return padFaces_[k]; }
    int libraryTileCount() const { return static_cast<int>(libraryTiles.size()); }

    // Scrolls the icon library when the pointer is over it; true when it did.
    bool ScrollLibraryByWheel(int delta, const QPoint& globalPosition);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowPageLabel();
    void DrawPadButtons();
    void ShowButtonOutputMap();
    void ShowModuleCount();
    void btnCtrlrPadClick(int button);
    void chkOutputSelectedClick(int box);
    void btnPageUpClick();
    void btnPageDownClick();
    void lblCurrentPageClick();
    void NumBtnPagesClick(int pages);
    void udBtnPageSwitcherSelectionClick();
    // Undo and redo: the page and button of the edit, selected (not a change of the document).
    void ShowButton(const EditPlace& place);
    // Shows `page` with its first button selected.
    void ShowTurnedPage(unsigned page);
    // Moves the check mark of the page-count menu to the configuration's page count.
    void ShowPageCountMark();
    // A page count lowered below the page shown brings page 1 back.
    void KeepPageWithinCount();
    void RefreshButtonPad();
    const vnk::PadButton& SelectedPadButton() const;
    // The icon of the selected button of the page shown.
    int SelectedButtonIcon() const;

    // Page Up and Page Down turn the page as the pad's own page keys do.
    void SetUpPageKeys();

    // Icon library panel.
    // Made once; tiles come and go at the end as custom icons do, and only the tiles whose
    // picture changed are drawn again.
    void ShowLibraryPanel();
    void AddLibraryTile(int number);
    void DrawLibraryTile(int number);
    void RefreshLibraryHighlight();
    void LibraryTileClick(int number);
    // What the library and the pad's keys call an icon: "Fan", "Custom icon 3", "blank".
    QString IconTitle(int number) const;

    std::unique_ptr<Ui::ButtonPadPage> ui;
    ConfigurationDocument& document_;
    unsigned currentPage_ = 0;
    unsigned selectedButton_ = 0;
    std::array<QLabel*, 12> padButtonImages{};
    std::array<QCheckBox*, 12> outputMapChecks{};
    std::array<QImage, 12> padFaces_;
    QImage buttonMask_;
    QMenu* pmPageSelection = nullptr;
    QActionGroup* pageCountEntries_ = nullptr;
    FocusGrid* padGrid_ = nullptr;
    // The library's tiles; clearing the list destroys them.
    std::vector<std::unique_ptr<QWidget>> libraryTiles;
    FocusGrid* libraryGrid_ = nullptr;
    // The icon whose tile shows lit.
    int litIcon_ = -1;
};
