/*
 * Turns JSON documents into the settings structs, one checked member at a time. ReadConfigFile
 * loads a file into an object, and the Read functions walk that object with Readers, one for each
 * nested section. A Reader method writes its output only after the member passes its checks; an
 * absent or rejected member leaves the output as the caller filled it, which is how defaults
 * survive. Rejections are collected in a problem list shared by a Reader and its children, so one
 * broken value does not stop the rest from being read.
 */
#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

namespace engine {

using nlohmann::json;

namespace {

// Reads optional members of one JSON object, reporting mistyped ones as "where: /pointer: what".
class Reader {
public:
    // Keeps references to the object and the problem list, so both must outlive the Reader and its
    // children. The two strings are its own copies.
    Reader(const json& object, std::string where, std::string pointer, std::vector<std::string>& problems)
        : object(object), where(std::move(where)), pointer(std::move(pointer)), problems(problems) {}

    // Null covers both a missing key and a document that is not an object. A key holding JSON null
    // still returns a pointer, so the callers report it as mistyped.
    const json* Member(const char* key) const {
        if (!object.is_object()) return nullptr;
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // Always returns a usable Reader, so calls can be chained. A missing or mistyped section reads
    // as an empty object: the mistyped one is reported once here, and its members then count as
    // absent. Pointers grow by one step per level: "" becomes "/network", and a failing flag in it
    // is reported at "/network/reachable".
    Reader Child(const char* key) const {
        const json* value = Member(key);
        if (value && !value->is_object()) Fail(key, "expected an object");
        return Reader(value && value->is_object() ? *value : Empty(), where, pointer + "/" + key, problems);
    }

    void Number(const char* key, double& out, double min, double max) const {
        const json* value = Member(key);
        if (!value) return;
        if (!value->is_number()) return Fail(key, "expected a number");
        double read = value->get<double>();
        // Both bounds are allowed values.
        if (read < min || read > max) return Fail(key, "expected a number from " + NumberText(min) + " to " + NumberText(max));
        out = read;
    }

    void Whole(const char* key, int& out, int min, int max) const {
        const json* value = Member(key);
        if (!value) return;
        // The JSON type decides, not the value: 3 passes, while 3.0 is stored as a floating-point
        // number and is rejected.
        if (!value->is_number_integer()) return Fail(key, "expected a whole number");
        // Compared as 64 bits before narrowing, so 5000000000 is out of range instead of wrapping
        // into a plausible int.
        auto read = value->get<int64_t>();
        if (read < min || read > max) return Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = int(read);
    }

    void Flag(const char* key, bool& out) const {
        const json* value = Member(key);
        if (!value) return;
        if (!value->is_boolean()) return Fail(key, "expected true or false");
        out = value->get<bool>();
    }

    void Text(const char* key, std::string& out, bool (*valid)(const std::string&) = nullptr, const char* shape = nullptr) const {
        const json* value = Member(key);
        if (!value) return;
        if (!value->is_string()) return Fail(key, "expected a text");
        const std::string& read = value->get_ref<const std::string&>();
        // A caller that passes a check must pass its description too, since a null shape cannot be
        // appended to the message.
        if (valid && !valid(read)) return Fail(key, std::string("expected ") + shape);
        out = read;
    }

    // A number for a fixed value, or [min, max] for a value drawn between them.
    void Range(const char* key, ValueRange& out, double limit) const {
        const json* value = Member(key);
        if (!value) return;
        // Filled apart from the output, so a rejected pair never leaves half of itself behind. 2
        // gives min 2 and max 2, [0.5, 1.5] gives those two ends, and [3, 1] fails the order check
        // below.
        ValueRange read;
        if (value->is_number()) {
            read.min = read.max = value->get<double>();
        } else if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number()) {
            read.min = (*value)[0].get<double>();
            read.max = (*value)[1].get<double>();
        } else {
            return Fail(key, "expected a number or [min, max]");
        }
        if (read.min < 0 || read.max < read.min || read.max > limit)
            return Fail(key, "expected 0 <= min <= max <= " + NumberText(limit));
        out = read;
    }

    // Replaces the whole object instead of merging member by member. The named values inside are
    // not checked here.
    void Object(const char* key, json& out) const {
        const json* value = Member(key);
        if (!value) return;
        if (!value->is_object()) return Fail(key, "expected an object of named values");
        out = *value;
    }

    void Fail(const char* key, const std::string& what) const {
        problems.push_back(where + ": " + pointer + "/" + key + ": " + what);
    }

private:
    // Static because the child Reader keeps a reference to it after Child returns.
    static const json& Empty() {
        static const json empty = json::object();
        return empty;
    }
    static std::string NumberText(double value) {
        // Whole numbers print without a fraction, so a limit of 3600 reads "3600"; 0.5 goes
        // through the JSON writer and reads "0.5". The 1e15 bound keeps the cast within int64_t.
        bool whole = value == std::floor(value) && std::fabs(value) < 1e15;
        return whole ? std::to_string(int64_t(value)) : json(value).dump();
    }

    const json& object;
    std::string where;
    std::string pointer;
    std::vector<std::string>& problems;
};

constexpr double longestDelaySeconds = 3600;

bool IsAdUnitId(const std::string& text) { return IsHexText(text, 16); }
bool IsApiKey(const std::string& text) { return IsHexText(text, 32); }

}  // namespace

bool IsSdkKey(const std::string& text) {
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    return text.size() == 86 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Neither '.' nor '/' passes, so a text such as "../en" cannot become part of a path.
bool IsLanguageCode(const std::string& text) {
    return !text.empty() && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// Upper-case digits are rejected too, and the length must match exactly.
bool IsHexText(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

void ReadAdSimulation(const json& document, const std::string& where, AdSimulation& out, std::vector<std::string>& problems) {
    Reader reader(document, where, "", problems);
    reader.Text("sdkKey", out.identifiers.sdkKey, IsSdkKey, "86 letters and digits");
    reader.Text("rewardedAdUnitId", out.identifiers.rewardedAdUnitId, IsAdUnitId, "16 lower-case hexadecimal characters");
    reader.Number("initializeDelaySeconds", out.initializeDelaySeconds, 0, longestDelaySeconds);
    reader.Number("fillRate", out.fillRate, 0, 1);
    reader.Range("loadLatencySeconds", out.loadLatencySeconds, longestDelaySeconds);
    reader.Number("watchSeconds", out.watchSeconds, 0, longestDelaySeconds);
    reader.Number("closeEarlyAfterSeconds", out.closeEarlyAfterSeconds, 0, longestDelaySeconds);
    reader.Number("displayFailureDelaySeconds", out.displayFailureDelaySeconds, 0, longestDelaySeconds);
    Reader outcomes = reader.Child("outcomes");
    // The weights are judged together, so they are read into a scratch copy that starts from the
    // current values. An omitted or rejected weight therefore still counts with its default in the
    // sum.
    AdSimulation weights = out;
    outcomes.Number("watched", weights.watchedWeight, 0, 1e9);
    outcomes.Number("closedEarly", weights.closedEarlyWeight, 0, 1e9);
    outcomes.Number("displayFailed", weights.displayFailedWeight, 0, 1e9);
    // With the default weights, setting only "watched" to 0 leaves 0.06 + 0.04 = 0.1, which is
    // accepted. Setting all three to 0 is reported, and all three keep their earlier values. The
    // weights are relative and need not add up to 1.
    if (weights.watchedWeight + weights.closedEarlyWeight + weights.displayFailedWeight <= 0) {
        reader.Fail("outcomes", "expected at least one weight above 0");
    } else {
        out.watchedWeight = weights.watchedWeight;
        out.closedEarlyWeight = weights.closedEarlyWeight;
        out.displayFailedWeight = weights.displayFailedWeight;
    }
    reader.Number("clickChance", out.clickChance, 0, 1);
    reader.Range("revenue", out.revenue, 1e6);
    Reader network = reader.Child("network");
    network.Text("name", out.networkName);
    network.Text("placement", out.networkPlacement);
    Reader reward = reader.Child("reward");
    reward.Text("label", out.rewardLabel);
    reward.Whole("amount", out.rewardAmount, 0, 1000000);
}

void ReadRemoteConfigSettings(const json& document, const std::string& where, RemoteConfigSettings& out,
                              std::vector<std::string>& problems) {
    Reader reader(document, where, "", problems);
    reader.Object("defaults", out.defaults);
    reader.Object("fetched", out.fetched);
    reader.Flag("fetchSucceeds", out.fetchSucceeds);
    reader.Number("latencySeconds", out.latencySeconds, 0, longestDelaySeconds);
}

void ReadServiceSettings(const json& document, const std::string& where, ServiceSettings& out,
                         std::vector<std::string>& problems) {
    Reader reader(document, where, "", problems);
    reader.Child("analytics").Text("apiKey", out.analyticsApiKey, IsApiKey, "32 lower-case hexadecimal characters");
    Reader social = reader.Child("social");
    social.Flag("initializeSucceeds", out.socialInitializeSucceeds);
    social.Number("latencySeconds", out.socialLatencySeconds, 0, longestDelaySeconds);
    reader.Child("network").Flag("reachable", out.reachable);
    Reader push = reader.Child("push");
    push.Text("token", out.pushToken);
    // The lower bound is -1 rather than 0 because a negative delay is a valid setting, meaning
    // that no token arrives.
    push.Number("tokenDelaySeconds", out.pushTokenDelaySeconds, -1, longestDelaySeconds);
    reader.Child("video").Whole("prepareFrames", out.videoPrepareFrames, 0, 600);
    reader.Child("localization").Text("language", out.language, IsLanguageCode, "a language code (letters, digits, '-' or '_')");
}

bool ReadConfigFile(const std::string& path, json& out, std::vector<std::string>& problems) {
    // Reset first, so every failing path leaves an empty object and not the caller's old content.
    out = json::object();
    std::ifstream in(path);
    // A file that cannot be opened counts as absent; the reader then runs on the empty object and
    // changes nothing.
    if (!in) return true;
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    // An existing file with no content ends up there as well.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        problems.push_back(path + ": /: not valid JSON");
        return false;
    }
    if (!document.is_object()) {
        problems.push_back(path + ": /: expected an object");
        return false;
    }
    out = std::move(document);
    return true;
}

}  // namespace engine
