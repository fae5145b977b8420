// The game's own loading and first franchise scenes with the chain: the timers outlive the load,
// entering records the franchise, and the map opens from the play screen. Saved values are the
// player's data and may be anything: whatever they hold, the franchise loads and plays.
#include <gtest/gtest.h>

#include <functional>

#include "core/CoreWorld.h"
#include "core/GameManager.h"
#include "franchise/KFCTimer.h"
#include "franchise/MapButtonBaseClass.h"
#include "franchise/MapManager.h"
#include "platform/data/DataPaths.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace {

using engine::Prefs;

// Boots the real scene files through the loading scene, so these tests cover the scene data
// together with the code.
struct ChainScenes : ::testing::Test {
    core_test::CoreWorld world;

    void SetUp() override { engine::SceneManager::Instance().SetSceneDirectory(engine::DataFile("scenes")); }
    // From the loading scene until a franchise has played a few seconds; its build index.
    int Boot() {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns int.
        EXPECT_TRUE(engine::SceneManager::Instance().LoadScene(0));
        // The limit of 900 frames keeps a load that never finishes from hanging the test. Boot
        // then returns 0, which fails the callers' check for 1.
        for (int i = 0; i < 900 && world.runtime->activeScene().buildIndex() == 0; ++i) world.Frames(1);
        world.Seconds(2);
        return world.runtime->activeScene().buildIndex();
    }
    bool Playable() const {
        // With no manager the answer is false, so a franchise that failed to load is reported as
        // not playable instead of crashing the test.
        GameManager* game = GameManager::Instance();
        return game && game->IsPlayGame;
    }
};

TEST_F(ChainScenes, TheTimersOutliveTheLoadAndTheEntryIsRecorded) {
    ASSERT_EQ(Boot(), 1);
    ASSERT_NE(KFCTimer::Instance, nullptr);
    // Belonging to the persistent scene is what keeps the timer alive when the loading scene is
    // replaced.
    EXPECT_EQ(KFCTimer::Instance->gameObject()->scene(), &world.runtime->persistentScene());
    EXPECT_NE(TimerBaseClass::ForFranchise(2), nullptr);
    EXPECT_NE(TimerBaseClass::ForFranchise(3), nullptr);
    // The default of -1 tells a missing record apart from a saved scene number.
    EXPECT_EQ(Prefs::GetInt("LastSceneIndex", -1), 1);
    EXPECT_EQ(core_test::Logged("FranchiseStart").size(), 1u);
}

TEST_F(ChainScenes, TheMapButtonOpensTheMapWithEveryFranchisesArea) {
    ASSERT_EQ(Boot(), 1);
    ASSERT_TRUE(engine::UISystem::Current().Press("Map/MapHud/Button"));
    world.Frames(1);
    engine::SceneObject* panel = world.runtime->activeScene().FindByPath("Map/MapPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(engine::UISystem::Current().Press("Map/MapPanel/Area1/Unlocked/OpenButton"));
    world.Frames(1);
    // Counts the menus that are really visible, parents included, so a second menu left open
    // behind the first would fail the test.
    std::vector<MapButtonBaseClass*> shown;
    for (MapButtonBaseClass* menu : MapManager::Instance()->Menus())
        if (menu->gameObject()->activeInHierarchy()) shown.push_back(menu);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->sceneNumberToLoad, 1);
    EXPECT_TRUE(shown[0]->menuUnlockedPanel->activeSelf());
}

struct BadSave {
    const char* name;
    // Run before the boot, so the game meets the values as if an earlier session had left them.
    std::function<void()> write;
};

// ChainScenes already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChainSaves : public ChainScenes, public ::testing::WithParamInterface<BadSave> {};

TEST_P(ChainSaves, LoadAPlayableFirstFranchise) {
    Prefs::SetInt("FirstTimeEnter", 1);
    GetParam().write();
    EXPECT_EQ(Boot(), 1);
    EXPECT_TRUE(Playable());
    // Pressing a real button shows that the interface responds too, beyond the manager reporting
    // play.
    EXPECT_TRUE(engine::UISystem::Current().Press("Map/MapHud/Button"));
    world.Frames(2);
}

// The first case writes nothing and serves as the baseline. The others cover an index with no
// scene, values of the wrong type, and progress on both sides of the range from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Chain, ChainSaves,
    ::testing::Values(BadSave{"NoLastScene", [] {}}, BadSave{"UnknownLastScene", [] { Prefs::SetInt("LastSceneIndex", 57); }},
                      BadSave{"LastSceneOfTheWrongType", [] { Prefs::SetString("LastSceneIndex", "two"); }},
                      BadSave{"ProgressAboveOne", [] { Prefs::SetFloat("ProcessHarborFries", 6.5f); }},
                      BadSave{"ProgressBelowZero", [] { Prefs::SetFloat("ProcessHarborFries", -3); }},
                      BadSave{"MapKeysOfTheWrongType",
                              [] {
                                  // Four keys are spoiled together, each with another type than
                                  // its reader expects, so the franchise must cope with all of
                                  // them in one load.
                                  Prefs::SetString("FirstTimeFreinchiseImage1", "yes");
                                  Prefs::SetFloat("TenPlusIncomeHarborFries", 2.5f);
                                  Prefs::SetString("HarborFries", "done");
                                  Prefs::SetString("HireWorkerLevel", "many");
                              }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
