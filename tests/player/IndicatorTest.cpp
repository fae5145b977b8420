// The off-screen indicator and the foot-step particles.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/effects/ParticleEffect.h"
#include "player/PlayerAnimationController.h"
#include "player/PlayerObjectIndicator.h"

namespace {

using player_test::PlayerWorld;

// One camera-and-target layout and the arrow it should give. The angle is read just for rows with
// shown set, so the 0 in the hidden rows means nothing.
struct IndicatorCase {
    const char* name;
    glm::vec3 target;
    bool targetActive;
    bool shown;
    float angle;   // the arrow's z rotation when shown
};

TEST(PlayerObjectIndicator, PointsAtOffScreenTargetsOnly) {
    // The camera looks down and forward along +z, so +x is right on screen and +z is up. The angle
    // grows counterclockwise from up: right is -90, and behind and left, halfway between left (90)
    // and down (180), is 135.
    const IndicatorCase cases[] = {
        {"on screen", {0, 0, 1}, true, false, 0},
        {"far to the right", {400, 0, 0}, true, true, -90},
        {"far ahead", {0, 0, 400}, true, true, 0},
        {"far behind and left", {-400, 0, -400}, true, true, 135},
        {"off screen but inactive", {400, 0, 0}, false, false, 0},
    };
    for (const IndicatorCase& each : cases) {
        SCOPED_TRACE(each.name);
        PlayerWorld world;
        engine::SceneObject* cameraObject = world.Object("Camera");
        cameraObject->tag = engine::Camera::mainTag;
        cameraObject->transform()->SetPosition({0, 20, -10});
        cameraObject->transform()->LookAt({0, 0, 0});
        cameraObject->AddComponent<engine::Camera>();
        engine::SceneObject* target = world.Object("Target");
        target->transform()->SetPosition(each.target);
        target->SetActive(each.targetActive);
        engine::SceneObject* holder = world.Object("Indicator");
        auto* indicator = holder->AddComponent<PlayerObjectIndicator>();
        indicator->indicator = world.Object("Arrow", holder);
        indicator->SetTarget(target->transform());
        world.Frames(2);
        EXPECT_EQ(indicator->indicator->activeSelf(), each.shown);
        if (each.shown) {
            const glm::vec3 euler = indicator->indicator->transform()->eulerAngles();
            // Compares angles modulo a full turn. A reading of 270 against -90 gives 270 + 90 +
            // 720 = 1080, which wraps to 0. A reading slightly below the target wraps to just
            // under 360, hence the second half of the check.
            const float z = std::fmod(euler.z - each.angle + 720.0f, 360.0f);
            EXPECT_TRUE(z < 0.5f || z > 359.5f) << euler.z;
        }
    }
}

TEST(PlayerAnimationController, WalkingClipEventsPlayTheFootParticles) {
    PlayerWorld world;
    world.player->SwapAnimators();   // back on foot, where the walking clip has the steps
    // The character starts out riding, and riding keeps the walking flag off, so the vehicle flag
    // has to be cleared as well as the animator swapped.
    world.player->isOnVehicle = false;
    world.Joystick(1, 0);
    world.Frames(2);
    ASSERT_TRUE(world.player->anim->IsInState("Walk"));
    world.Seconds(0.6f);   // one pass of the clip: a left step, then a right one
    std::vector<std::string> played;
    // The log is read in order and just the Play entries are kept, so the positions in the list
    // give the order of the steps.
    for (const auto& entry : engine::EffectsSystem::Current().particleLog())
        if (entry.action == engine::EffectsSystem::ParticleAction::Play) played.push_back(entry.object);
    // Guards the two indexed reads below.
    ASSERT_GE(played.size(), 2u);
    EXPECT_NE(played[0].find("LeftFootParticle"), std::string::npos) << played[0];
    EXPECT_NE(played[1].find("RightFootParticle"), std::string::npos) << played[1];
}

}  // namespace
