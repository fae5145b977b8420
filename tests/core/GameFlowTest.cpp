// Scene flow: the rate prompt, the no-connection panel, the map camera's zoom, the epoch clock, and
// the game's own scene files booting into the first franchise.
#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "core/DateUtils.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/InternetChecker.h"
#include "core/LevelSpawner.h"
#include "core/LoadSceneCamera.h"
#include "monetization/InterRemoteConfig.h"
#include "platform/camera/Camera.h"
#include "platform/clock/WallClock.h"
#include "platform/data/SceneFile.h"
#include "platform/navigation/NavFloor.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using engine::Prefs;

// A level with play running: hub, game manager, level spawner and the remote switch for ads.
struct RatePrompt : ::testing::Test {
    // The pointers below are borrowed from objects in this world's scene and stay null until Build
    // has run.
    core_test::CoreWorld world;
    GameManager* game = nullptr;
    InterRemoteConfig* remote = nullptr;

    // Each test calls this itself instead of relying on SetUp, so it can write saved values first.
    // The closing frame lets the new components start before a test changes their fields.
    void Build() {
        world.NewScene();
        world.Object("EventManager")->AddComponent<EventManager>();
        remote = world.Object("Remote")->AddComponent<InterRemoteConfig>();
        game = world.Object("GameManager")->AddComponent<GameManager>();
        world.Object("LevelSpawner")->AddComponent<LevelSpawner>();
        world.Frames(1);
    }
    int Requests() { return engine::Services::Local().review().requests(); }
    // Quarter-second steps keep long stretches cheap, 295 seconds being 1180 steps, and 0.25 is
    // exact in binary, so the summed time does not drift.
    void Play(float seconds) { world.runtime->StepSeconds(seconds, 0.25f); }
};

// The two waits straddle the 300 second mark: 295 is still short of it and 305 is past it. The
// last 600 seconds would be enough for two more prompts if the counter started again.
TEST_F(RatePrompt, ShownOnceAfterFiveMinutesOfPlayWithAdsOn) {
    Build();
    remote->adsEnabled = true;
    Play(295);
    EXPECT_EQ(Requests(), 0);
    Play(10);
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(game->rateUs);
    EXPECT_EQ(Prefs::GetInt("rate"), 1);
    Play(600);
    EXPECT_EQ(Requests(), 1);
}

// Each condition is tried alone for 400 seconds, which is longer than the 300 the prompt needs.
// Ads are still off after Build, and the counter must read exactly 0, so time without ads is not
// saved up for later.
TEST_F(RatePrompt, NotCountedWhileAdsAreOffOrPlayIsStopped) {
    Build();
    Play(400);
    EXPECT_FLOAT_EQ(game->rateUsTime, 0);
    remote->adsEnabled = true;
    // From here only the stopped play holds the prompt back, because ads are now on.
    game->IsPlayGame = false;
    Play(400);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(RatePrompt, NeverShownAgainAfterARestart) {
    // The flag is saved before Build so that it is already there when the game manager comes
    // alive.
    Prefs::SetInt("rate", 1);
    Build();
    remote->adsEnabled = true;
    Play(400);
    EXPECT_TRUE(game->rateUs);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(RatePrompt, SocialSdkIsStartedAndTheAppActivationReported) {
    Build();
    // Start-up gets two seconds to finish, and the exact count of 1 below would expose an
    // activation reported twice.
    world.Seconds(2);
    EXPECT_TRUE(engine::Services::Social().IsInitialized());
    EXPECT_EQ(engine::Services::Local().social().activations(), 1);
}

TEST(LevelLayout, BakeRebuildsTheWalkableSurface) {
    core_test::CoreWorld world;
    world.NewScene();
    auto* hub = world.Object("EventManager")->AddComponent<EventManager>();
    auto* game = world.Object("GameManager")->AddComponent<GameManager>();
    game->surfacePlayer = world.Object("Floor")->AddComponent<engine::NavFloor>();
    // The count is taken after the floor exists and compared as a difference, so bakes made during
    // setup do not matter. No frame runs after Bake, so the rebuild has to happen inside that
    // call.
    int before = engine::NavigationSystem::Current()->bakeCount();
    hub->Bake();
    EXPECT_EQ(engine::NavigationSystem::Current()->bakeCount(), before + 1);
}

struct NoConnection : ::testing::Test {
    core_test::CoreWorld world;
    engine::SceneObject* panel = nullptr;
    engine::Button* close = nullptr;
    void SetUp() override {
        world.NewScene();
        // The panel starts hidden, so a visible panel in the tests can only be the checker's
        // doing.
        panel = world.Object("NoInternetPanel", nullptr, false);
        close = world.Object("Close")->AddComponent<engine::Button>();
        auto* checker = world.Object("Checker")->AddComponent<InternetChecker>();
        checker->panel = panel;
        checker->closeButton = close;
        world.Frames(1);
    }
};

TEST_F(NoConnection, GoingOfflineShowsThePanelWithinATenthOfASecond) {
    engine::Reachability::SetReachable(false);
    // The wait is slightly longer than a tenth of a second, which leaves room for the frame in
    // which the checker notices the change.
    world.Seconds(0.12f);
    EXPECT_TRUE(panel->activeSelf());
    // While offline the player must not be able to dismiss the panel.
    EXPECT_FALSE(close->interactable);
}

// The connection has to drop first, because only then is the button locked and the panel shown.
// Coming back online changes the button alone; closing the panel is left to the player.
TEST_F(NoConnection, ComingBackOnlineFreesTheCloseButtonButLeavesThePanelOpen) {
    engine::Reachability::SetReachable(false);
    world.Seconds(0.12f);
    engine::Reachability::SetReachable(true);
    world.Seconds(0.12f);
    EXPECT_TRUE(close->interactable);
    EXPECT_TRUE(panel->activeSelf());
}

TEST(MapCamera, ZoomOutFliesOverTheFranchiseAndWidensFromFourToJustAboveSix) {
    core_test::CoreWorld world;
    world.NewScene();
    engine::SceneObject* cameraObject = world.Object("MapCamera");
    cameraObject->tag = engine::Camera::mainTag;
    cameraObject->transform()->SetPosition({0, 20, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::SceneObject* anchor = world.Object("Anchor");
    // With the anchor at the origin, the camera's offset from it is simply its own position, (0,
    // 20, -10).
    anchor->transform()->SetPosition({0, 0, 0});
    auto* zoom = cameraObject->AddComponent<LoadSceneCamera>();
    zoom->offsetTransform = anchor->transform();
    world.Frames(1);
    engine::SceneObject* franchise = world.Object("Franchise");
    franchise->transform()->SetPosition({30, 0, 5});
    zoom->ZoomOut(franchise->transform());
    // The franchise at (30, 0, 5) plus the offset (0, 20, -10) gives (30, 20, -5). No frame has
    // run since ZoomOut, so both the move and the starting size of 4 must be set within the call.
    EXPECT_EQ(cameraObject->transform()->position(), glm::vec3(30, 20, -5));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
    world.Seconds(1);
    // The size grows by one unit per second, so it is about 5 after one second. Two more seconds
    // would reach 7 if the growth did not stop.
    EXPECT_NEAR(camera->orthographicSize, 5, 0.05f);
    world.Seconds(2);
    EXPECT_GT(camera->orthographicSize, 6);
    // Growth ends on the first frame that passes 6, so the overshoot is at most one frame's share,
    // 1/60, plus a little for rounding.
    EXPECT_LE(camera->orthographicSize, 6 + 1.0f / 60 + 1e-4f);
}

TEST(Epoch, WholeSecondsSinceNineteenSeventyFractionsDropped) {
    core_test::CoreWorld world;
    // 1999 must give 1, which rules out rounding to the nearest second. The last case needs 64
    // bits in milliseconds, while its seconds still fit an int.
    const std::pair<int64_t, int> cases[] = {{0, 0}, {1000, 1}, {1999, 1}, {1700000000123, 1700000000}};
    for (auto [milliseconds, seconds] : cases) {
        engine::WallClock::SetFake(engine::DateTime::FromEpochMilliseconds(milliseconds), 120);
        EXPECT_EQ(DateUtils::EpochTime(), seconds) << milliseconds;
    }
}

// The game's own data: every scene file passes its check, and a first run boots into the first
// franchise with play running and an empty wallet on screen.
TEST(GameScenes, EverySceneFilePassesItsCheck) {
    core_test::CoreWorld world;
    auto files = engine::SceneManager::Instance().SceneFiles();
    // Without this, an empty file list would skip the loop and pass.
    ASSERT_TRUE(files.count(0) && files.count(1));
    for (const auto& [index, path] : files) {
        std::vector<engine::LoadProblem> problems;
        auto document = engine::SceneFile::Read(path, problems);
        ASSERT_TRUE(document) << path;
        // Problems are added as failures one by one, so a single run lists all that the check
        // finds instead of stopping at the first.
        for (const auto& problem : engine::SceneFile::Check(*document, path)) ADD_FAILURE() << problem.ToString();
    }
}

TEST(GameScenes, FirstRunBootsIntoTheFirstFranchise) {
    core_test::CoreWorld world;
    ASSERT_TRUE(engine::SceneManager::Instance().LoadScene(0));
    // The frame limit keeps a boot that never leaves scene 0 from hanging the run; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 1200 && world.runtime->activeScene().buildIndex() == 0; ++i) world.Frames(1);
    ASSERT_EQ(world.runtime->activeScene().buildIndex(), 1);
    // The new scene's components need a few frames to start and fill in their texts before they
    // are read.
    world.Frames(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsPlayGame);
    IdleLevelDataManager* data = IdleLevelDataManager::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->moneyText, nullptr);
    EXPECT_EQ(data->moneyText->text, "$0");
    EXPECT_EQ(data->CurrentSceneName, world.runtime->activeScene().name());
}

}  // namespace
