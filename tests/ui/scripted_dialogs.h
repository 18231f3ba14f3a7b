#pragma once

#include <deque>
#include <optional>

#include <QImage>
#include <QString>
#include <QStringList>

#include "dialogs.h"

// Answers the window's dialogs from queues and records every text it was shown. An unexpected
// question or file dialog counts as a failure.
class ScriptedDialogs : public Dialogs {
  public:
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<int>> chooseAnswers;  // the index of the choice, or put away

    QStringList questions;       // "title|text"
    QList<QStringList> choices;  // the choices of each question answered by choose
    QStringList messages;
    QStringList reasons;  // the reason under each message, empty when none
    QStringList saveSuggestions;
    QStringList filters;
    int unexpected = 0;

    bool confirm(const QString& title, const QString& text) override;
    std::optional<int> choose(const QString& title, const QString& text,
                              const QStringList& choices) override;
    void inform(const QString& text, const QString& reason = QString()) override {
        messages << text;
        reasons << reason;
    }
    std::optional<QString> openFile(const QString& filter) override;
    std::optional<QString> openPicture(const QString& filter) override;
    std::optional<QString> saveFile(const QString& filter, const QString& suggested) override;
    std::optional<QString> saveSheet(const QString& filter, const QString& suggested) override;
    // Accepts when `printAnswer` says so and draws the pages onto `printed`, A4 pages at 72 dpi
    // one under the other.
    bool print(int pages,
               const std::function<void(QPainter&, const QRectF&, int)>& render) override;

    bool printAnswer = false;
    QImage printed;

  private:
    std::optional<QString> NextFile();
};
