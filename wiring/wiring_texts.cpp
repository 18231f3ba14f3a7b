#include "wiring_texts.h"

#include "number_text.h"

namespace vnk::wiring {

std::string LoadSumText(double amps, int limitAmps) {
    return "Loads set: " + AmountText(amps) + " A of the " + std::to_string(limitAmps) + " A limit";
}

std::string KeyOverLimitText(int page, int button, double amps, int limitAmps) {
    return "Page " + std::to_string(page) + ", button " + std::to_string(button) +
           ": its outputs draw " + AmountText(amps) + " A, over the " + std::to_string(limitAmps) +
           " A limit; pressing it will shed.";
}

}  // namespace vnk::wiring
