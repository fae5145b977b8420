// Unlock-all: a session started with it opens the first franchise fully built, with nothing left to
// pay and no tutorial, whether it starts in the franchise or in the loading scene; a scene file that
// is no franchise is reported and leaves the save untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/UnlockAll.h"
#include "core/IdleLevelDataManager.h"
#include "core/StringKeys.h"
#include "economy/PayableBaseClass.h"
#include "platform/Runtime.h"
#include "platform/data/DataPaths.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDirectory.h"
#include "tutorial/FirstTutorialChecker.h"
#include "tutorial/TutorialManager.h"

using nlohmann::json;

namespace {

// Checks unlock-all at two levels. The session tests run a whole game until the franchise with
// build index 1 is active, then compare its live objects and the saved values with the pads listed
// in that franchise's own scene file. The other tests call UnlockAll directly beside a bare engine
// runtime and look only at its result, its message and Prefs.
constexpr int harborIndex = 1;

// The first franchise as its scene file lays it out: the pads that keep a completion record and
// everything those pads unlock.
struct HarborLayout {
    std::vector<std::string> keyedPads;
    std::vector<std::string> unlocked;
};

// Keeps an object only if its params hold a key that StringKeysFromName recognises and that is not
// Upgrader. A skipped pad's unlockList is left out too, so unlocked holds only what the kept pads
// refer to. An id stays in the list twice if two pads name it.
HarborLayout ReadHarbor() {
    std::ifstream file(engine::DataFile("scenes/1_Harbor.json"));
    json scene = json::parse(file);
    HarborLayout layout;
    for (const json& object : scene["objects"]) {
        const json params = object.value("params", json::object());
        if (!params.contains("key")) continue;
        auto key = StringKeysFromName(params["key"].get<std::string>());
        if (!key || *key == StringKeys::Upgrader) continue;
        layout.keyedPads.push_back(object["id"]);
        // References carry a leading "@" that scene ids lack: "@table1" is stored as "table1", the
        // form Find needs. A pad without an unlockList adds nothing.
        for (const json& reference : params.value("unlockList", json::array()))
            layout.unlocked.push_back(reference.get<std::string>().substr(1));   // "@id"
    }
    return layout;
}

// The name becomes part of the generated test name, so it must be unique and free of spaces.
// PrintTo makes gtest show that name instead of the struct's raw bytes.
struct Start {
    const char* name;
    int scene;
    friend void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }
};

class UnlockAllSession : public ::testing::TestWithParam<Start> {
protected:
    void SetUp() override {
        AppOptions options;
        options.scene = GetParam().scene;
        options.unlockAll = true;
        std::string problem;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a
        // started session.
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        // The loading scene plays its clip and loads the franchise over a few seconds.
        for (int frame = 0; frame < 60 * 20 && runtime().activeScene().buildIndex() != harborIndex; ++frame) session.Step(1.0f / 60);
        // The loop above also ends after 1200 steps, 20 seconds at 60 frames a second, so arrival
        // has to be checked here. A start inside the franchise needs no steps.
        ASSERT_EQ(runtime().activeScene().buildIndex(), harborIndex);
        session.runtime().StepSeconds(3);   // pads load their prices, tutorial requests come due
    }

    engine::Runtime& runtime() { return session.runtime(); }
    engine::SceneObject* Find(const std::string& id) { return runtime().activeScene().FindById(id); }

    GameSession session;
    HarborLayout layout = ReadHarbor();
};

}  // namespace

TEST_P(UnlockAllSession, ShowsEverythingThePadsUnlockAndNoKeyedPad) {
    // With no pads the loop below would pass without checking anything.
    ASSERT_FALSE(layout.keyedPads.empty());
    for (const std::string& id : layout.keyedPads) {
        engine::SceneObject* pad = Find(id);
        ASSERT_NE(pad, nullptr) << id;
        EXPECT_FALSE(pad->activeInHierarchy()) << id << " is still there to pay";
    }
    for (const std::string& id : layout.unlocked) {
        engine::SceneObject* object = Find(id);
        ASSERT_NE(object, nullptr) << id;
        // A pad can unlock another keyed pad, which the first loop requires to be hidden;
        // expecting it to be shown here would contradict that.
        if (object->GetComponent<PayableBaseClass>()) continue;   // pads: keyed ones above, upgraders by their level
        EXPECT_TRUE(object->activeInHierarchy()) << id << " is not built";
    }
}

TEST_P(UnlockAllSession, LeavesTheTutorialBehindWithMoneyToSpend) {
    auto* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    // The step is saved per franchise, with the build index appended to the key. The fallback of
    // -1 stands for a missing record.
    int savedStep = engine::Prefs::GetInt(std::string(TutorialManager::tutorialProgressKey) + std::to_string(harborIndex), -1);
    // The cast comes before the subtraction to keep it signed: five tutorials give a last index of
    // 4.
    EXPECT_EQ(tutorial->currentTutorialIndex, int(tutorial->tutorials.size()) - 1);
    EXPECT_EQ(savedStep, tutorial->currentTutorialIndex);
    EXPECT_EQ(runtime().FirstOfType<FirstTutorialChecker>(), nullptr) << "the first-run guidance started";

    auto* level = IdleLevelDataManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_GE(level->Money, unlockAllMoney);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Process" + level->CurrentSceneName), 1.0f);
    EXPECT_EQ(engine::Prefs::GetInt(level->CurrentSceneName + "Level"), int(level->unlockers.size()))
        << "every pad raised the level once";
}

INSTANTIATE_TEST_SUITE_P(UnlockAll, UnlockAllSession,
                         ::testing::Values(Start{"InTheFranchise", harborIndex}, Start{"InTheLoadingScene", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockAll, KeepsALargerBalance) {
    engine::Runtime runtime;
    // The balance must start above unlockAllMoney; at exactly that amount, keeping it and
    // overwriting it would look the same.
    engine::Prefs::SetInt("Money", unlockAllMoney * 3);
    ASSERT_TRUE(UnlockAll(harborIndex));
    EXPECT_EQ(engine::Prefs::GetInt("Money"), unlockAllMoney * 3);
}

struct BadScene {
    const char* name;
    const char* text;   // null: no file for the build index
    const char* message;
    friend void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.name; }
};

class UnlockAllProblems : public ::testing::TestWithParam<BadScene> {};

TEST_P(UnlockAllProblems, AreReportedAndWriteNothing) {
    testsupport::TempDirectory folder;
    if (GetParam().text) folder.Write("1_Bad.json", GetParam().text);
    engine::Runtime runtime;
    // Has to precede UnlockAll, so that build index 1 is looked up in the temporary folder.
    engine::SceneManager::Instance().SetSceneDirectory(folder.str());
    std::string problem;
    EXPECT_FALSE(UnlockAll(harborIndex, &problem));
    std::string message = GetParam().message;
    // Problems found inside a file are prefixed with its path; with no file the message stands
    // alone.
    if (GetParam().text) message = folder.File("1_Bad.json") + ": " + message;
    EXPECT_EQ(problem, message);
    // HasKey also catches a written zero, which GetInt could not tell from its default.
    EXPECT_FALSE(engine::Prefs::HasKey("Money"));
    EXPECT_FALSE(engine::Prefs::HasKey(SavedPadKey(StringKeys::PringlesCreator1, harborIndex)));
}

// The messages point into the JSON by position. NameNotText puts another object first, so its path
// must read /objects/1, which shows that the index is really counted.
INSTANTIATE_TEST_SUITE_P(
    UnlockAll, UnlockAllProblems,
    ::testing::Values(
        BadScene{"NoFile", nullptr, "unlock-all: no scene with build index 1"},
        BadScene{"NoLevelData", R"({"name": "Bad", "buildIndex": 1, "objects": [{"id": "a", "prefab": "EventManager"}]})",
                 "/objects: no IdleLevelDataManager: the scene is not a franchise"},
        BadScene{"NoName", R"({"name": "Bad", "buildIndex": 1, "objects": [{"id": "a", "prefab": "IdleLevelDataManager"}]})",
                 "/objects/0/params/CurrentSceneName: expected the franchise's name"},
        BadScene{"NameNotText",
                 R"({"name": "Bad", "buildIndex": 1, "objects": [{"id": "x"},
                     {"id": "a", "prefab": "IdleLevelDataManager", "params": {"CurrentSceneName": 5}}]})",
                 "/objects/1/params/CurrentSceneName: expected the franchise's name"}),
    [](const auto& info) { return std::string(info.param.name); });
