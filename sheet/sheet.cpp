/*
 * Lays out and draws a configuration as a printable sheet, then encodes it as PDF, PNG or SVG.
 * RenderSheet works in points on the paper: it scales the painter, collects the words, measures
 * the outputs table, fits the keypads into the height that is left, and only then draws. A wiring
 * plan that yields rows adds a second page with the wiring table and its notes. The three encoders
 * differ in their device and in how they place the pages, and WriteSheet picks one by the file's
 * extension. Measuring and drawing rely on the same fonts, widths and paddings, so a change to one
 * side needs its match on the other.
 */
#include "sheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "button_face.h"
#include "embedded_resources.h"
#include "pdf_dates.h"
#include "plan_sheet.h"
#include "safe_file_writer.h"
#include "sheet_content.h"

// The library is static, so its resources are not registered by themselves.
static void RegisterSheetResources() {
    // The macro declares a function in the scope around it, so it cannot be used inside a
    // namespace; this helper therefore sits in the global one.
    Q_INIT_RESOURCE(sheet_resources);
}

namespace vnk::sheet {

namespace {

// The layout is in points on the paper.
constexpr double kMargin = 28;
constexpr double kGap = 10;
constexpr double kBarHeight = 13;
// The keypad picture and the places of its keys, in its own pixels, as the editor lays them out.
constexpr double kHousingWidth = 300;
constexpr double kHousingHeight = 186;
// Keys 50 wide on a pitch of 58 leave 8 pixels between neighbours. The rows start at 9, 67 and 125
// and end at 59, 117 and 175, so each cut of kHousingCuts falls 4 pixels below its row, clear of
// the next one.
constexpr double kKeyInset = 9;
constexpr double kKeyPitch = 58;
constexpr double kKeySize = 50;
// The keypad is cut below each row of keys, and the cut widened to hold the outputs' names.
constexpr std::array<int, 4> kHousingCuts = {0, 63, 121, 179};
constexpr int kFillerRow = 62;  // a row of the gap between two rows of keys
// In points, the widest keypad FitPads tries. At this width one pixel of the keypad picture is one
// point.
constexpr double kLargestKeypad = 300;

// A red and a grey deep enough that the small words in them read on white (5:1, 4.7:1 on the
// stripes); the browser's sheet draws the same.
const QColor kRed(220, 24, 32);
const QColor kInk(20, 20, 20);
const QColor kGreyedInk(108, 108, 108);
const QColor kKeypadInk(225, 225, 225);
const QColor kRule(190, 190, 190);
const QColor kStripe(242, 242, 242);

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The decoded pictures, shared by every keypad drawn. The housing slices and the filler come from
// one picture, so the widened bands continue the housing's own sides.
struct Artwork {
    std::array<QImage, 4> housingSlices;  // from one cut to the next, the last to the bottom
    QImage filler;                        // one row, stretched to the height of a widened cut
    QImage pageUp;
    QImage pageDown;
    QImage pageKey;
    QImage mask;
};

// A missing picture throws instead of drawing a sheet with holes; the exception passes through
// RenderSheet to whoever asked for the sheet.
QImage Required(const QString& name) {
    QImage image(name);
    if (image.isNull()) throw std::runtime_error("missing picture " + name.toStdString());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const Artwork& Pictures() {
    // Built on the first call and kept until the program ends. The language makes this
    // initialization safe across threads, and if the lambda throws, the next call tries again.
    static const Artwork artwork = [] {
        RegisterSheetResources();
        Artwork a;
        const QImage housing = Required(QStringLiteral(":/sheet/keypad.png"));
        // The cuts and key places are pixel positions in this picture, so one of another size
        // would be sliced through its keys.
        if (housing.size() != QSize(kHousingWidth, kHousingHeight))
            throw std::runtime_error("the keypad picture is not 300 x 186");
        for (std::size_t i = 0; i < kHousingCuts.size(); ++i) {
            const int top = kHousingCuts[i];
            // The slices come out 63, 58, 58 and 7 pixels high, 186 together; only the last takes
            // its bottom from the picture instead of the next cut.
            const int bottom = i + 1 < kHousingCuts.size() ? kHousingCuts[i + 1] : housing.height();
            a.housingSlices[i] = housing.copy(0, top, housing.width(), bottom - top);
        }
        // Row 62 lies between the bottom of the first row of keys (59) and the top of the second
        // (67), so stretching it smears no key.
        a.filler = housing.copy(0, kFillerRow, housing.width(), 1);
        a.pageUp = Required(QStringLiteral(":/sheet/key_page_up.png"));
        a.pageDown = Required(QStringLiteral(":/sheet/key_page_down.png"));
        a.pageKey = Required(QStringLiteral(":/sheet/key_page.png"));
        const auto mask = FindEmbeddedResource("ButtonMask");
        if (mask)
            a.mask = QImage::fromData(mask->data(), static_cast<int>(mask->size()))
                         .convertToFormat(QImage::Format_ARGB32);
        // A null image has size 0 x 0, so this one check catches an absent mask, one that cannot
        // be decoded and one of the wrong size. ComposeButtonFace reads the mask without checking
        // its bounds.
        if (a.mask.size() != QSize(IconBitmap::kSize, IconBitmap::kSize))
            throw std::runtime_error("missing picture of the button mask");
        return a;
    }();
    return artwork;
}

// Fonts sized in points on the paper whatever the device's resolution: the painter is scaled to
// points, so a font's pixel size on the device must equal its size in points.
class Type {
  public:
    // The device is only pointed to and must outlive this object. Its resolution is read once,
    // here, so it has to be set before a Type is made.
    explicit Type(QPaintDevice* device) : device_(device), dpi_(device->logicalDpiY()) {}

    QFont Font(double size, bool bold = false, bool narrow = false) const {
        QFont font(narrow ? QStringLiteral("Liberation Sans Narrow")
                          : QStringLiteral("Liberation Sans"));
        // Qt turns points into pixels with the device's resolution, and this cancels that. For 8
        // points at 1200 dpi it asks for 8 * 72 / 1200 = 0.48 points, which is 8 pixels, and the
        // painter's scale then makes them 8 points on paper.
        font.setPointSizeF(size * 72.0 / dpi_);
        font.setBold(bold);
        // The same shapes and advances on paper, picture and screen.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, device_); }

    // How many lines `text` takes when wrapped at words into `width`.
    int Lines(const QFont& font, const QString& text, double width) const {
        // Empty text still counts as a line, so empty cells and keys without outputs keep the
        // height of one line.
        if (text.isEmpty()) return 1;
        const QFontMetricsF metrics = Metrics(font);
        // The box is far taller than any text here, so only the width limits it. Dividing its
        // height by the line spacing gives the count, and rounding absorbs small differences: 25.1
        // over 12.5 is two lines.
        const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e6),
                                                Qt::TextWordWrap | Qt::AlignHCenter, text);
        return std::max(1, static_cast<int>(std::lround(box.height() / metrics.lineSpacing())));
    }

  private:
    QPaintDevice* device_;
    int dpi_;
};

struct Cell {
    QString text;
    bool greyed = false;
};

// The sheet's words, decided by the content module, as Qt strings.
struct Words {
    // The plan is added to content that DescribeSheet has already filled, so the order of the two
    // matters.
    Words(const SystemConfiguration& configuration, const wiring::WiringPlan& plan)
        : content(DescribeSheet(configuration)) {
        wiring::AddPlanToSheet(content, configuration, plan);
    }
    SheetContent content;

    // Buttons are numbered row by row, 4 * row + col, from 0 to 11. Neither index is checked here:
    // callers keep `page` below the number of content pages.
    QString KeyText(int page, int button) const {
        return Text(content.pages[page].keys[button].outputs);
    }
};

// The outputs table, measured before anything is drawn so the keypads can take the rest.
struct Table {
    QFont font;
    QFont headingFont;
    std::vector<QString> headings;
    std::vector<std::vector<Cell>> rows;
    // Widths include the padding on both sides, so the room for text is the width less 2 *
    // kCellPadding.
    std::vector<double> widths;
    std::vector<double> rowHeights;
    double headingHeight = 0;
    double lineSpacing = 0;
    int moduleBreak = 0;  // the row where the second module starts, or 0
    int feedsBreak = 0;   // the row where the feeds start, or 0
    // Only the last column's cells wrap: the others are as wide as their widest cell, which a
    // rounding of the type's advances must not break onto a second line.
    bool lastWraps = true;

    double Height() const {
        double height = headingHeight;
        for (double h : rowHeights)
            height += h;
        return height;
    }
};

constexpr double kCellPadding = 3;

// The narrowest width that holds `heading` in at most two lines, broken between words.
double TwoLineWidth(const QFontMetricsF& metrics, const QString& heading) {
    const QStringList words = heading.split(' ');
    // The whole heading on one line is the starting bound, and the answer for a single word. For
    // words 40, 20 and 30 wide with spaces of 3, breaking after the first gives max(40, 53) = 53
    // and after the second max(63, 30) = 63, so 53 is returned.
    double best = metrics.horizontalAdvance(heading);
    for (qsizetype cut = 1; cut < words.size(); ++cut)
        best = std::min(best, std::max(metrics.horizontalAdvance(words.mid(0, cut).join(' ')),
                                       metrics.horizontalAdvance(words.mid(cut).join(' '))));
    return best;
}

// Measures the outputs table at `fontSize` or smaller, filling `width` exactly. It needs at least
// one heading, and a cell in each row for each heading, since cells are looked up by column
// without a check.
Table MeasureTable(const Type& type, const Words& words, double width, double fontSize) {
    Table table;
    for (const std::string& heading : words.content.columns)
        table.headings.push_back(Text(heading));
    table.moduleBreak = words.content.moduleBreak;
    for (const auto& row : words.content.rows) {
        std::vector<Cell> cells;
        for (const SheetCell& cell : row)
            cells.push_back({Text(cell.text), cell.greyed});
        table.rows.push_back(std::move(cells));
    }

    // The last column takes what the others leave; the type shrinks until that holds the longest
    // list of buttons on one line, or a good part of it.
    const std::size_t last = table.headings.size() - 1;
    // Each pass measures everything again, because all widths depend on the type. From 7 points
    // the sizes tried are 7, 6.75, 6.5, 6.25 and 6; the last one stands whether or not it
    // satisfies the test below.
    for (double size = fontSize;; size -= 0.25) {
        table.font = type.Font(size, false, true);
        table.headingFont = type.Font(size, true, true);
        const QFontMetricsF metrics = type.Metrics(table.font);
        const QFontMetricsF headingMetrics = type.Metrics(table.headingFont);
        table.widths.assign(table.headings.size(), 0);
        for (std::size_t col = 0; col < last; ++col) {
            // The extra point keeps a rounding of the advances from pushing the heading onto a
            // third line.
            double w = TwoLineWidth(headingMetrics, table.headings[col]) + 1;
            for (const auto& row : table.rows)
                w = std::max(w, metrics.horizontalAdvance(row[col].text));
            table.widths[col] = w + 2 * kCellPadding;
        }
        double used = 0;
        for (std::size_t col = 0; col < last; ++col)
            used += table.widths[col];
        // This can be small or even negative when the other columns are wide; the test below then
        // asks for smaller type.
        table.widths[last] = width - used;
        double longest = 0;
        for (const auto& row : table.rows)
            longest = std::max(longest, metrics.horizontalAdvance(row[last].text));
        // A longest list of 100 points asks for 106 and stays on one line. One of 250 asks only
        // for 160, and the rest of it wraps.
        if (table.widths[last] >= std::min(longest + 2 * kCellPadding, 160.0) || size <= 6) break;
    }
    table.lineSpacing = type.Metrics(table.font).lineSpacing();
    int headingLines = 1;
    for (std::size_t col = 0; col < table.headings.size(); ++col)
        headingLines = std::max(headingLines, type.Lines(table.headingFont, table.headings[col],
                                                         table.widths[col] - 2 * kCellPadding));
    table.headingHeight = headingLines * table.lineSpacing + 2 * kCellPadding;
    for (const auto& row : table.rows) {
        // Only the last column can wrap, so its line count alone sets the height of the row.
        const int lines =
            type.Lines(table.font, row[last].text, table.widths[last] - 2 * kCellPadding);
        table.rowHeights.push_back(lines * table.lineSpacing + 0.8 * kCellPadding);
    }
    return table;
}

// Draws either table, outputs or wiring, purely from the stored measurements. RenderSheet may
// enlarge the row heights between measuring and drawing, so nothing here may work them out again
// from the type.
void DrawTable(QPainter& painter, const Table& table, double left, double top) {
    const double width = [&] {
        double w = 0;
        for (double c : table.widths)
            w += c;
        return w;
    }();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setFont(table.headingFont);
    painter.setPen(kInk);
    double x = left;
    for (std::size_t col = 0; col < table.headings.size(); ++col) {
        // Aligned to the bottom, so that a heading of one line sits just above the rule, next to
        // the second line of its neighbours.
        painter.drawText(QRectF(x + kCellPadding, top, table.widths[col] - 2 * kCellPadding,
                                table.headingHeight),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, table.headings[col]);
        x += table.widths[col];
    }
    double y = top + table.headingHeight;
    painter.setPen(QPen(kInk, 0.8));
    painter.drawLine(QPointF(left, y), QPointF(left + width, y));

    painter.setFont(table.font);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double h = table.rowHeights[r];
        // The stripe is filled first, so that the rule and the words of the row lie on top of it.
        if (r % 2 == 1) painter.fillRect(QRectF(left, y, width, h), kStripe);
        // A break of 0 means there is none. Without that test row 0 would get a second rule over
        // the one below the headings.
        if ((table.moduleBreak != 0 && static_cast<int>(r) == table.moduleBreak) ||
            (table.feedsBreak != 0 && static_cast<int>(r) == table.feedsBreak)) {
            painter.setPen(QPen(kInk, 0.8));
            painter.drawLine(QPointF(left, y), QPointF(left + width, y));
        }
        x = left;
        for (std::size_t col = 0; col < table.rows[r].size(); ++col) {
            const Cell& cell = table.rows[r][col];
            painter.setPen(cell.greyed ? kGreyedInk : kInk);
            const bool wraps = table.lastWraps && col + 1 == table.rows[r].size();
            // This box is as wide as the one given to Type::Lines when the row was measured, so
            // the text breaks where the measured height expects it to.
            painter.drawText(QRectF(x + kCellPadding, y, table.widths[col] - 2 * kCellPadding, h),
                             wraps ? flags | Qt::TextWordWrap : flags, cell.text);
            x += table.widths[col];
        }
        y += h;
    }
    painter.setPen(QPen(kRule, 0.5));
    painter.drawLine(QPointF(left, y), QPointF(left + width, y));
}

// The keypads' size: all pages share one size and one height for each widened cut.
struct PadLayout {
    double width = 0;  // of one keypad, in points
    int columns = 1;
    double fontSize = 0;
    std::array<double, 3> bands{};  // the height added below each row of keys, in points

    double Scale() const { return width / kHousingWidth; }
    // Only the picture scales with the width; the bands are in points already. At width 150 with
    // three bands of 11 the height is 93 + 33 = 126.
    double Height() const { return kHousingHeight * Scale() + bands[0] + bands[1] + bands[2]; }
};

// Left free above and below the names in a band: MeasurePads adds it twice and DrawKeypad takes it
// off again.
constexpr double kBandPadding = 1.5;

// The type under the keys grows with the keypad, and never gets smaller than 6.5 points.
double PadFontSize(double width) {
    // A keypad 300 wide would get 11 and is held to 9, one of 200 gets about 7.3, and one of 150
    // would get 5.5 and is raised to 6.5.
    return std::clamp(11 * width / kHousingWidth, 6.5, 9.0);
}

// Works out the bands for keypads of a given width and type size, without regard to the room there
// is; FitPads judges that.
PadLayout MeasurePads(const Type& type, const Words& words, double width, int columns,
                      double fontSize) {
    PadLayout layout;
    layout.width = width;
    layout.columns = columns;
    const double scale = layout.Scale();
    layout.fontSize = fontSize;
    const QFont font = type.Font(layout.fontSize, false, true);
    const double lineSpacing = type.Metrics(font).lineSpacing();
    const int pages = static_cast<int>(words.content.pages.size());
    // Each band is as high as its most crowded key on any page needs. Sharing it across pages
    // keeps the keypads equal in height, which lets RenderSheet place them on a regular grid.
    for (int row = 0; row < 3; ++row) {
        int lines = 1;
        for (int p = 0; p < pages; ++p)
            for (int col = 0; col < 4; ++col)
                lines = std::max(lines, type.Lines(font, words.KeyText(p, 4 * row + col),
                                                   (kKeyPitch - 4) * scale));
        layout.bands[row] = lines * lineSpacing + 2 * kBandPadding;
    }
    return layout;
}

// The largest keypads that fit `height`, trying every number of columns.
PadLayout FitPads(const Type& type, const Words& words, double width, double height) {
    const int pages = static_cast<int>(words.content.pages.size());
    // Starts at width 0, so the first layout tried replaces it. With no pages the loop does not
    // run and this empty layout is returned.
    PadLayout best;
    for (int columns = 1; columns <= pages; ++columns) {
        // Rounded up: 5 pages in 2 columns take 3 rows.
        const int rows = (pages + columns - 1) / columns;
        const auto fits = [&](const PadLayout& l) {
            return rows * l.Height() + (rows - 1) * kGap <= height;
        };
        // The gaps come off before the width is shared out. On A4, 539 points between the margins
        // give two columns (539 - 10) / 2 = 264.5 each, while a single column is held to 300.
        double w = std::min(kLargestKeypad, (width - (columns - 1) * kGap) / columns);
        PadLayout layout = MeasurePads(type, words, w, columns, PadFontSize(w));
        // Narrower keys may wrap their names onto more lines, so each step of 2% is measured
        // afresh. Around 60 points the shrinking ends even if the rows are still too high, so
        // callers can get a layout taller than `height`.
        while (!fits(layout) && w > 60) {
            w *= 0.98;
            layout = MeasurePads(type, words, w, columns, PadFontSize(w));
        }
        // Room to spare goes to larger type under the keys first.
        for (double size = layout.fontSize + 0.5; size <= 8; size += 0.5) {
            const PadLayout larger = MeasurePads(type, words, w, columns, size);
            if (!fits(larger)) break;
            layout = larger;
        }
        // Strictly wider, so of two layouts with equal keypads the one with fewer columns, tried
        // first, is kept.
        if (layout.width > best.width) best = layout;
    }
    return best;
}

// Draws one page's keypad with its top left corner at `origin`. The housing goes down first and
// records where each row of keys lands once the bands have pushed it down; the keys and names are
// then drawn over it. The layout must have been measured from the same words, or names may not fit
// their bands.
void DrawKeypad(QPainter& painter, const Type& type, const PadLayout& layout,
                const SystemConfiguration& c, const Words& words, int page, QPointF origin) {
    const Artwork& art = Pictures();
    const double scale = layout.Scale();
    const ButtonPadSettings& pad = c.buttonPadSettings;

    // The housing, cut below each row of keys and widened there.
    double y = origin.y();
    std::array<double, 3> rowTops{};
    for (std::size_t i = 0; i < art.housingSlices.size(); ++i) {
        const QImage& slice = art.housingSlices[i];
        const double h = slice.height() * scale;
        painter.drawImage(QRectF(origin.x(), y, layout.width, h), slice);
        // The row's place within its own slice: row 0 starts 9 pixels down, row 1 at 9 + 58 - 63 =
        // 4, and row 2 also at 4. Bands already added are part of y.
        if (i < 3) rowTops[i] = y + (kKeyInset + kKeyPitch * i - kHousingCuts[i]) * scale;
        y += h;
        if (i < 3) {
            painter.drawImage(QRectF(origin.x(), y, layout.width, layout.bands[i]), art.filler);
            y += layout.bands[i];
        }
    }

    const QFont font = type.Font(layout.fontSize, false, true);
    // One image serves all the keys. ComposeButtonFace sets its size and repaints every pixel, so
    // nothing of the previous key remains.
    QImage face;
    for (int row = 0; row < 3; ++row) {
        const double top = rowTops[row];
        const double keyBottom = top + kKeySize * scale;
        for (int col = 0; col < 4; ++col) {
            const PadButton& button = pad.buttonPages[page][4 * row + col];
            const double left = origin.x() + (kKeyInset + kKeyPitch * col) * scale;
            // A number that names no picture shows the blank one.
            const IconBitmap* picture = pad.icons.Picture(button.icon, true);
            static const IconBitmap blank;
            ComposeButtonFace(face, picture ? *picture : blank, art.mask);
            painter.drawImage(QRectF(left, top, kKeySize * scale, kKeySize * scale), face);

            painter.setFont(font);
            painter.setPen(kKeypadInk);
            // 54 picture pixels, 2 more than the key on either side, which leaves 4 between
            // neighbouring names. MeasurePads wraps at the same width; if the two differed, names
            // could run out of their band.
            const double textWidth = (kKeyPitch - 4) * scale;
            const double textLeft = left + kKeySize * scale / 2 - textWidth / 2;
            // The widened cut starts 4 pixels below the keys.
            const QRectF box(textLeft, keyBottom + 4 * scale + kBandPadding, textWidth,
                             layout.bands[row] - 2 * kBandPadding);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             words.KeyText(page, 4 * row + col));
        }
        // The fifth column: page up, the page key with its label, page down.
        const double left = origin.x() + (kKeyInset + kKeyPitch * 4) * scale;
        const QRectF key(left, top, kKeySize * scale, kKeySize * scale);
        if (row == 0) painter.drawImage(key, art.pageUp);
        if (row == 2) painter.drawImage(key, art.pageDown);
        if (row == 1) {
            painter.drawImage(key, art.pageKey);
            // The label is 13 picture pixels high and follows the key with no lower limit, unlike
            // the names: 6.5 points on a keypad 150 wide.
            painter.setFont(type.Font(13 * scale, true));
            painter.setPen(Qt::white);
            painter.drawText(key, Qt::AlignCenter | Qt::TextWordWrap,
                             Text(words.content.pages[page].pageKey));
        }
    }
}

// Returns where the content below the bar starts, 18 points further down. RenderSheet reserves the
// same kBarHeight + 5 when it works out the keypads' room, so the two must change together.
double DrawBar(QPainter& painter, const Type& type, double left, double top, double width,
               const QString& caption) {
    painter.fillRect(QRectF(left, top, width, kBarHeight), kRed);
    painter.setFont(type.Font(8, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(left + 5, top, width - 10, kBarHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    return top + kBarHeight + 5;
}

// The text lines take the first 45 points and the red rule is drawn at 49.
constexpr double kHeaderHeight = 52;

// Draws within kHeaderHeight from `top` without returning a position; the caller moves on by that
// constant.
void DrawHeader(QPainter& painter, const Type& type, const Words& words, const SheetInfo& info,
                double left, double top, double width) {
    painter.setPen(kRed);
    painter.setFont(type.Font(8, true));
    painter.drawText(QRectF(left, top, width, 11), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(words.content.heading));

    painter.setPen(kInk);
    const QFont dateFont = type.Font(9);
    // The date is measured first, since the title shares its line and gets only what the date
    // leaves.
    const double dateWidth = type.Metrics(dateFont).horizontalAdvance(info.date) + 4;
    const QFont titleFont = type.Font(15, true);
    painter.setFont(titleFont);
    // Eliding in the middle keeps both the start of a long file name and its extension.
    const QString title =
        type.Metrics(titleFont).elidedText(info.fileName, Qt::ElideMiddle, width - dateWidth - 10);
    painter.drawText(QRectF(left, top + 11, width - dateWidth, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(dateFont);
    painter.drawText(QRectF(left, top + 11, width, 20), Qt::AlignRight | Qt::AlignVCenter,
                     info.date);

    painter.setFont(type.Font(9));
    painter.drawText(QRectF(left, top + 32, width, 13), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(words.content.systemLine));
    painter.setPen(QPen(kRed, 1.2));
    painter.drawLine(QPointF(left, top + kHeaderHeight - 3),
                     QPointF(left + width, top + kHeaderHeight - 3));
}

// The wiring table at `fontSize`: each column as wide as its widest cell and its heading in two
// lines; what the page leaves goes to the names.
Table MeasureWiringTable(const Type& type, const SheetWiring& wiring, double width,
                         double fontSize) {
    Table table;
    for (const std::string& heading : wiring.columns)
        table.headings.push_back(Text(heading));
    for (const auto& row : wiring.rows) {
        std::vector<Cell> cells;
        for (const std::string& cell : row)
            cells.push_back({Text(cell), false});
        table.rows.push_back(std::move(cells));
    }
    table.moduleBreak = wiring.moduleBreak;
    table.feedsBreak = wiring.feedsStart;
    table.lastWraps = false;
    table.font = type.Font(fontSize, false, true);
    table.headingFont = type.Font(fontSize, true, true);
    const QFontMetricsF metrics = type.Metrics(table.font);
    const QFontMetricsF headingMetrics = type.Metrics(table.headingFont);
    // Headings may break in two, but cells are measured whole, because none of them wraps in this
    // table.
    double used = 0;
    for (std::size_t col = 0; col < table.headings.size(); ++col) {
        double w = TwoLineWidth(headingMetrics, table.headings[col]) + 1;
        for (const auto& row : table.rows)
            w = std::max(w, metrics.horizontalAdvance(row[col].text));
        table.widths.push_back(w + 2 * kCellPadding);
        used += table.widths.back();
    }
    constexpr std::size_t kNameColumn = 1;
    // When the columns are already too wide nothing is added, and DrawWiringPage sees the excess
    // and tries smaller type.
    if (used < width && table.widths.size() > kNameColumn)
        table.widths[kNameColumn] += width - used;
    table.lineSpacing = metrics.lineSpacing();
    int headingLines = 1;
    for (std::size_t col = 0; col < table.headings.size(); ++col)
        headingLines = std::max(headingLines, type.Lines(table.headingFont, table.headings[col],
                                                         table.widths[col] - 2 * kCellPadding));
    table.headingHeight = headingLines * table.lineSpacing + 2 * kCellPadding;
    // No cell wraps, so every row has the height of a single line.
    table.rowHeights.assign(table.rows.size(), table.lineSpacing + 2 * kCellPadding);
    return table;
}

double TableWidth(const Table& table) {
    double width = 0;
    for (double w : table.widths)
        width += w;
    return width;
}

// The warnings and notes under the wiring table, each a paragraph.
struct Notes {
    // Both fonts must be set before any height is asked for; DrawWiringPage sets them anew for
    // each size it tries.
    QFont warningFont;
    QFont noteFont;
    std::vector<QString> warnings;
    std::vector<QString> notes;

    // Used for fitting and again for drawing, so both agree on where each paragraph ends. The 2
    // points separate it from the next.
    double ParagraphHeight(const Type& type, const QFont& font, const QString& text,
                           double width) const {
        return type.Lines(font, text, width) * type.Metrics(font).lineSpacing() + 2;
    }
    double Height(const Type& type, double width) const {
        double height = 0;
        for (const QString& text : warnings)
            height += ParagraphHeight(type, warningFont, text, width);
        for (const QString& text : notes)
            height += ParagraphHeight(type, noteFont, text, width);
        return height;
    }
};

// `bottom` is the position the content should stay above, measured from the top of the paper like
// `top`, not a height.
void DrawWiringPage(QPainter& painter, const Type& type, const SheetWiring& wiring, double left,
                    double top, double width, double bottom) {
    double y = DrawBar(painter, type, left, top, width, Text(wiring.caption));
    Notes notes;
    for (const std::string& text : wiring.warnings)
        notes.warnings.push_back(Text(text));
    for (const std::string& text : wiring.notes)
        notes.notes.push_back(Text(text));
    // The type shrinks until the table spans no more than the page's width and all of it, the
    // warnings too, fits above the margin.
    Table table;
    // Tries 8 points down to 5 in quarter steps, the notes half a point smaller than the rest. At
    // 5 the page is drawn even if it does not fit.
    for (double size = 8;; size -= 0.25) {
        table = MeasureWiringTable(type, wiring, width, size);
        notes.warningFont = type.Font(size);
        notes.noteFont = type.Font(size - 0.5, false, true);
        // A table with room to spare was widened to exactly `width`, and adding its columns up
        // again may land a hair above that; the 0.01 keeps this from shrinking the type for
        // nothing. The 6 is the gap below the table, added again when drawing.
        const bool fits = TableWidth(table) <= width + 0.01 &&
                          y + table.Height() + 6 + notes.Height(type, width) <= bottom;
        if (fits || size <= 5) break;
    }
    DrawTable(painter, table, left, y);
    y += table.Height() + 6;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.setPen(kInk);
    painter.setFont(notes.warningFont);
    for (const QString& text : notes.warnings) {
        const double h = notes.ParagraphHeight(type, notes.warningFont, text, width);
        painter.drawText(QRectF(left, y, width, h), flags, text);
        y += h;
    }
    painter.setPen(kGreyedInk);
    painter.setFont(notes.noteFont);
    for (const QString& text : notes.notes) {
        const double h = notes.ParagraphHeight(type, notes.noteFont, text, width);
        painter.drawText(QRectF(left, y, width, h), flags, text);
        y += h;
    }
}

}  // namespace

// In whole points: 595 x 842 for A4 and 612 x 792 for Letter. The layout is worked out on this
// size whatever the output.
QSizeF PaperSize(Paper paper) {
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4)
        .size(QPageSize::Point);
}

// A plan that is not empty may still yield no wiring rows, so the content is built to find out.
// RenderSheet tests the same rows before it draws the wiring page.
int SheetPageCount(const SystemConfiguration& configuration, const SheetInfo& info) {
    if (info.plan.empty()) return 1;
    SheetContent content;
    wiring::AddPlanToSheet(content, configuration, info.plan);
    return content.wiring.rows.empty() ? 1 : 2;
}

// Draws one page into `page`, given in the painter's own units: 0 is the page with keypads and
// outputs, anything above it the wiring page. The painter must be active, and both ways out
// restore its state.
void RenderSheet(QPainter& painter, const QRectF& page, const SystemConfiguration& configuration,
                 const SheetInfo& info, int sheetPage) {
    const QSizeF paper = PaperSize(info.paper);
    // The smaller ratio keeps the paper's proportions, and the paper is centred in whatever `page`
    // has left over.
    const double scale = std::min(page.width() / paper.width(), page.height() / paper.height());
    painter.save();
    // Moving before scaling keeps this offset in the caller's units; from the scale on, every
    // coordinate is in points.
    painter.translate(page.center() - QPointF(paper.width(), paper.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);

    const Type type(painter.device());
    const double left = kMargin;
    const double width = paper.width() - 2 * kMargin;
    double y = kMargin;
    const Words words(configuration, info.plan);
    DrawHeader(painter, type, words, info, left, y, width);
    y += kHeaderHeight + 6;
    if (sheetPage > 0) {
        if (!words.content.wiring.rows.empty())
            DrawWiringPage(painter, type, words.content.wiring, left, y, width,
                           paper.height() - kMargin);
        painter.restore();
        return;
    }

    // The table takes larger type where that leaves the keypads as large as they would be
    // with the smallest.
    const double footnote = 12;
    const double padTop = y + kBarHeight + 5;
    const auto padRoom = [&](const Table& t) {
        // Below the keypads come a gap (10), the second bar (18), the table and the footnote (12).
        // On A4 padTop is 104 and the bottom margin at 814, so the keypads get 670 points less the
        // table's height.
        return paper.height() - kMargin - padTop - (kGap + kBarHeight + 5 + t.Height() + footnote);
    };
    Table table = MeasureTable(type, words, width, 7);
    PadLayout pads = FitPads(type, words, width, padRoom(table));
    // The larger size is tried first and the first success ends the search. Each candidate needs
    // its own fit, because a higher table leaves the keypads less room.
    for (double size : {8.0, 7.5}) {
        Table larger = MeasureTable(type, words, width, size);
        const PadLayout fitted = FitPads(type, words, width, padRoom(larger));
        if (fitted.width >= pads.width - 0.01) {
            table = std::move(larger);
            pads = fitted;
            break;
        }
    }

    const int pages = static_cast<int>(words.content.pages.size());
    // Must match the row count in FitPads, or the grid would not have the height that was fitted.
    const int rows = (pages + pads.columns - 1) / pads.columns;
    const double padsHeight = rows * pads.Height() + (rows - 1) * kGap;
    // Room the keypads leave opens up the table's rows a little.
    const double spare = padRoom(table) - padsHeight;
    // Shared evenly, at most 3 points a row: 40 spare over 20 rows gives 2 each, 90 gives 3 and
    // leaves the rest blank. The keypads stay put, as they stand above the table.
    if (spare > 0)
        for (double& h : table.rowHeights)
            h += std::min(3.0, spare / static_cast<double>(table.rowHeights.size()));

    y = DrawBar(painter, type, left, y, width, Text(words.content.padCaption));
    const double gridWidth = pads.columns * pads.width + (pads.columns - 1) * kGap;
    const double gridLeft = left + (width - gridWidth) / 2;
    // Pages fill the grid row by row, so with 5 pages in 2 columns the last keypad stands at the
    // left of the third row.
    for (int p = 0; p < pages; ++p) {
        const int row = p / pads.columns;
        const int col = p % pads.columns;
        DrawKeypad(painter, type, pads, configuration, words, p,
                   QPointF(gridLeft + col * (pads.width + kGap), y + row * (pads.Height() + kGap)));
    }
    y += padsHeight + kGap;

    y = DrawBar(painter, type, left, y, width, Text(words.content.outputsCaption));
    DrawTable(painter, table, left, y);
    y += table.Height();
    painter.setFont(type.Font(6.5, false, true));
    painter.setPen(kGreyedInk);
    painter.drawText(QRectF(left, y + 2, width, footnote - 2), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(words.content.footnote));
    painter.restore();
}

QByteArray SheetPdf(const SystemConfiguration& configuration, const SheetInfo& info) {
    constexpr int kResolution = 1200;
    QByteArray bytes;
    {
        // At the end of this block the painter, the writer and the buffer are destroyed in that
        // order. The writer completes the document when painting ends, so `bytes` may be used only
        // after the block.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(
            QPageLayout(QPageSize(info.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Set before the painter starts, because Type reads the resolution from the device and the
        // page rectangle below is asked for in the same one.
        writer.setResolution(kResolution);
        writer.setTitle(info.fileName);
        writer.setCreator(QStringLiteral("vnk sheet"));
        QPainter painter(&writer);
        const QRectF page(writer.pageLayout().fullRectPixels(kResolution));
        // The writer opens with a first page of its own, so a new one is begun only before the
        // later pages.
        for (int p = 0; p < SheetPageCount(configuration, info); ++p) {
            if (p > 0) writer.newPage();
            RenderSheet(painter, page, configuration, info, p);
        }
    }
    // Dates are replaced only if info.date is a valid ISO date; otherwise the document comes back
    // as written.
    return FixPdfDates(bytes, info.date);
}

QImage SheetImage(const SystemConfiguration& configuration, const SheetInfo& info, int dpi) {
    const QSizeF paper = PaperSize(info.paper);
    const int pages = SheetPageCount(configuration, info);
    // Rounded to whole pixels: A4 at 150 dpi is 1240 x 1754. Pages are stacked downwards in a
    // single picture, so two of them make it 3508 high.
    const QSize page(static_cast<int>(std::lround(paper.width() * dpi / 72.0)),
                     static_cast<int>(std::lround(paper.height() * dpi / 72.0)));
    const QSize size(page.width(), page.height() * pages);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Type gets its resolution from this value, so it must be set before the painter is made. 150
    // dpi becomes 5906 dots per metre, which Qt turns back into 150.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    for (int p = 0; p < pages; ++p)
        RenderSheet(painter, QRectF(QPointF(0, p * page.height()), QSizeF(page)), configuration,
                    info, p);
    return image;
}

QByteArray SheetSvg(const SystemConfiguration& configuration, const SheetInfo& info) {
    const QSizeF paper = PaperSize(info.paper);
    const int pages = SheetPageCount(configuration, info);
    const QSizeF size(paper.width(), paper.height() * pages);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 72 units to the inch one unit of the drawing is one point, so RenderSheet scales by 1.
    // Pages are stacked downwards as in SheetImage.
    generator.setResolution(72);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(info.fileName);
    {
        // The generator writes its output when painting ends, so the painter must be gone before
        // `bytes` is returned.
        QPainter painter(&generator);
        for (int p = 0; p < pages; ++p)
            RenderSheet(painter, QRectF(QPointF(0, p * paper.height()), paper), configuration, info,
                        p);
    }
    return bytes;
}

std::optional<SheetFormat> FormatForPath(const std::filesystem::path& path) {
    // Lower case lets ".PDF" pass as well, and only the last extension counts: "a.pdf.png" is a
    // PNG.
    const QString extension = QString::fromStdString(path.extension().string()).toLower();
    if (extension == QLatin1String(".pdf")) return SheetFormat::Pdf;
    if (extension == QLatin1String(".png")) return SheetFormat::Png;
    if (extension == QLatin1String(".svg")) return SheetFormat::Svg;
    return std::nullopt;
}

FileResult WriteSheet(const std::filesystem::path& path, const SystemConfiguration& configuration,
                      const SheetInfo& info, int dpi) {
    // The name is checked before anything is drawn or replaced. `dpi` matters only to PNG, as the
    // other two formats fix their own resolution.
    const std::optional<SheetFormat> format = FormatForPath(path);
    if (!format) return {3, "the name must end in .pdf, .png or .svg"};
    // The callback fills `bytes` and returns an empty string, or returns the problem in words. A
    // missing picture is not reported that way but thrown by Pictures.
    return ReplaceFile(path, [&](std::vector<std::uint8_t>& bytes) -> std::string {
        QByteArray data;
        if (*format == SheetFormat::Pdf) {
            data = SheetPdf(configuration, info);
        } else if (*format == SheetFormat::Svg) {
            data = SheetSvg(configuration, info);
        } else {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            if (!SheetImage(configuration, info, dpi).save(&buffer, "PNG"))
                return "the picture could not be encoded";
        }
        if (data.isEmpty()) return "the sheet could not be drawn";
        bytes.assign(data.begin(), data.end());
        return {};
    });
}

}  // namespace vnk::sheet
