/*
 * Answers dialog requests from queues filled beforehand, recording what was asked before taking
 * the answer. An empty queue gives a refusal or no value and raises the unexpected count. All file
 * requests share one queue, so their answers must be queued in call order.
 */
#include "scripted_dialogs.h"

#include <QPainter>

bool ScriptedDialogs::confirm(const QString& title, const QString& text) {
    questions << title + QLatin1Char('|') + text;
    if (confirmAnswers.empty()) {
        ++unexpected;
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::choose(const QString& title, const QString& text,
                                           const QStringList& offered) {
    questions << title + QLatin1Char('|') + text;
    choices << offered;
    if (chooseAnswers.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const std::optional<int> answer = chooseAnswers.front();
    chooseAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::NextFile() {
    if (fileAnswers.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    // A queued nullopt acts as a cancelled dialog: it is consumed but not counted as unexpected.
    const bool chosen = fileAnswers.front().has_value();
    // Copied before pop_front destroys the queued element.
    const QString name = chosen ? *fileAnswers.front() : QString();
    fileAnswers.pop_front();
    if (!chosen) return std::nullopt;
    return name;
}

std::optional<QString> ScriptedDialogs::openFile(const QString& filter) {
    filters << filter;
    return NextFile();
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& filter, const QString& suggested) {
    filters << filter;
    saveSuggestions << suggested;
    return NextFile();
}

std::optional<QString> ScriptedDialogs::openPicture(const QString& filter) {
    filters << filter;
    return NextFile();
}

std::optional<QString> ScriptedDialogs::saveSheet(const QString& filter, const QString& suggested) {
    filters << filter;
    saveSuggestions << suggested;
    return NextFile();
}

bool ScriptedDialogs::print(int pages,
                            const std::function<void(QPainter&, const QRectF&, int)>& render) {
    // Refusing leaves any earlier image in place.
    if (!printAnswer) return false;
    // Pages are stacked downwards: three give a height of 2526, the last starting at y 1684.
    printed = QImage(595, 842 * pages, QImage::Format_RGB32);
    printed.fill(Qt::black);
    QPainter painter(&printed);
    // One painter serves every page, so state left by render carries over.
    for (int index = 0; index < pages; ++index)
        render(painter, QRectF(0, 842 * index, 595, 842), index);
    return true;
}
