#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "fixed_size_window.h"
#include "font_faces.h"
#include "visual_style.h"

// The window's tests run real widgets on the offscreen platform (unless -platform names another),
// with the program's own style.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CountLateFramesAsShown();  // as the program does, for the tests on Wayland
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Recent files and folders go to a scratch folder, never to the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("Varnok"));
    QApplication::setApplicationName(QStringLiteral("Corvane Configurator Tests"));
    RegisterFontFaces();
    ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString&) {});
    return RUN_ALL_TESTS();
}
