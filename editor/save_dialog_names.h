#pragma once

#include <string>

namespace vnk::editor {

// The names of a save dialog that picks a file on this computer: the name it opens with, the name
// a save writes, and the question asked before that file is replaced. The dialog itself asks
// nothing: the question is about the name written, ".vnk" included, not the one typed.
class SaveDialogNames {
  public:
    // The open file while it still exists (the dialog then opens in its folder), otherwise the
    // name last chosen in a save dialog in this run, or nothing ("" for a new document at the
    // start).
    std::string prefill(const std::string& openFile, bool openFileExists) const;
    // The name a save of `typed` writes (".vnk" added unless it ends in exactly ".vnk").
    static std::string written(const std::string& typed);
    // Whether to ask before writing `written`: only over an existing file.
    static bool asksBeforeReplacing(bool writtenExists) { return writtenExists; }
    // The name confirmed for writing, pre-filled in the next dialog when no open file is there.
    void chosen(const std::string& written) { lastChosen_ = written; }

  private:
    std::string lastChosen_;
};

// The question before a save replaces `written`, naming its last component.
std::string ReplaceFileQuestion(const std::string& written);

}  // namespace vnk::editor
