// Scripted runs of the first franchise from an empty save, read back through the state dump: the
// first money, the first pad, a restart in the middle, and broken input files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "app/CheckData.h"
#include "app/Commands.h"
#include "app/Scenario.h"
#include "app/StateDump.h"
#include "core/GamePrefabs.h"
#include "platform/data/DataPaths.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    explicit TempDir(const std::string& purpose) {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() /
               ("tater-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }

private:
    fs::path path;
};

// A copy of the game's data files that a test may break; the game reads from it while this lives.
class DataRootCopy {
public:
    DataRootCopy() : dir("data") { fs::copy(engine::DataRoot(), dir.str(), fs::copy_options::recursive); }
    ~DataRootCopy() { engine::SetDataRoot(""); }
    void Use() const { engine::SetDataRoot(dir.str()); }
    std::string root() const { return dir.str(); }
    std::string franchiseScene() const { return dir / "scenes/1_Harbor.json"; }

private:
    TempDir dir;
};

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

json ScenarioDoc(json steps, int frames, json settings = json::object()) {
    settings["step"] = 0.05;                  // the whole first pad at 20 frames a second
    settings["clock"] = "2026-12-23 09:00:00";   // session records stay the same from run to run
    return {{"version", 1}, {"settings", settings}, {"steps", std::move(steps)}, {"frames", frames}};
}

json RunDump(const json& document, const AppOptions& options = {}) {
    std::vector<engine::LoadProblem> problems;
    auto scenario = ParseScenario(document, "run.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    if (!scenario) return nullptr;
    TempDir save("save");
    std::string problem;
    json dump = RunScenario(*scenario, options, save.str(), &problem);
    EXPECT_FALSE(dump.is_null()) << problem;
    EXPECT_EQ(dump.value("version", 0), stateDumpVersion);
    return dump;
}

const json& Pad(const json& dump, const std::string& path) {
    static const json none;
    for (const json& pad : dump["pads"])
        if (pad["path"] == path) return pad;
    ADD_FAILURE() << "no pad " << path << " in the dump";
    return none;
}

const json& Station(const json& dump, const std::string& path) {
    static const json none;
    for (const json& station : dump["stations"])
        if (station["path"] == path) return station;
    ADD_FAILURE() << "no station " << path << " in the dump";
    return none;
}

bool IsFirstMoneyPile(const json& station) {
    return station["kind"] == "moneyArea" && station["flags"].value("tutorialMoney", false);
}

const json* FirstMoneyPile(const json& dump) {
    for (const json& station : dump["stations"])
        if (IsFirstMoneyPile(station)) return &station;
    return nullptr;
}

std::string SavedPadKey(const json& dump, const std::string& key) {
    return key + std::to_string(dump["scene"]["buildIndex"].get<int>());
}

// The first franchise from an empty save at 0.05 s a frame: the franchise is up by frame 60 and its
// first money lies on the floor from about frame 80. The character walks onto it with the stick
// (from the start point at (-1, -3) to the left of the pile at (-3, -9), about 6 m), is put on the first pad
// (padChips1, which shows once the money is taken) and stands still there.
constexpr int pileFilled = 90;
constexpr int walkFrames = 7;
constexpr int onFirstPad = 110;
constexpr int firstPadPaid = 190;   // half a second of standing, then a payment a frame, with frames to spare

json FirstRunSteps() {
    // The stick is turned by the camera's yaw (45 degrees): this one walks the world's (-0.427, -0.904).
    return json::array({{{"frame", pileFilled}, {"joystick", {0.337, -0.941}}},
                        {{"frame", pileFilled + walkFrames}, {"joystick", nullptr}},
                        {{"frame", onFirstPad}, {"movePlayer", {-17, 0, 6.2}}}});
}

}  // namespace

// The first run

TEST(FirstRun, TheFirstMoneyPaysForTheFirstPadAndItsMachineStarts) {
    json waiting = RunDump(ScenarioDoc(FirstRunSteps(), pileFilled));
    json collected = RunDump(ScenarioDoc(FirstRunSteps(), onFirstPad));
    json paid = RunDump(ScenarioDoc(FirstRunSteps(), firstPadPaid));
    ASSERT_FALSE(waiting.is_null() || collected.is_null() || paid.is_null());

    // Before: the money lies on the floor, the wallet is empty, the pad waits and the machine is hidden.
    ASSERT_EQ(waiting["scene"]["name"], "HarborFries");
    const json* pile = FirstMoneyPile(waiting);
    ASSERT_NE(pile, nullptr) << "no first money on the floor";
    const int firstMoney = (*pile)["counts"]["money"];
    EXPECT_GT(firstMoney, 0);
    EXPECT_EQ(waiting["wallet"]["money"], 0);
    EXPECT_FALSE(Station(waiting, "chips1")["active"]);
    EXPECT_FALSE(Pad(waiting, "padChips1")["completed"]);

    // The walk took the whole pile into the wallet, and the first pad showed.
    const json& start = waiting["player"]["position"];
    const json& walked = collected["player"]["position"];
    EXPECT_LT(walked[0].get<double>(), start[0].get<double>() - 2) << "the stick moved the character left";
    EXPECT_LT(walked[2].get<double>(), start[2].get<double>() - 2) << "and towards the camera";
    EXPECT_EQ(collected["wallet"]["money"], firstMoney);
    EXPECT_EQ(collected["save"]["Money"], firstMoney);
    ASSERT_NE(FirstMoneyPile(collected), nullptr);
    EXPECT_EQ((*FirstMoneyPile(collected))["counts"]["money"], 0);
    const json& padBefore = Pad(collected, "padChips1");
    EXPECT_TRUE(padBefore["active"]);
    const int price = padBefore["price"];
    EXPECT_EQ(padBefore["priceLeft"], price);
    ASSERT_LE(price, firstMoney);

    // Standing on it paid the price, saved the pad's record and started the machine behind it.
    EXPECT_EQ(paid["wallet"]["money"], firstMoney - price);
    EXPECT_EQ(paid["save"]["Money"], firstMoney - price);
    const json& pad = Pad(paid, "padChips1");
    EXPECT_TRUE(pad["completed"]);
    EXPECT_FALSE(pad["active"]);
    EXPECT_EQ(pad["priceLeft"], 0);
    EXPECT_EQ(paid["save"].value(SavedPadKey(paid, "PringlesCreator1"), 0), 1);
    const json& machine = Station(paid, "chips1");
    EXPECT_TRUE(machine["active"]);
    EXPECT_TRUE(machine["registered"]) << "the machine joined the level's registry";
    EXPECT_EQ(machine["kind"], "chipsCreator");
    EXPECT_TRUE(Pad(paid, "padSauce1")["active"]) << "the next pad of the chain shows";
    EXPECT_EQ(paid["player"]["paying"], nullptr);
    EXPECT_EQ(paid["player"]["state"], "PlayerWanderState") << "empty hands";

    // Meanwhile customers queued at the first counter; each one in its line is a walking agent.
    const int inLine = Station(paid, "counter1")["counts"]["customersInLine"];
    EXPECT_GT(inLine, 0);
    const auto queued = std::count_if(paid["agents"].begin(), paid["agents"].end(), [](const json& agent) {
        return agent["kind"] == "customer" && agent["counter"] == "counter1" && agent["state"].is_string();
    });
    EXPECT_GE(queued, inLine);
    EXPECT_EQ(paid["franchise"]["level"], 1);
    EXPECT_GT(paid["franchise"]["progress"].get<double>(), 0);
}

TEST(FirstRun, DumpsTheSameTextTwice) {
    json first = RunDump(ScenarioDoc(FirstRunSteps(), firstPadPaid));
    json second = RunDump(ScenarioDoc(FirstRunSteps(), firstPadPaid));
    ASSERT_FALSE(first.is_null() || second.is_null());
    EXPECT_EQ(first.dump(1), second.dump(1));
}

// A restart in the middle

namespace {

struct RestartCase {
    const char* name;
    bool stepOffFirst;   // leave the second pad before the restart, or quit while paying it
};

void PrintTo(const RestartCase& restart, std::ostream* out) { *out << restart.name; }

class RestartKeeps : public ::testing::TestWithParam<RestartCase> {};

constexpr int onSecondPad = firstPadPaid + 5;
constexpr int restartAt = onSecondPad + 35;   // the second pad is partly paid by then
constexpr int framesAfterRestart = 120;       // the loading scene hands over within 60

json RestartSteps(bool stepOffFirst) {
    json steps = FirstRunSteps();
    steps.push_back({{"frame", onSecondPad}, {"movePlayer", {-17, 0, -0.2}}});
    if (stepOffFirst) steps.push_back({{"frame", restartAt - 5}, {"movePlayer", {-10, 0, -2}}});
    return steps;
}

// What a restart must keep of a station: whether it is shown. The first money pile is made only on
// the very first run, so it is left out here.
std::vector<std::tuple<std::string, std::string, bool>> ShownStations(const json& dump) {
    std::vector<std::tuple<std::string, std::string, bool>> shown;
    for (const json& station : dump["stations"])
        if (!IsFirstMoneyPile(station))
            shown.emplace_back(station["kind"].get<std::string>(), station["path"].get<std::string>(), station["active"].get<bool>());
    std::sort(shown.begin(), shown.end());
    return shown;
}

}  // namespace

TEST_P(RestartKeeps, MoneyStationsAndPads) {
    json steps = RestartSteps(GetParam().stepOffFirst);
    json before = RunDump(ScenarioDoc(steps, restartAt));
    json restartStep = steps;
    restartStep.push_back({{"frame", restartAt}, {"restart", true}});
    json after = RunDump(ScenarioDoc(restartStep, restartAt + framesAfterRestart));
    ASSERT_FALSE(before.is_null() || after.is_null());
    ASSERT_EQ(after["scenario"]["restarts"], 1);
    ASSERT_EQ(after["scene"]["name"], "HarborFries") << "the saved franchise loads again";

    // The second pad was partly paid when the game quit.
    const json& partly = Pad(before, "padSauce1");
    ASSERT_TRUE(partly["active"]);
    ASSERT_GT(partly["priceLeft"].get<int>(), 0);
    ASSERT_LT(partly["priceLeft"].get<int>(), partly["price"].get<int>());
    EXPECT_EQ(before["player"]["paying"], GetParam().stepOffFirst ? json(nullptr) : json("padSauce1"));

    EXPECT_EQ(after["wallet"], before["wallet"]) << "money paid into a pad is not given back, nor lost";
    EXPECT_EQ(after["save"]["Money"], before["wallet"]["money"]);
    for (const json& pad : before["pads"]) {
        const json& again = Pad(after, pad["path"]);
        SCOPED_TRACE(pad["path"].get<std::string>());
        EXPECT_EQ(again["completed"], pad["completed"]);
        EXPECT_EQ(again["active"], pad["active"]);
        if (pad["active"]) {
            EXPECT_EQ(again["priceLeft"], pad["priceLeft"]) << "a shown pad keeps its remaining price";
        }
    }
    EXPECT_EQ(ShownStations(after), ShownStations(before));
    EXPECT_TRUE(Station(after, "chips1")["active"]);
    EXPECT_EQ(FirstMoneyPile(after), nullptr) << "the first money comes only once";
    EXPECT_EQ(after["franchise"], before["franchise"]);
}

INSTANTIATE_TEST_SUITE_P(Restart, RestartKeeps,
                         ::testing::Values(RestartCase{"AfterSteppingOffAPad", true}, RestartCase{"WhilePayingAPad", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Broken input

namespace {

// Breaks the copied franchise scene and returns the line the game must report for it.
using SceneBreaker = std::string (*)(const std::string& sceneFile);

std::string NoBreak(const std::string&) { return ""; }

std::string AddUnknownPrefab(const std::string& sceneFile) {
    json scene = ReadJson(sceneFile);
    const size_t index = scene["objects"].size();
    scene["objects"].push_back({{"id", "stray"}, {"prefab", "stations.NoSuchThing"}});
    WriteFile(sceneFile, scene.dump());
    return sceneFile + ": /objects/" + std::to_string(index) + "/prefab: unknown prefab \"stations.NoSuchThing\"";
}

std::string AddUnknownParameter(const std::string& sceneFile) {
    json scene = ReadJson(sceneFile);
    const size_t index = scene["objects"].size();
    scene["objects"].push_back({{"id", "strayField"}, {"prefab", "stations.PlantField"}, {"params", {{"nonsense", 1}}}});
    WriteFile(sceneFile, scene.dump());
    return sceneFile + ": /objects/" + std::to_string(index) + "/params/nonsense: unknown parameter of prefab \"stations.PlantField\"";
}

std::string CutShort(const std::string& sceneFile) {
    WriteFile(sceneFile, "{\"name\": \"HarborFries\", \"objects\": [");
    return sceneFile + ": /: not valid JSON";
}

struct BrokenInput {
    const char* name;
    const char* scenario;     // written as run.json; nullptr: no file there
    SceneBreaker breakScene;
    const char* reported;     // the line for a broken scenario, after "<file>: "
};

void PrintTo(const BrokenInput& input, std::ostream* out) { *out << input.name; }

class BrokenInputs : public ::testing::TestWithParam<BrokenInput> {};

bool HasLineStartingWith(const std::string& text, const std::string& start) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (text.compare(at, start.size(), start) == 0) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

}  // namespace

TEST_P(BrokenInputs, AreReportedAsFilePointerMessageWithExitCodeTwo) {
    const BrokenInput& input = GetParam();
    DataRootCopy data;
    std::string expected = input.breakScene(data.franchiseScene());
    data.Use();
    TempDir files("scenario");
    const std::string file = files / "run.json";
    if (input.scenario) WriteFile(file, input.scenario);
    if (expected.empty()) expected = file + ": " + input.reported;

    AppOptions options;
    options.dataRoot = data.root();
    options.dataDir = files / "save";
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = RunScenarioFile(options, file, "");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(HasLineStartingWith(errors, expected)) << "expected a line starting with\n  " << expected << "\ngot\n" << errors;
    EXPECT_EQ(printed, "") << "no dump for a run that did not start";
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, BrokenInputs,
    ::testing::Values(
        BrokenInput{"ScenarioCutShort", R"({"frames": 5, "steps": [)", NoBreak, "/: not valid JSON"},
        BrokenInput{"ScenarioMissing", nullptr, NoBreak, "/: cannot open the file"},
        BrokenInput{"ScenarioStepOutOfShape", R"({"frames": 5, "steps": [{"frame": 1, "movePlayer": [1, 2]}]})", NoBreak,
                    "/steps/0/movePlayer: expected [x, y, z]"},
        BrokenInput{"SceneWithAnUnknownPrefab", R"({"frames": 5, "settings": {"scene": 1}})", AddUnknownPrefab, nullptr},
        BrokenInput{"SceneWithAnUnknownParameter", R"({"frames": 5, "settings": {"scene": 1}})", AddUnknownParameter, nullptr},
        BrokenInput{"SceneCutShort", R"({"frames": 5, "settings": {"scene": 1}})", CutShort, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenScene, CheckDataReportsItWithExitCodeTwo) {
    RegisterGamePrefabs();
    DataRootCopy data;
    const std::string expected = AddUnknownPrefab(data.franchiseScene());
    data.Use();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = RunCheckData();
    ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(HasLineStartingWith(errors, expected)) << errors;
}

// Loaded from the loading scene, a broken franchise scene leaves the game where it was; the dump
// says so rather than passing for a quiet run.
TEST(BrokenScene, ALoadThatFailsIsInTheDump) {
    DataRootCopy data;
    const std::string expected = AddUnknownPrefab(data.franchiseScene());
    data.Use();
    AppOptions options;
    options.dataRoot = data.root();
    ::testing::internal::CaptureStderr();
    json dump = RunDump(ScenarioDoc(json::array(), 100), options);
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"]["buildIndex"], 0);
    ASSERT_TRUE(dump["loading"].is_object());
    EXPECT_EQ(dump["loading"]["buildIndex"], 1);
    EXPECT_TRUE(dump["loading"]["failed"]);
    EXPECT_NE(std::find(dump["loading"]["problems"].begin(), dump["loading"]["problems"].end(), json(expected)),
              dump["loading"]["problems"].end())
        << dump["loading"].dump(1);
}

// Start point

namespace {

struct StartCase {
    const char* name;
    double x, z;
    bool reported;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartPoint : public ::testing::TestWithParam<StartCase> {};

}  // namespace

// A start on a money pile collects it at every load, hidden piles included once their pad opens.
TEST_P(StartPoint, OnAMoneyAreaIsReportedByCheckData) {
    RegisterGamePrefabs();
    DataRootCopy data;
    json scene = ReadJson(data.franchiseScene());
    for (json& object : scene["objects"])
        if (object.value("prefab", "") == "Player") object["position"] = {GetParam().x, 0, GetParam().z};
    WriteFile(data.franchiseScene(), scene.dump(1));
    data.Use();
    std::vector<std::string> messages = CheckAllData();
    const bool reported = std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("the character starts on the money area") != std::string::npos;
    });
    EXPECT_EQ(reported, GetParam().reported) << ::testing::PrintToString(messages);
}

INSTANTIATE_TEST_SUITE_P(Scene, StartPoint,
                         ::testing::Values(StartCase{"asGenerated", -1, -3, false}, StartCase{"onTheSecondPile", -1, -8, true},
                                           StartCase{"nearTheEdgeOfTheSecondPile", 0.4, -6, true},
                                           StartCase{"onAHiddenPile", -22, -8, true}, StartCase{"onTheFirstMoneySpot", -3, -9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dump steps and what the dump holds

TEST(DumpSteps, AddLabelledSnapshotsAndKeepTheFinalDump) {
    json steps = FirstRunSteps();
    steps.push_back({{"frame", 80}, {"dump", "pile"}});
    steps.push_back({{"frame", 40}, {"dump", "loading"}});
    json dump = RunDump(ScenarioDoc(steps, 120));
    ASSERT_FALSE(dump.is_null());
    ASSERT_EQ(dump["dumps"].size(), 2u);
    EXPECT_EQ(dump["dumps"][0]["label"], "loading") << "in frame order";
    EXPECT_EQ(dump["dumps"][0]["scenarioFrame"], 40);
    EXPECT_EQ(dump["dumps"][1]["label"], "pile");
    EXPECT_EQ(dump["dumps"][1]["scenarioFrame"], 80);
    EXPECT_EQ(dump["dumps"][1]["version"], stateDumpVersion);
    EXPECT_LT(dump["dumps"][0]["frame"], dump["dumps"][1]["frame"]);
    EXPECT_LT(dump["dumps"][1]["frame"], dump["frame"]) << "the final dump is the state after the last frame";
    EXPECT_EQ(dump["dumps"][1]["wallet"]["money"], 0) << "the snapshot holds the state of its own frame";
    EXPECT_GT(dump["wallet"]["money"], 0);
}

TEST(DumpSteps, AnalyticsKeepEveryRunMarkedAcrossRestarts) {
    json steps = json::array({{{"frame", 70}, {"restart", true}}, {{"frame", 70}, {"dump", "restarted"}}});
    json dump = RunDump(ScenarioDoc(steps, 150));
    ASSERT_FALSE(dump.is_null());
    std::vector<int> sessionStarts;
    int lastRun = 0;
    for (const json& event : dump["analytics"]) {
        ASSERT_TRUE(event.contains("run")) << event.dump();
        EXPECT_GE(event["run"].get<int>(), lastRun) << "runs in order";
        lastRun = event["run"];
        if (event["name"] == "SessionStart") sessionStarts.push_back(event["run"]);
    }
    EXPECT_EQ(sessionStarts, (std::vector<int>{0, 1})) << "each run's session, the first one kept";
    const json& snapshot = dump["dumps"][0];
    EXPECT_TRUE(std::all_of(snapshot["analytics"].begin(), snapshot["analytics"].end(),
                            [](const json& event) { return event["run"] == 0; }))
        << "a snapshot right after the restart holds the first run's events";
}

namespace {

struct CarryCase {
    const char* kind;
    int count;
    const char* state;
};

const json& Carrying(const json& dump, int index) { return dump["dumps"][size_t(index)]["player"]; }

}  // namespace

// One run, goods put in the hands one kind after another; each dump is taken right after its step.
TEST(CarryStep, PutsExactlyTheGoodsInTheCharactersHands) {
    const std::vector<CarryCase> cases = {{"chips", 3, "PlayerCarryChipsState"}, {"plants", 1, "PlayerCarryPlants"},
                                          {"bottles", 4, "PlayerCarryBottleState"}, {"packages", 2, "PlayerCarryPackages"},
                                          {"chips", 0, "PlayerWanderState"}};
    json steps = json::array();
    int frame = 70;
    for (const CarryCase& c : cases) {
        steps.push_back({{"frame", frame}, {"carry", {{c.kind, c.count}}}, {"dump", c.kind}});
        frame += 2;
    }
    steps.push_back({{"frame", frame}, {"carry", {{"bottles", 999}}}});
    json dump = RunDump(ScenarioDoc(steps, frame + 2));
    ASSERT_FALSE(dump.is_null());
    ASSERT_EQ(dump["dumps"].size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const json& player = Carrying(dump, int(i));
        EXPECT_EQ(player["state"], cases[i].state) << cases[i].kind;
        for (const char* kind : {"bottles", "chips", "packages", "plants"})
            EXPECT_EQ(player["carrying"][kind], std::string(kind) == cases[i].kind ? cases[i].count : 0) << cases[i].kind << " " << kind;
    }
    ASSERT_EQ(dump["scenario"]["notes"].size(), 1u) << "more than the hands hold is refused";
    EXPECT_NE(dump["scenario"]["notes"][0].get<std::string>().find("carry: the character carries at most"), std::string::npos);
}

// The first run at the first pile and on the first pad: every new part of the dump at once.
TEST(DumpFields, TellWhatThePlayerSees) {
    json steps = FirstRunSteps();
    steps.push_back({{"frame", pileFilled}, {"dump", "pile"}});
    steps.push_back({{"frame", onFirstPad + 14}, {"dump", "paying"}});
    json dump = RunDump(ScenarioDoc(steps, firstPadPaid));
    ASSERT_FALSE(dump.is_null());
    const json& pile = dump["dumps"][0];
    const json& paying = dump["dumps"][1];

    // The character: its speed and capacity as the controller has them now.
    EXPECT_GT(pile["player"]["speed"].get<double>(), 0);
    EXPECT_GT(pile["player"]["capacity"].get<int>(), 0);

    // The tutorial points at the first money, and then at the first pad.
    EXPECT_EQ(pile["tutorial"]["step"], 0);
    EXPECT_TRUE(pile["tutorial"]["arrow"]["shown"]);
    EXPECT_EQ(pile["tutorial"]["arrow"]["target"], "firstMoneySpot");
    EXPECT_TRUE(pile["tutorial"]["hint"]["shown"]);
    EXPECT_EQ(paying["tutorial"]["step"], 1);

    // The money pile shows notes while it holds money, nothing once taken.
    const json* firstPile = FirstMoneyPile(pile);
    ASSERT_NE(firstPile, nullptr);
    EXPECT_GT((*firstPile)["shown"]["notes"].get<int>() + (*firstPile)["shown"]["bundles"].get<int>(), 0);
    const json* takenPile = FirstMoneyPile(paying);
    ASSERT_NE(takenPile, nullptr);
    EXPECT_EQ((*takenPile)["shown"], json({{"notes", 0}, {"bundles", 0}}));

    // Pads: the bar follows the price paid, and affordability the wallet.
    const json& pad = Pad(paying, "padChips1");
    const double price = pad["price"], left = pad["priceLeft"];
    ASSERT_GT(price, 0);
    EXPECT_NEAR(pad["bar"].get<double>(), 1 - left / price, 0.002);
    EXPECT_GT(pad["bar"].get<double>(), 0) << "the payment was under way";
    for (const json& each : paying["pads"]) {
        if (each["priceLeft"].is_number()) {
            EXPECT_EQ(each["affordable"], each["priceLeft"].get<int>() <= paying["wallet"]["money"].get<int>()) << each["path"];
        }
    }

    // Stations: a growing field's clock runs below its period; a counter with a line and nothing to
    // sell stands still.
    const json& field = Station(paying, "field1");
    if (field["timers"]["growing"].is_object()) {
        EXPECT_GE(field["timers"]["growing"]["elapsed"].get<double>(), 0);
        EXPECT_LT(field["timers"]["growing"]["elapsed"], field["timers"]["growing"]["every"]);
    }
    const json& counter = Station(dump, "counter1");
    ASSERT_GT(counter["counts"]["customersInLine"].get<int>(), 0);
    EXPECT_EQ(counter["counts"]["bottles"], 0);
    EXPECT_TRUE(counter["lineStill"]);
    EXPECT_TRUE(counter["timers"]["serving"].is_null());

    // Customers of one counter share a path; their ids and places tell them apart.
    std::vector<int> ids, places;
    for (const json& agent : dump["agents"])
        if (agent["kind"] == "customer" && agent["counter"] == "counter1") {
            ids.push_back(agent["id"]);
            if (agent["placeInLine"].is_number()) places.push_back(agent["placeInLine"]);
        }
    ASSERT_GE(ids.size(), 2u);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are distinct";
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "places in line are distinct";

    // Buttons: each with its state and label; a label, when there is one, is a text the ui shows.
    ASSERT_FALSE(dump["buttons"].empty());
    for (const json& button : dump["buttons"]) {
        EXPECT_TRUE(button["interactable"].is_boolean()) << button["path"];
        EXPECT_TRUE(button["label"].is_string() || button["label"].is_null()) << button["path"];
    }
}
