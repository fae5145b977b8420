/*
 * Keeps the chosen options in one process-wide record that is created on first use, whichever
 * static function is called first.
 */
#include "monetization/AdNetworkSettings.h"

#include <utility>

namespace {
struct Stored {
    std::vector<std::string> options;
    // Tells an empty list that was passed on purpose from no call at all.
    bool set = false;
};
Stored& stored() {
    static Stored value;
    return value;
}
}  // namespace

void AdNetworkSettings::SetDataProcessingOptions(std::vector<std::string> options) {
    stored().options = std::move(options);
    stored().set = true;
}

const std::vector<std::string>& AdNetworkSettings::DataProcessingOptions() { return stored().options; }

bool AdNetworkSettings::DataProcessingOptionsSet() { return stored().set; }
