/*
 * Checks the path from a picture file to a custom icon: loading, choosing a square with mouse,
 * wheel or buttons, rendering it to 75 x 75, making the off image, and adding or removing the
 * pair. The geometry, scaling and grey conversion are tested without a window first; the fixture
 * then works through the real controls. Adding needs both images ready, so most collection tests
 * begin by preparing them. Icons are known by two numbers, a slot from 0 and an icon number of 65
 * + slot, which buttons refer to. Removing a slot therefore has to renumber both tiles and
 * buttons.
 */
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <zlib.h>

#include "configuration_io.h"
#include "icon_image.h"
#include "paint_box.h"
#include "picture_crop_reference.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// The exact filter the Load picture dialog has to receive: captions and their patterns in turn,
// separated by bars.
const QString kPictureFilter = QStringLiteral(
    "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp;|Portable Network Graphics "
    "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps "
    "(*.bmp)|*.bmp");
const QString kInvalid = QStringLiteral("The file selected is invalid or not supported");

// Checks the square drawn on the preview and the part of the picture it stands for. At size 25
// around 81 the square starts at 81 - 12 = 69 and ends at 69 + 25 = 94. A centre near or beyond an
// edge shifts the square back inside at full size, so (-20, 200) gives 0 to 25 and 138 to 163.
TEST(CropGeometry, FollowsTheSelection) {
    struct Case {
        const char* name;
        int cx, cy, s, bw, bh;
        std::array<int, 4> selection;
        std::array<int, 4> source;  // left, top, right, bottom
        int cropWidth, cropHeight;
    };
    // The crop size is the selection scaled to the picture and rounded down: 25 * 1000 / 163 =
    // 153. It is listed apart from the edges because the two can differ, as at (160, 160), where
    // the edges span 154. For a 3 x 3 picture, 25 * 3 / 163 is 0 and the crop is empty.
    const Case cases[] = {
        {"200 x 100 right after loading",
         81,
         81,
         163,
         200,
         100,
         {0, 0, 163, 163},
         {0, 0, 200, 100},
         200,
         100},
        {"1000 x 1000 at size 25",
         81,
         81,
         25,
         1000,
         1000,
         {69, 69, 94, 94},
         {420, 420, 573, 573},
         153,
         153},
        {"centre (0, 0)", 0, 0, 25, 1000, 1000, {0, 0, 25, 25}, {0, 0, 153, 153}, 153, 153},
        {"centre (160, 160)",
         160,
         160,
         25,
         1000,
         1000,
         {138, 138, 163, 163},
         {846, 846, 1000, 1000},
         153,
         153},
        {"centre outside, lower left",
         -20,
         200,
         25,
         326,
         326,
         {0, 138, 25, 163},
         {0, 276, 50, 326},
         50,
         50},
        {"too small to crop", 81, 81, 25, 3, 3, {69, 69, 94, 94}, {1, 1, 1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 163 is the side of the square preview in pixels, the range in which centre and selection
        // are given.
        const CropGeometry g = ComputeCrop(c.cx, c.cy, c.s, 163, c.bw, c.bh);
        EXPECT_EQ((std::array<int, 4>{g.selectionLeft, g.selectionTop, g.selectionRight,
                                      g.selectionBottom}),
                  c.selection);
        EXPECT_EQ((std::array<int, 4>{g.left, g.top, g.right, g.bottom}), c.source);
        EXPECT_EQ(g.cropWidth, c.cropWidth);
        EXPECT_EQ(g.cropHeight, c.cropHeight);
    }
}

TEST(CropGeometry, ScalingRepeatsOrDropsPixelsAndNeverBlends) {
    // Two pixels stretched over 75 columns: the middle of column 37 lies at 37.5, exactly half
    // way, so it already takes the second colour. Blending would give a mixed colour near that
    // border. Reading row 40 also shows that the single source row is repeated downwards.
    QImage stripes(2, 1, QImage::Format_BGR888);
    stripes.setPixel(0, 0, qRgb(255, 0, 0));
    stripes.setPixel(1, 0, qRgb(0, 0, 255));
    vnk::IconBitmap icon;
    ASSERT_TRUE(ScaleToIcon(stripes, icon));
    const QImage scaled = ToImage(icon);
    for (int x = 0; x < 75; ++x)
        EXPECT_EQ(scaled.pixel(x, 40), x < 37 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << x;

    // Filled with a value that drawing would replace, so an untouched icon can be told from one
    // that was cleared.
    vnk::IconBitmap untouched;
    untouched.pixels.fill(7);
    EXPECT_FALSE(ScaleToIcon(QImage(), untouched));
    EXPECT_EQ(untouched.pixels[0], 7) << "an empty crop draws nothing";
}

// Grey is (21*red + 72*green + 7*blue) / 100, rounded down: (210 + 1440 + 210) / 100 = 18 for the
// last case. White must stay 255, which needs one division of the whole sum; rounding each part
// gives 53 + 183 + 17 = 253.
TEST(OffImage, GreyValues) {
    const struct {
        QRgb colour;
        int grey;
    } cases[] = {{qRgb(255, 0, 0), 53},      {qRgb(0, 255, 0), 183}, {qRgb(0, 0, 255), 17},
                 {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 0},     {qRgb(10, 20, 30), 18}};
    for (const auto& c : cases) {
        QImage crop(1, 1, QImage::Format_BGR888);
        crop.setPixel(0, 0, c.colour);
        MakeOffImage(crop);
        EXPECT_EQ(crop.pixel(0, 0), qRgb(c.grey, c.grey, c.grey)) << c.grey;
    }
}

// The helpers act through the window's own controls and read back the two rendered images, the
// preview's state and the stored configuration. Picture files are written to the test's folder.
class CustomIcons : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowTab("tabSheetCustomIcons");
    }
    // A picture file with a different colour in each quarter.
    QString MakePicture(const char* name, int width, int height, QRgb tint = qRgb(0, 0, 0)) {
        // The tint is combined by exclusive or: black leaves the colours as they are, and white
        // inverts them, which gives a second picture distinct from the first. The operation also
        // clears the alpha bits, which this format ignores.
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(
                    x, y,
                    (x < width / 2 ? (y < height / 2 ? qRgb(200, 30, 30) : qRgb(30, 200, 30))
                                   : (y < height / 2 ? qRgb(30, 30, 200) : qRgb(220, 220, 40))) ^
                        tint);
        // The file format follows from the extension in the name, so "photo.png" is written as
        // PNG.
        const QString path = QString::fromStdString((dir / name).string());
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    void LoadPicture(const QString& path) {
        // Replaces the scripted answers with this one path before the click, because the dialog
        // asks for its file during the click.
        dialogs.fileAnswers = {path};
        Click("btnLoadNewImage");
    }
    void Wheel(QWidget* target, const QPoint& local, int delta) {
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    // The default point is the middle of the preview, 163 / 2 = 81, where the centre lies after
    // loading.
    void WheelPreview(int delta, QPoint at = QPoint(81, 81)) {
        Wheel(Find("PaintBox1"), at, delta);
    }
    QRgb OnPixel(int x, int y) { return ToImage(Icons()->customImageOn()).pixel(x, y); }
    QRgb OffPixel(int x, int y) { return ToImage(Icons()->customImageOff()).pixel(x, y); }
    // Reads the frame from the panel's style sheet as text, so it depends on red being written
    // there exactly as "255, 0, 0".
    bool Framed(const char* panel) {
        return Find(panel)->styleSheet().contains(QStringLiteral("255, 0, 0"));
    }
    int CustomCount() const { return Config().buttonPadSettings.icons.CustomCount(); }
    // Clicks the real Add button, which is disabled until both images are ready. Call
    // ReadyBothImages or prepare the images first, and expect a message instead of an icon beyond
    // the limit of 60.
    void AddIcons(int count) {
        for (int i = 0; i < count; ++i)
            Click("btnAddCustomImage");
    }
    void ReadyBothImages() {
        LoadPicture(MakePicture("photo.png", 300, 200));
        // Automatic mode makes the off image from the same selection, so a single picture readies
        // both. The ASSERT below it leaves only this helper on failure, not the test that called
        // it.
        Click("cbAutoGenOffImage");
        ASSERT_TRUE(Icons()->onImageReady() && Icons()->offImageReady());
    }
};

TEST_F(CustomIcons, StartsWithWhiteImagesTheOnTargetAndAHatchedPreview) {
    EXPECT_FALSE(Icons()->previewLoaded());
    EXPECT_EQ(OnPixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(OffPixel(74, 74), qRgb(255, 255, 255));
    EXPECT_TRUE(Icons()->targetIsOnImage());
    EXPECT_TRUE(Framed("panelOnImageSelect"));
    EXPECT_FALSE(Framed("panelOffImageSelect"));
    EXPECT_FALSE(Find("btnAddCustomImage")->isEnabled());
    EXPECT_FALSE(Find("btnRemoveCustomImage")->isEnabled());
    EXPECT_EQ(Find("btnZoomIn")->toolTip(),
              QStringLiteral("Zoom in - alternative to mouse scroll up"));
    EXPECT_EQ(Find<QCheckBox>("cbAutoGenOffImage")->text(),
              QStringLiteral("Auto Generate Off Image?"));
    // Without a picture there is no selection, so the wheel and the zoom button must both leave
    // its size at 0.
    WheelPreview(120);
    Click("btnZoomIn");
    EXPECT_EQ(Icons()->selectionSize(), 0) << "nothing to zoom before a picture is loaded";
    auto* blink = Find<QTimer>("tmrSelectionTimer");
    EXPECT_EQ(blink->interval(), 500);
    EXPECT_TRUE(blink->isActive());
    // A loaded machine may deliver the tick late: wait for it rather than for 500 ms.
    const bool phase = Icons()->blinkPhase();
    // Looks every 50 ms and stops at the first change, so the usual wait is short; only after 5
    // seconds without a change does the check below fail.
    for (int waited = 0; waited < 5000 && Icons()->blinkPhase() == phase; waited += 50)
        QTest::qWait(50);
    EXPECT_NE(Icons()->blinkPhase(), phase) << "the frame blinks";
}

TEST_F(CustomIcons, LoadingAPictureRendersTheWholeOfIt) {
    LoadPicture(MakePicture("wide.png", 200, 100));
    EXPECT_EQ(dialogs.filters.last(), kPictureFilter);
    EXPECT_TRUE(Icons()->previewLoaded());
    // After loading, the selection covers the whole preview: side 163 around 81, from 0 to 163.
    EXPECT_EQ(Icons()->selectionSize(), 163);
    EXPECT_EQ(Icons()->selectionCentre().x(), 81);
    EXPECT_EQ(Icons()->selectionRect(), (std::array<int, 4>{0, 0, 163, 163}));
    // The whole 200 x 100 picture, squeezed to 75 x 75.
    EXPECT_EQ(OnPixel(10, 10), qRgb(200, 30, 30));
    // The four quarters have different colours, so a sample from each part of the icon shows that
    // the picture is neither cropped nor turned. Columns and rows 10 and 64 lie well inside the
    // halves of 75.
    EXPECT_EQ(OnPixel(10, 64), qRgb(30, 200, 30));
    EXPECT_EQ(OnPixel(64, 10), qRgb(30, 30, 200));
    EXPECT_TRUE(Icons()->onImageReady());
    EXPECT_FALSE(Icons()->offImageReady());
    EXPECT_EQ(OffPixel(10, 10), qRgb(255, 255, 255)) << "manual mode writes the target only";
    // A picture in the preview is not part of the configuration; only adding an icon changes the
    // document.
    EXPECT_FALSE(Modified());
}

TEST_F(CustomIcons, ZoomStaysBetween25AndThePreviewSide) {
    LoadPicture(MakePicture("photo.png", 400, 400));
    Click("btnZoomOut");
    EXPECT_EQ(Icons()->selectionSize(), 163);
    WheelPreview(-120);
    EXPECT_EQ(Icons()->selectionSize(), 163);
    // Each wheel event changes the size by 3 within 25 to 163: 28 - 3 = 25 fits, 27 - 3 = 24 is
    // raised to 25, and 161 + 3 = 164 is lowered to 163. A delta of 0 leaves the size alone but
    // still moves the centre.
    const struct {
        int from;
        int delta;
        int to;
    } wheel[] = {{27, 120, 25},    {26, 120, 25},    {25, 120, 25},    {28, 120, 25},
                 {40, 120, 37},    {161, -120, 163}, {162, -120, 163}, {160, -120, 163},
                 {100, -120, 103}, {100, 0, 100}};
    for (const auto& c : wheel) {
        ZoomTo(c.from);
        WheelPreview(c.delta, QPoint(50, 60));
        EXPECT_EQ(Icons()->selectionSize(), c.to) << c.from << " " << c.delta;
        EXPECT_EQ(Icons()->selectionCentre().x(), 50) << "the wheel also moves the centre";
    }
    // One step from 26 would give 23, so the button has to stop at 25 just as the wheel does.
    ZoomTo(26);
    Click("btnZoomIn");
    EXPECT_EQ(Icons()->selectionSize(), 25);
    Click("btnZoomIn");
    EXPECT_EQ(Icons()->selectionSize(), 25);
}

TEST_F(CustomIcons, DraggingMovesTheSelectionUntilThePointerLeaves) {
    // With 326 pixels a side, one preview pixel stands for two picture pixels, and the quarters
    // meet at the middle of the preview.
    LoadPicture(MakePicture("photo.png", 326, 326));
    ZoomTo(25);
    QWidget* box = Find("PaintBox1");
    // Pressing already moves the centre there and renders: 20 - 12 = 8, and 8 + 25 = 33.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(Icons()->dragging());
    EXPECT_EQ(Icons()->selectionRect(), (std::array<int, 4>{8, 8, 33, 33}));
    EXPECT_EQ(OnPixel(37, 37), qRgb(200, 30, 30)) << "the top left quarter";
    // The event is built by hand so that it carries the held left button: the moving event names
    // no button of its own but lists the left one as down.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 150), box->mapToGlobal(QPointF(150, 150)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(Icons()->selectionRect(), (std::array<int, 4>{138, 138, 163, 163}));
    EXPECT_EQ(OnPixel(37, 37), qRgb(220, 220, 40)) << "the bottom right quarter";
    // The move that leaves the preview still counts: the square goes to the nearest place inside,
    // and only then is the drag over. The release that follows must find nothing left to end.
    QMouseEvent outside(QEvent::MouseMove, QPointF(-20, 200), box->mapToGlobal(QPointF(-20, 200)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &outside);
    EXPECT_EQ(Icons()->selectionRect(), (std::array<int, 4>{0, 138, 25, 163}));
    EXPECT_FALSE(Icons()->dragging()) << "leaving the preview ends the drag";
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(Icons()->dragging());
}

TEST_F(CustomIcons, AutomaticAndManualModes) {
    LoadPicture(MakePicture("first.png", 200, 200));
    Click("cbAutoGenOffImage");
    EXPECT_TRUE(Framed("panelOnImageSelect"));
    EXPECT_TRUE(Framed("panelOffImageSelect"));
    // Made from the on image's red quarter: 4200 + 2160 + 210 = 6570, and 6570 / 100 rounds down
    // to 65.
    EXPECT_EQ(OffPixel(10, 10), qRgb(65, 65, 65)) << "(21*200 + 72*30 + 7*30) / 100";
    EXPECT_TRUE(Find("btnAddCustomImage")->isEnabled());
    Click("imgCustomImageOff");
    EXPECT_TRUE(Icons()->targetIsOnImage()) << "clicks do nothing in automatic mode";
    EXPECT_TRUE(Framed("panelOnImageSelect"));

    Click("cbAutoGenOffImage");  // back to manual: nothing rendered, both images kept
    EXPECT_TRUE(Icons()->onImageReady() && Icons()->offImageReady());
    EXPECT_FALSE(Framed("panelOffImageSelect"));
    EXPECT_EQ(OffPixel(10, 10), qRgb(65, 65, 65));

    // The off image from a second picture.
    Click("imgCustomImageOff");
    EXPECT_FALSE(Icons()->targetIsOnImage());
    EXPECT_TRUE(Framed("panelOffImageSelect"));
    EXPECT_FALSE(Framed("panelOnImageSelect"));
    // The white tint inverts the colours, so a pixel tells which of the two pictures it came from.
    // In manual mode only the chosen target is rendered; the on image must keep the first picture.
    LoadPicture(MakePicture("second.png", 200, 200, qRgb(255, 255, 255)));
    EXPECT_EQ(OffPixel(10, 10), qRgb(200 ^ 255, 30 ^ 255, 30 ^ 255));
    EXPECT_EQ(OnPixel(10, 10), qRgb(200, 30, 30)) << "the on image is from the first picture";
    Click("imgCustomImageOn");
    EXPECT_TRUE(Icons()->targetIsOnImage());
}

TEST_F(CustomIcons, HostilePicturesAreRefusedAndThePreviewStays) {
    LoadPicture(MakePicture("good.png", 120, 80));
    // Taken once from a picture that loads properly. Each refused file must leave exactly this
    // picture in the preview.
    const QImage before = Icons()->previewPicture();

    QFile png(MakePicture("whole.png", 300, 300));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    QImage jpegPicture(300, 300, QImage::Format_RGB32);
    jpegPicture.fill(Qt::darkCyan);
    const QString jpegPath = QString::fromStdString((dir / "whole.jpg").string());
    ASSERT_TRUE(jpegPicture.save(jpegPath, "JPEG"));
    QFile jpeg(jpegPath);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpeg.readAll();

    // A PNG header that claims 20000 x 20000 pixels, with a valid chunk CRC.
    QByteArray huge = pngBytes.left(33);
    // PNG stores its numbers with the highest byte first, so the shift runs from 24 down to 0.
    const auto put32 = [&](int offset, quint32 value) {
        for (int i = 0; i < 4; ++i)
            huge[offset + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // The signature takes 8 bytes, then come the header chunk's length and type, so the width is
    // at 16 and the height at 20.
    put32(16, 20000);
    put32(20, 20000);
    // Has to come after both sizes are written, because the checksum covers them: 4 bytes of type
    // and 13 of data, 17 from offset 12. With a matching checksum the file cannot be refused
    // merely for a damaged header.
    put32(29, static_cast<quint32>(
                  crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17)));
    huge += pngBytes.mid(33);

    // Besides damaged or empty data, two cases hold a sound picture under the wrong name: JPEG
    // data called .png, and PNG data with an extension outside the filter. Both are refused too.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.png", QByteArray()},
        {"truncated.png", pngBytes.left(pngBytes.size() / 2)},
        {"truncated.jpg", jpegBytes.left(jpegBytes.size() / 2)},
        {"jpeg-named.png", jpegBytes},
        {"text.bmp", QByteArray("this is not a picture\n")},
        {"huge.png", huge},
        {"picture.gif", pngBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each file, so that the comparison below also proves there was exactly one
        // message.
        dialogs.messages.clear();
        QFile file(QString::fromStdString((dir / c.name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out what is still buffered; the window reads the file by name right
        // afterwards.
        file.close();
        LoadPicture(file.fileName());
        EXPECT_EQ(dialogs.messages, QStringList{kInvalid});
        EXPECT_EQ(Icons()->previewPicture(), before);
    }
    dialogs.messages.clear();
    LoadPicture(QString::fromStdString((dir / "absent.png").string()));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a missing file is silently ignored";
}

TEST_F(CustomIcons, SixtyIconsAndNoMore) {
    ReadyBothImages();
    AddIcons(60);
    EXPECT_EQ(CustomCount(), 60);
    EXPECT_EQ(Icons()->customIconTileCount(), 60);
    // Tags hold the slot, counted from 0, so the sixtieth tile has 59. The library shows the same
    // icons after its own, 64 + 60 = 124.
    EXPECT_EQ(CustomTiles().back()->property("tag").toInt(), 59);
    EXPECT_EQ(CustomTiles().back()->property("flowMargin").toInt(), 3);
    EXPECT_EQ(Pad()->libraryTileCount(), 124);
    EXPECT_TRUE(Modified());
    QScrollBar* bar = Find<QScrollArea>("sbCustomIcons")->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "scrolled to the new tile";
    // The sixty-first click is answered with a message and adds nothing; the button itself is
    // still enabled at the limit.
    Click("btnAddCustomImage");
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("There is a limit of 60 custom images - please remove an "
                                         "existing one before adding new ones")});
    EXPECT_EQ(CustomCount(), 60);

    // The wheel scrolls the collection by three pixels.
    const int before = bar->value();
    // A positive delta scrolls up, and the bar stood at its end, so there is room for the full
    // three pixels.
    Wheel(Find<QScrollArea>("sbCustomIcons")->viewport(), QPoint(20, 20), 120);
    EXPECT_EQ(bar->value(), before - 3);
}

TEST_F(CustomIcons, AddedIconsAreCopiesAndReachTheLibrary) {
    ReadyBothImages();
    Click("btnAddCustomImage");
    // A copy of the picture as it was added. Zooming afterwards renders the on image anew, and the
    // stored icon must still equal this copy while the on image no longer does.
    const vnk::IconBitmap on = Icons()->customImageOn();
    ZoomTo(40);
    Click("btnZoomIn");  // renders anew
    EXPECT_EQ((*Config().buttonPadSettings.icons.customOn)[0], on);
    EXPECT_NE(Icons()->customImageOn(), on);
    ShowTab("tabSheet15BtnCtrlr");
    Click("libraryTile65");
    EXPECT_EQ(Config().buttonPadSettings.buttonPages[0][0].icon, 65);
}

TEST_F(CustomIcons, RemovalIsRefusedWhileAButtonUsesTheIcon) {
    ReadyBothImages();
    AddIcons(3);
    // Pages beyond the page count keep their buttons, so an icon used there is still in use. 66 is
    // 65 + slot 1.
    Document().setButtonIcon(4, 2, 66);  // button 3 of page 5, a page not in use
    Click("customIconTile");             // the first tile found: slot 0
    ClickCustomIcon(1);
    Click("btnRemoveCustomImage");
    EXPECT_EQ(dialogs.messages.last(),
              QStringLiteral(
                  "Icon in use for button 3 on page 5. Please change the icon before deleting."));
    // Three buttons now use the icon. The message names the first one found going page by page:
    // button 12 of page 1 comes before button 1 of page 2, although its button number is higher.
    Document().setButtonIcon(0, 11, 66);
    Document().setButtonIcon(1, 0, 66);
    Click("btnRemoveCustomImage");
    EXPECT_EQ(dialogs.messages.last(),
              QStringLiteral(
                  "Icon in use for button 12 on page 1. Please change the icon before deleting."));
    EXPECT_EQ(CustomCount(), 3);
}

TEST_F(CustomIcons, RemovingASlotRenumbersTheLaterIconsAndTheirButtons) {
    LoadPicture(MakePicture("photo.png", 300, 300));
    Click("cbAutoGenOffImage");
    std::vector<vnk::IconBitmap> added;
    for (int i = 0; i < 3; ++i) {
        // A different size each time, 60, 80 and 100, followed by one zoom step that renders it.
        // The three icons therefore differ, and a mix-up of slots can be noticed.
        ZoomTo(60 + 20 * i);
        Click("btnZoomIn");
        added.push_back(Icons()->customImageOn());
        Click("btnAddCustomImage");
    }
    Document().setButtonIcon(0, 0, 66);  // slot 1
    Document().setButtonIcon(2, 5, 67);  // slot 2
    // 64 is the last built-in icon, the border case: renumbering must start above it.
    Document().setButtonIcon(0, 1, 64);
    const auto& pages = Config().buttonPadSettings.buttonPages;
    // Removes slot 0, so each later icon moves down by one: button numbers 66 and 67 become 65 and
    // 66. Buttons keep their pictures because the icons moved the same way, which the comparison
    // with added[1] shows.
    ClickCustomIcon(0);
    MarkSaved();
    Click("btnRemoveCustomImage");
    ASSERT_EQ(CustomCount(), 2);
    EXPECT_EQ((*Config().buttonPadSettings.icons.customOn)[0], added[1]);
    EXPECT_EQ(pages[0][0].icon, 65) << "the button keeps its picture";
    EXPECT_EQ(pages[2][5].icon, 66);
    EXPECT_EQ(pages[0][1].icon, 64);
    EXPECT_EQ(Icons()->customIconTileCount(), 2);
    EXPECT_EQ(CustomTiles()[0]->property("tag").toInt(), 0);
    EXPECT_EQ(CustomTiles()[1]->property("tag").toInt(), 1);
    EXPECT_EQ(Pad()->libraryTileCount(), 66);
    // 0 means that no custom icon is selected, since their numbers start at 65. The Remove button
    // is disabled along with it.
    EXPECT_EQ(Icons()->selectedCustomIcon(), 0);
    EXPECT_FALSE(Find("btnRemoveCustomImage")->isEnabled());
    EXPECT_TRUE(Modified());
    // Still saveable: every number names an icon.
    EXPECT_EQ(vnk::SaveToFile(Config(), dir / "after.vnk").code, 0);
}

TEST_F(CustomIcons, NewAndLoadRebuildThePanelAndClearTheSelection) {
    ReadyBothImages();
    AddIcons(2);
    // Selects an icon before loading, so the test can see the selection being dropped together
    // with the old tiles.
    ClickCustomIcon(1);
    vnk::SystemConfiguration file;
    vnk::testing::AddCustomIcon(file, vnk::testing::DrawnIcon(1), vnk::testing::DrawnIcon(2));
    LoadThroughWindow(file);
    EXPECT_EQ(Icons()->customIconTileCount(), 1);
    // Tiles built by a load have a margin of 4, while those made by adding have 3; the tests pin
    // both values.
    EXPECT_EQ(CustomTiles()[0]->property("flowMargin").toInt(), 4);
    EXPECT_EQ(Icons()->selectedCustomIcon(), 0);
    EXPECT_TRUE(Find("btnRemoveCustomImage")->isEnabled()) << "New and Load do not disable it";
    // The button is still enabled here, so the click does reach the window; the missing selection
    // is what must stop the removal.
    Click("btnRemoveCustomImage");
    EXPECT_EQ(CustomCount(), 1) << "without a selection it does nothing";
    EXPECT_TRUE(Icons()->previewLoaded()) << "the preview stays across Load";
}

TEST_F(CustomIcons, AnIconMadeHereTravelsThroughAFile) {
    LoadPicture(MakePicture("photo.png", 640, 480));
    Click("cbAutoGenOffImage");
    ZoomTo(80);
    // A click in the preview moves the selection's centre and renders again, so the icon added
    // next comes from an off-centre part of the picture.
    QTest::mouseClick(Find("PaintBox1"), Qt::LeftButton, {}, QPoint(60, 70));
    Click("btnAddCustomImage");
    // Copies from the first window, to be compared with what the second one reads from the file.
    // Both images must come back pixel for pixel.
    const vnk::IconBitmap on = Icons()->customImageOn(), off = Icons()->customImageOff();
    ShowTab("tabSheet15BtnCtrlr");
    Click("imgBtn4");
    Click("libraryTile65");
    dialogs.fileAnswers = {QString::fromStdString((dir / "custom").string())};
    Click("btnSaveAs");
    ASSERT_TRUE(dialogs.messages.isEmpty());

    // The dialogs must outlive the window that uses them, so they are declared first. The second
    // window starts without custom icons, so the one found after loading came from the file.
    ScriptedDialogs otherDialogs;
    TForm1 other(otherDialogs);
    other.show();
    otherDialogs.fileAnswers = {QString::fromStdString((dir / "custom.vnk").string())};
    auto* load = other.findChild<QWidget*>(QStringLiteral("btnLoad"));
    QTest::mouseClick(load, Qt::LeftButton, {}, load->rect().center());
    const vnk::IconSet& icons = other.document().configuration().buttonPadSettings.icons;
    ASSERT_EQ(icons.CustomCount(), 1);
    EXPECT_EQ((*icons.customOn)[0], on);
    EXPECT_EQ((*icons.customOff)[0], off);
    EXPECT_EQ(other.document().configuration().buttonPadSettings.buttonPages[0][3].icon, 65);
    EXPECT_EQ(other.findChildren<QWidget*>(QStringLiteral("customIconTile")).size(), 1);
}

}  // namespace

namespace {

// The window samples the selection straight from the picture; cropping first and then scaling
// must give the same pixels, for every kind of picture and selection.
TEST(RenderSelection, MatchesCroppingThenScaling) {
    // Chosen around the sides that matter: 163 equals the preview, 75 equals the icon and 74 is
    // just below it. Pictures one pixel high or wide give an empty crop at small selections, since
    // 25 * 1 / 163 is 0.
    const QSize sizes[] = {{200, 100},   {1000, 1000}, {163, 163}, {75, 75}, {74, 300},
                           {3000, 2000}, {327, 1},     {1, 400},   {12, 12}};
    const std::array<int, 3> centres[] = {{81, 81, 163},  {81, 81, 25},   {0, 0, 25},
                                          {160, 160, 25}, {-20, 200, 25}, {40, 120, 77},
                                          {162, 0, 100},  {81, 81, 26}};
    for (const QSize& size : sizes) {
        QImage picture(size, QImage::Format_BGR888);
        // The colour depends on both coordinates, so a sample taken one column or row off shows up
        // as a different pixel.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 13) & 255, (x ^ y) & 255));
        for (const auto& [cx, cy, s] : centres) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " centre "
                                            << cx << "," << cy << " size " << s);
            const CropGeometry g = ComputeCrop(cx, cy, s, 163, size.width(), size.height());
            vnk::IconBitmap reference, fast;
            // Both icons start out alike, so that they also compare equal when the crop is empty
            // and neither is drawn.
            reference.pixels.fill(1);
            fast.pixels.fill(1);
            QImage crop = CropPicture(picture, g);
            const bool drawn = ScaleToIcon(crop, reference);
            EXPECT_EQ(RenderSelection(picture, g, fast), drawn);
            EXPECT_EQ(fast, reference);
            // Turning grey before or after scaling must agree, because scaling only repeats or
            // drops pixels. It holds for an empty crop as well: the reference is left at 1, and
            // the grey of 1, 1, 1 is (21 + 72 + 7) / 100 = 1.
            MakeOffImage(crop);
            ScaleToIcon(crop, reference);
            MakeOffImage(fast);
            EXPECT_EQ(fast, reference) << "grey";
        }
    }
}

// Every change of the collection reaches the tiles one way, from the document: the Add and
// Remove buttons, undo and redo, and any other caller alike.
TEST_F(CustomIcons, TheTilesFollowTheDocumentWhoeverChangesIt) {
    // The undo shortcut is sent as a key press further down, and shortcuts work only in an active
    // window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Two pixels are cut from each side, 75 - 2*2 = 71, because a selected tile has its frame
    // drawn over the picture there.
    const auto showsIcon = [this](int slot) {
        const QImage tile = qobject_cast<QLabel*>(CustomTiles()[slot])->pixmap().toImage();
        const QImage icon = ToImage((*Config().buttonPadSettings.icons.customOn)[slot]);
        // Inside the selection frame.
        return tile.copy(2, 2, 71, 71).convertToFormat(QImage::Format_RGB32) ==
               icon.copy(2, 2, 71, 71).convertToFormat(QImage::Format_RGB32);
    };
    // The counts are compared first, so the loop cannot reach for a slot that has no tile or no
    // icon. Order matters too: tile, tag and picture must agree slot by slot.
    const auto tilesAgree = [&, this] {
        const QList<QWidget*> tiles = CustomTiles();
        if (tiles.size() != CustomCount()) return false;
        for (int slot = 0; slot < tiles.size(); ++slot)
            if (tiles[slot]->property("tag").toInt() != slot || !showsIcon(slot)) return false;
        return true;
    };
    // Goes straight to the document, bypassing the Add button, so the tiles can only come from the
    // document's own notice of the change. Twenty are enough for the list to need scrolling.
    for (int i = 0; i < 20; ++i)
        Document().addCustomIcon(vnk::testing::DrawnIcon(i + 1), vnk::testing::DrawnIcon(i + 30));
    ASSERT_TRUE(tilesAgree());
    for (QWidget* tile : CustomTiles())
        EXPECT_EQ(tile->property("flowMargin").toInt(), 3) << "as Add makes them";
    QScrollBar* bar = Find<QScrollArea>("sbCustomIcons")->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "scrolled to the new tile";

    ClickCustomIcon(5);
    // Slot 5 has number 65 + 5 = 70. Removing slot 2 moves it to slot 4, number 69, and undoing
    // the removal makes it 70 again: the selection follows the icon, not the position.
    ASSERT_EQ(Icons()->selectedCustomIcon(), 70);
    ASSERT_TRUE(Document().removeCustomIcon(2).removed);
    EXPECT_TRUE(tilesAgree());
    EXPECT_EQ(Icons()->selectedCustomIcon(), 69) << "the selection moves down with its tile";
    EXPECT_TRUE(Find("btnRemoveCustomImage")->isEnabled());

    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(tilesAgree()) << "the icon is back at slot 2";
    EXPECT_EQ(Icons()->selectedCustomIcon(), 70);

    // Undoing the addition of the selected icon takes the selection with it.
    ClickCustomIcon(19);
    // The removal was already undone, so the latest change left to undo is the addition of slot
    // 19, the icon just selected. Its tile goes, 19 custom icons remain, and the selection returns
    // to 0 with Remove disabled.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // the twentieth addition
    EXPECT_TRUE(tilesAgree());
    EXPECT_EQ(Icons()->selectedCustomIcon(), 0);
    EXPECT_FALSE(Find("btnRemoveCustomImage")->isEnabled());
    EXPECT_EQ(Pad()->libraryTileCount(), 64 + 19);
}

}  // namespace
