/*
 * Answers text lookups from the current language's table, which is read at the first lookup after
 * construction or after a change of language or directory. The static functions at the end forward
 * to the table that the services provide.
 */
#include "platform/services/Localization.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/data/DataPaths.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"

namespace engine {

using nlohmann::json;

// An unfit code becomes "en" here without a report, unlike in SetLanguage.
LocaleTable::LocaleTable(std::string language, std::string folder)
    : currentLanguage(IsLanguageCode(language) ? std::move(language) : "en"), directory(std::move(folder)) {}

std::string LocaleTable::TablePath(const std::string& code) const {
    return (directory.empty() ? DataFile("locale") : directory) + "/" + code + ".json";
}

std::string LocaleTable::Get(const std::string& key) {
    EnsureLoaded();
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

void LocaleTable::SetLanguage(const std::string& code) {
    if (!IsLanguageCode(code)) {
        Report("localization: SetLanguage: \"" + code + "\" is not a language code");
        return;
    }
    if (code == currentLanguage) return;
    currentLanguage = code;
    // Cleared before the event, so a listener that calls Get already reads the new language.
    loaded = false;
    languageChanged.Raise(currentLanguage);
}

// No event is raised; the new texts show at the next Get.
void LocaleTable::SetDirectory(std::string path) {
    directory = std::move(path);
    loaded = false;
}

void LocaleTable::EnsureLoaded() {
    if (loaded) return;
    // Set before loading, so a broken table is not read again at every lookup. Another language or
    // a call to SetDirectory allows a new attempt.
    loaded = true;
    // Emptied first, so a failed load falls back to keys and not to the previous language's texts.
    texts.clear();
    Load(TablePath(currentLanguage));
}

bool LocaleTable::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Report(path + ": /: cannot open the file");
        return false;
    }
    json document = json::parse(in, nullptr, false);
    if (!document.is_object()) {
        Report(path + (document.is_discarded() ? ": /: not valid JSON" : ": /: expected an object of {\"key\": \"text\"}"));
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        // One bad entry is skipped and the others still load.
        if (!it.value().is_string()) {
            Report(path + ": /" + it.key() + ": expected a text");
            continue;
        }
        texts[it.key()] = it.value().get<std::string>();
    }
    return true;
}

void LocaleTable::Report(std::string problem) {
    // Compared by full text, so a problem met again after a reload is neither printed nor stored
    // twice.
    if (std::find(reported.begin(), reported.end(), problem) != reported.end()) return;
    std::fprintf(stderr, "%s\n", problem.c_str());
    reported.push_back(std::move(problem));
}

LocaleTable& Localization::Table() { return Services::Locale(); }
std::string Localization::Get(const std::string& key) { return Table().Get(key); }
const std::string& Localization::Language() { return Table().language(); }
void Localization::SetLanguage(const std::string& code) { Table().SetLanguage(code); }

}  // namespace engine
