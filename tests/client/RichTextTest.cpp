// Texts with size tags are drawn without the tags; bar captions read name first.
#include <gtest/gtest.h>

#include "client/RichText.h"

namespace {

TEST(RichText, TagsAreLeftOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"Money <size=+20>+150$</size>", "Money +150$"},
        {"<size=+3>+$150</size>", "+$150"},
        {"no tags", "no tags"},
        {"1 < 2", "1 < 2"},   // an opening bracket that never closes is text
        {"", ""},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(client::WithoutTags(text), drawn) << text;
}

TEST(RichText, BarCaptionsReadNameThenNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"19. LEVEL", "LEVEL 19"},
        {"0. LEVEL", "LEVEL 0"},
        {"7.Level", "Level 7"},
        {"LEVEL 19", "LEVEL 19"},    // already in reading order
        {"12.", "12."},              // nothing to name
        {"1.   ", "1.   "},
        {"$100", "$100"},
        {"", ""},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(client::BarCaption(text), drawn) << text;
}

}  // namespace
