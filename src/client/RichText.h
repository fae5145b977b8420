// Rich-text tags in the game's texts ("<size=+20>", "</size>", "<b>") are markup for sizes the
// client does not scale; it draws the text without them. Bar captions in the ordinal form the game
// writes them ("19. LEVEL") are drawn in the order a player reads them ("LEVEL 19").
#pragma once
#include <string_view>

namespace client {

// The text with every tag removed; the text itself when it holds none. The result stays valid until
// the next call.
std::string_view WithoutTags(std::string_view text);

// "N.words" (spaces after the point allowed) as "words N"; any other text as it is. The result
// stays valid until the next call.
std::string_view BarCaption(std::string_view text);

}  // namespace client
