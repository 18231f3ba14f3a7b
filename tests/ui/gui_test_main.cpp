#include <gtest/gtest.h>

#include <QApplication>

#include "visual_style.h"

// The window's tests run real widgets on the offscreen platform, with the program's own style.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString&) {});
    return RUN_ALL_TESTS();
}
