#include "window_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include "configuration_io.h"

void WindowTest::SetUp() {
    window = std::make_unique<TForm1>(dialogs);
    window->setTerminateApplication([this] { ++terminations; });
    window->show();
    // Returns once exposed; the bound only ends a failure, generous for a busy machine.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 60000));
    // The tests read pages they have not shown; the window makes a page when first shown.
    window->buildPages();
}

void WindowTest::TearDown() {
    EXPECT_EQ(dialogs.unexpected, 0) << "a dialog appeared that the test did not expect";
    window.reset();
}

QString WindowTest::Text(const char* label) {
    return Find<QLabel>(label)->text();
}

void WindowTest::ShowTab(const char* tab) {
    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentWidget(Find(tab));
}

void WindowTest::Click(const char* name) {
    QWidget* control = Find(name);
    ASSERT_NE(control, nullptr);
    // Bring the control's tab to the front, as a user would before clicking.
    auto* pages = Find<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(control)) pages->setCurrentIndex(i);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void WindowTest::Choose(const char* name, const QString& entry) {
    auto* list = Find<QComboBox>(name);
    ASSERT_NE(list, nullptr);
    const int index = list->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    ASSERT_TRUE(list->isEnabled()) << name;
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

QString WindowTest::Shown(const char* name) {
    return Find<QComboBox>(name)->currentText();
}

QStringList WindowTest::Entries(const char* name) {
    auto* list = Find<QComboBox>(name);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

void WindowTest::LoadThroughWindow(const vnk::SystemConfiguration& configuration) {
    const auto path = dir / "loaded.vnk";
    ASSERT_EQ(vnk::SaveToFile(configuration, path).code, 0);
    if (Modified()) dialogs.confirmAnswers.push_back(true);
    dialogs.fileAnswers.push_back(QString::fromStdString(path.string()));
    Click("btnLoad");
}

void WindowTest::MarkSaved() {
    ASSERT_EQ(Document().save(QString::fromStdString((dir / "scratch.vnk").string())).code, 0);
    ASSERT_FALSE(Modified());
}

QList<QWidget*> WindowTest::CustomTiles() {
    QList<QWidget*> tiles = window->findChildren<QWidget*>(QStringLiteral("customIconTile"));
    std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) {
        return a->property("tag").toInt() < b->property("tag").toInt();
    });
    return tiles;
}

void WindowTest::ClickCustomIcon(int slot) {
    const QList<QWidget*> tiles = CustomTiles();
    ASSERT_LT(slot, tiles.size());
    ShowTab("tabSheetCustomIcons");
    QTest::mouseClick(tiles[slot], Qt::LeftButton, {}, tiles[slot]->rect().center());
}

void WindowTest::ZoomTo(int size) {
    for (int guard = 0; guard < 200 && Icons()->selectionSize() != size; ++guard)
        Click(Icons()->selectionSize() > size ? "btnZoomIn" : "btnZoomOut");
    ASSERT_EQ(Icons()->selectionSize(), size);
}

QString WindowTest::SpokenName(QObject* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face) return {};
    if (face->role() == QAccessible::ComboBox) {
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

void WindowTest::Press(const QKeySequence& keys) {
    ASSERT_EQ(keys.count(), 1);
    const QKeyCombination combination = keys[0];
    QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
}

void WindowTest::ChoosePageCount(int pages) {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("pmPageSelection"));
    for (QAction* entry : menu->findChildren<QAction*>())
        if (entry->text() == QString::number(pages)) entry->trigger();
}

void WindowTest::ReadyCustomImages() {
    const auto picture = dir / "photo.png";
    QImage image(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    dialogs.fileAnswers = {QString::fromStdString(picture.string())};
    Click("btnLoadNewImage");
    if (!Icons()->onImageReady() || !Icons()->offImageReady()) Click("cbAutoGenOffImage");
}
