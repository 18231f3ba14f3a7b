#include "opened_files.h"

#include <algorithm>
#include <cctype>

#include "editor_texts.h"
#include "plan_file.h"

namespace vnk::editor {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// As the file choosers show them: ".VNK" is a configuration's file too.
bool IsConfigurationName(std::string_view name) {
    return name.size() >= kFileExtension.size() &&
           SameLetters(name.substr(name.size() - kFileExtension.size()), kFileExtension);
}

}  // namespace

std::string PlanFileNameFor(std::string_view configurationName) {
    return wiring::PlanPathFor(std::string(configurationName)).filename().string();
}

OpenedFiles ChooseOpenedFiles(const std::vector<std::string>& names, bool dropped) {
    OpenedFiles chosen;
    if (names.empty()) return chosen;
    const std::string_view several = dropped ? kDroppedSeveralFiles : kChosenSeveralFiles;
    if (names.size() == 1) {
        if (IsConfigurationName(names[0])) {
            chosen.configuration = 0;
        } else {
            chosen.refusal = kDroppedNotConfiguration;
            chosen.refusedName = names[0];
        }
        return chosen;
    }
    if (names.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const std::string& other = names[static_cast<std::size_t>(1 - k)];
            if (IsConfigurationName(names[static_cast<std::size_t>(k)]) &&
                SameLetters(other, PlanFileNameFor(names[static_cast<std::size_t>(k)]))) {
                chosen.configuration = k;
                chosen.plan = 1 - k;
                return chosen;
            }
        }
    }
    chosen.refusal = several;
    return chosen;
}

}  // namespace vnk::editor
