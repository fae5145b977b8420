#include "client/RichText.h"

#include <string>

namespace client {

std::string_view WithoutTags(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return text;
    static thread_local std::string plain;   // reused: no allocation once it is big enough
    plain.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            plain.push_back(text[i]);
            continue;
        }
        i = close;
    }
    return plain;
}

}  // namespace client
