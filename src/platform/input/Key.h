// Key: the keyboard keys the game and its debug shortcuts use, with their names as scenario files and
// the command line spell them ("A".."Z", "0".."9", "Space", "Escape", "Return", "Tab", "Backspace",
// "Up", "Down", "Left", "Right", "F1".."F12").
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Return, Tab, Backspace, Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

constexpr int keyCount = int(Key::Count);

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);   // case-insensitive; nullopt when unknown

}  // namespace engine
