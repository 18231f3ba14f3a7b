#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <filesystem>
#include <optional>

#include "file_result.h"
#include "system_configuration.h"
#include "wiring_plan.h"

class QPainter;

namespace vnk::sheet {

// The installer's sheet: one page with the keypad of every page in use (each button's face and
// the outputs it drives), the table of the outputs in use, and the system's settings; with a
// wiring plan, a second page with the wiring table. Drawn with
// Qt Gui alone, so it needs no window and no display; the fonts come from fonts-liberation.
// Everything here needs a QGuiApplication (or QApplication) for its fonts, and throws
// std::runtime_error when the program's own keypad pictures are missing.

enum class Paper { A4, Letter };

struct SheetInfo {
    QString fileName;  // shown in the heading, as given
    QString date;      // shown in the heading, as given
    Paper paper = Paper::A4;
    // What the outputs power; an empty plan leaves the sheet as it is without one.
    wiring::WiringPlan plan;
};

// 1, or 2 when the plan adds its page.
int SheetPageCount(const SystemConfiguration& configuration, const SheetInfo& info);

// The paper's size in points (1/72 inch).
QSizeF PaperSize(Paper paper);

// Draws page `sheetPage` (from 0) of the sheet into `page` (painter coordinates), scaled to fit
// and centred, on white. The painter may be on any device: a printer, a PDF writer, an image, an
// SVG generator.
void RenderSheet(QPainter& painter, const QRectF& page, const SystemConfiguration& configuration,
                 const SheetInfo& info, int sheetPage = 0);

// The sheet as a PDF of the paper's size, a page for each of the sheet's, dated with the sheet's
// date. Qt lists the fonts in hash order, so the bytes repeat only under
// QHashSeed::setDeterministicGlobalSeed().
QByteArray SheetPdf(const SystemConfiguration& configuration, const SheetInfo& info);
// The sheet as a picture of the paper's size at `dpi` dots per inch (which it also records), its
// pages one under the other.
QImage SheetImage(const SystemConfiguration& configuration, const SheetInfo& info, int dpi);
// The sheet as SVG, one unit a point, its pages one under the other.
QByteArray SheetSvg(const SystemConfiguration& configuration, const SheetInfo& info);

enum class SheetFormat { Pdf, Png, Svg };

// The format a file name asks for by its extension (any case), or nullopt.
std::optional<SheetFormat> FormatForPath(const std::filesystem::path& path);

inline constexpr int kDefaultDpi = 150;
inline constexpr int kMinDpi = 36;
inline constexpr int kMaxDpi = 600;

// Writes the sheet to `path` in the format its extension names (PNG at `dpi`), replacing the file
// only with a complete one. Codes as for saving a configuration: 2 the file cannot be created,
// 3 the sheet cannot be drawn or not all of it reached the disk.
FileResult WriteSheet(const std::filesystem::path& path, const SystemConfiguration& configuration,
                      const SheetInfo& info, int dpi = kDefaultDpi);

}  // namespace vnk::sheet
