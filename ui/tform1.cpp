#include "tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QStackedWidget>
#include <QWheelEvent>

#include <iterator>

#include "button_pad_page.h"
#include "configuration_document.h"
#include "custom_icons_page.h"
#include "editor_texts.h"
#include "fixed_size_window.h"
#include "focus_ring.h"
#include "outputs_page.h"
#include "pixel_font.h"
#include "system_options_page.h"
#include "try_it_page.h"
#include "unsaved_work_keeper.h"
#include "ui_frmMain.h"
#include "window_resources.h"
#include "words.h"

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
    tryItPage_ = new TryItPage(*document_, stack);
    // A style sheet given to a control resets the fonts of everything inside it: the window's
    // fonts come after the pages' style sheets, and before a page is first shown.
    SetPixelFont(this, QStringLiteral("Tahoma"), 11);
    SetPixelFont(ui->PageControl1, QStringLiteral("Arial"), 11);
    // The Outputs, pad and "Try it" pages make their controls when first shown (see MakePage).
    QWidget* const pages[] = {systemOptionsPage_, outputsPage_, buttonPadPage_, customIconsPage_,
                              tryItPage_};
    static_assert(std::size(pages) == vnk::kTabCaptions.size());
    for (std::size_t i = 0; i < std::size(pages); ++i)
        ui->PageControl1->addTab(pages[i], Words(vnk::kTabCaptions[i]));
    ui->PageControl1->setCurrentIndex(0);

    connect(systemOptionsPage_, &SystemOptionsPage::newRequested, this, &TForm1::btnNewClick);
    connect(systemOptionsPage_, &SystemOptionsPage::loadRequested, this, &TForm1::btnLoadClick);
    connect(systemOptionsPage_, &SystemOptionsPage::saveAsRequested, this, &TForm1::btnSaveAsClick);
    connect(systemOptionsPage_, &SystemOptionsPage::quitRequested, this, &TForm1::btnQuitClick);
    connect(systemOptionsPage_, &SystemOptionsPage::padTabsShown, this, &TForm1::ShowPadTabs);
    connect(systemOptionsPage_, &SystemOptionsPage::recentFilesRequested, this,
            &TForm1::ShowRecentFiles);
    connect(systemOptionsPage_, &SystemOptionsPage::sheetRequested, this, &TForm1::ShowSheetMenu);
    SetUpTabs();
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
    ui->PageControl1->disconnect(this);
}

void TForm1::buildPages() {
    MakePage(outputsPage_);
    MakePage(buttonPadPage_);
    MakePage(tryItPage_);
}

void TForm1::MakePage(QWidget* page) {
    bool made = false;
    if (page == outputsPage_) made = outputsPage_->Build();
    if (page == buttonPadPage_) made = buttonPadPage_->Build();
    if (page == tryItPage_) made = tryItPage_->Build();
    if (made)
        for (QWidget* child : page->findChildren<QWidget*>())
            child->setToolTipDuration(4500);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Before the page's own handler, so that it shows its controls from their first showing.
    if (event->type() == QEvent::Show && (watched == static_cast<QObject*>(outputsPage_) ||
                                          watched == static_cast<QObject*>(buttonPadPage_) ||
                                          watched == static_cast<QObject*>(tryItPage_)))
        MakePage(static_cast<QWidget*>(watched));
    // Every wheel event over the window goes through FormMouseWheel first.
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            if (FormMouseWheel(wheel->angleDelta().y(), wheel->globalPosition().toPoint()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::setTerminateApplication(std::function<void()> terminate) {
    terminateApplication_ = std::move(terminate);
}

void TForm1::SetUpUndo() {
    const auto add = [this](const char* name, QList<QKeySequence> keys, void (TForm1::*run)()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    undoAction_ = add("actUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TForm1::Undo);
    redoAction_ =
        add("actRedo",
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            &TForm1::Redo);
    connect(document_, &ConfigurationDocument::historyChanged, this, &TForm1::ShowHistory);
    ShowHistory();
}

void TForm1::Undo() {
    document_->undo();
}

void TForm1::Redo() {
    document_->redo();
}

void TForm1::ShowHistory() {
    undoAction_->setEnabled(document_->canUndo());
    redoAction_->setEnabled(document_->canRedo());
}

QWidget* TForm1::PageOf(ConfigurationDocument::Tab tab) const {
    switch (tab) {
        case ConfigurationDocument::Tab::Units:
            return systemOptionsPage_;
        case ConfigurationDocument::Tab::Outputs:
            return outputsPage_;
        case ConfigurationDocument::Tab::Pad:
            return buttonPadPage_;
        case ConfigurationDocument::Tab::CustomIcons:
            return customIconsPage_;
        case ConfigurationDocument::Tab::TryIt:
            return tryItPage_;
    }
    return systemOptionsPage_;
}

void TForm1::SetUpTabs() {
    // The tab in front is part of the session's selection: the user's choice goes there, and
    // undo, redo, New and Load bring theirs to the front.
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::TellTabShown);
    connect(document_, &ConfigurationDocument::tabChanged, this,
            [this](ConfigurationDocument::Tab tab) {
                const int index = ui->PageControl1->indexOf(PageOf(tab));
                if (ui->PageControl1->isTabVisible(index)) {
                    ui->PageControl1->setCurrentIndex(index);
                } else {
                    // A hidden tab cannot come to the front: the one in front stays selected.
                    TellTabShown();
                }
            });
}

void TForm1::TellTabShown() {
    QWidget* page = ui->PageControl1->currentWidget();
    for (int tab = 0; tab < vnk::editor::kTabCount; ++tab) {
        const auto shown = static_cast<ConfigurationDocument::Tab>(tab);
        if (PageOf(shown) == page) document_->showTab(shown);
    }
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
    document_->showTab(ConfigurationDocument::Tab::Units);
}

void TForm1::ShowPadTabs(bool shown) {
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(buttonPadPage_), shown);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(customIconsPage_), shown);
}
