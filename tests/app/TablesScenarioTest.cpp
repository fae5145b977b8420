// Scenario steps that fill and dirty tables, and the dump's dining part: seated guests with their
// items, the trash a dirty table waits with, and notes for a table that is not there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "app/StateDump.h"

using nlohmann::json;

namespace {

// Salty Pier with its tables' pad bought: table1 and table2 are shown on entry.
constexpr const char* scenarioText = R"({"frames": 600, "settings": {"scene": 2, "save": {"Automat22": 1}},
    "steps": [{"frame": 30, "fillTable": "table1", "dirtyTable": "table2"},
              {"frame": 31, "dump": "seated"},
              {"frame": 40, "fillTable": ["table9", "table3"], "dirtyTable": "table1"}]})";

json RunTablesScenario() {
    std::vector<engine::LoadProblem> problems;
    auto scenario = ParseScenario(json::parse(scenarioText), "tables.json", problems);
    EXPECT_TRUE(scenario);
    if (!scenario) return nullptr;
    std::string problem;
    json dump = RunScenario(*scenario, AppOptions{}, "", &problem);
    EXPECT_FALSE(dump.is_null()) << problem;
    return dump;
}

const json* StationIn(const json& dump, const std::string& path) {
    for (const json& station : dump["stations"])
        if (station["path"] == path) return &station;
    return nullptr;
}

std::vector<json> ChairsOf(const json& dump, const std::string& table) {
    std::vector<json> chairs;
    for (const json& station : dump["stations"])
        if (station["kind"] == "chair" && station["table"] == table) chairs.push_back(station);
    return chairs;
}

int GuestsAt(const json& dump, const std::string& table) {
    int guests = 0;
    for (const json& agent : dump["agents"])
        if (agent.value("eatsIn", false) && agent["seat"].is_object() && agent["seat"]["table"] == table) ++guests;
    return guests;
}

// Where a top-level object of a franchise's scene file stands.
json PositionIn(const std::string& sceneFile, const std::string& id) {
    std::ifstream in(std::string(TATER_SOURCE_DIR) + "/data/scenes/" + sceneFile);
    const json scene = json::parse(in);
    for (const json& object : scene["objects"])
        if (object["id"] == id) return object["position"];
    return nullptr;
}

}  // namespace

// A character who clears a dirty table carries its trash until it walks into the bin: a bin that only
// looked like one left it holding the trash for good, unable to pick up anything else.
TEST(TrashBin, EveryFranchisesBinTakesTheTrashOfItsTables) {
    struct Case {
        int scene;
        const char* file;
        const char* tablesPadKey;
    };
    for (const Case& c : {Case{1, "1_Harbor.json", "Automat21"}, Case{2, "2_SaltyPier.json", "Automat22"},
                          Case{3, "3_LighthouseDiner.json", "Automat23"}}) {
        SCOPED_TRACE(c.file);
        const json table = PositionIn(c.file, "table2"), bin = PositionIn(c.file, "trash");
        ASSERT_FALSE(table.is_null());
        ASSERT_FALSE(bin.is_null());
        const json text = {{"frames", 120},
                           {"settings", {{"scene", c.scene}, {"save", {{c.tablesPadKey, 1}}}}},
                           {"steps", json::array({{{"frame", 30}, {"dirtyTable", "table2"}},
                                                  {{"frame", 40}, {"movePlayer", table}},
                                                  {{"frame", 70}, {"dump", "at the table"}},
                                                  {{"frame", 80}, {"movePlayer", bin}}})}};
        std::vector<engine::LoadProblem> problems;
        auto scenario = ParseScenario(text, "bin.json", problems);
        ASSERT_TRUE(scenario);
        std::string problem;
        const json dump = RunScenario(*scenario, AppOptions{}, "", &problem);
        ASSERT_FALSE(dump.is_null()) << problem;
        ASSERT_EQ(dump["dumps"].size(), 1u);

        const json& atTable = dump["dumps"][0]["player"];
        EXPECT_EQ(atTable["state"].get<std::string>(), "PlayerCollectingDirtyBottles");
        EXPECT_GT(atTable["carrying"]["dirtyBottles"].get<int>(), 0);
        const json* cleared = StationIn(dump["dumps"][0], "table2");
        ASSERT_NE(cleared, nullptr);
        EXPECT_EQ(cleared->at("state").get<std::string>(), "clean");

        EXPECT_EQ(dump["player"]["state"].get<std::string>(), "PlayerWanderState");
        EXPECT_EQ(dump["player"]["carrying"]["dirtyBottles"].get<int>(), 0);
        EXPECT_TRUE(dump["scenario"]["notes"].empty());
    }
}

TEST(TablesScenario, FilledTablesSeatGuestsWhoLeaveThemDirtyAndDirtiedOnesWaitForACarrier) {
    const json dump = RunTablesScenario();
    ASSERT_FALSE(dump.is_null());
    ASSERT_EQ(dump["dumps"].size(), 1u);
    const json& seated = dump["dumps"][0];

    const json* filled = StationIn(seated, "table1");
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->at("state"), "clean");
    EXPECT_EQ(filled->at("dining")["guests"].size(), 2u);
    for (const json& chair : ChairsOf(seated, "table1")) {
        EXPECT_EQ(chair["state"], "CustomerEating");
        EXPECT_EQ(chair["dining"]["items"], 1);
        EXPECT_FALSE(chair["dining"]["guest"].is_null());
    }
    EXPECT_EQ(GuestsAt(seated, "table1"), 2);
    const json* dirtied = StationIn(seated, "table2");
    ASSERT_NE(dirtied, nullptr);
    EXPECT_EQ(dirtied->at("state"), "dirty");
    EXPECT_EQ(dirtied->at("dining")["trash"], 2);

    // Ten seconds on: the guests ate their one item each and left table1 dirty; nobody cleared table2.
    const json* left = StationIn(dump, "table1");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->at("state"), "dirty");
    EXPECT_TRUE(left->at("dining")["guests"].empty());
    EXPECT_EQ(left->at("dining")["guestsFed"], 2);
    EXPECT_EQ(left->at("dining")["trash"], 2);
    EXPECT_EQ(GuestsAt(dump, "table1"), 0);
    EXPECT_EQ(StationIn(dump, "table2")->at("state"), "dirty");

    const json notes = dump["scenario"]["notes"];
    const std::vector<std::string> expected = {"frame 40: fillTable table9: no table there",
                                               "frame 40: fillTable table3: the table is not shown",
                                               "frame 40: dirtyTable table1: guests still sit at the table"};
    EXPECT_EQ(notes.get<std::vector<std::string>>(), expected);
}
