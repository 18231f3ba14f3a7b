// The sheet's tests draw with Qt Gui, which needs an application object; no window is shown.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHashSeed>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As vnk-sheet does, so PDFs repeat byte for byte.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
