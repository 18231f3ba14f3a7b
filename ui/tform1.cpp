#include "tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QStackedWidget>
#include <QUndoStack>

#include "button_pad_page.h"
#include "configuration_document.h"
#include "custom_icons_page.h"
#include "fixed_size_window.h"
#include "focus_ring.h"
#include "outputs_page.h"
#include "pixel_font.h"
#include "system_options_page.h"
#include "ui_frmMain.h"
#include "window_resources.h"

TForm1::TForm1(Dialogs& dialogs, QWidget* owner)
    : QWidget(owner), ui(std::make_unique<Ui::TForm1>()), dialogs_(dialogs) {
    LoadWindowResources();
    ui->setupUi(this);
    terminateApplication_ = [] { QCoreApplication::exit(0); };

    // A fixed-size window with a close button only.
    KeepWindowAtFixedSize(this, QSize(620, 356));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    document_ = new ConfigurationDocument(this);
    // The pages are made inside the tab widget, so that their style sheets start from its font,
    // and right in its stack of pages: moved there by addTab, each would have its style worked
    // out again before the window shows, pages not on screen included.
    QWidget* stack = ui->PageControl1->findChild<QStackedWidget*>();
    systemOptionsPage_ = new SystemOptionsPage(*document_, stack);
    outputsPage_ = new OutputsPage(*document_, stack);
    buttonPadPage_ = new ButtonPadPage(*document_, stack);
    customIconsPage_ = new CustomIconsPage(*document_, dialogs_, stack);
    // A style sheet given to a control resets the fonts of everything inside it: the window's
    // fonts come after the pages' style sheets, and before a page is first shown.
    SetPixelFont(this, QStringLiteral("Tahoma"), 11);
    SetPixelFont(ui->PageControl1, QStringLiteral("Arial"), 11);
    for (QWidget* page : std::initializer_list<QWidget*>{systemOptionsPage_, outputsPage_,
                                                         buttonPadPage_, customIconsPage_})
        ui->PageControl1->addTab(page, page->windowTitle());
    ui->PageControl1->setCurrentIndex(0);

    connect(systemOptionsPage_, &SystemOptionsPage::newRequested, this, &TForm1::btnNewClick);
    connect(systemOptionsPage_, &SystemOptionsPage::loadRequested, this, &TForm1::btnLoadClick);
    connect(systemOptionsPage_, &SystemOptionsPage::saveAsRequested, this, &TForm1::btnSaveAsClick);
    connect(systemOptionsPage_, &SystemOptionsPage::quitRequested, this, &TForm1::btnQuitClick);
    connect(systemOptionsPage_, &SystemOptionsPage::padTabsShown, this, &TForm1::ShowPadTabs);
    connect(systemOptionsPage_, &SystemOptionsPage::recentFilesRequested, this,
            &TForm1::ShowRecentFiles);
    connect(systemOptionsPage_, &SystemOptionsPage::sheetRequested, this, &TForm1::ShowSheetMenu);
    SetUpUndo();
    SetUpShortcuts();
    setAcceptDrops(true);
    connect(document_, &ConfigurationDocument::filePathChanged, this, &TForm1::ShowTitle);
    connect(document_, &ConfigurationDocument::modifiedChanged, this, &TForm1::ShowTitle);
    ShowTitle();

    new FocusRing(this);
    // Tooltips stay up for 4.5 seconds.
    for (QWidget* child : findChildren<QWidget*>())
        child->setToolTipDuration(4500);
    // Every wheel event over the window goes through FormMouseWheel first.
    QCoreApplication::instance()->installEventFilter(this);
}

TForm1::~TForm1() {
    // The document and the pages outlive this part of the window; nothing may call back into it.
    document_->disconnect(this);
}

void TForm1::setTerminateApplication(std::function<void()> terminate) {
    terminateApplication_ = std::move(terminate);
}

void TForm1::SetUpUndo() {
    QAction* undo = document_->undoStack()->createUndoAction(this);
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = document_->undoStack()->createRedoAction(this);
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // An undo on another tab would change nothing the user can see.
    connect(document_, &ConfigurationDocument::revisited, this,
            [this](ConfigurationParts parts) { ShowTabOf(parts); });
}

void TForm1::ShowTabOf(ConfigurationParts parts) {
    QWidget* page = systemOptionsPage_;
    if (parts & ConfigurationPart::CustomIcons) {
        page = customIconsPage_;
    } else if (parts & (ConfigurationParts(ConfigurationPart::ButtonIcons) |
                        ConfigurationPart::ButtonOutputs | ConfigurationPart::PageCount)) {
        page = buttonPadPage_;
    } else if (parts & ConfigurationPart::Outputs) {
        page = outputsPage_;
    }
    const int tab = ui->PageControl1->indexOf(page);
    if (ui->PageControl1->isTabVisible(tab)) ui->PageControl1->setCurrentIndex(tab);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is never hidden, so this is its one first showing.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::ShowFirstTab() {
    ui->PageControl1->setCurrentWidget(systemOptionsPage_);
}

void TForm1::ShowPadTabs(bool shown) {
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(buttonPadPage_), shown);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(customIconsPage_), shown);
}
