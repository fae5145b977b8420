// Boot: the loading scene reports its milestones and loads the saved franchise, falling back to the
// first one for a saved index that names no franchise scene; the bar follows the load.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "core/BootStrap.h"
#include "core/Initializer.h"
#include "core/SceneLoader.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using core_test::Logged;
using engine::Prefs;

// Boots the game from small JSON scenes in a temporary directory and steps the runtime frame by
// frame. Scene 0 brings in the Initializer and SceneLoader prefabs, and the boot then goes on to
// the franchise scene that the LastSceneIndex pref names, or to scene 1. The tests follow it
// through the active build index, the loader's slider and the logged Bootstrap events. Prefs, time
// scale, fetch result and extra scene files are set before scene 0 loads, so the boot meets them
// from its start.
void WriteScene(const fs::path& directory, int index, const std::string& name, const std::string& objects) {
    // The text in objects goes between the array's brackets as it stands, so it must already be
    // valid JSON. The stream is a temporary: the file is closed when the statement ends, before a
    // load can read it. Writing the same index and name again replaces the file.
    std::ofstream(directory / (std::to_string(index) + "_" + name + ".json"))
        << R"({"name": ")" << name << R"(", "buildIndex": )" << index << R"(, "objects": [)" << objects << "]}";
}

// Scenes 0 (the loading scene with a short clip), 1 and 3.
fs::path WriteScenes(const fs::path& directory) {
    WriteScene(directory, 0, "Loading",
               R"({"id": "initializer", "prefab": "Initializer"},
                  {"id": "loader", "prefab": "SceneLoader", "params": {"clipLength": 0.2, "prepareFrames": 2}})");
    WriteScene(directory, 1, "Harbor", R"({"id": "floor"})");
    WriteScene(directory, 3, "Bay", R"({"id": "floor"})");
    return directory;
}

struct Boot : ::testing::Test {
    // Declared before world and so destroyed after it: the directory object outlives the runtime
    // that reads from it.
    testsupport::TempDirectory scenes;
    core_test::CoreWorld world;
    void SetUp() override { engine::SceneManager::Instance().SetSceneDirectory(WriteScenes(scenes.path).string()); }

    void Start() { ASSERT_TRUE(engine::SceneManager::Instance().LoadScene(0)); }
    // Runs until the loading scene is gone; the build index then active.
    int RunUntilLoaded(int maxFrames = 600) {
        // The frame limit, 10 seconds at 60 frames a second, turns a boot that hangs into a
        // returned 0, which the callers' comparisons then reject.
        for (int i = 0; i < maxFrames && world.runtime->activeScene().buildIndex() == 0; ++i) world.Frames(1);
        return world.runtime->activeScene().buildIndex();
    }
    // In the order logged and with repeats kept, so that a test can count how often a step was
    // reported.
    std::vector<int> StepsLogged() const {
        std::vector<int> steps;
        for (const auto& event : Logged("Bootstrap")) steps.push_back(int(core_test::IntProperty(event, "StepNum")));
        return steps;
    }
};

TEST_F(Boot, FirstRunLoadsTheFirstFranchise) {
    Start();
    EXPECT_EQ(RunUntilLoaded(), 1);
}

TEST_F(Boot, TheLastPlayedFranchiseLoadsNext) {
    Prefs::SetInt("LastSceneIndex", 3);
    Start();
    EXPECT_EQ(RunUntilLoaded(), 3);
}

// 0 is the loading scene itself, 2 and 99 have no scene file.
TEST_F(Boot, ASavedIndexThatNamesNoFranchiseLoadsTheFirst) {
    for (int saved : {0, -4, 2, 99}) {
        // Each saved index boots in a runtime of its own. The fixture's helpers step world, so the
        // loop below is written out for fresh.
        core_test::CoreWorld fresh;
        engine::SceneManager::Instance().SetSceneDirectory(scenes.str());
        Prefs::SetInt("LastSceneIndex", saved);
        ASSERT_TRUE(engine::SceneManager::Instance().LoadScene(0));
        int loaded = 0;
        for (int i = 0; i < 600 && loaded == 0; ++i) {
            fresh.Frames(1);
            loaded = fresh.runtime->activeScene().buildIndex();
        }
        EXPECT_EQ(loaded, 1) << saved;
    }
}

TEST_F(Boot, BrokenSavedFranchiseFallsBackToTheFirst) {
    const fs::path& directory = scenes.path;
    // Unlike 2 and 99 above, index 5 does have a scene file; its JSON parses, but the prefab is a
    // number where the other scenes give a string.
    std::ofstream(directory / "5_Broken.json") << R"({"name": "Broken", "buildIndex": 5, "objects": [{"prefab": 3}]})";
    Prefs::SetInt("LastSceneIndex", 5);
    Start();
    EXPECT_EQ(RunUntilLoaded(), 1);
}

TEST_F(Boot, TheBarIsFullFromNinetyPercentAndNeverBeyond) {
    Start();
    engine::Slider* bar = SceneLoader::Instance()->LoadSlider;
    bool sawNinety = false;
    for (int i = 0; i < 600 && world.runtime->activeScene().buildIndex() == 0; ++i) {
        world.Frames(1);
        auto load = engine::SceneManager::Instance().currentLoad();
        // The frame just run may have ended the loading scene, and the bar goes with it, so the
        // index is checked again before the bar is read.
        if (!load || world.runtime->activeScene().buildIndex() != 0) continue;
        EXPECT_LE(bar->value(), 1.0f);
        // Progress is stretched so that 0.9 fills the bar: 0.45 shows as 0.5, and 0.9 and above
        // show as 1.
        EXPECT_FLOAT_EQ(bar->value(), std::min(1.0f, load->progress / 0.9f));
        if (load->progress >= 0.9f) {
            sawNinety = true;
            EXPECT_FLOAT_EQ(bar->value(), 1.0f);
        }
    }
    // Without this the test would also pass if the loop never met a load at ninety percent.
    EXPECT_TRUE(sawNinety);
}

TEST_F(Boot, TheBarFillsStepByStepAsTheFranchiseIsBuilt) {
    std::string objects = R"({"id": "floor"})";
    for (int i = 0; i < 40; ++i) objects += R"(, {"id": "crate)" + std::to_string(i) + R"("})";
    // Replaces the one-object Harbor from SetUp with one of 41 objects, and has to come before
    // Start.
    WriteScene(engine::SceneManager::Instance().sceneDirectory(), 1, "Harbor", objects);
    Start();
    engine::Slider* bar = SceneLoader::Instance()->LoadSlider;
    std::vector<float> shown;
    for (int i = 0; i < 600 && world.runtime->activeScene().buildIndex() == 0; ++i) {
        world.Frames(1);
        if (world.runtime->activeScene().buildIndex() != 0) break;
        // Only changes are kept, so the size below counts the bar's moves and not the frames: six
        // values mean at least five steps.
        if (engine::SceneManager::Instance().currentLoad() && (shown.empty() || shown.back() != bar->value()))
            shown.push_back(bar->value());
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.size(), 6u) << "the bar moves while the objects are built, not in one jump";
    // EXPECT_GE lets the test run on, and back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
}

TEST_F(Boot, PassToMenuIsReportedAfterATenthOfASecondEvenAtTimeScaleZero) {
    // Scaled time stands still at 0, so the report can come only from a timer that runs on
    // unscaled time.
    engine::Time::SetScale(0);
    Start();
    // Still short of the tenth of a second; the 0.05 that follows carries the clock past it.
    world.Seconds(0.08f);
    for (int step : StepsLogged()) EXPECT_NE(step, 3);
    world.Seconds(0.05f);
    auto steps = StepsLogged();
    ASSERT_EQ(std::count(steps.begin(), steps.end(), 3), 1);
    auto events = Logged("Bootstrap");
    auto pass = std::find_if(events.begin(), events.end(), [](const auto& e) { return core_test::IntProperty(e, "StepNum") == 3; });
    EXPECT_EQ(core_test::StringProperty(*pass, "StepName"), "pass_to_menu");
    // Time moves in whole frames, so the report may come up to one frame away from 0.1.
    EXPECT_NEAR(pass->unscaledTime, 0.1, 1.0 / 60 + 1e-6);
}

TEST_F(Boot, EveryMilestoneIsReportedOnceAndTheInitializerOutlivesTheLoadingScene) {
    engine::Services::Local().remoteConfig().ForceFetchSucceeds(true);
    Start();
    ASSERT_EQ(RunUntilLoaded(), 1);
    // Leaves time for milestones reported after the franchise is active, and for a repeated one to
    // show up.
    world.Seconds(1);
    auto steps = StepsLogged();
    for (int step : {1, 3, 4}) EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << step;
    auto events = Logged("Bootstrap");
    auto done = std::find_if(events.begin(), events.end(), [](const auto& e) { return core_test::IntProperty(e, "StepNum") == 4; });
    // The count above doesn't stop the test when it fails, and done is dereferenced next.
    ASSERT_NE(done, events.end());
    EXPECT_EQ(core_test::StringProperty(*done, "StepName"), "pass_menu_completed");
    ASSERT_NE(Initializer::Instance(), nullptr);
    // Objects in the persistent scene stay when scene 0 goes; the SceneLoader goes with it.
    EXPECT_EQ(Initializer::Instance()->gameObject()->scene(), &world.runtime->persistentScene());
    EXPECT_EQ(SceneLoader::Instance(), nullptr);
}

// A failed fetch costs step 1 and nothing else here: the boot still reaches step 4, once.
TEST_F(Boot, FailedRemoteFetchReportsNoStepOne) {
    engine::Services::Local().remoteConfig().ForceFetchSucceeds(false);
    Start();
    RunUntilLoaded();
    world.Seconds(1);
    auto steps = StepsLogged();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 4), 1);
}

TEST(BootStrapRecord, PropertiesAreStepNumThenStepName) {
    BootStrap record(2, "initialize_SDK");
    auto items = record.GetEventProp().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, "StepNum");
    // std::get throws when the variant holds another type, so this also pins the number to
    // int64_t.
    EXPECT_EQ(std::get<int64_t>(items[0].second), 2);
    EXPECT_EQ(items[1].first, "StepName");
    EXPECT_EQ(std::get<std::string>(items[1].second), "initialize_SDK");
}

}  // namespace
