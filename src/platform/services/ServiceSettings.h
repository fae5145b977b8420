// The settings behind the local services, read from data/config/ads.json, remote_config.json and
// services.json. A missing file keeps the defaults below; a broken value is reported as
// "path: /pointer: what" and keeps its default.
//
// Index: AdSimulation | RemoteConfigSettings | ServiceSettings | loading
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AdMediation.h"

namespace engine {

struct ValueRange {
    double min = 0;
    double max = 0;
};

// data/config/ads.json: the identifiers and how the simulated network behaves.
struct AdSimulation {
    AdIdentifiers identifiers;
    double initializeDelaySeconds = 0.5;
    double fillRate = 1;                     // chance that a load finds an advertisement
    ValueRange loadLatencySeconds{0.5, 1.5};
    double watchSeconds = 5;                 // an advertisement watched to the end
    double closeEarlyAfterSeconds = 2;
    double displayFailureDelaySeconds = 0.3;
    // Relative weights of the outcomes of a show ("outcomes": {"watched", "closedEarly", "displayFailed"}).
    double watchedWeight = 0.9;
    double closedEarlyWeight = 0.06;
    double displayFailedWeight = 0.04;
    double clickChance = 0.05;               // per watched or closed advertisement
    ValueRange revenue{0.004, 0.02};         // dollars per impression
    std::string networkName = "LocalNetwork";
    std::string networkPlacement = "rewarded_local";
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
};

// data/config/remote_config.json.
struct RemoteConfigSettings {
    nlohmann::json defaults = nlohmann::json::object();
    nlohmann::json fetched = nlohmann::json::object();
    bool fetchSucceeds = true;
    double latencySeconds = 0.3;
};

// data/config/services.json.
struct ServiceSettings {
    std::string analyticsApiKey;             // "analytics.apiKey": 32 lower-case hexadecimal characters
    bool socialInitializeSucceeds = true;    // "social.initializeSucceeds"
    double socialLatencySeconds = 0.2;       // "social.latencySeconds"
    bool reachable = true;                   // "network.reachable"
    std::string pushToken = "local-push-token";   // "push.token"
    double pushTokenDelaySeconds = 1;        // "push.tokenDelaySeconds"; below 0: no token arrives
    int videoPrepareFrames = 3;              // "video.prepareFrames"
    std::string language = "en";             // "localization.language"
};

// Each reader fills what the document holds and appends its problems; `where` names the file.
void ReadAdSimulation(const nlohmann::json& document, const std::string& where, AdSimulation& out,
                      std::vector<std::string>& problems);
void ReadRemoteConfigSettings(const nlohmann::json& document, const std::string& where,
                              RemoteConfigSettings& out, std::vector<std::string>& problems);
void ReadServiceSettings(const nlohmann::json& document, const std::string& where, ServiceSettings& out,
                         std::vector<std::string>& problems);

// Reads a JSON object from a file; false with a problem when the file is there but broken.
// A file that is not there gives an empty object and no problem.
bool ReadConfigFile(const std::string& path, nlohmann::json& out, std::vector<std::string>& problems);

bool IsSdkKey(const std::string& text);        // 86 letters and digits
bool IsHexText(const std::string& text, size_t length);   // lower-case hexadecimal
bool IsLanguageCode(const std::string& text);   // at most 16 letters, digits, '-' or '_': safe in a file name

}  // namespace engine
