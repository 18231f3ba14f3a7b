#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QString>

#include "scripted_dialogs.h"
#include "test_support.h"
#include "tform1.h"

class QComboBox;
class QLabel;

// A shown window with scripted dialogs, driven the way a user drives it.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T = QWidget>
    T* Find(const char* name) {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* label);
    // Clicks the named control in its middle, showing its tab first as a user would.
    void Click(const char* name);
    // Opens the named list and clicks the entry with this text.
    void Choose(const char* list, const QString& entry);
    QString Shown(const char* list);
    QStringList Entries(const char* list);
    void ShowTab(const char* tab);

    // Loads `configuration` as if it came from a file, through the window's Load command.
    void LoadThroughWindow(const vnk::SystemConfiguration& configuration);

    vnk::testing::TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window;
    int terminations = 0;
};
