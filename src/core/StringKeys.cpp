/*
 * Converts pad keys to names and back and builds the keys that completion is saved under. It all
 * rests on position: entry i of names belongs to enum value i, so the two lists must change
 * together. Both tables are constants, so returned views and references stay valid for the whole
 * run.
 */
#include "core/StringKeys.h"

namespace {

// Renaming an entry changes that pad's saved key, so a completion stored under the old name is no
// longer found.
constexpr std::array<std::string_view, stringKeysCount> names = {
    "Upgrader",       "PotatoCaseCreator1", "PotatoCaseCreator2",         "PringlesCreator1", "PringlesCreator2",
    "PringlesCreator3", "CustomerStand1",   "CustomerStand2",             "CustomerStand3",   "Automat1",
    "Automat2",       "PackageServicePrepareStand", "DriveThru",          "HR",               "PlayerUpgrade",
    "SauceStand",     "Plant1",             "Plant2",                     "Plant3",           "Plant4",
};

constexpr std::array<StringKeys, stringKeysCount> MakeAll() {
    std::array<StringKeys, stringKeysCount> all{};
    for (int i = 0; i < stringKeysCount; ++i) all[size_t(i)] = StringKeys(i);
    return all;
}

constexpr std::array<StringKeys, stringKeysCount> all = MakeAll();

}  // namespace

const std::array<StringKeys, stringKeysCount>& AllStringKeys() { return all; }

std::string_view StringKeysName(StringKeys key) {
    int index = int(key);
    return index >= 0 && index < stringKeysCount ? names[size_t(index)] : std::string_view{};
}

std::optional<StringKeys> StringKeysFromName(std::string_view name) {
    for (int i = 0; i < stringKeysCount; ++i)
        if (names[size_t(i)] == name) return StringKeys(i);
    return std::nullopt;
}

std::string SavedPadKey(StringKeys key, int buildIndex) { return std::string(StringKeysName(key)) + std::to_string(buildIndex); }
