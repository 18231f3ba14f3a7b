#include "wiring_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "configuration_document.h"
#include "dialogs.h"
#include "typed_field.h"
#include "ui_wiring_window.h"
#include "wiring_texts.h"
#include "words.h"

namespace {

QString Lines(const std::vector<std::string>& lines, QChar between) {
    QStringList words;
    for (const std::string& line : lines)
        words << Words(line);
    return words.join(between);
}

void SetIfOther(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
    label->setVisible(!text.isEmpty());
}

}  // namespace

WiringWindow::WiringWindow(ConfigurationDocument& document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::WiringWindow>()),
      document_(document),
      dialogs_(dialogs) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("WiringWindow"));
    feedRuns_ = {ui->edFeedRun1, ui->edFeedRun2};
    feedLabels_ = {ui->lblFeedRun1, ui->lblFeedRun2};
    feedChecks_ = {ui->cbFeedEngineSpace1, ui->cbFeedEngineSpace2};

    const vnk::editor::WiringViewState view = document_.session().wiringView();
    const auto lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const QString field = Words(view.lists[i].field);
        // Entries drawn as items of a view, as the Outputs page's lists, in the style's colours.
        lists[i]->setItemDelegate(new QStyledItemDelegate(lists[i]));
        connect(lists[i], &QComboBox::activated, this, [this, field, list = lists[i]](int index) {
            ShowRefusal(list, document_.chooseWiringEntry(field, index));
        });
    }
    for (int feed = 0; feed < 2; ++feed) {
        QLineEdit* run = feedRuns_[feed];
        new TypedField(run, [this, feed, run](const QString& typed) {
            const QString refusal = document_.setFeedRunText(feed, typed);
            ShowRefusal(run, refusal);
            // What the plan holds, the refused text gone with the field's own undo history.
            run->setText(QString());
            ShowView();
            if (!refusal.isEmpty() && run->hasFocus()) run->selectAll();
        });
        connect(feedChecks_[feed], &QCheckBox::clicked, this,
                [this, feed](bool checked) { document_.setFeedEngineSpace(feed, checked); });
    }
    ui->btnPrintWiring->setAutoDefault(false);
    ui->btnCloseWiring->setAutoDefault(false);
    ui->btnCloseWiring->setText(Words(vnk::wiring::kCloseCommand));
    connect(ui->btnPrintWiring, &QPushButton::clicked, this, &WiringWindow::Print);
    connect(ui->btnCloseWiring, &QPushButton::clicked, this, &QDialog::close);

    QTableWidget* table = ui->twWiring;
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->setWordWrap(false);

    // Undo and redo here as in the editor's window: the document's.
    const auto add = [this](QList<QKeySequence> keys, void (ConfigurationDocument::*run)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, &document_, run);
        addAction(action);
    };
    add({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &ConfigurationDocument::undo);
    add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        &ConfigurationDocument::redo);

    connect(&document_, &ConfigurationDocument::changed, this, [this] { ShowView(); });
    connect(&document_, &ConfigurationDocument::replaced, this, [this] {
        ShowRefusal(nullptr, QString());
        ShowView();
    });
    ShowRefusal(nullptr, QString());
    ShowView();
}

WiringWindow::~WiringWindow() = default;

std::array<QComboBox*, 3> WiringWindow::Lists() const {
    return {ui->cbVolts, ui->cbUnit, ui->cbLead};
}

std::array<QLabel*, 3> WiringWindow::ListLabels() const {
    return {ui->lblVolts, ui->lblUnit, ui->lblLead};
}

void WiringWindow::ShowView() {
    const vnk::editor::WiringViewState view = document_.session().wiringView();
    setWindowTitle(Words(view.title));
    const auto lists = Lists();
    const auto labels = ListLabels();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const vnk::editor::WiringListState& state = view.lists[i];
        QComboBox* list = lists[i];
        labels[i]->setText(Words(state.label));
        list->setAccessibleName(Words(state.label));
        const QSignalBlocker quiet(list);
        QStringList entries;
        for (const std::string& entry : state.entries)
            entries << Words(entry);
        bool same = list->count() == entries.size();
        for (int e = 0; same && e < list->count(); ++e)
            same = list->itemText(e) == entries[e];
        if (!same) {
            list->clear();
            list->addItems(entries);
        }
        list->setCurrentIndex(state.selected);
    }
    for (std::size_t feed = 0; feed < feedRuns_.size(); ++feed) {
        const bool shown = feed < view.feeds.size();
        feedRuns_[feed]->setVisible(shown);
        feedLabels_[feed]->setVisible(shown);
        feedChecks_[feed]->setVisible(shown);
        if (!shown) continue;
        const vnk::editor::FeedFieldsState& state = view.feeds[feed];
        QLineEdit* run = feedRuns_[feed];
        feedLabels_[feed]->setText(Words(state.run.label));
        run->setAccessibleName(Words(state.run.label));
        run->setPlaceholderText(Words(state.run.placeholder));
        const bool typing = run->hasFocus() && run->isModified();
        if (!typing && run->text() != Words(state.run.text)) run->setText(Words(state.run.text));
        const QSignalBlocker quiet(feedChecks_[feed]);
        feedChecks_[feed]->setText(Words(state.engineSpace.label));
        feedChecks_[feed]->setChecked(state.engineSpace.checked);
    }

    QTableWidget* table = ui->twWiring;
    table->setAccessibleName(Words(view.title));
    table->setColumnCount(static_cast<int>(view.columns.size()));
    QStringList captions;
    for (const std::string& column : view.columns)
        captions << Words(column);
    table->setHorizontalHeaderLabels(captions);
    table->setRowCount(static_cast<int>(view.rows.size()));
    for (std::size_t row = 0; row < view.rows.size(); ++row) {
        const vnk::editor::WiringRowState& state = view.rows[row];
        for (std::size_t column = 0; column < state.cells.size(); ++column) {
            const int r = static_cast<int>(row);
            const int c = static_cast<int>(column);
            QTableWidgetItem* item = table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(r, c, item);
            }
            const QString text = Words(state.cells[column]);
            if (item->text() != text) {
                item->setText(text);
                // Read whole where a narrow column cuts it.
                item->setToolTip(text);
            }
        }
    }
    table->resizeColumnsToContents();

    SetIfOther(ui->lblLoadSum, Words(view.loadSum));
    SetIfOther(ui->lblWarnings, Lines(view.warnings, QLatin1Char('\n')));
    ui->lblWarnings->setAccessibleName(ui->lblWarnings->text());
    SetIfOther(ui->lblNotes, Lines(view.notes, QLatin1Char('\n')));
    ui->btnPrintWiring->setText(Words(view.printText));
}

void WiringWindow::ShowRefusal(QWidget* control, const QString& refusal) {
    QLabel* label = ui->lblWiringRefusal;
    for (QLineEdit* run : feedRuns_)
        run->setAccessibleDescription(QString());
    SetIfOther(label, refusal);
    label->setAccessibleName(refusal);
    if (control) control->setAccessibleDescription(refusal);
}

void WiringWindow::Print() {
    const vnk::editor::WiringViewState view = document_.session().wiringView();
    dialogs_.print([&view](QPainter& painter, const QRectF& page) { Render(view, painter, page); });
}

void WiringWindow::Render(const vnk::editor::WiringViewState& view, QPainter& painter,
                          const QRectF& page) {
    painter.save();
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    // Laid out on an A4 page of 595 points, whatever the printer's resolution.
    const double scale = page.width() / 595.0;
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    const double width = 595.0 - 2 * 36;
    double y = 36;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(36, y, width, 22), Qt::AlignLeft, Words(view.title));
    y += 26;
    font.setBold(false);
    font.setPixelSize(8);
    painter.setFont(font);
    const auto line = [&](const QString& text) {
        const QRectF needed = painter.boundingRect(QRectF(36, y, width, 1000),
                                                   Qt::AlignLeft | Qt::TextWordWrap, text);
        painter.drawText(needed, Qt::AlignLeft | Qt::TextWordWrap, text);
        y += needed.height() + 3;
    };
    QStringList system;
    for (const vnk::editor::WiringListState& list : view.lists)
        if (list.selected >= 0 && list.selected < static_cast<int>(list.entries.size()))
            system << Words(list.label) + QStringLiteral(": ") + Words(list.entries[list.selected]);
    line(system.join(QStringLiteral("    ")));
    for (const vnk::editor::FeedFieldsState& feed : view.feeds) {
        const QString run =
            feed.run.text.empty() ? Words(feed.run.placeholder) : Words(feed.run.text);
        QString text = Words(feed.run.label) + QStringLiteral(": ") + run;
        if (feed.engineSpace.checked) text += QStringLiteral("; ") + Words(feed.engineSpace.label);
        line(text);
    }
    y += 6;
    // The table: each column as wide as its widest cell, shrunk together to fit the page.
    const QFontMetricsF metrics(font);
    std::vector<double> widths(view.columns.size(), 0);
    for (std::size_t c = 0; c < view.columns.size(); ++c)
        widths[c] = metrics.horizontalAdvance(Words(view.columns[c]));
    for (const vnk::editor::WiringRowState& row : view.rows)
        for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(Words(row.cells[c])));
    double total = 0;
    for (double& w : widths) {
        w += 6;
        total += w;
    }
    const double shrink = total > width ? width / total : 1.0;
    const double rowHeight = metrics.height() + 4;
    const auto drawRow = [&](const std::vector<std::string>& cells, bool header) {
        QFont rowFont = font;
        rowFont.setBold(header);
        painter.setFont(rowFont);
        double x = 36;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const double w = widths[c] * shrink;
            const QString text = c < cells.size() ? Words(cells[c]) : QString();
            painter.drawText(QRectF(x + 2, y, w - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(rowFont).elidedText(text, Qt::ElideRight, w - 4));
            x += w;
        }
        y += rowHeight;
        painter.drawLine(QPointF(36, y), QPointF(36 + total * shrink, y));
    };
    drawRow(view.columns, true);
    for (const vnk::editor::WiringRowState& row : view.rows)
        drawRow(row.cells, false);
    painter.setFont(font);
    y += 8;
    line(Words(view.loadSum));
    for (const std::string& warning : view.warnings)
        line(Words(warning));
    y += 4;
    for (const std::string& note : view.notes)
        line(Words(note));
    painter.restore();
}
