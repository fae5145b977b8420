// The first franchise as a new or returning player meets it: the settings saved on the first run,
// the reminder scheduled, the reward panels offered, and their buttons pressed by a scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Scenario.h"

using nlohmann::json;

namespace {

// Parses the text, runs it in a save directory of its own and returns the final dump. gtest's
// ASSERT macros need a void function, so failures here are EXPECTs followed by a null result.
// Callers must check for null before they index into the dump.
json RunRewards(const std::string& text) {
    std::vector<engine::LoadProblem> problems;
    auto scenario = ParseScenario(json::parse(text), "rewards.json", problems);
    EXPECT_TRUE(scenario) << (problems.empty() ? "" : problems[0].ToString());
    if (!scenario) return nullptr;
    // The count gives each run in this process its own directory, so no run finds the saves of an
    // earlier one.
    static int runs = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("tater-rewards-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::string problem;
    json dump = RunScenario(*scenario, AppOptions{}, dir.string(), &problem);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(dump.is_null()) << problem;
    return dump;
}

// Looks up a text by its widget path and gives null when the ui does not show it. `operator[]` on
// a const json must not be used with a missing key, hence the `find`. The result refers into
// `dump` or to the static null, so the dump has to outlive it.
const json& Ui(const json& dump, const std::string& path) {
    static const json absent = nullptr;
    auto found = dump["ui"].find(path);
    return found == dump["ui"].end() ? absent : *found;
}

TEST(RewardsScenario, AFirstRunSavesTheSettingsSchedulesTheReminderAndOffersTheRewards) {
    // The clock is fixed, as the rewards depend on the date and time; without it the result would
    // change with the day of the run.
    json dump = RunRewards(R"({"settings": {"scene": 1, "clock": "2026-12-23 09:00:00"}, "frames": 30})");
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["save"]["SoundCase"], "On");
    EXPECT_EQ(dump["save"]["VibrationCase"], "On");
    EXPECT_TRUE(Ui(dump, "settingMenu/Card/Heading").is_null()) << "the settings panel waits for its button";
    const json& rewards = dump["rewards"];
    EXPECT_EQ(rewards["freeRewards"]["claimedToday"], 0);
    EXPECT_EQ(rewards["freeRewards"]["rewards"][0]["state"], "claimable");
    EXPECT_EQ(rewards["freeRewards"]["panelOpen"], false);
    EXPECT_EQ(rewards["dailyBonus"]["offered"], true);
    EXPECT_EQ(rewards["timeAway"]["offered"], false);
    EXPECT_EQ(dump["scenario"]["notes"].size(), 0u);
}

TEST(RewardsScenario, ThePlayScreenButtonsOpenTheirPanels) {
    // One step may press several buttons in the same frame. The vibration switch sits inside the
    // settings panel, so its press comes two frames later, once the panel is open.
    json dump = RunRewards(R"({"settings": {"scene": 1, "clock": "2026-12-23 09:00:00"},
        "steps": [{"frame": 10, "press": ["settingsButton/Open", "freeRewards/Hud/Open"]},
                  {"frame": 12, "press": "settingMenu/Card/VibrationSwitch"}],
        "frames": 20})");
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(Ui(dump, "settingMenu/Card/Heading"), "SETTINGS");
    EXPECT_EQ(Ui(dump, "settingMenu/Card/VibrationSwitch/VibrationText"), "OFF");
    // A first run saves "On", as the test above shows, so a single press must leave "Off".
    EXPECT_EQ(dump["save"]["VibrationCase"], "Off");
    EXPECT_EQ(dump["rewards"]["freeRewards"]["panelOpen"], true);
    EXPECT_EQ(Ui(dump, "freeRewards/Panel/Card/Heading"), "FREE REWARDS");
    EXPECT_EQ(dump["scenario"]["notes"].size(), 0u) << dump["scenario"]["notes"].dump();
}

TEST(RewardsScenario, TheTimeAwayIsOfferedAndPaidOnceWhenClaimed) {
    // From 06:30 to 09:00 is two and a half hours away, and claiming it leaves 300 in the save.
    // Claim is pressed twice in one frame: paying twice would show up as more money, while the
    // refused press leaves a note.
    json dump = RunRewards(R"({"settings": {"scene": 1, "clock": "2026-12-23 09:00:00",
                                     "save": {"last_login_time": "2026-12-23 06:30:00"}},
        "steps": [{"frame": 10, "press": ["offlineReward/Panel/Card/Claim", "offlineReward/Panel/Card/Claim"]}],
        "frames": 20})");
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["save"]["Money"], 300);
    EXPECT_EQ(dump["rewards"]["timeAway"]["offered"], false);
    EXPECT_EQ(dump["rewards"]["timeAway"]["amount"], 0);
    ASSERT_EQ(dump["scenario"]["notes"].size(), 1u) << "the second press finds the panel closed";
}

// Saved values from a clock that ran ahead, or that cannot be read, load a playable level that
// offers nothing.
TEST(RewardsScenario, UnreadableOrFutureSavesLoadAPlayableLevelWithoutRewards) {
    // The last login lies years after the clock, so the time away would be negative, and the
    // unlock time is no date at all. The remaining keys set the daily bonus's saved state, with a
    // day number equal to the clock's.
    json dump = RunRewards(R"({"settings": {"scene": 1, "clock": "2026-12-23 09:00:00",
                                     "save": {"last_login_time": "2031-01-01 00:00:00", "NextTimeRewardClock": "##",
                                              "2026-12-23": 1, "daily": -2, "saveDay": 23}},
        "steps": [{"frame": 5, "joystick": [0, 1]}], "frames": 60})");
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["rewards"]["timeAway"]["offered"], false);
    EXPECT_EQ(dump["rewards"]["dailyBonus"]["offered"], false);
    EXPECT_EQ(dump["rewards"]["freeRewards"]["countingDown"], true) << "a garbled unlock time waits the whole wait";
    // Accepts 597.5 to 600.5 seconds, which leaves room for the time that passes during the 60
    // frames.
    EXPECT_NEAR(dump["rewards"]["freeRewards"]["secondsLeft"].get<double>(), 599, 1.5);
    EXPECT_GT(dump["player"]["position"][2].get<double>(), -6) << "the character walks";
}

}  // namespace
