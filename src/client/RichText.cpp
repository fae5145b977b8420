/*
 * Rewrites interface strings for drawing; both functions return the argument itself when nothing
 * needs changing and otherwise a view of their own per-thread buffer, so one's result can be
 * passed to the other.
 */
#include "client/RichText.h"

#include <cctype>
#include <string>

namespace client {

std::string_view WithoutTags(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return text;
    static thread_local std::string plain;   // reused: no allocation once it is big enough
    plain.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        // A '<' with no '>' after it is ordinary text: "a<b" comes out unchanged, while
        // "<b>Hi</b>" gives "Hi".
        const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            plain.push_back(text[i]);
            continue;
        }
        i = close;
    }
    return plain;
}

std::string_view BarCaption(std::string_view text) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == 0 || digits >= text.size() || text[digits] != '.') return text;
    size_t words = text.find_first_not_of(' ', digits + 1);
    if (words == std::string_view::npos) return text;
    static thread_local std::string reordered;
    reordered.assign(text.substr(words));
    reordered.push_back(' ');
    reordered.append(text.substr(0, digits));
    return reordered;
}

}  // namespace client
