// A scripted run through the first franchise's offers: an offer comes, the character stands on it,
// the panel's free button is pressed by its path, and the dump shows the booster running.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/Scenario.h"

using nlohmann::json;

namespace {

json RunOffers(const char* text) {
    std::vector<engine::LoadProblem> problems;
    auto scenario = ParseScenario(json::parse(text), "offers.json", problems);
    EXPECT_TRUE(scenario);
    if (!scenario) return nullptr;
    auto dir = std::filesystem::temp_directory_path() / ("tater-offers-test-" + std::to_string(::getpid()));
    std::string problem;
    json dump = RunScenario(*scenario, AppOptions{}, dir.string(), &problem);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(dump.is_null()) << problem;
    return dump;
}

TEST(OffersScenario, TheFirstOfferIsTakenFreeThroughItsPanel) {
    // Past the tutorial; Space brings the first offer (gloves) to the floor point nearest the start.
    json dump = RunOffers(R"({"settings": {"scene": 1, "save": {"TutorialEnd1": 1, "FirstTimeEnter": 1}},
        "steps": [{"frame": 5, "key": "Space"}, {"frame": 10, "movePlayer": [-2, 0, -2]},
                  {"frame": 60, "press": "monetizationManager/GlovePanel/Dim/Card/GetFreeButton"}],
        "frames": 120})");
    ASSERT_TRUE(dump.is_object());
    EXPECT_TRUE(dump["scenario"]["notes"].empty()) << dump["scenario"]["notes"];
    const json& offers = dump["offers"];
    EXPECT_EQ(offers["firstFreeTaken"], true);
    EXPECT_GT(offers["boosters"]["glove"].get<double>(), 170);
    EXPECT_TRUE(offers["out"].empty()) << "a taken offer leaves the floor";
    EXPECT_EQ(dump["save"]["FirstTimeMonetizationPanel"], 1);
    EXPECT_EQ(dump["ui"]["monetizationManager/OffersHud/GloveIcon/Time"], "02:58");
}

TEST(OffersScenario, AnOfferNobodyStandsOnIsOutWithItsTime) {
    json dump = RunOffers(R"({"settings": {"scene": 1, "save": {"TutorialEnd1": 1, "FirstTimeEnter": 1}},
        "steps": [{"frame": 5, "key": "Space"}], "frames": 65})");
    ASSERT_TRUE(dump.is_object());
    const json& out = dump["offers"]["out"];
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["offer"], "Glove");
    EXPECT_NEAR(out[0]["secondsLeft"].get<double>(), 24, 0.1);
    EXPECT_TRUE(dump["offers"]["boosters"].empty());
}

// From the loading scene, so that the run-wide ad orchestration is there to take the ticket.
TEST(OffersScenario, TheRichCustomerBoughtWithATicketWalksToTheMoneyPileAndFillsIt) {
    json dump = RunOffers(R"({"settings": {"save": {"TutorialEnd1": 1, "FirstTimeEnter": 1, "FirstTimeMonetizationPanel": 1, "TicketCount": 1}},
        "steps": [{"frame": 405, "key": "Space"}, {"frame": 406, "key": "Space"}, {"frame": 407, "key": "Space"},
                  {"frame": 408, "key": "Space"}, {"frame": 409, "key": "Space"},
                  {"frame": 415, "movePlayer": [6, 0, -2]},
                  {"frame": 460, "press": "monetizationManager/RichManPanel/Dim/Card/AdButton"}],
        "frames": 1600})");
    ASSERT_TRUE(dump.is_object());
    EXPECT_TRUE(dump["scenario"]["notes"].empty()) << dump["scenario"]["notes"];
    EXPECT_EQ(dump["wallet"]["tickets"], 0);
    int filled = 0;
    for (const json& station : dump["stations"])
        if (station["kind"] == "moneyArea" && station["counts"]["money"].get<int>() > 0) ++filled;
    EXPECT_EQ(filled, 1) << "the one open money pile";
    for (const json& agent : dump["agents"]) EXPECT_NE(agent["path"], "richManReward") << "it left after its visit";
}

}  // namespace
