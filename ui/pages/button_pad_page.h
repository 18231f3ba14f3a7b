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
class FocusGrid;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;

// The "15 Button Pad Controller" tab: the pad's faces and pages, the outputs the selected
// button drives, and the icon library from which buttons take their icons.
class ButtonPadPage : public QWidget {
    Q_OBJECT
  public:
    ButtonPadPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~ButtonPadPage() override;

    // Makes the page's controls, once, and says whether it did: the window calls it when the
    // page is first shown, so that a start shows the first tab without making the others.
    bool Build();

    // The page shown, 0-based, and its selected button, 0..11: the session's selection.
    unsigned currentPage() const;
    unsigned selectedButton() const;
    // The face of pad button k (0..11) as last drawn, 75 x 75.
    const QImage& PadButtonFace(int k) const { return padFaces_[k]; }
    int libraryTileCount() const { return static_cast<int>(libraryTiles.size()); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The captions and names, in the words the core gives both editors.
    void ShowWords();
    void ShowPageLabel();
    void DrawPadButtons();
    void ShowButtonOutputMap();
    // The module chooser: as many positions as modules, at the module shown.
    void ShowModuleCount();
    void chkOutputSelectedClick(int box);
    void lblCurrentPageClick();
    // Moves the check mark of the page-count menu to the configuration's page count.
    void ShowPageCountMark();
    void RefreshButtonPad();

    // Scrolls the icon library when the pointer is over it; true when it did.
    bool ScrollLibraryByWheel(int delta, const QPoint& globalPosition);
    // Page Up and Page Down turn the page as the pad's own page keys do.
    void SetUpPageKeys();

    // Icon library panel.
    // Made once; tiles come and go at the end as custom icons do, and only the tiles whose
    // picture changed are drawn again.
    void ShowLibraryPanel();
    void AddLibraryTile(int number, const QString& name);
    void DrawLibraryTile(int number);
    void RefreshLibraryHighlight();

    // Made by Build.
    std::unique_ptr<Ui::ButtonPadPage> ui;
    ConfigurationDocument& document_;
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
