// The installer's sheet: held to golden pictures, its PDF's pages and size, the same bytes for the
// same file, and `vnk sheet` as installers call it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <QBuffer>
#include <QImage>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "pdf_dates.h"
#include "sheet.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using vnk::sheet::Paper;
using vnk::sheet::SheetInfo;

// One module, one page: the defaults with a momentary output and a button driving two outputs.
vnk::SystemConfiguration SmallConfiguration() {
    vnk::SystemConfiguration c;
    c.systemSettings.outputs[2].function = 6;
    c.systemSettings.outputs[3].powerState = 1;
    c.systemSettings.outputs[3].timeout = 2;
    c.buttonPadSettings.buttonPages[0][0].drivesOutput[13] = 1;
    return c;
}

// Two modules, five pages, three custom icons, and every button set from its place.
vnk::SystemConfiguration LargeConfiguration() {
    vnk::SystemConfiguration c;
    c.systemSettings.twoModules = 1;
    c.systemSettings.currentLimitStep = 12;
    for (int k = 0; k < 3; ++k)
        vnk::testing::AddCustomIcon(c, vnk::testing::DrawnIcon(3 * k + 1),
                                    vnk::testing::DrawnIcon(3 * k + 2));
    for (int o = 0; o < vnk::kOutputCount; ++o) {
        c.systemSettings.outputs[o].function = (o * 5) % 8;
        c.systemSettings.outputs[o].powerState = o % 3 == 0 ? 1 : 0;
        c.systemSettings.outputs[o].openCircuitTestOff = o % 4 == 0 ? 0 : 1;
        c.ApplyFunctionRules(o);
    }
    c.SetPriority(20, 0);
    c.buttonPadSettings.pageCount = 5;
    for (int p = 0; p < vnk::kPageCount; ++p) {
        for (int b = 0; b < vnk::kButtonsPerPage; ++b) {
            vnk::PadButton& button = c.buttonPadSettings.buttonPages[p][b];
            const int n = 12 * p + b;
            button.icon = n % 9 == 4 ? 65 + n % 3 : 1 + (n * 7) % 64;
            button.drivesOutput.fill(0);
            for (int k = 0; k < n % 4; ++k)
                button.drivesOutput[(n * 5 + k * 11) % vnk::kOutputCount] = 1;
        }
    }
    return c;
}

SheetInfo Info(const QString& name, Paper paper = Paper::A4) {
    return {name, QStringLiteral("2026-12-16"), paper, {}};
}

// Names, loads and runs on a few outputs of the small configuration, and its feed.
vnk::wiring::WiringPlan SmallPlan() {
    vnk::wiring::WiringPlan plan;
    plan.outputs[0].name = "Light bar";
    plan.outputs[0].load = 20;
    plan.outputs[0].run = 4;
    plan.outputs[1].name = "Bilge blower";
    plan.outputs[1].load = 6;
    plan.outputs[1].run = 3;
    plan.outputs[1].critical = true;
    plan.outputs[13].name = "Winch";
    plan.outputs[13].load = 90;
    plan.feeds[0].run = 1.5;
    return plan;
}

// The text a plan file holds for SmallPlan.
constexpr const char* kSmallPlanText = R"({"version": 1, "volts": 12, "unit": "m",
 "feeds": [{"run": 1.5}],
 "outputs": {"High 1": {"name": "Light bar", "load": 20, "run": 4},
             "High 2": {"name": "Bilge blower", "load": 6, "run": 3, "critical": true},
             "Low 2": {"name": "Winch", "load": 90}}})";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels whose colour differs by more than anti-aliasing and font hinting explain.
int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                    std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            if (d > 48) ++count;
        }
    }
    return count;
}

constexpr int kGoldenDpi = 72;

// VNK_UPDATE_GOLDEN=1 writes the pictures anew; look at them before committing.
void ExpectMatchesGolden(const QImage& actual, const std::string& name) {
    const QString golden = QStringLiteral(VNK_SHEET_GOLDEN_DIR "/%1.png").arg(name.c_str());
    if (qEnvironmentVariableIsSet("VNK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.save(golden));
        GTEST_SKIP() << "wrote " << golden.toStdString();
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden picture " << golden.toStdString();
    ASSERT_EQ(actual.size(), expected.size());
    const int different = DifferentPixels(actual.convertToFormat(QImage::Format_RGB32), expected);
    const int allowed = actual.width() * actual.height() / 200;  // 0.5 %
    if (different > allowed) actual.save(QString::fromStdString(name + "-actual.png"));
    EXPECT_LE(different, allowed) << name << ": the picture drawn now is " << name
                                  << "-actual.png in the test's folder";
}

TEST(Sheet, OneModuleOnePageMatchesItsGoldenPicture) {
    ExpectMatchesGolden(SheetImage(SmallConfiguration(), Info("small.vnk"), kGoldenDpi),
                        "one-module-one-page");
}

TEST(Sheet, TwoModulesFivePagesAndCustomIconsMatchesItsGoldenPicture) {
    ExpectMatchesGolden(SheetImage(LargeConfiguration(), Info("fleet.vnk"), kGoldenDpi),
                        "two-modules-five-pages");
}

TEST(Sheet, ThePictureHasThePapersSizeAtTheResolution) {
    const QImage a4 = SheetImage(SmallConfiguration(), Info("a.vnk"), 150);
    EXPECT_EQ(a4.size(), QSize(1240, 1754));
    EXPECT_EQ(a4.dotsPerMeterX(), 5906);  // 150 dpi, recorded for printing at size
    EXPECT_EQ(SheetImage(SmallConfiguration(), Info("a.vnk", Paper::Letter), 100).size(),
              QSize(850, 1100));
}

// The pages of a PDF and the size of the first, from its page objects.
struct PdfPages {
    int count = 0;
    QSizeF size;  // points
};

PdfPages ReadPdfPages(const QByteArray& pdf) {
    PdfPages pages;
    const std::string text = pdf.toStdString();
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos;
         at = text.find("/Type /Page", at + 1)) {
        if (text.compare(at, 12, "/Type /Pages") == 0) continue;
        ++pages.count;
    }
    const std::size_t box = text.find("/MediaBox [");
    if (box != std::string::npos) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::istringstream(text.substr(box + 11)) >> x0 >> y0 >> x1 >> y1;
        pages.size = QSizeF(x1 - x0, y1 - y0);
    }
    return pages;
}

TEST(Sheet, PdfIsOnePageOfThePapersSize) {
    const PdfPages a4 = ReadPdfPages(SheetPdf(LargeConfiguration(), Info("fleet.vnk")));
    EXPECT_EQ(a4.count, 1);
    EXPECT_EQ(a4.size, QSizeF(595, 842));
    const PdfPages letter =
        ReadPdfPages(SheetPdf(SmallConfiguration(), Info("small.vnk", Paper::Letter)));
    EXPECT_EQ(letter.count, 1);
    EXPECT_EQ(letter.size, QSizeF(612, 792));
}

TEST(Sheet, AWiringPlanMatchesItsGoldenPicture) {
    SheetInfo info = Info("small.vnk");
    info.plan = SmallPlan();
    ExpectMatchesGolden(SheetImage(SmallConfiguration(), info, kGoldenDpi), "one-module-wiring");
}

TEST(Sheet, APlanAddsAPageAndAnEmptyPlanChangesNothing) {
    const vnk::SystemConfiguration c = SmallConfiguration();
    const SheetInfo plain = Info("small.vnk");
    SheetInfo empty = plain;
    empty.plan.volts = 24;  // the supply and the unit alone are no plan
    empty.plan.unit = vnk::wiring::LengthUnit::Feet;
    SheetInfo planned = plain;
    planned.plan = SmallPlan();

    EXPECT_EQ(SheetPageCount(c, plain), 1);
    EXPECT_EQ(SheetPageCount(c, empty), 1);
    EXPECT_EQ(SheetPageCount(c, planned), 2);
    EXPECT_EQ(SheetPdf(c, empty), SheetPdf(c, plain));
    EXPECT_EQ(SheetSvg(c, empty), SheetSvg(c, plain));
    EXPECT_EQ(SheetImage(c, empty, 72), SheetImage(c, plain, 72));

    EXPECT_EQ(ReadPdfPages(SheetPdf(c, planned)).count, 2);
    const QImage image = SheetImage(c, planned, 72);
    ASSERT_EQ(image.size(), QSize(595, 2 * 842)) << "the pages one under the other";
    EXPECT_GT(DifferentPixels(image.copy(0, 0, 595, 842), SheetImage(c, plain, 72)), 0)
        << "the first page names what the outputs power";
    const QByteArray svg = SheetSvg(c, planned);
    for (const char* text :
         {"Light bar", "WIRING", "12 AWG", "25 A blade, clear", "not sized: no run set",
          "Loads set: 116 A of the 80 A limit", "Computed by the ABYC E-11 method"})
        EXPECT_TRUE(svg.contains(text)) << text;
}

TEST(Sheet, TheSameConfigurationAndDateGiveTheSameBytes) {
    const vnk::SystemConfiguration c = LargeConfiguration();
    const QByteArray pdf = SheetPdf(c, Info("fleet.vnk"));
    EXPECT_EQ(SheetPdf(c, Info("fleet.vnk")), pdf);
    EXPECT_TRUE(pdf.contains("/CreationDate (D:20261216000000"));
    EXPECT_EQ(SheetSvg(c, Info("fleet.vnk")), SheetSvg(c, Info("fleet.vnk")));
    SheetInfo later = Info("fleet.vnk");
    later.date = QStringLiteral("2027-01-02");
    EXPECT_NE(SheetPdf(c, later), pdf);
}

TEST(Sheet, PdfDatesKeepTheirLength) {
    const struct {
        QByteArray stamp;
        QByteArray fixed;
    } cases[] = {{"D:20261216085530Z", "D:20240305000000Z"},
                 {"D:20261216085530+01'00'", "D:20240305000000+00'00'"},
                 {"D:20261216025530-05'00'", "D:20240305000000+00'00'"},
                 {"D:2026", "D:2026"}};  // a form it does not know stays as it is
    for (const auto& c : cases) {
        const QByteArray pdf = "%PDF-1.4\n/CreationDate (" + c.stamp + ")\nrest";
        const QByteArray fixed = vnk::sheet::FixPdfDates(pdf, QStringLiteral("2024-03-05"));
        EXPECT_EQ(fixed, "%PDF-1.4\n/CreationDate (" + c.fixed + ")\nrest") << c.stamp.data();
    }
    EXPECT_EQ(vnk::sheet::FixPdfDates("/CreationDate (D:20261216085530Z)", "yesterday"),
              "/CreationDate (D:20261216085530Z)");
}

TEST(Sheet, WritesTheFormatTheNameAsksFor) {
    vnk::testing::TempDir dir;
    const vnk::SystemConfiguration c = SmallConfiguration();
    ASSERT_EQ(WriteSheet(dir / "s.PDF", c, Info("s.vnk")).code, 0);
    EXPECT_EQ(ReadText(dir / "s.PDF").rfind("%PDF-", 0), 0u);
    ASSERT_EQ(WriteSheet(dir / "s.svg", c, Info("s.vnk")).code, 0);
    EXPECT_NE(ReadText(dir / "s.svg").find("<svg"), std::string::npos);
    ASSERT_EQ(WriteSheet(dir / "s.png", c, Info("s.vnk"), 60).code, 0);
    EXPECT_EQ(QImage(QString::fromStdString((dir / "s.png").string())).size(), QSize(496, 702));

    const vnk::FileResult unknown = WriteSheet(dir / "s.txt", c, Info("s.vnk"));
    EXPECT_EQ(unknown.code, 3);
    EXPECT_FALSE(fs::exists(dir / "s.txt"));
    EXPECT_EQ(WriteSheet(dir / "no folder" / "s.png", c, Info("s.vnk")).code, 2);
}

class VnkSheet : public testing::Test {
  protected:
    // Arguments starting with '@' name files in the test's folder.
    int Run(const std::vector<std::string>& args, std::string* err = nullptr) const {
        std::string command = std::string("'") + VNK_TOOL_PATH + "' sheet";
        for (const std::string& arg : args)
            command += " '" + (arg.starts_with("@") ? (dir_ / arg.substr(1)).string() : arg) + "'";
        command += " >/dev/null 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        if (err) *err = ReadText(dir_ / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    vnk::testing::TempDir dir_;
};

TEST_F(VnkSheet, DrawsTheFileByExtensionWithExitCodes) {
    ASSERT_EQ(vnk::SaveToFile(LargeConfiguration(), dir_ / "fleet.vnk").code, 0);
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"pdf", {"@fleet.vnk", "@a.pdf", "--date", "2026-12-16"}, 0},
        {"png at a resolution", {"@fleet.vnk", "@a.png", "--dpi=100", "--paper", "letter"}, 0},
        {"svg", {"@fleet.vnk", "@a.svg"}, 0},
        {"unknown extension", {"@fleet.vnk", "@a.jpg"}, 1},
        {"resolution out of range", {"@fleet.vnk", "@b.png", "--dpi", "5000"}, 1},
        {"not a date", {"@fleet.vnk", "@b.pdf", "--date", "16.12.2026"}, 1},
        {"unknown paper", {"@fleet.vnk", "@b.pdf", "--paper", "a3"}, 1},
        {"unknown option", {"@fleet.vnk", "@b.pdf", "--colour"}, 1},
        {"no output", {"@fleet.vnk"}, 1},
        {"input missing", {"@none.vnk", "@b.pdf"}, 2},
        {"output folder missing", {"@fleet.vnk", "@none/b.pdf"}, 2},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.args, &err), c.status) << c.name << ": " << err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "b.png"));
    EXPECT_FALSE(fs::exists(dir_ / "b.pdf"));
    EXPECT_EQ(QImage(QString::fromStdString((dir_ / "a.png").string())).size(), QSize(850, 1100));
    EXPECT_EQ(ReadPdfPages(QByteArray::fromStdString(ReadText(dir_ / "a.pdf"))).count, 1);
}

TEST_F(VnkSheet, DrawsThePlanBesideTheFileOrTheOneNamedOrNone) {
    ASSERT_EQ(vnk::SaveToFile(SmallConfiguration(), dir_ / "boat.vnk").code, 0);
    ASSERT_EQ(Run({"@boat.vnk", "@without.png", "--date", "2026-12-16"}), 0);
    std::ofstream(dir_ / "other.json") << kSmallPlanText;
    std::ofstream(dir_ / "broken.json") << "{\"version\": 1, \"outputs\": {\"High 1\": ";
    const struct {
        const char* name;
        const char* beside;  // the plan beside the file, or nullptr for none
        std::vector<std::string> options;
        int status;
        int pages;  // of the PNG drawn, 0 for none
        const char* error;
    } cases[] = {
        {"no plan beside", nullptr, {}, 0, 1, ""},
        {"the plan beside", kSmallPlanText, {}, 0, 2, ""},
        {"--no-wiring", kSmallPlanText, {"--no-wiring"}, 0, 1, ""},
        {"--wiring names another", nullptr, {"--wiring", "@other.json"}, 0, 2, ""},
        {"--wiring before the files", nullptr, {"--wiring", "@other.json"}, 0, 2, ""},
        {"a damaged plan beside", "{\"version\": 1, \"outputs\": ", {}, 2, 0, "boat.wiring.json: "},
        {"a damaged plan named", nullptr, {"--wiring", "@broken.json"}, 2, 0, "broken.json: "},
        {"a plan named but absent", nullptr, {"--wiring", "@none.json"}, 2, 0, "none.json: "},
        {"--wiring without a plan", nullptr, {"--wiring"}, 1, 0, "--wiring needs a plan file"},
        {"both", nullptr, {"--no-wiring", "--wiring", "@other.json"}, 1, 0, "exclude each other"},
    };
    for (const auto& c : cases) {
        fs::remove(dir_ / "boat.wiring.json");
        if (c.beside) std::ofstream(dir_ / "boat.wiring.json") << c.beside;
        fs::remove(dir_ / "out.png");
        std::vector<std::string> args = {"@boat.vnk", "@out.png", "--date", "2026-12-16"};
        if (std::string(c.name) == "--wiring before the files")
            args.insert(args.begin(), c.options.begin(), c.options.end());
        else
            args.insert(args.end(), c.options.begin(), c.options.end());
        std::string err;
        EXPECT_EQ(Run(args, &err), c.status) << c.name << ": " << err;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.name << ": " << err;
        if (c.pages == 0) {
            EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.name;
            continue;
        }
        const QImage drawn(QString::fromStdString((dir_ / "out.png").string()));
        EXPECT_EQ(drawn.height(), 1754 * c.pages) << c.name;
        if (c.pages == 1) {
            EXPECT_EQ(ReadText(dir_ / "out.png"), ReadText(dir_ / "without.png"))
                << c.name << ": the sheet as it was";
        }
    }
}

TEST_F(VnkSheet, TheSameFileGivesTheSameBytesDatedByItsModificationTime) {
    ASSERT_EQ(vnk::SaveToFile(LargeConfiguration(), dir_ / "fleet.vnk").code, 0);
    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    const utimbuf times{when, when};
    ASSERT_EQ(utime((dir_ / "fleet.vnk").c_str(), &times), 0);

    ASSERT_EQ(Run({"@fleet.vnk", "@one.pdf"}), 0);
    ASSERT_EQ(Run({"@fleet.vnk", "@two.pdf"}), 0);
    const std::string one = ReadText(dir_ / "one.pdf");
    EXPECT_EQ(one, ReadText(dir_ / "two.pdf"));
    EXPECT_NE(one.find("/CreationDate (D:20240305000000"), std::string::npos);
    ASSERT_EQ(Run({"@fleet.vnk", "@one.png"}), 0);
    ASSERT_EQ(Run({"@fleet.vnk", "@two.png"}), 0);
    EXPECT_EQ(ReadText(dir_ / "one.png"), ReadText(dir_ / "two.png"));
}

}  // namespace
