#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "image_list.h"
#include "system_configuration.h"

namespace Ui {
class TForm1;
}
class BalloonHint;
class ClickableLabel;
class Dialogs;
class QCheckBox;
class QComboBox;
class QLabel;
struct CropGeometry;
class QMenu;
class QPainter;
class QTimer;
class QActionGroup;

// The editor's one window: four tabs over one configuration. Each page's handlers live in a
// source file of their own (document_commands.cpp, system_options_page.cpp, outputs_page.cpp,
// help_hints.cpp, button_pad_page.cpp, custom_icons_page.cpp).
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // `dialogs` answers every question and shows every message; it must outlive the window.
    explicit TForm1(Dialogs& dialogs, QWidget* owner = nullptr);
    ~TForm1() override;

    // What Quit does to end the program; tests replace it.
    std::function<void()> terminateApplication;

    // Selection state of the pages.
    unsigned selectedModule = 0;      // the switch module shown, 0 or 1
    unsigned selectedOutputSlot = 0;  // the selected output tile, 0..11
    unsigned currentPage = 0;         // the button page shown, 0-based
    unsigned selectedButton = 0;      // the selected pad button, 0..11

    vnk::SystemConfiguration configuration;

    std::array<ClickableLabel*, 12> outputImages{};
    std::array<QLabel*, 12> padButtonImages{};
    std::array<QCheckBox*, 12> outputMapChecks{};
    // The tiles of the icon library and of the custom icons; clearing a list destroys its tiles.
    std::vector<std::unique_ptr<QWidget>> libraryTiles;
    std::vector<std::unique_ptr<QWidget>> customIconTiles;

    // The custom icon editor's state.
    static constexpr int kPreviewSide = 163;  // P: the preview's side in preview coordinates
    bool previewLoaded = false;
    bool dragging = false;
    int selectionCentreX = 0;
    int selectionCentreY = 0;
    int selectionSize = 0;               // 25..P
    std::array<int, 4> selectionRect{};  // left, top, right, bottom on the preview
    bool blinkPhase = false;
    bool targetIsOnImage = false;
    bool onImageReady = false;
    bool offImageReady = false;
    int selectedCustomIcon = 0;  // 0 none, else the icon number of the selected custom icon
    // The editor's two output pictures, shown as imgCustomImageOn and imgCustomImageOff.
    vnk::IconBitmap customImageOn;
    vnk::IconBitmap customImageOff;
    // The loaded picture at its own size, 24-bit.
    QImage previewPicture;

    bool isModified = false;
    QString currentFilePath;

    // Refreshes.
    void RefreshAllViews();
    void RefreshButtonPad();

    // Document commands.
    void btnNewClick();
    void btnLoadClick();
    void btnSaveAsClick();
    void btnQuitClick();
    void FormShow();
    // False keeps the window open.
    bool FormClose();

    // System options page.
    void ShowCurrentLimit();
    void btnUtvCurrentClick();
    void btnBoatCurrentClick();
    void btnOnRoadCurrentClick();
    void btnLowerCurrentLimitClick();
    void btnIncreaseCurrentLimitClick();
    void btnLessSwitchersClick();
    void btnMoreSwitchersClick();
    void chk15ButtonPadUsedClick();

    // Outputs page.
    void FillPriorityList();
    void DrawOutputTiles();
    void ShowOutputSettings();
    void tabSheetHighCurrentShow();
    void imgOutputClick(int slot);
    void imgArrowClick();
    void cbPowerStateChange(int index);
    void cbOutputFunctionChange(int index);
    void cbPriorityChange(int index);
    void cbOpenCircuitTestChange(int index);
    void cbTimeoutChange(int index);
    void cbMemoryStateChange(int index);
    // The tile pictures as last drawn, for the page and its tests.
    const QImage& OutputTilePicture(int slot) const { return tilePictures_[slot]; }

    // Help hints.
    void lblPowerStateHelpClick();
    void lblFunctionClick();
    void lblPriorityClick();
    void lblOpenCircuitTestClick();
    void lblTimeoutClick();
    void lblMemorisedStateClick();

    // Button pad page.
    void ShowPageLabel();
    void DrawPadButtons();
    void ShowButtonOutputMap();
    void btnCtrlrPadClick(int button);
    void chkOutputSelectedClick(int box);
    void btnPageUpClick();
    void btnPageDownClick();
    void lblCurrentPageClick();
    void NumBtnPagesClick(int pages);
    void udBtnPageSwitcherSelectionClick();
    void tabSheet15BtnCtrlrShow();
    // The face of pad button k (0..11) as last drawn, 75 x 75.
    const QImage& PadButtonFace(int k) const { return padFaces_[k]; }

    // Icon library panel.
    void RebuildLibraryPanel();
    void AddLibraryTile(int number);
    void RefreshLibraryHighlight();
    void LibraryTileClick(int number);

    // The window's one mouse-wheel handler; true when it used the event.
    bool FormMouseWheel(int delta, const QPoint& globalPosition);

    // Custom icon editor.
    void btnLoadNewImageOldClick();
    void btnZoomInOldClick();
    void btnZoomOutOldClick();
    void PaintBox1MouseDown(const QPoint& position);
    void PaintBox1MouseMove(const QPoint& position);
    void PaintBox1MouseUp();
    void PaintBox1MouseLeave();
    void PaintBox1Paint(QPainter& painter);
    void tmrSelectionTimerTimer();
    void UpdateIconPreview();

    // Off-image generation.
    void cbAutoGenOffImageClick();
    void imgCustomImageOnClick();
    void imgCustomImageOffClick();
    void imgCustomImageOnDblClick() {}

    // Custom icon collection.
    void btnAddCustomImageClick();
    void btnRemoveCustomImageClick();
    void CustomIconClick(int slot);
    void RebuildCustomIconPanel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectDocumentCommands();
    void SetUpSystemOptionsPage();
    void SetUpOutputsPage();
    void SetUpHelpHints();
    void SetUpButtonPadPage();
    void SetUpCustomIconsPage();
    // Renders the selection into the on image, the off image or both, as the mode says.
    void OutputSelection(const CropGeometry& geometry);
    void ShowCustomImages();
    void MarkTargets(bool on, bool off);
    QWidget* AddCustomIconTile(int slot, int margin);
    void SetCustomIconScrollRange(int range, bool toEnd);
    // The icon of the selected button of the page shown.
    int SelectedButtonIcon() const;
    vnk::PadButton& SelectedPadButton();
    // Shows `page` with its first button selected.
    void ShowTurnedPage(unsigned page);
    // Moves the check mark of the page-count menu to the configuration's page count.
    void ShowPageCountMark();
    void SetUpPixelFonts();
    // The output the selected tile stands for.
    int SelectedOutput() const;
    void ShowHelp(QWidget* label, const QString& title, const QStringList& lines);
    // Asks the unsaved-changes question when there are changes; true to go on.
    bool MayAbandonChanges();
    void ShowFileError(int code, bool saving);

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& dialogs_;
    bool shown_ = false;
    BalloonHint* BalloonHint1 = nullptr;

    ImageList vehicleImageList;
    ImageList btnPanelImageList;
    ImageList controlButtonList;
    ImageList menuBtnImageList;
    std::array<QImage, 12> tilePictures_;
    std::array<QImage, 12> padFaces_;
    QImage buttonMask_;
    QMenu* pmPageSelection = nullptr;
    QActionGroup* pageCountEntries_ = nullptr;
    QTimer* tmrSelectionTimer = nullptr;
    ImageList smallBtnImageList;
    ImageList smallSquareBtnImgList;
    std::array<QColor, 12> tileFontColours_;
};
