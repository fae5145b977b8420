// StringKeys: the completable pads of a level. A pad's completion is saved under its value's name
// followed by the active scene's build index ("PringlesCreator1" + "1"). Upgrader is the key of
// repeatable upgrade pads, which keep no completion record.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class StringKeys {
    Upgrader,
    PotatoCaseCreator1,
    PotatoCaseCreator2,
    PringlesCreator1,
    PringlesCreator2,
    PringlesCreator3,
    CustomerStand1,
    CustomerStand2,
    CustomerStand3,
    Automat1,
    Automat2,
    PackageServicePrepareStand,
    DriveThru,
    HR,
    PlayerUpgrade,
    SauceStand,
    Plant1,
    Plant2,
    Plant3,
    Plant4,
};

inline constexpr int stringKeysCount = 20;

// Every value in order, for walks over all pads of a level.
const std::array<StringKeys, stringKeysCount>& AllStringKeys();
std::string_view StringKeysName(StringKeys key);
std::optional<StringKeys> StringKeysFromName(std::string_view name);   // nothing for an unknown name
std::string SavedPadKey(StringKeys key, int buildIndex);
