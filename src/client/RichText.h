// Rich-text tags in the game's texts ("<size=+20>", "</size>", "<b>") are markup for sizes the
// client does not scale; it draws the text without them.
#pragma once
#include <string_view>

namespace client {

// The text with every tag removed; the text itself when it holds none. The result stays valid until
// the next call.
std::string_view WithoutTags(std::string_view text);

}  // namespace client
