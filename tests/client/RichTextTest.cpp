// Texts with size tags are drawn without the tags.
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

}  // namespace
