// Prefs: the game's door to the current runtime's preferences store. Reads are immediate; writes
// are committed at the frame's end (or at once with Save).
#pragma once
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();   // commit now instead of at the frame's end

    static PrefsStore& Store();   // the current runtime's store
};

}  // namespace engine
