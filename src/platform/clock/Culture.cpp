/*
 * Finds date and time patterns in a fixed table, by exact name or by a POSIX locale name first
 * rewritten to the table's spelling. The device culture is a pointer in the current wall-clock
 * state, and null there reads as invariant.
 */
#include "platform/clock/Culture.h"

#include <array>

#include "platform/clock/WallClockSystem.h"

namespace engine {

namespace {

// The invariant culture must stay first, because Invariant() returns entry 0.
constexpr std::array<Culture, 5> cultures{{
    {"", "yyyy-MM-dd", "HH:mm:ss", "AM", "PM"},
    {"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
    {"en-GB", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
    {"de-DE", "dd.MM.yyyy", "HH:mm:ss", "", ""},
    {"tr-TR", "dd.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS"},
}};

}  // namespace

const Culture& Culture::Invariant() { return cultures[0]; }
std::span<const Culture> Culture::All() { return cultures; }

const Culture* Culture::Find(std::string_view name) {
    for (const Culture& culture : cultures)
        if (culture.name == name) return &culture;
    return nullptr;
}

const Culture& Culture::FromLocaleName(std::string_view localeName) {
    // Cuts the encoding or modifier: "de_DE.UTF-8" becomes "de_DE" here and "de-DE" below. With
    // neither present, npos keeps the whole name.
    std::string name(localeName.substr(0, localeName.find_first_of(".@")));
    for (char& c : name)
        if (c == '_') c = '-';
    const Culture* found = Find(name);
    return found ? *found : Invariant();
}

const Culture& Culture::Current() {
    const Culture* current = CurrentWallClockState().culture;
    return current ? *current : Invariant();
}

void Culture::SetCurrent(const Culture& culture) { CurrentWallClockState().culture = &culture; }

std::string Culture::GeneralPattern() const {
    std::string pattern(shortDatePattern);
    pattern += ' ';
    pattern += longTimePattern;
    return pattern;
}

}  // namespace engine
