#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

// Every question, message and file dialog of the window goes through this, so tests can answer
// them and read their texts.
class QPainter;
class QRectF;

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A question with OK and Cancel; true for OK.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // A question answered with one of `choices`, the first the default: the index of the one
    // chosen, or nothing when the question was put away unanswered. A face that never asks
    // such a question need not answer it.
    virtual std::optional<int> choose(const QString& /*title*/, const QString& /*text*/,
                                      const QStringList& /*choices*/) {
        return std::nullopt;
    }
    // A message with an OK button; `reason`, when given, says more under it.
    virtual void inform(const QString& text, const QString& reason = QString()) = 0;
    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFile(const QString& filter) = 0;
    // The chosen picture file; `filter` lists "description|masks" pairs separated by "|".
    virtual std::optional<QString> openPicture(const QString& filter) = 0;
    // `suggested` pre-fills the name, when not empty. The dialog neither adds an extension nor
    // asks before a file is replaced: the caller does both, about the name it writes.
    virtual std::optional<QString> saveFile(const QString& filter, const QString& suggested) = 0;
    // A file for the installer's sheet, of the one type `filter` names.
    virtual std::optional<QString> saveSheet(const QString& filter, const QString& suggested) = 0;
    // The print dialog; once the user accepts it, `render` draws each of the `pages` pages (from
    // 0) into `page` of the printer. False when cancelled.
    virtual bool print(
        int pages,
        const std::function<void(QPainter& painter, const QRectF& page, int index)>& render) = 0;
    // One page.
    bool print(const std::function<void(QPainter& painter, const QRectF& page)>& render) {
        return print(1, [&](QPainter& painter, const QRectF& page, int) { render(painter, page); });
    }
};
