// Localisation: texts by key from data/locale/<language>.json, a flat {"key": "text"} table.
//
//     label->text = Localization::Get("Slider.Level");
//
// A key with no text reads as the key itself. A missing or broken table is reported once, as
// "path: what", and every lookup then falls back to the keys.
//
// Index: LocaleTable (per runtime) | Localization (the current runtime's table)
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/events/Event.h"

namespace engine {

class LocaleTable {
public:
    explicit LocaleTable(std::string language = "en", std::string directory = "");   // "" is data/locale

    std::string Get(const std::string& key);
    const std::string& language() const { return currentLanguage; }
    // Raises languageChanged when the language changes; a code unfit for a file name is reported and ignored.
    void SetLanguage(const std::string& code);
    void SetDirectory(std::string path);         // reloads from there
    std::string TablePath(const std::string& code) const;
    const std::vector<std::string>& problems() const { return reported; }

    Event<const std::string&> languageChanged;   // the new language code

private:
    void EnsureLoaded();
    bool Load(const std::string& path);
    void Report(std::string problem);

    std::string currentLanguage;
    std::string directory;
    std::unordered_map<std::string, std::string> texts;
    std::vector<std::string> reported;
    bool loaded = false;
};

class Localization {
public:
    static std::string Get(const std::string& key);
    static const std::string& Language();
    static void SetLanguage(const std::string& code);
    static LocaleTable& Table();
};

}  // namespace engine
