// Renders the built-in keypad pictures from the Material Design Icons SVG package.
//
//   artwork-generator MDI_PACKAGE_DIR OUT_DIR [--sheet FILE] [--font FILE]
//                     [--ui-dir DIR [--ui-sheet FILE] [--ui-mock FILE] [--pad-mock FILE]]
//                     [--app-icon DIR]
//   artwork-generator --app-icon DIR
//
// MDI_PACKAGE_DIR is the unpacked npm package @mdi/svg (holding svg/, LICENSE, meta.json).
// Writes JpgImage_1..128.jpg (OFF pictures 1..64, ON pictures 65..128), ResBlankIcon.png,
// ButtonMask.png and NOTICE.md into OUT_DIR. The optional contact sheet shows all on one page.
// With --ui-dir it also draws the editor window's pictures (backgrounds, buttons, tiles) there,
// each also at twice the size as NAME@2x.png, and the keypad pictures and mask at twice the size
// into its icons/ folder (JpgImage_N@2x.png, ButtonMask@2x.png) for high-density screens;
// --ui-sheet, --ui-mock and --pad-mock write review pages for those. --app-icon draws the
// program's icon (corvane-configurator.svg and a PNG per hicolor size) into DIR; it needs no
// library symbols, so it also runs alone.

#include "app_icon.h"
#include "icon_table.h"
#include "render.h"
#include "window_art.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <map>
#include <set>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using namespace artwork;

constexpr int kBuiltInCount = 64;
constexpr int kJpegQuality = 90;

void save(const QImage& img, const QString& path, const char* format, int quality = -1) {
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(img))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
}

// The @2x twins are some four times the size of their pictures: written with zlib's strongest
// compression, and without an alpha channel where every pixel is opaque.
void saveLarge(const QImage& img, const QString& path) {
    bool opaque = true;
    for (int y = 0; y < img.height() && opaque; ++y)
        for (int x = 0; x < img.width() && opaque; ++x)
            opaque = qAlpha(img.pixel(x, y)) == 255;
    save(opaque ? img.convertToFormat(QImage::Format_RGB32) : img, path, "png", 0);
}

void writeAppIcon(const QDir& out) {
    if (!out.exists() && !QDir().mkpath(out.path()))
        throw std::runtime_error("cannot create " + out.path().toStdString());
    const QByteArray svg = appIconSvg();
    QFile f(out.filePath("corvane-configurator.svg"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(svg) != svg.size())
        throw std::runtime_error("cannot write " + f.fileName().toStdString());
    for (int size : appIconSizes())
        save(renderAppIcon(svg, size),
             out.filePath(QString("corvane-configurator-%1.png").arg(size)), "png");
}

void checkTable(const std::vector<Icon>& table) {
    if (int(table.size()) != kBuiltInCount)
        throw std::runtime_error("icon table must list exactly 64 icons");
    for (int i = 0; i < kBuiltInCount; ++i)
        if (table[i].number != i + 1 || table[i].layers.empty())
            throw std::runtime_error("icon table entry " + std::to_string(i + 1) +
                                     " is out of order or empty");
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Attribution for the committed pictures, derived from the same table so it cannot drift.
void writeNotice(const QDir& package, const QDir& out, const std::vector<Icon>& table,
                 bool withWindow) {
    const QJsonObject manifest =
        QJsonDocument::fromJson(readFile(package.filePath("package.json"))).object();
    std::map<QString, QString> authors;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(readFile(package.filePath("meta.json"))).array())
        authors[v["name"].toString()] = v["author"].toString();
    std::set<QString> used;
    QStringList ownDrawings;
    for (const Icon& icon : table) {
        bool own = false;
        for (const Layer& layer : icon.layers) {
            if (layer.shape)
                own = true;
            else
                used.insert(toQString(layer.mdi));
        }
        if (own)
            ownDrawings << (icon.caption.empty() ? toQString(icon.motif) : toQString(icon.caption));
    }
    const QString name = manifest["name"].toString(), version = manifest["version"].toString();
    QString text;
    text += "# Icon artwork notice\n\n";
    text += QString(
                "The symbols in `JpgImage_*.jpg`%1 come from Material Design Icons, npm package "
                "`%2` %3 (%4), licensed under the Apache License 2.0 "
                "(https://www.apache.org/licenses/LICENSE-2.0).\n\n")
                .arg(withWindow
                         ? ", in their twice-as-large twins `resources/ui/icons/*@2x.png` and in "
                           "the window pictures `resources/ui/*.png`"
                         : "",
                     name, version, manifest["homepage"].toString());
    text += QString(
                "Copyright: the package's LICENSE file carries no copyright line; it attributes "
                "the collection to the Pictogrammers icon group, and `package.json` names %1 as "
                "author. The LICENSE text is reproduced below.\n\n")
                .arg(manifest["author"].toString());
    text +=
        "The pictures are rendered from those symbols by `tools/artwork/`; they were recoloured, "
        "scaled, mirrored or combined. These buttons also use shapes drawn for this project "
        "(no library symbol involved in those parts): " +
        ownDrawings.join(", ") + ". Captions are set in DejaVu Sans Condensed Bold.\n\n";
    const QString tableHead = "| Symbol | Author (per the package's meta.json) |\n|---|---|\n";
    text += QString("## Library symbols used%1\n\n").arg(withWindow ? " in the buttons" : "") +
            tableHead;
    for (const QString& symbol : used)
        text += QString("| %1 | %2 |\n").arg(symbol, authors[symbol]);
    if (withWindow) {
        text +=
            "\n## Library symbols used in the window pictures\n\n"
            "The window pictures in `resources/ui/` are drawn by the same generator. Their UTV, "
            "boat and keypad housing are drawn for this project; the vehicle captions and the "
            "keypad's wordmark are set in DejaVu Sans Condensed Bold.\n\n" +
            tableHead;
        std::set<QString> window;
        for (std::string_view symbol : windowSymbols())
            window.insert(toQString(symbol));
        for (const QString& symbol : window)
            text += QString("| %1 | %2 |\n").arg(symbol, authors[symbol]);
    }
    text += QString("\n## LICENSE of %1 %2\n\n```\n").arg(name, version);
    text += QString::fromUtf8(readFile(package.filePath("LICENSE"))).remove('\r').trimmed();
    text += "\n```\n";
    QFile f(out.filePath("NOTICE.md"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + f.fileName().toStdString());
}

// Every OFF/ON pair side by side, then the blank picture, the mask and a few masked samples.
QImage contactSheet(const std::vector<QImage>& off, const std::vector<QImage>& on,
                    const QImage& blank, const QImage& mask) {
    const int s = kButtonSize, pairGap = 4, colGap = 18, rowGap = 22, margin = 16, perRow = 8;
    const int pairW = 2 * s + pairGap;
    const int rows = (kBuiltInCount + perRow - 1) / perRow + 1;
    QImage sheet(margin * 2 + perRow * pairW + (perRow - 1) * colGap,
                 margin * 2 + rows * (s + rowGap), QImage::Format_RGB32);
    sheet.fill(QColor(0x2b, 0x2b, 0x2b));
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    auto label = [&](int x, int y, int w, const QString& text) {
        p.drawText(QRect(x, y + s + 2, w, rowGap - 4), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    for (int i = 0; i < kBuiltInCount; ++i) {
        const int x = margin + (i % perRow) * (pairW + colGap);
        const int y = margin + (i / perRow) * (s + rowGap);
        p.drawImage(x, y, off[i]);
        p.drawImage(x + s + pairGap, y, on[i]);
        label(x, y, pairW, QString("%1  /  %2").arg(i + 1).arg(i + 1 + kBuiltInCount));
    }
    const int y = margin + (rows - 1) * (s + rowGap);
    int x = margin;
    p.drawImage(x, y, blank);
    label(x, y, s, "blank");
    x += s + colGap;
    // Checkerboard so the mask's transparent corners show.
    for (int cy = 0; cy < s; cy += 5)
        for (int cx = 0; cx < s; cx += 5)
            p.fillRect(x + cx, y + cy, 5, 5,
                       ((cx + cy) / 5) % 2 ? QColor(0x60, 0x60, 0x60) : QColor(0x90, 0x90, 0x90));
    p.drawImage(x, y, mask);
    label(x, y, s, "mask");
    for (int k : {1, 21, 64}) {
        x += s + colGap;
        QImage masked = on[k - 1].convertToFormat(QImage::Format_ARGB32);
        for (int my = 0; my < s; ++my)
            for (int mx = 0; mx < s; ++mx) {
                const QRgb c = masked.pixel(mx, my);
                masked.setPixel(mx, my,
                                qRgba(qRed(c), qGreen(c), qBlue(c), qAlpha(mask.pixel(mx, my))));
            }
        p.drawImage(x, y, masked);
        label(x, y, s, QString("%1 masked").arg(k + kBuiltInCount));
    }
    p.end();
    return sheet;
}

int run(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the built-in keypad pictures.");
    parser.addHelpOption();
    parser.addPositionalArgument("mdi-package", "The unpacked @mdi/svg npm package.");
    parser.addPositionalArgument("out-dir", "Where the pictures are written.");
    const QCommandLineOption sheetOption("sheet", "Also write a contact sheet PNG.", "file");
    const QCommandLineOption fontOption(
        "font", "Caption font file.", "file",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf");
    const QCommandLineOption uiDirOption("ui-dir", "Also draw the window pictures here.", "dir");
    const QCommandLineOption uiSheetOption("ui-sheet", "Contact sheet of the window pictures.",
                                           "file");
    const QCommandLineOption uiMockOption("ui-mock", "Window tabs composed for review.", "file");
    const QCommandLineOption padMockOption("pad-mock", "The keypad composed for review.", "file");
    const QCommandLineOption appIconOption("app-icon", "Also draw the program's icon here.", "dir");
    parser.addOption(sheetOption);
    parser.addOption(fontOption);
    parser.addOption(uiDirOption);
    parser.addOption(uiSheetOption);
    parser.addOption(uiMockOption);
    parser.addOption(padMockOption);
    parser.addOption(appIconOption);
    parser.process(args);
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(appIconOption)) {
        writeAppIcon(QDir(parser.value(appIconOption)));
        if (positional.isEmpty()) return 0;
    }
    if (positional.size() != 2) parser.showHelp(2);

    const std::vector<Icon>& table = iconTable();
    checkTable(table);
    const QDir out(positional[1]);
    if (!out.exists() && !QDir().mkpath(out.path()))
        throw std::runtime_error("cannot create " + out.path().toStdString());

    const QDir package(positional[0]);
    SymbolLibrary library(package.filePath("svg"));
    IconPainter painter(library, parser.value(fontOption));
    std::vector<QImage> off, on;
    for (const Icon& icon : table) {
        off.push_back(painter.paint(icon, false));
        on.push_back(painter.paint(icon, true));
    }
    for (int i = 0; i < kBuiltInCount; ++i) {
        save(off[i], out.filePath(QString("JpgImage_%1.jpg").arg(i + 1)), "jpg", kJpegQuality);
        save(on[i], out.filePath(QString("JpgImage_%1.jpg").arg(i + 1 + kBuiltInCount)), "jpg",
             kJpegQuality);
    }
    const QImage blank = blankPicture();
    const QImage mask = buttonMask();
    save(blank, out.filePath("ResBlankIcon.png"), "png");
    save(mask, out.filePath("ButtonMask.png"), "png");
    const bool withWindow = parser.isSet(uiDirOption);
    writeNotice(package, out, table, withWindow);
    if (parser.isSet(sheetOption))
        save(contactSheet(off, on, blank, mask), parser.value(sheetOption), "png");
    if (!withWindow) return 0;

    const QDir uiOut(parser.value(uiDirOption));
    if (!uiOut.exists() && !QDir().mkpath(uiOut.path()))
        throw std::runtime_error("cannot create " + uiOut.path().toStdString());
    const std::vector<WindowPicture> pictures = windowPictures(library, parser.value(fontOption));
    for (const WindowPicture& picture : pictures)
        save(picture.image, uiOut.filePath(picture.name), "png");
    // Twice as large for screens of twice the density: Qt's NAME@2x.png beside each picture, and
    // the keypad pictures drawn again from their symbols for the window only (a file keeps its
    // 75 x 75 ones). PNG, since the window reads its pictures without Qt's image plugins.
    for (const WindowPicture& picture : windowPictures(library, parser.value(fontOption), 2))
        saveLarge(picture.image, uiOut.filePath(picture.name));
    const QDir iconsOut(uiOut.filePath("icons"));
    if (!iconsOut.exists() && !QDir().mkpath(iconsOut.path()))
        throw std::runtime_error("cannot create " + iconsOut.path().toStdString());
    for (const Icon& icon : table)
        for (bool lit : {false, true})
            saveLarge(
                painter.paint(icon, lit, 2),
                iconsOut.filePath(
                    QString("JpgImage_%1@2x.png").arg(icon.number + (lit ? kBuiltInCount : 0))));
    saveLarge(buttonMask(2), iconsOut.filePath("ButtonMask@2x.png"));
    if (parser.isSet(uiSheetOption))
        save(windowContactSheet(pictures), parser.value(uiSheetOption), "png");
    if (parser.isSet(uiMockOption)) save(windowMock(pictures), parser.value(uiMockOption), "png");
    if (parser.isSet(padMockOption)) {
        // The written JPEGs, artefacts and all, as the program shows them; the first one lit
        // as the selected button.
        std::vector<QImage> faces;
        for (int n = 1; n <= 12; ++n)
            faces.emplace_back(
                out.filePath(QString("JpgImage_%1.jpg").arg(n == 1 ? n + kBuiltInCount : n)));
        save(padMock(pictures, faces, mask), parser.value(padMockOption), "png");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Rendering needs no display; the offscreen platform keeps this usable on build machines.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork-generator: %s\n", e.what());
        return 1;
    }
}
