// What the browser edition's tests hold the browser to, made by this editor: the custom icons it
// makes from a committed picture, and the file it saves for a committed configuration. Run with
// VNK_UPDATE_FIXTURES=1 to write the expected files afresh instead of comparing.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstdlib>

#include "window_fixture.h"

namespace {

const QString kFixtures = QStringLiteral(VNK_FIXTURE_DIR);

bool Updating() {
    return std::getenv("VNK_UPDATE_FIXTURES") != nullptr;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray Base64(const vnk::IconBitmap& icon) {
    return QByteArray(reinterpret_cast<const char*>(icon.pixels.data()),
                      static_cast<qsizetype>(icon.pixels.size()))
        .toBase64();
}

vnk::IconBitmap Icon(const QJsonValue& base64) {
    const QByteArray bytes = QByteArray::fromBase64(base64.toString().toLatin1());
    vnk::IconBitmap icon;
    EXPECT_EQ(static_cast<std::size_t>(bytes.size()), icon.pixels.size());
    std::copy_n(bytes.constData(), std::min<std::size_t>(bytes.size(), icon.pixels.size()),
                icon.pixels.begin());
    return icon;
}

using SharedResults = WindowTest;

// The editor's own page, picture file and render: the icons of crop/expected.json's selections,
// made with the automatic off image.
TEST_F(SharedResults, TheCustomIconsOfTheCommittedPictureAndCrops) {
    const QString expectedPath = kFixtures + QStringLiteral("/crop/expected.json");
    QJsonObject expected = QJsonDocument::fromJson(ReadAll(expectedPath)).object();
    ShowTab("tabSheetCustomIcons");
    dialogs.fileAnswers = {kFixtures + QStringLiteral("/crop/") + expected["picture"].toString()};
    Click("btnLoadNewImage");
    ASSERT_TRUE(Icons()->previewLoaded());
    Click("cbAutoGenOffImage");
    QJsonArray crops = expected["crops"].toArray();
    for (qsizetype i = 0; i < crops.size(); ++i) {
        QJsonObject crop = crops[i].toObject();
        const QPoint centre(crop["centreX"].toInt(), crop["centreY"].toInt());
        ZoomTo(crop["size"].toInt());
        QTest::mouseClick(Find("PaintBox1"), Qt::LeftButton, {}, centre);
        ASSERT_EQ(Icons()->selectionCentre(), centre);
        if (Updating()) {
            crop["on"] = QString::fromLatin1(Base64(Icons()->customImageOn()));
            crop["off"] = QString::fromLatin1(Base64(Icons()->customImageOff()));
            crops[i] = crop;
            continue;
        }
        EXPECT_EQ(Icons()->customImageOn(), Icon(crop["on"])) << i;
        EXPECT_EQ(Icons()->customImageOff(), Icon(crop["off"])) << i;
    }
    if (Updating()) {
        expected["crops"] = crops;
        WriteAll(expectedPath, QJsonDocument(expected).toJson());
    }
}

// shared/configuration.json put together through the document's own edits, as a user would, and
// saved by the document: the bytes of shared/configuration.vnk, which `vnk build` and the browser
// edition must write too.
TEST_F(SharedResults, TheFileOfTheCommittedConfiguration) {
    const QJsonObject json =
        QJsonDocument::fromJson(ReadAll(kFixtures + QStringLiteral("/shared/configuration.json")))
            .object();
    const QJsonObject system = json["systemSettings"].toObject();
    const QJsonObject pad = json["buttonPadSettings"].toObject();
    ConfigurationDocument& document = Document();
    using Field = ConfigurationDocument::OutputField;

    document.setTwoModules(system["twoModules"].toInt() == 1);
    document.setCurrentLimitStep(system["currentLimitStep"].toInt());
    const QJsonArray outputs = system["outputs"].toArray();
    ASSERT_EQ(outputs.size(), vnk::kOutputCount);
    for (int o = 0; o < vnk::kOutputCount; ++o) {
        const QJsonObject output = outputs[o].toObject();
        // The function first: a momentary one clears the timeout and memorised state.
        for (const auto& [field, name] : {std::pair{Field::Function, "function"},
                                          {Field::PowerState, "powerState"},
                                          {Field::OpenCircuitTest, "openCircuitTestOff"},
                                          {Field::Timeout, "timeout"},
                                          {Field::MemorisedState, "memorisedState"}})
            document.setOutputSetting(o, field, output[name].toInt());
    }
    // Ranks from the highest: each placed rank stays as the later ones move in below it.
    for (int rank = 0; rank < vnk::kOutputCount; ++rank)
        for (int o = 0; o < vnk::kOutputCount; ++o)
            if (outputs[o].toObject()["priority"].toInt() == rank)
                document.setOutputPriority(o, rank);

    for (const QJsonValue& icon : pad["customIcons"].toArray())
        ASSERT_TRUE(
            document.addCustomIcon(Icon(icon.toObject()["on"]), Icon(icon.toObject()["off"])));
    document.setPageCount(pad["pageCount"].toInt());
    const QJsonArray pages = pad["buttonPages"].toArray();
    for (int p = 0; p < vnk::kPageCount; ++p) {
        for (int b = 0; b < vnk::kButtonsPerPage; ++b) {
            const QJsonObject button = pages[p].toArray()[b].toObject();
            document.setButtonIcon(p, b, button["icon"].toInt());
            const QJsonArray drives = button["drivesOutput"].toArray();
            for (int o = 0; o < vnk::kOutputCount; ++o)
                document.setButtonDrives(p, b, o, drives.contains(o));
        }
    }

    const QString saved = QString::fromStdString((dir / "saved.vnk").string());
    ASSERT_TRUE(document.save(saved).ok());
    const QString golden = kFixtures + QStringLiteral("/shared/configuration.vnk");
    if (Updating()) {
        WriteAll(golden, ReadAll(saved));
        return;
    }
    EXPECT_TRUE(ReadAll(saved) == ReadAll(golden)) << "the desktop's file differs from the golden";
}

}  // namespace
