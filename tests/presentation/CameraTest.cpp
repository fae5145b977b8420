// The following camera: the zoom-out intro once per session, following with and without smoothing
// in each mode, the tutorial glide and its timing, the close-up transitions, shakes and the frame
// pace it asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtx/norm.hpp>

#include "analytics/SessionCalculator.h"
#include "core/EventManager.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "player/PlayerControllerManager.h"
#include "presentation/PlayerCameraController.h"

namespace {

using Modes = PlayerCameraController::CameraModes;

// Every step in these tests is one frame of this length, so 0.15 s of waiting is 9 frames. The
// timing checks sit on either side of a boundary because the tests can see a change only after a
// whole frame.
constexpr float frame = 1.0f / 60;

// A level with the hub, a player carrying the camera target, and the camera. The session is a
// later one of the device unless a test says otherwise.
struct CameraWorld {
    // Owns the scene and everything in it; the raw pointers below only refer into it and are
    // assigned again by each BuildLevel.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    EventManager* hub = nullptr;
    PlayerControllerManager* player = nullptr;
    engine::Transform* target = nullptr;
    engine::Camera* camera = nullptr;
    PlayerCameraController* controller = nullptr;

    // The session values are set before the level is built because the camera reads them when it
    // is activated. With the defaults the intro plays at once; tests that don't want it pass
    // firstEver as true, which leaves the view at its normal values from the start.
    explicit CameraWorld(std::string session = "1773043200", bool firstEver = false, bool build = true) {
        SessionCalculator::session_id = std::move(session);
        SessionCalculator::isFirstSessionEver = firstEver;
        if (build) BuildLevel();
    }
    // The runtime goes first, while the session values it was built with still stand. Those values
    // are static and outlive the world, so they are put back here or the next test would start
    // with this one's session.
    ~CameraWorld() {
        runtime.reset();
        SessionCalculator::session_id.clear();
        SessionCalculator::isFirstSessionEver = false;
    }

    // The camera starts inactive so that a test may change its scene settings before it is made.
    void BuildLevel(bool activateCamera = true, bool withTarget = true) {
        // A second call in the same test makes a new active scene and points the members at its
        // objects, so pointers a test copied from the earlier level must not be used after it.
        engine::Scene& scene = runtime->NewActiveScene("Harbor", 1);
        hub = scene.CreateObject("EventManager")->AddComponent<EventManager>();
        engine::SceneObject* character = scene.CreateObject("Player");
        player = character->AddComponent<PlayerControllerManager>();
        target = nullptr;
        if (withTarget) {
            // As a child of the character the target moves and turns with it, which is why tests
            // move the character through target->parent(). A glide or close-up moves the target
            // away from this local place and has to bring it back.
            target = scene.CreateObject("CameraTarget", character->transform())->transform();
            target->SetLocalPosition({0, 2.44f, 0});
        }
        engine::SceneObject* view = scene.CreateObject("Main Camera", nullptr, false);
        view->tag = engine::Camera::mainTag;
        camera = view->AddComponent<engine::Camera>();
        camera->orthographicSize = 16;
        controller = view->AddComponent<PlayerCameraController>();
        // These angles, the size of 16 and the target's height are the values the view returns to
        // after an intro or a close-up. The constant `rest` repeats them, so change both together.
        controller->SceneOrbitalAngle = 40;
        controller->OrbitalAngle = 40;
        controller->ElevationAngle = 45;
        controller->CameraTarget = target;
        if (activateCamera) view->SetActive(true);
    }
    void Activate() { controller->gameObject()->SetActive(true); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, frame); }
    void Frames(int count) { runtime->StepFrames(count, frame); }
    // Where the target belongs in the world when nothing has moved it. It is worked out from the
    // character and not read from the target, so it stays valid during a glide; the offset is
    // straight up, so turning the character about the vertical does not change it.
    glm::vec3 Home() const { return target->parent()->position() + glm::vec3(0, 2.44f, 0); }
};

// Zoom-out intro

struct IntroCase {
    const char* name;
    std::string session;
    bool firstEver;
    bool keyAlreadySaved;
    bool plays;
};

class ZoomOutIntro : public ::testing::TestWithParam<IntroCase> {};

TEST_P(ZoomOutIntro, PlaysOncePerSessionButNeverInTheFirstSessionEver) {
    const IntroCase& c = GetParam();
    CameraWorld world(c.session, c.firstEver, false);
    world.BuildLevel(false);
    // The mark of a played intro is saved under the session id itself, and it has to be there
    // before Activate, since activation decides whether to play.
    if (c.keyAlreadySaved) engine::Prefs::SetInt(c.session, 1);
    world.Activate();
    // No frame has run yet, so these values show what activation alone did: with no intro the view
    // is untouched and the player is never locked.
    if (!c.plays) {
        EXPECT_FLOAT_EQ(world.camera->orthographicSize, 16);
        EXPECT_FLOAT_EQ(world.controller->ElevationAngle, 45);
        EXPECT_FLOAT_EQ(world.controller->OrbitalAngle, 40);
        EXPECT_FALSE(world.player->isUpgradeState);
        return;
    }
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 6);
    EXPECT_FLOAT_EQ(world.controller->ElevationAngle, 36);
    // The intro may start on any whole degree from 30 to 49, so the test checks the range and not
    // one value.
    EXPECT_GE(world.controller->OrbitalAngle, 40 - 10);
    EXPECT_LE(world.controller->OrbitalAngle, 40 + 9);
    EXPECT_EQ(world.controller->OrbitalAngle, std::floor(world.controller->OrbitalAngle)) << "a whole number of degrees off";
    EXPECT_TRUE(world.player->isUpgradeState);
    EXPECT_EQ(engine::Prefs::GetInt(c.session), 1);

    // The two waits bracket the end of the intro: at 1.9 s the player is still locked and the view
    // still short of its goal, at 2.1 s both are done.
    world.Seconds(1.9f);
    EXPECT_TRUE(world.player->isUpgradeState) << "locked until the intro ends";
    EXPECT_LT(world.camera->orthographicSize, 16);
    world.Seconds(0.2f);
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 16);
    EXPECT_FLOAT_EQ(world.controller->ElevationAngle, 45);
    EXPECT_FLOAT_EQ(world.controller->OrbitalAngle, 40);
    EXPECT_FALSE(world.player->isUpgradeState);
}

// Each case that must not play differs from the first, which plays, in a single field, so a
// failure points to the condition that was missed.
INSTANTIATE_TEST_SUITE_P(Sessions, ZoomOutIntro,
                         ::testing::Values(IntroCase{"LaterSession", "1773043200", false, false, true},
                                           IntroCase{"FirstSessionEver", "1773043200", true, false, false},
                                           IntroCase{"AlreadyPlayedThisSession", "1773043200", false, true, false},
                                           IntroCase{"SessionNotStarted", "", false, false, false}),
                         [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.name); });

TEST(ZoomOutIntroAcrossScenes, AnotherSceneOfTheSameSessionDoesNotReplayItANewSessionDoes) {
    CameraWorld world;
    // Long enough for the first intro to end, so the second level is judged only by the saved mark
    // and not by an intro still running.
    world.Seconds(2.5f);
    world.BuildLevel();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 16);
    EXPECT_FALSE(world.player->isUpgradeState);

    // A new id has no saved mark, so the size jumps to the intro's starting value of 6 as soon as
    // the level is built.
    SessionCalculator::session_id = "1773129600";
    world.BuildLevel();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 6);
}

TEST(ZoomOutIntroPace, AsksForTwiceTheFramesWithVerticalSync) {
    const std::vector<std::pair<int, int>> table{{1, 120}, {2, 120}, {0, 60}};
    for (auto [syncCount, frameRate] : table) {
        // A new world for each row, activated only after the sync count is set, because the frame
        // rate is asked for on activation. A count of 2 must give 120 just as 1 does: what matters
        // is whether sync is on, not its number.
        CameraWorld world("1", true, false);
        world.BuildLevel(false);
        engine::DisplaySettings::Current().vSyncCount = syncCount;
        world.Activate();
        EXPECT_EQ(engine::DisplaySettings::Current().targetFrameRate, frameRate) << "sync count " << syncCount;
    }
}

// Following

// Where the camera should be: behind the target along the view direction.
glm::vec3 Expected(const CameraWorld& world, Modes mode) {
    // Elevation tilts and the orbital angle turns a vector pointing straight back. With 45 degrees
    // of elevation, no orbital angle and a distance of 30, the camera sits about 21.2 above the
    // target and 21.2 behind it. Only Follow adds the target's own rotation; Isometric keeps its
    // direction in the world whichever way the character faces.
    glm::quat view = engine::Transform::EulerToQuat({world.controller->ElevationAngle, world.controller->OrbitalAngle, 0});
    glm::vec3 back = view * glm::vec3(0, 0, -world.controller->FollowDistance);
    if (mode == Modes::Follow) back = world.target->rotation() * back;
    return world.target->position() + back;
}

struct FollowCase {
    const char* name;
    Modes mode;
};

class FollowingWithoutSmoothing : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingWithoutSmoothing, SnapsToTheDesiredPlaceEveryStepAndLooksAtTheTarget) {
    CameraWorld world("1", true, false);
    world.BuildLevel(false);
    world.controller->MovementSmoothing = false;
    world.controller->CameraMode = GetParam().mode;
    world.Activate();
    engine::Transform* character = world.target->parent();
    // A quarter turn sets the modes apart: at these angles the places expected for Follow and
    // Isometric lie about 30 m from each other, so a camera using the wrong one cannot pass.
    character->SetLocalEulerAngles({0, 90, 0});
    world.Frames(2);
    glm::vec3 first = world.controller->transform()->position();
    if (GetParam().mode != Modes::Free) {
        EXPECT_NEAR(glm::distance(first, Expected(world, GetParam().mode)), 0, 1e-3f);
    }

    character->SetPosition({7, 0, -3});
    world.Frames(2);
    glm::vec3 after = world.controller->transform()->position();
    if (GetParam().mode == Modes::Free) {
        EXPECT_NEAR(glm::distance(after, first), 0, 1e-3f) << "a free camera stays where it was";
    } else {
        EXPECT_NEAR(glm::distance(after, Expected(world, GetParam().mode)), 0, 1e-3f);
    }
    // Checked in all three modes: a free camera keeps its place but must still turn to the target.
    // A dot product above 0.9999 allows an error of about 0.8 degrees.
    glm::vec3 toTarget = glm::normalize(world.target->position() - after);
    EXPECT_GT(glm::dot(world.controller->transform()->forward(), toTarget), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Modes, FollowingWithoutSmoothing,
                         ::testing::Values(FollowCase{"Follow", Modes::Follow}, FollowCase{"Isometric", Modes::Isometric},
                                           FollowCase{"Free", Modes::Free}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST(FollowingWithSmoothing, ClosesInOnTheTargetWithoutOvershootingAndAFollowTurnsWithIt) {
    CameraWorld world("1", true, false);
    world.BuildLevel(false);
    world.controller->CameraMode = Modes::Follow;
    world.Activate();
    // Lets the camera settle first, so that the approach measured below comes from the jump alone.
    world.Seconds(3);
    engine::Transform* character = world.target->parent();
    character->SetPosition({12, 0, 5});
    character->SetLocalEulerAngles({0, 30, 0});
    // Taken once, after both changes to the character, since the target then stays still for the
    // whole approach.
    glm::vec3 goal = Expected(world, Modes::Follow);
    float last = glm::distance(world.controller->transform()->position(), goal);
    bool alwaysCloser = true;
    for (int i = 0; i < 120; ++i) {
        world.Frames(1);
        float now = glm::distance(world.controller->transform()->position(), goal);
        // An overshoot would show as a frame in which the distance grows again; the small
        // allowance only absorbs rounding.
        alwaysCloser = alwaysCloser && now <= last + 1e-4f;
        last = now;
    }
    EXPECT_TRUE(alwaysCloser);
    EXPECT_LT(last, 0.01f) << "two seconds bring it home";
    // Turning the view's 30 m back-offset (21.2 m of it level) by the target's 30 degrees moves it by the chord.
    float level = 30 * std::cos(glm::radians(45.0f));
    // With these numbers the chord is 2 * 21.21 * sin(15 degrees), about 10.98 m.
    EXPECT_NEAR(glm::distance(goal, Expected(world, Modes::Isometric)), 2 * level * std::sin(glm::radians(15.0f)), 0.01f)
        << "the follow view turned with the target by its 30 degrees";
}

TEST(FollowingWithSmoothing, StopsWhileNotFollowing) {
    CameraWorld world("1", true);
    world.Seconds(1);
    world.controller->isfollowing = false;
    glm::vec3 before = world.controller->transform()->position();
    world.target->parent()->SetPosition({5, 0, 5});
    world.Seconds(1);
    // Compared exactly, without a tolerance: a camera that isn't following must not be moved at
    // all, not even by a little smoothing.
    EXPECT_EQ(world.controller->transform()->position(), before);
}

TEST(FollowingWithSmoothing, WithoutATargetFollowsAnEmptyOneOfItsOwn) {
    CameraWorld world("1", true, false);
    // The level is built without a target, so world.target is null here and Home and Expected must
    // not be used.
    world.BuildLevel(true, false);
    world.Frames(1);
    ASSERT_NE(world.controller->CameraTarget, nullptr);
    EXPECT_EQ(world.controller->CameraTarget, world.controller->dummyTarget);
    // The space in the name tells the camera's own target from the "CameraTarget" that BuildLevel
    // makes.
    EXPECT_EQ(world.controller->CameraTarget->gameObject()->name, "Camera Target");
}

// Tutorial glide

struct TutorialGlide : ::testing::Test {
    CameraWorld world{"1", true};
    engine::Transform* pointerA = nullptr;
    engine::Transform* pointerB = nullptr;

    void SetUp() override {
        // Moves home away from the origin, to (2, 2.44, 1), so a glide that came back to a fixed
        // point and not to the character would be noticed.
        world.target->parent()->SetPosition({2, 0, 1});
        pointerA = world.runtime->activeScene().CreateObject("PointerA")->transform();
        pointerA->SetPosition({10, 0, 8});
        pointerB = world.runtime->activeScene().CreateObject("PointerB")->transform();
        pointerB->SetPosition({-6, 0, 12});
        world.Frames(2);
    }
    float Away(engine::Transform* from) const { return glm::distance(world.target->position(), from->position()); }
    float FromHome() const { return glm::distance(world.target->position(), world.Home()); }
};

// The glide takes 0.6 s to go, holds for 0.75 s and needs the remaining 0.3 s to return, 1.65 s in
// all. The checks fall at 0.5, 0.65, 1.3, 1.5 and 1.65 s, and the player stays locked until the
// last of them.
TEST_F(TutorialGlide, GoesOverHoldsAndComesBackInTheGivenTimes) {
    world.hub->OnTutorialCall(pointerA);
    EXPECT_TRUE(world.player->isUpgradeState);
    world.Seconds(0.5f);
    EXPECT_GT(Away(pointerA), 0.01f) << "still on its way";
    world.Seconds(0.15f);
    EXPECT_LT(Away(pointerA), 1e-3f) << "over the pointer after 0.6 s";
    world.Seconds(0.65f);
    EXPECT_LT(Away(pointerA), 1e-3f) << "held for 0.75 s";
    EXPECT_TRUE(world.player->isUpgradeState);
    world.Seconds(0.2f);
    EXPECT_GT(FromHome(), 0.01f) << "on its way back";
    EXPECT_TRUE(world.player->isUpgradeState);
    world.Seconds(0.15f);
    EXPECT_LT(FromHome(), 1e-3f) << "home 1.65 s after it began";
    EXPECT_FALSE(world.player->isUpgradeState);
}

TEST_F(TutorialGlide, APointerDuringAGlideStartsANewOneThatEndsOnItsOwnTime) {
    world.hub->OnTutorialCall(pointerA);
    world.Seconds(0.3f);
    world.hub->OnTutorialCall(pointerB);
    world.Seconds(0.65f);
    EXPECT_LT(Away(pointerB), 1e-3f);
    // This is 1.75 s after the first call but 1.45 s after the second, so the new glide is on its
    // way back. A leftover ending of the first one would already have unlocked the player.
    world.Seconds(0.8f);   // the first glide would have come home by now
    EXPECT_TRUE(world.player->isUpgradeState);
    EXPECT_GT(FromHome(), 0.01f);
    world.Seconds(0.25f);
    EXPECT_LT(FromHome(), 1e-3f);
    EXPECT_FALSE(world.player->isUpgradeState);
}

TEST_F(TutorialGlide, IsDroppedDuringACloseUp) {
    world.controller->OnTutorialIn();
    world.Seconds(2.2f);
    // Measured once the two-second move is over, so any later change could only come from the
    // glide that must be ignored.
    glm::vec3 closeUp = world.target->localPosition();
    world.hub->OnTutorialCall(pointerA);
    world.Seconds(1);
    EXPECT_EQ(world.target->localPosition(), closeUp);
}

TEST_F(TutorialGlide, NoLongerHeardOnceTheCameraIsGone) {
    world.runtime->Destroy(world.controller->gameObject());
    // A frame passes before the event is raised, so a removal that waits for the end of the frame
    // is done too. The hub lives on, and a subscription left behind would still move the target.
    world.Frames(1);
    glm::vec3 before = world.target->position();
    world.hub->OnTutorialCall(pointerA);
    world.Seconds(1);
    EXPECT_EQ(world.target->position(), before);
}

// Close-ups

struct ViewState {
    // The four values a close-up moves together. They are filled by position in braces, so their
    // order matters.
    float orbital, size, elevation;
    glm::vec3 targetLocal;
};

void ExpectView(const CameraWorld& world, const ViewState& expected) {
    EXPECT_NEAR(world.controller->OrbitalAngle, expected.orbital, 1e-3f);
    EXPECT_NEAR(world.camera->orthographicSize, expected.size, 1e-3f);
    EXPECT_NEAR(world.controller->ElevationAngle, expected.elevation, 1e-3f);
    EXPECT_NEAR(glm::distance(world.target->localPosition(), expected.targetLocal), 0, 1e-3f);
}

// Half way from one view to another, give or take two frames of the two-second move.
void ExpectHalfWay(const CameraWorld& world, const ViewState& from, const ViewState& to) {
    // Progress from a to b, which also works for falling values: an orbital angle of 4.5 between
    // 40 and -31 gives -35.5 / -71 = 0.5. The two ends must differ.
    auto fraction = [](float value, float a, float b) { return (value - a) / (b - a); };
    // Two frames out of two seconds, about 0.017 of the way. The target's place is compared as a
    // distance, so there this share is multiplied by the length of its path.
    constexpr float slack = 2 * frame / PlayerCameraController::transitionSeconds;
    EXPECT_NEAR(fraction(world.controller->OrbitalAngle, from.orbital, to.orbital), 0.5f, slack);
    EXPECT_NEAR(fraction(world.camera->orthographicSize, from.size, to.size), 0.5f, slack);
    EXPECT_NEAR(fraction(world.controller->ElevationAngle, from.elevation, to.elevation), 0.5f, slack);
    glm::vec3 halfWay = glm::mix(from.targetLocal, to.targetLocal, 0.5f);
    EXPECT_NEAR(glm::distance(world.target->localPosition(), halfWay),
                0, slack * glm::distance(from.targetLocal, to.targetLocal));
}

const ViewState rest{40, 16, 45, {0, 2.44f, 0}};
// Where the controller's close-up ends; the target's place is local to the character, so it holds
// wherever the character stands.
const ViewState closeUp{-31, 3.5f, 16, {-0.6f, 0, 0}};

TEST(CloseUp, GoesInAndOutOverTwoSecondsEachLockingThePlayerMeanwhile) {
    CameraWorld world("1", true);
    world.Frames(1);
    world.controller->OnTutorialIn();
    EXPECT_TRUE(world.controller->isCameraZoomState);
    EXPECT_TRUE(world.player->isUpgradeState);
    world.Seconds(1);
    ExpectHalfWay(world, rest, closeUp);
    world.Seconds(1.1f);
    // Arriving does not free the player: the lock and the zoom state last through the close-up and
    // end only when the way out is finished.
    ExpectView(world, closeUp);
    EXPECT_TRUE(world.player->isUpgradeState);

    world.controller->OnTutorialOut();
    world.Seconds(1.9f);
    EXPECT_TRUE(world.controller->isCameraZoomState);
    EXPECT_TRUE(world.player->isUpgradeState);
    world.Seconds(0.2f);
    ExpectView(world, rest);
    EXPECT_FALSE(world.controller->isCameraZoomState);
    EXPECT_FALSE(world.player->isUpgradeState);
}

TEST(CloseUp, GoingOutHalfWayInStartsFromWhereTheViewIs) {
    CameraWorld world("1", true);
    world.Frames(1);
    world.controller->OnTutorialIn();
    world.Seconds(1);
    // The way out still takes its full two seconds from here. With the orbital angle at about 4.5
    // it should pass about 22.25 after one second; starting from the full close-up it would jump
    // to -31 first.
    ViewState turned{world.controller->OrbitalAngle, world.camera->orthographicSize, world.controller->ElevationAngle,
                     world.target->localPosition()};
    world.controller->OnTutorialOut();
    world.Seconds(1);
    ExpectHalfWay(world, turned, rest);
    world.Seconds(1.1f);
    ExpectView(world, rest);
    EXPECT_FALSE(world.player->isUpgradeState);
}

TEST(CloseUp, KillsARunningGlide) {
    CameraWorld world("1", true);
    auto* pointer = world.runtime->activeScene().CreateObject("Pointer")->transform();
    pointer->SetPosition({10, 0, 10});
    world.Frames(1);
    world.hub->OnTutorialCall(pointer);
    world.Seconds(0.3f);
    world.controller->OnTutorialIn();
    // Checked before another frame runs, so the glide is stopped by the call itself. Left alive,
    // it would go on pulling the target towards the pointer while the close-up moves it too.
    EXPECT_FALSE(engine::Tweens::IsAlive(world.controller->tutorialCamTween));
    world.Seconds(2.1f);
    ExpectView(world, closeUp);
}

// Shakes

TEST(Shake, StartsAfterItsDelayAndReturnsToWhereItBegan) {
    // Both kinds of shake are tried with a delay; the delays of 0 and -1 must both start at once,
    // which is why the wait below is cut off at zero.
    const std::vector<std::pair<bool, float>> table{{false, 0.5f}, {true, 0.5f}, {false, 0}, {true, -1}};
    for (auto [rotation, delay] : table) {
        SCOPED_TRACE(std::string(rotation ? "rotation" : "position") + " delay " + std::to_string(delay));
        CameraWorld world("1", true);
        // Following would move the camera by itself and make `moved` true with no shake at all.
        world.controller->isfollowing = false;
        engine::Transform* view = world.controller->transform();
        view->SetPosition({1, 2, 3});
        glm::vec3 startPosition = view->position();
        glm::vec3 startAngles = view->localEulerAngles();
        auto moved = [&] {
            return glm::distance(view->position(), startPosition) > 1e-3f ||
                   glm::distance(view->localEulerAngles(), startAngles) > 1e-3f;
        };
        if (rotation)
            world.controller->ShakeRotCamera(delay, 0.4f, 2, 10, 90, true);
        else
            world.controller->ShakeCamera(delay, 0.4f, 2, 10, 90, true);
        float wait = std::max(delay, 0.0f);
        if (wait > 0) {
            // Stops 0.1 s short of the delay, so the view must still be at rest; the 30 frames
            // that follow then cover the start.
            world.Seconds(wait - 0.1f);
            EXPECT_FALSE(moved());
        }
        bool shook = false;
        for (int i = 0; i < 30 && !shook; ++i) {
            world.Frames(1);
            shook = moved();
        }
        EXPECT_TRUE(shook);
        // Has to outlast the rest of the shake, since the loop above stops at the first frame that
        // shows movement.
        world.Seconds(0.6f);
        EXPECT_FALSE(moved());
    }
}

}  // namespace
