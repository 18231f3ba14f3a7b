// The icon editor's picture files as phones and print shops save them.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "picture_file.h"
#include "test_support.h"

namespace {

QString FixturePath(const char* name) {
    return QString::fromStdString(std::string(VNK_FIXTURE_DIR) + "/pictures/" + name);
}

// The largest difference over the three channels, so one channel that is far off is not averaged
// away: (250, 3, 0) against (255, 0, 0) gives 5.
int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Orientation 6 asks for a quarter turn clockwise. The 24 by 16 blocks become 16 by 24, and the
// old left column becomes the top row: yellow from the bottom left goes to the top left, red to
// the top right. The tolerance of 8 leaves room for JPEG's losses.
TEST(PictureFile, APortraitPhotoFromAPhoneIsUpright) {
    // blocks.png (red, green, blue over yellow, magenta, cyan) stored with orientation 6.
    const std::optional<QImage> picture = ReadPictureFile(FixturePath("orientation-6.jpg"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format(), QImage::Format_BGR888);
    ASSERT_EQ(picture->size(), QSize(16, 24));
    EXPECT_LE(Distance(picture->pixel(2, 2), qRgb(255, 255, 0)), 8) << "yellow at the top left";
    EXPECT_LE(Distance(picture->pixel(13, 2), qRgb(255, 0, 0)), 8) << "red at the top right";
    EXPECT_LE(Distance(picture->pixel(2, 21), qRgb(0, 255, 255)), 8) << "cyan at the bottom left";
    EXPECT_LE(Distance(picture->pixel(13, 21), qRgb(0, 0, 255)), 8) << "blue at the bottom right";
}

TEST(PictureFile, ACmykJpegIsReadInColourAndACutOneRefused) {
    const QImage source(FixturePath("source.png"));
    const std::optional<QImage> picture = ReadPictureFile(FixturePath("ycck.jpg"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size(), source.size());
    // The worst pixel counts, not the mean, so a small patch in wrong colours fails too.
    int worst = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            worst = std::max(worst, Distance(picture->pixel(x, y), source.pixel(x, y)));
    EXPECT_LE(worst, 10) << "as close as ImageMagick's own reading";

    vnk::testing::TempDir dir;
    QFile whole(FixturePath("ycck.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(QString::fromStdString((dir / "cut.jpg").string()));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    // Closing writes out what is buffered, so the reader meets exactly half of the file.
    cut.close();
    EXPECT_FALSE(ReadPictureFile(cut.fileName()));
}

}  // namespace
