#include "tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QStackedWidget>

#include <iterator>

#include "button_pad_page.h"
#include "configuration_document.h"
#include "custom_icons_page.h"
#include "document_commands.h"
#include "editor_texts.h"
#include "fixed_size_window.h"
#include "focus_ring.h"
#include "keep_tool_tips_up.h"
#include "outputs_page.h"
#include "pixel_font.h"
#include "system_options_page.h"
#include "try_it_page.h"
#include "ui_frmMain.h"
#include "window_resources.h"
#include "wiring_plan.h"
#include "wiring_window.h"
#include "words.h"

TForm1::TForm1(Dialogs& dialogs, QWidget* owner)
    : QWidget(owner),
      ui(std::make_unique<Ui::TForm1>()),
      dialogs_(dialogs),
      commands_(new DocumentCommands(dialogs, this)) {
    LoadWindowResources();
    ui->setupUi(this);

    // A fixed-size window with a close button only.
    KeepWindowAtFixedSize(this, QSize(620, 356));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    ConfigurationDocument& document = commands_->document();
    // The pages are made inside the tab widget, so that their style sheets start from its font,
    // and right in its stack of pages: moved there by addTab, each would have its style worked
    // out again before the window shows, pages not on screen included.
    QWidget* stack = ui->PageControl1->findChild<QStackedWidget*>();
    systemOptionsPage_ = new SystemOptionsPage(document, stack);
    outputsPage_ = new OutputsPage(document, stack);
    buttonPadPage_ = new ButtonPadPage(document, stack);
    customIconsPage_ = new CustomIconsPage(document, dialogs, stack);
    tryItPage_ = new TryItPage(document, stack);
    // A style sheet given to a control resets the fonts of everything inside it: the window's
    // fonts come after the pages' style sheets, and before a page is first shown.
    SetPixelFont(this, QStringLiteral("Tahoma"), 11);
    SetPixelFont(ui->PageControl1, QStringLiteral("Arial"), 11);
    // The Outputs, pad and "Try it" pages make their controls when first shown.
    QWidget* const pages[] = {systemOptionsPage_, outputsPage_, buttonPadPage_, customIconsPage_,
                              tryItPage_};
    static_assert(std::size(pages) == vnk::kTabCaptions.size());
    for (std::size_t i = 0; i < std::size(pages); ++i)
        ui->PageControl1->addTab(pages[i], Words(vnk::kTabCaptions[i]));
    ui->PageControl1->setCurrentIndex(0);

    DocumentCommands* commands = commands_;
    connect(systemOptionsPage_, &SystemOptionsPage::newRequested, commands,
            &DocumentCommands::newDocument);
    connect(systemOptionsPage_, &SystemOptionsPage::loadRequested, commands,
            &DocumentCommands::load);
    connect(systemOptionsPage_, &SystemOptionsPage::saveAsRequested, commands,
            &DocumentCommands::saveAs);
    connect(systemOptionsPage_, &SystemOptionsPage::quitRequested, commands,
            &DocumentCommands::quit);
    connect(systemOptionsPage_, &SystemOptionsPage::padTabsShown, this, &TForm1::ShowPadTabs);
    connect(systemOptionsPage_, &SystemOptionsPage::recentFilesRequested, this,
            &TForm1::ShowRecentFiles);
    connect(systemOptionsPage_, &SystemOptionsPage::sheetRequested, this, &TForm1::ShowSheetMenu);
    connect(systemOptionsPage_, &SystemOptionsPage::wiringRequested, this, &TForm1::showWiring);
    SetUpTabs();
    SetUpUndo();
    SetUpShortcuts();
    setAcceptDrops(true);
    connect(&document, &ConfigurationDocument::filePathChanged, this, &TForm1::ShowTitle);
    connect(&document, &ConfigurationDocument::modifiedChanged, this, &TForm1::ShowTitle);
    ShowTitle();

    new FocusRing(this);
    KeepToolTipsUp(this);
}

TForm1::~TForm1() {
    // The document and the pages outlive this part of the window; nothing may call back into it.
    commands_->document().disconnect(this);
    ui->PageControl1->disconnect(this);
}

ConfigurationDocument& TForm1::document() {
    return commands_->document();
}

bool TForm1::openFile(const QString& path) {
    return commands_->openFile(path);
}

void TForm1::keepUnsavedWork(const QString& folder) {
    commands_->keepUnsavedWork(folder);
}

void TForm1::setTerminateApplication(std::function<void()> terminate) {
    commands_->setTerminateApplication(std::move(terminate));
}

void TForm1::buildPages() {
    outputsPage_->Build();
    buttonPadPage_->Build();
    tryItPage_->Build();
}

void TForm1::useLocale(const QString& localeName) {
    commands_->document().setDefaultLengthUnit(
        vnk::wiring::DefaultLengthUnit(localeName.toStdString()));
}

void TForm1::showWiring() {
    if (!wiringWindow_) {
        wiringWindow_ = new WiringWindow(commands_->document(), dialogs_, this);
        // A window of its own beside the editor's, not inside it.
        wiringWindow_->setWindowFlag(Qt::Window);
        wiringWindow_->setModal(false);
        new FocusRing(wiringWindow_);
    }
    wiringWindow_->show();
    wiringWindow_->raise();
    wiringWindow_->activateWindow();
}

void TForm1::SetUpUndo() {
    ConfigurationDocument* document = &commands_->document();
    const auto add = [this, document](const char* name, QList<QKeySequence> keys,
                                      void (ConfigurationDocument::*run)()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, document, run);
        addAction(action);
        return action;
    };
    undoAction_ =
        add("actUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &ConfigurationDocument::undo);
    redoAction_ =
        add("actRedo",
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            &ConfigurationDocument::redo);
    connect(document, &ConfigurationDocument::historyChanged, this, &TForm1::ShowHistory);
    ShowHistory();
}

void TForm1::ShowHistory() {
    undoAction_->setEnabled(commands_->document().canUndo());
    redoAction_->setEnabled(commands_->document().canRedo());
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
    connect(&commands_->document(), &ConfigurationDocument::tabChanged, this,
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
        if (PageOf(shown) == page) commands_->document().showTab(shown);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is never hidden, so this is its one first showing.
    if (!shown_) {
        shown_ = true;
        commands_->newDocument();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (commands_->close()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::ShowPadTabs(bool shown) {
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(buttonPadPage_), shown);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(customIconsPage_), shown);
}
