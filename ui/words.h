#pragma once

#include <string>
#include <string_view>

#include <QString>

// The core's words (config/editor_texts.h, the page states) as the widgets take them.
inline QString Words(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString Words(const std::string& text) {
    return QString::fromStdString(text);
}

// `words` with the leading spaces of `shown`, as a form indents a header.
inline QString WithIndentOf(const QString& shown, const QString& words) {
    return shown.left(shown.indexOf(shown.trimmed())) + words;
}
