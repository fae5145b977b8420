// check-data against broken copies of the game's data: each fault the game would meet at run time
// (or hang on) is reported before play, once, as "file: /pointer: message".
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CheckData.h"
#include "core/GamePrefabs.h"
#include "platform/data/DataPaths.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A private copy of the game's data that the engine reads for as long as this object lives. Tests
// damage the copy and leave the real data alone. The data root is one setting for the whole
// process, so two of these must be destroyed in reverse order of creation.
class BrokenData {
public:
    BrokenData() {
        RegisterGamePrefabs();
        static std::atomic<int> counter{0};
        // The process id separates parallel test processes, and the counter separates copies made
        // within one process.
        root = fs::temp_directory_path() / ("tater-checkdata-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::copy(engine::DataRoot(), root, fs::copy_options::recursive);
        // The old root has to be saved before it is replaced. The copy above likewise reads from
        // DataRoot() while it still names the source.
        previous = engine::DataRoot();
        engine::SetDataRoot(root.string());
    }
    ~BrokenData() {
        // The root is put back before the copy is deleted, so the engine is never left pointing at
        // a directory that is gone.
        engine::SetDataRoot(previous);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string File(const std::string& relative) const { return (root / relative).string(); }
    // json::parse throws on malformed text, so Read and Edit need a file that is still valid.
    // Faults that break the syntax use WriteText instead.
    json Read(const std::string& relative) const {
        std::ifstream in(File(relative));
        return json::parse(in);
    }
    void Write(const std::string& relative, const json& document) const { WriteText(relative, document.dump(1)); }
    void WriteText(const std::string& relative, const std::string& text) const {
        std::ofstream out(File(relative), std::ios::trunc);
        out << text;
    }
    // Reads, changes and writes back the whole document, so the result is always well-formed JSON
    // and only its content is at fault.
    void Edit(const std::string& relative, const std::function<void(json&)>& change) const {
        json document = Read(relative);
        change(document);
        Write(relative, document);
    }

private:
    fs::path root;
    std::string previous;
};

// Searches depth first, each object before its children, and returns the first match or null. The
// pointer leads into the given document, so edits through it change that document, and it lasts
// only until the array holding the object is altered.
json* FindId(json& objects, const std::string& id) {
    for (json& object : objects) {
        if (object.value("id", "") == id) return &object;
        if (object.contains("children"))
            if (json* found = FindId(object["children"], id)) return found;
    }
    return nullptr;
}

json& Object(json& scene, const std::string& id) {
    json* found = FindId(scene["objects"], id);
    // Throwing makes a mistyped or renamed id stop the test at its cause, instead of leaving the
    // data intact and failing later with a puzzling count.
    if (!found) throw std::runtime_error("no object " + id);
    return *found;
}

// Looks only at the array it is given, not at children. An id that is not there changes nothing.
void RemoveId(json& objects, const std::string& id) {
    objects.erase(std::remove_if(objects.begin(), objects.end(), [&](const json& o) { return o.value("id", "") == id; }), objects.end());
}

// "file: /pointer: message", the pointer without ": " in it.
bool HasProblemShape(const std::string& message) {
    // For "a.json: /x: bad" the first search finds position 6. The second starts at 8, on the
    // slash, and finds 10. The message then starts at 12, within the 15 characters. An empty file
    // name or an empty message fails.
    size_t file = message.find(": /");
    if (file == std::string::npos || file == 0) return false;
    size_t pointer = message.find(": ", file + 2);
    return pointer != std::string::npos && pointer + 2 < message.size();
}

// Nested(3) gives "[[[]]]".
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

const std::string harbor = "scenes/1_Harbor.json", loading = "scenes/0_Loading.json";

struct Fault {
    const char* name;
    std::function<void(const BrokenData&)> make;
    const char* reported;   // a part of the one message that must say it
};

// Each row damages a fresh copy and gives a piece of text that exactly one message must contain.
// Many of those pieces carry numbers from the shipped data, so a change there can call for a
// change here: the shelf row sets 18 slots against a need of 17 + 2 = 19, and the tutorial row
// expects 15 steps. The rows on model files exist only in builds with the client.
const Fault faults[] = {
    {"NoLoadingScene", [](const BrokenData& d) { fs::remove(d.File(loading)); }, "no loading scene (build index 0)"},
    {"NoFranchiseScene", [](const BrokenData& d) { fs::remove(d.File(harbor)); }, "no franchise scene"},
    {"ASceneMissingInTheChain",
     [](const BrokenData& d) {
         // The index in the document and the number in the file name change together, so the only
         // fault left is the gap at build index 1.
         d.Edit(harbor, [](json& s) { s["buildIndex"] = 3; });
         fs::rename(d.File(harbor), d.File("scenes/3_Harbor.json"));
     },
     "no franchise scene for build index 1"},
    {"NoInitializer", [](const BrokenData& d) { d.Edit(loading, [](json& s) { RemoveId(s["objects"], "initializer"); }); },
     "0_Loading.json: /objects: no object of prefab \"Initializer\"; the scene cannot start play"},
    {"NoLevelSpawner", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { RemoveId(s["objects"], "levelSpawner"); }); },
     "no object of prefab \"LevelSpawner\""},
    {"NestedTenThousandDeep",
     [](const BrokenData& d) {
         std::string text = d.Read(harbor).dump();
         // Inserts before the last closing bracket, which adds one more element to the array that
         // ends there. Working on the text avoids building a JSON value 10000 levels deep in the
         // test itself.
         text.insert(text.rfind(']'), "," + Nested(10000));
         d.WriteText(harbor, text);
     },
     "nested deeper than 64 levels"},
    {"BrokenAnimator", [](const BrokenData& d) { d.WriteText("animators/stations.warehouse.json", "{"); },
     "stations.warehouse.json: /: not valid JSON"},
    {"MissingAnimator", [](const BrokenData& d) { fs::remove(d.File("animators/customers.Counter.json")); },
     "customers.Counter.json: /: cannot open the file"},
    {"BrokenConfig", [](const BrokenData& d) { d.WriteText("config/ads.json", "{"); }, "ads.json: /"},
    {"LocaleTextOfAnotherType", [](const BrokenData& d) { d.Edit("locale/en.json", [](json& l) { l["Tutorial.1.0"] = 42; }); },
     "en.json: /Tutorial.1.0: expected a text, not number"},
    {"MissingTutorialText", [](const BrokenData& d) { d.Edit("locale/en.json", [](json& l) { l.erase("Tutorial.1.3"); }); },
     "no text \"Tutorial.1.3\" in the locale files"},
    {"DanglingTutorialTarget",
     [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "tutorialManager")["params"]["tutorials"][2]["target"] = "@nowhere"; }); },
     "/params/tutorials/2/target: no object \"@nowhere\" in the scene"},
    {"PadNamingAStepThatIsNotThere",
     [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "padChips1")["params"]["TutorialIndex"] = 99; }); },
     "/params/TutorialIndex: tutorial step 99 is not one of the scene's 15 steps"},
    {"NegativeCost", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "padField2")["params"]["changableCost"] = -5; }); },
     "/params/changableCost: a negative amount (-5)"},
    {"NegativeUpgradePrice", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "profitButton")["params"]["costs"][1] = -1; }); },
     "/params/costs/1: a negative price (-1)"},
    {"ShelfOneSlotShort", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "sauce1")["params"]["slotCount"] = 18; }); },
     "18 shelf slots cannot hold the top upgraded capacity 17 + 2"},
    {"TablesOpenedByAPlainPad", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "padTables")["prefab"] = "Unlocker"; }); },
     "1_Harbor.json: /objects: tables, but no TableUnlockerSecond opens one"},
    {"UpgraderWithoutAKey", [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "chips2Up")["params"]["PlayerprefKey"] = ""; }); },
     "/params/PlayerprefKey: an upgrader needs a key for its level"},
    {"UpgradeButtonWithoutEventName",
     [](const BrokenData& d) { d.Edit(harbor, [](json& s) { Object(s, "profitButton")["params"].erase("event_name"); }); },
     "an upgrade button without an event_name"},
    {"TwoUpgradeButtonsOfOneEventName",
     [](const BrokenData& d) { d.Edit("scenes/2_SaltyPier.json", [](json& s) { Object(s, "playerSpeedButton")["params"]["event_name"] = "profit"; }); },
     "/params/event_name: the event_name \"profit\" of the button at /objects/"},
#ifdef TATER_HAS_CLIENT
    {"BrokenModelFile", [](const BrokenData& d) { d.WriteText("models/people.json", "{\"player.body\": "); },
     "people.json: /: not valid JSON"},
    {"ModelOfNoLook",
     [](const BrokenData& d) {
         d.Edit("models/goods.json", [](json& m) {
             // The model is moved to a misspelt key, so its content stays valid and the name alone
             // is wrong.
             m["stations.bottel"] = m["stations.bottle"];
             m.erase("stations.bottle");
         });
     },
     "goods.json: /stations.bottel: no look of this name"},
    {"ModelPartFarAway", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][2]["at"][1] = 1e300; }); },
     "people.json: /player.body/parts/2/at/1: expected a number from -1000 to 1000"},
    {"ModelPartSizeOfText", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][0]["size"] = "big"; }); },
     "people.json: /player.body/parts/0/size: expected 3 numbers"},
    {"ModelSwingOfText", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][0]["swing"] = "left"; }); },
     "/player.body/parts/0/swing: expected 1, -1 or 0"},
    {"ModelColourOutOfRange", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][0]["color"][0] = -3; }); },
     "/player.body/parts/0/color/0: expected a number from 0 to 1"},
    {"ModelPaintNotDefined", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][0]["color"] = "apron"; }); },
     "/player.body/parts/0/color: unknown paint \"apron\""},
    {"ModelPileOfBillions",
     [](const BrokenData& d) { d.Edit("models/goods.json", [](json& m) { m["stations.bottle"]["pile"]["columns"] = 2147483647; }); },
     "/stations.bottle/pile/columns: expected a whole number from 1 to 100"},
    {"ModelKeyMisspelt", [](const BrokenData& d) { d.Edit("models/people.json", [](json& m) { m["player.body"]["parts"][0]["colour"] = 1; }); },
     "/player.body/parts/0/colour: not a key of this object"},
    {"ModelInTwoFiles",
     [](const BrokenData& d) {
         // The same valid model is put into a second file. The expected message names people.json
         // as the first, so it depends on that file being read before vehicles.json.
         const json people = d.Read("models/people.json");
         d.Edit("models/vehicles.json", [&](json& m) { m["player.body"] = people["player.body"]; });
     },
     "/player.body: a second model for this look (first in people.json)"},
#endif
};

class CheckDataFault : public ::testing::TestWithParam<Fault> {};

// Other messages may appear beside the expected one, since one fault can have several effects, but
// all of them must have the common shape. The expected text must occur in exactly one message:
// zero means the fault was missed, two that it was reported twice.
TEST_P(CheckDataFault, IsReportedOnceWithAPointer) {
    BrokenData data;
    GetParam().make(data);
    std::vector<std::string> messages = CheckAllData();
    size_t saying = 0;
    std::string all;
    for (const std::string& message : messages) {
        all += message + "\n";
        EXPECT_TRUE(HasProblemShape(message)) << message;
        if (message.find(GetParam().reported) != std::string::npos) ++saying;
    }
    EXPECT_EQ(saying, 1u) << all;
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckDataFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the fault cases: an unchanged copy must give no messages at all. This shows
// that the messages found above come from the damage and were not there from the start.
TEST(CheckData, TheGamesOwnDataPasses) {
    BrokenData untouched;
    std::vector<std::string> messages = CheckAllData();
    std::string all;
    for (const std::string& message : messages) all += message + "\n";
    EXPECT_TRUE(messages.empty()) << all;
}

}  // namespace
