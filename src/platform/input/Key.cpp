/*
 * Translates keys to names and back through one table.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Entries must follow the order of enum Key, because the key's value is the index. Too few entries
// would still compile, leaving empty names at the end.
constexpr std::array<std::string_view, keyCount> keyNames{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Escape", "Return", "Tab", "Backspace",
    "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    // Count has no table entry, so it must not reach the lookup.
    if (key == Key::Count) return "";
    return keyNames[size_t(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < keyCount; ++i)
        if (SameLetters(keyNames[size_t(i)], name)) return Key(i);
    return std::nullopt;
}

}  // namespace engine
