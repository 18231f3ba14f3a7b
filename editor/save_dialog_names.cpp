#include "save_dialog_names.h"

#include "editing_session.h"
#include "editor_texts.h"

namespace vnk::editor {

std::string SaveDialogNames::prefill(const std::string& openFile, bool openFileExists) const {
    if (!openFile.empty() && openFileExists) return openFile;
    return lastChosen_;
}

std::string SaveDialogNames::written(const std::string& typed) {
    return EditingSession::withExtension(typed);
}

std::string ReplaceFileQuestion(const std::string& written) {
    const std::size_t slash = written.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? written : written.substr(slash + 1);
    return name + std::string(kReplaceFileQuestionEnd);
}

}  // namespace vnk::editor
