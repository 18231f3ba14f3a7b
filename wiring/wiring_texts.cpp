/*
 * Joins names, numbers and units into the wiring plan's phrases. Each function depends only on its
 * arguments and copies the views it is given into a new string, so the result may outlive them.
 */
#include "wiring_texts.h"

#include "number_text.h"

namespace vnk::wiring {

std::string NamedOutputText(std::string_view output, std::string_view name) {
    std::string text(output);
    if (!name.empty()) text += " \u00b7 " + std::string(name);
    return text;
}

std::string OutputPlanHeading(std::string_view output) {
    return "Wiring of " + std::string(output);
}

std::string OutputPlanResultsName(std::string_view output) {
    return "Wire and fuse for " + std::string(output);
}

std::string RunLabel(std::string_view unitSymbol) {
    // Built on the bare label's constant, so a change to that word shows here too.
    return std::string(kPlanRunLabel) + " (" + std::string(unitSymbol) + ")";
}

std::string FeedRunLabel(std::string_view feedName, std::string_view unitSymbol) {
    return std::string(feedName) + " run (" + std::string(unitSymbol) + ")";
}

std::string FeedEngineSpaceLabel(std::string_view feedName) {
    return std::string(feedName) + " runs through an engine space";
}

std::string LoadSumText(double amps, int limitAmps) {
    // std::to_string suits the whole-number limit only; given the double it would print 45 as
    // "45.000000".
    return "Loads set: " + AmountText(amps) + " A of the " + std::to_string(limitAmps) + " A limit";
}

std::string KeyOverLimitText(int page, int button, double amps, int limitAmps) {
    // Page and button are printed as passed, with no offset added. Nothing here compares the amps
    // with the limit, so the caller must have found the excess first.
    return "Page " + std::to_string(page) + ", button " + std::to_string(button) +
           ": its outputs draw " + AmountText(amps) + " A, over the " + std::to_string(limitAmps) +
           " A limit; pressing it will shed.";
}

}  // namespace vnk::wiring
