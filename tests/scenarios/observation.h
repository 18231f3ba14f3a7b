#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenario_table.h"

namespace vnk::scenarios {

// What a runner saw after one step, field by field, in the order it looked. Every value is text
// as the user reads it: "yes"/"no", a caption, a list's entry, "none".
class Observation {
  public:
    void set(const std::string& field, const std::string& value);
    void set(const std::string& field, bool value) {
        set(field, std::string(value ? "yes" : "no"));
    }
    void set(const std::string& field, const char* value) { set(field, std::string(value)); }
    const std::string* find(const std::string& field) const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// What one step came to in one runner. Step 0 is the editor as it opens.
struct StepResult {
    Observation observed;
    std::optional<std::vector<std::uint8_t>> saved;      // the bytes a save step wrote
    std::optional<std::vector<std::uint8_t>> savedPlan;  // the wiring plan it wrote beside them
    std::string problem;  // the runner could not do the step as written; later steps were not run
};

// Names ("High 3", "Button 5") in the order of their words, then of their numbers, joined by
// ", "; "none" for none. Every runner lists ticks and lit keys so, whatever order it met them in.
std::string NameList(std::vector<std::string> names);

// Try it's outputs in the order its table lists them, each with its state ("High 1", "on"):
// those not off as "High 1: on, Low 3: dimmed 90%" (or "none"), and every name listed.
std::string OutputsOn(const std::vector<std::pair<std::string, std::string>>& outputs);
std::string OutputsListed(const std::vector<std::pair<std::string, std::string>>& outputs);

// Try it's log, oldest line first, joined by " | "; "none" when empty.
std::string LogLines(const std::vector<std::string>& lines);

// Fields only a face can see (where the keyboard's focus is): checked by expectations, never
// compared with the session.
bool FaceOnlyField(const std::string& field);

// Where a step stands, for messages: scenario "NAME", step 3 "list Function: next entry x3".
std::string StepPlace(const Scenario& scenario, int step);

// The expectations of step `step` (0: those at the start) that `observed` does not meet, one
// message each. The session is not held to the fields only a face sees.
std::vector<std::string> UnmetExpectations(const Scenario& scenario, int step,
                                           const Observation& observed, const std::string& face);

// Every field in which a face's observation differs from the session's, one message each;
// fields only a face sees are left out, and so are fields whose expectation the face already
// failed (one message is enough).
std::vector<std::string> Differences(const Scenario& scenario, int step, const Observation& face,
                                     const Observation& session, const std::string& faceName);

}  // namespace vnk::scenarios
