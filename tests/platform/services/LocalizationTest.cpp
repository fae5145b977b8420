/*
 * Tests how a LocaleTable turns keys into text, switches language and copes with missing or broken
 * tables. The fixture writes small JSON files into a temporary folder, points a table at it and
 * records language changes through a subscribed listener. A key without text reads as the key
 * itself, and faults end up in problems() instead of being thrown. The last test uses the
 * Localization front end to show that the language belongs to a Runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDirectory.h"
#include "platform/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/services/Services.h"

using namespace engine;

namespace {

class LanguageListener {
public:
    void Changed(const std::string& code) { codes.push_back(code); }
    std::vector<std::string> codes;
};

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        folder.Write("en.json", R"({"Slider.Level": "Level", "Map.Menu.Minute": "min"})");
        folder.Write("de.json", R"({"Slider.Level": "Stufe"})");
        table.languageChanged.Subscribe(&listener, &LanguageListener::Changed);
    }

    testsupport::TempDirectory folder;
    // Folder comes first because its path is needed to build the table. The table exists before
    // the constructor body writes the files, so these tests depend on it not reading a language
    // file while it is being built.
    LocaleTable table{"en", folder.str()};
    LanguageListener listener;
};

TEST_F(LocalizationTest, KnownKeysReadTheirTextAndUnknownKeysReadAsThemselves) {
    EXPECT_EQ(table.Get("Slider.Level"), "Level");
    EXPECT_EQ(table.Get("Upgrade.Free.Button"), "Upgrade.Free.Button");
    EXPECT_TRUE(table.problems().empty());
}

TEST_F(LocalizationTest, ChangingTheLanguageNotifiesOnceAndReadsTheNewTable) {
    table.SetLanguage("de");
    // Setting the current language again must not notify, so the listener holds one code after two
    // calls.
    table.SetLanguage("de");
    EXPECT_EQ(listener.codes, std::vector<std::string>{"de"});
    EXPECT_EQ(table.language(), "de");
    EXPECT_EQ(table.Get("Slider.Level"), "Stufe");
    EXPECT_EQ(table.Get("Map.Menu.Minute"), "Map.Menu.Minute");   // missing in German: the key
}

TEST_F(LocalizationTest, ACodeThatIsNoFileNameIsRefused) {
    // The code becomes part of a file name, so one with a path in it is refused: the language
    // stays, nobody is notified and one problem is recorded.
    table.SetLanguage("../en");
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(table.language(), "en");
    ASSERT_EQ(table.problems().size(), 1u);
}

struct BrokenTable {
    const char* name;
    const char* text;      // nullptr: no file at all
    const char* problem;   // the end of the one report
    const char* key;       // a key and what it reads as
    const char* reads;
};

class BrokenLocaleTest : public LocalizationTest, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(BrokenLocaleTest, IsReportedOnceAsPathAndProblemAndFallsBackToKeys) {
    // A null text leaves fr.json out altogether, which is how the Missing case differs from a file
    // with bad content.
    if (GetParam().text) folder.Write("fr.json", GetParam().text);
    table.SetLanguage("fr");
    EXPECT_EQ(table.Get(GetParam().key), GetParam().reads);
    table.Get("Another.Key");
    // Leaving French and coming back gives the table a second chance to report the same fault; the
    // list must still hold one entry.
    table.SetLanguage("en");
    table.SetLanguage("fr");
    table.Get(GetParam().key);

    ASSERT_EQ(table.problems().size(), 1u);
    EXPECT_EQ(table.problems()[0], folder.File("fr.json") + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Tables, BrokenLocaleTest, ::testing::Values(
    BrokenTable{"Missing", nullptr, ": /: cannot open the file", "Slider.Level", "Slider.Level"},
    BrokenTable{"NotJson", "{\"Slider.Level\": ", ": /: not valid JSON", "Slider.Level", "Slider.Level"},
    BrokenTable{"NotAnObject", "[\"Niveau\"]", ": /: expected an object of {\"key\": \"text\"}", "Slider.Level", "Slider.Level"},
    BrokenTable{"OneEntryNotText", R"({"Slider.Level": "Niveau", "Map.Menu.Minute": 5})", ": /Map.Menu.Minute: expected a text",
                "Slider.Level", "Niveau"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationPerRuntime, EachRuntimeStartsInTheConfiguredLanguage) {
    {
        // The inner scope destroys the first runtime, so its switch to German must not carry over
        // into the second.
        Runtime runtime;
        Localization::SetLanguage("de");
        EXPECT_EQ(Localization::Language(), "de");
    }
    Runtime runtime;
    EXPECT_EQ(Localization::Language(), "en");
}

}  // namespace
