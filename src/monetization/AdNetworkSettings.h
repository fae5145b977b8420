// AdNetworkSettings: the ad network's privacy settings that the game passes before the SDK starts.
// The platform's mediation interface has no such call, so the choice is kept here for the network
// glue (and checks) to read.
#pragma once
#include <string>
#include <vector>

class AdNetworkSettings {
public:
    static void SetDataProcessingOptions(std::vector<std::string> options);
    static const std::vector<std::string>& DataProcessingOptions();
    static bool DataProcessingOptionsSet();
};
