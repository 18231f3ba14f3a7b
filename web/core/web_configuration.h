#pragma once

// The configuration the page edits, as the core holds it. bindings.cpp binds it; the other
// binding files reach its model through model().
#include <emscripten/val.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system_configuration.h"

// Copies between the script's byte arrays and the core's: one copy each way, never a view into
// the module's memory that the script could keep.
std::vector<std::uint8_t> BytesFrom(const emscripten::val& array);
emscripten::val BytesTo(std::span<const std::uint8_t> bytes);

class Configuration {
  public:
    Configuration();

    void reset();
    // Reads a .vnk file's bytes; only a file the reader accepts replaces the contents. Returns
    // why the file was refused, or an empty text.
    std::string read(const emscripten::val& bytes);
    // The bytes of the .vnk file: {ok: true, code: 0, bytes} or {ok: false, code, reason}.
    emscripten::val write() const;

    // Every setting but the custom icons' pictures, as `vnk dump` names them.
    std::string settings() const;
    // Puts back settings that settings() gave (undo and redo); the pictures stay.
    std::string restore(const std::string& text);

    // The whole configuration as `vnk dump` prints it, and back as `vnk build` reads it: the
    // defaults with every field the JSON gives. Returns the problem, or an empty text.
    std::string toJson() const;
    std::string fromJson(const std::string& text);

    int customIconCount() const;

    // The edits of the "Corvane Units" page.
    void setTwoModules(bool two);
    void setCurrentLimitStep(int step);
    int maxCurrentLimitStep() const;

    // The edits of the Outputs page, with the rules the model applies to them.
    void setOutputSetting(int output, const std::string& field, int value);
    // Whether the Outputs page offers the timeout and memorised-state lists for an output.
    bool timeoutApplies(int output) const;
    bool memorisedStateApplies(int output) const;

    // The edits of the button pad page (page and button from 0).
    void setButtonIcon(int page, int button, int icon);
    void setButtonDrives(int page, int button, int output, bool drives);
    void setPageCount(int pages);

    vnk::SystemConfiguration& model() { return configuration_; }
    const vnk::SystemConfiguration& model() const { return configuration_; }

  private:
    vnk::SystemConfiguration configuration_;
};
