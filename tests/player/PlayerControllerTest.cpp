// The player controller: speed and capacity from upgrades and boosters, movement by the joystick
// relative to the camera, the carried stacks bending while walking, timed boosters restarting, the
// money count-up, trigger forwarding to the hub, and the debug key.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "presentation/PlayerCameraController.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "customers/Package.h"

namespace {

using player_test::PlayerWorld;

// Speed and capacity

struct SumCase {
    // One way of reaching a speed and a capacity. A row fills in saved, afterStart, both or
    // neither, depending on whether the bonus comes from an earlier session or from this one.
    const char* name;
    std::function<void()> saved;                    // prefs written before the level starts
    std::function<void(PlayerWorld&)> afterStart;   // upgrade replays, boosters
    float speed;
    int capacity;
};

// A fresh start gives 18 and 10, and the other rows build on that. A saved speed of 1.5 gives
// 19.5. The timed shoe adds 6 speed, the timed glove 5 capacity, and the timed vehicle 6 of each,
// so all three together make 18 + 6 + 6 = 30 and 10 + 5 + 6 = 21.
const SumCase sumCases[] = {
    {"fresh start", {}, {}, 18, 10},
    {"capacity replayed at level 0", {}, [](PlayerWorld& w) { w.hub->OnUpgradeCapacityPlayerBought(0); }, 18, 18},
    {"speed replayed at 2", {}, [](PlayerWorld& w) { w.hub->OnUpgradeSpeedPlayerBought(2); }, 8 + 8 + 8, 10},
    {"capacity 4 bought", {}, [](PlayerWorld& w) { w.hub->OnUpgradeCapacityPlayerBought(4); }, 18, 30},
    {"saved capacity upgrade", [] { engine::Prefs::SetInt("PlayerCapacityAmount", 3); }, {}, 18, 13},
    {"saved speed upgrade", [] { engine::Prefs::SetFloat("PlayerSpeedCount", 1.5f); }, {}, 19.5f, 10},
    {"saved capacity bonus of the level data", [] { engine::Prefs::SetInt("TotalCapacityAmount", 9); }, {}, 18, 24},
    {"timed shoe", {}, [](PlayerWorld& w) { w.hub->RewardedShoeAdCallBack(); }, 24, 10},
    {"timed glove", {}, [](PlayerWorld& w) { w.hub->RewardedGloveAdCallBack(); }, 18, 10 + 5},
    {"timed vehicle", {}, [](PlayerWorld& w) { w.hub->RewardedVehicleAdCallBack(); }, 24, 10 + 6},
    {"every booster", {},
     [](PlayerWorld& w) {
         w.hub->RewardedShoeAdCallBack();
         w.hub->RewardedGloveAdCallBack();
         w.hub->RewardedVehicleAdCallBack();
     },
     30, 10 + 5 + 6},
    {"above 199 is held at 199", {}, [](PlayerWorld& w) { w.hub->OnUpgradeCapacityPlayerBought(150); }, 18, 199},
    {"a huge saved capacity is held at 199", [] { engine::Prefs::SetInt("PlayerCapacityAmount", 2000000000); }, {}, 18, 199},
    {"a saved speed that is not a number counts as none", [] { engine::Prefs::SetFloat("PlayerSpeedCount", std::nanf("")); },
     {}, 18, 10},
};

TEST(PlayerSums, SpeedAndCapacityAddUpgradesPermanentAndTimedBoosters) {
    for (const SumCase& each : sumCases) {
        SCOPED_TRACE(each.name);
        // A new world per row, so that no booster or saved value from one row reaches the next
        // through the player.
        PlayerWorld world(each.saved);
        if (each.afterStart) each.afterStart(world);
        EXPECT_FLOAT_EQ(world.player->Speed(), each.speed);
        EXPECT_EQ(world.player->MaxStackAmount(), each.capacity);
    }
}

// One purchase has to show up in three places: the saved totals, the shoe amounts and the vehicle
// amounts. Each total is the level plus 6, so speed level 3 gives 9 and capacity level 5 gives 11.
TEST(PlayerSums, UpgradesAreSavedAndReachTheLevelData) {
    PlayerWorld world;
    world.hub->OnUpgradeSpeedPlayerBought(3);
    world.hub->OnUpgradeCapacityPlayerBought(5);
    world.Frames(1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TotalPlayerSpeed"), 9);
    EXPECT_EQ(engine::Prefs::GetInt("TotalCapacityAmount"), 11);
    EXPECT_EQ(world.level->shoeSpeedAmount, 9);
    EXPECT_EQ(world.level->vehicleSpeedAmount, 9);
    EXPECT_EQ(world.level->shoeCapacityAmount, 11);
    EXPECT_EQ(world.level->vehicleCapacityAmount, 11);
}

TEST(PlayerSums, PickUpIntervalComesFromCapacity) {
    PlayerWorld world;
    world.hub->OnUpgradeCapacityPlayerBought(0);
    // The expected 1/27 holds for a capacity of 18, so the test stops here if the capacity is
    // something else.
    ASSERT_EQ(world.player->MaxStackAmount(), 18);
    EXPECT_FLOAT_EQ(world.player->stackSpeed(), 1.0f / 27);
}

// Movement

TEST(PlayerMovement, JoystickDrivesTheBodyAtFullSpeed) {
    // The stick at full tilt gives the whole fresh-start speed of 18 along +z, as no camera
    // controller turns the direction here.
    PlayerWorld world;
    world.Joystick(0, 1);
    world.Frames(1);
    EXPECT_NEAR(world.player->rb->velocity.z, 18, 1e-4);
    EXPECT_NEAR(world.player->rb->velocity.x, 0, 1e-4);
    EXPECT_NEAR(world.player->GetSpeed(), 18, 1e-4);
    EXPECT_GT(world.player->transform()->forward().z, 0.99f);   // turned to look along the way
}

TEST(PlayerMovement, UpOnTheJoystickFollowsTheCameraYaw) {
    PlayerWorld world;
    // With the camera turned by 90 degrees, up on the stick means +x in the world. The tolerance
    // is wider than in the test above because the direction now goes through a rotation.
    world.Object("Camera")->AddComponent<PlayerCameraController>()->OrbitalAngle = 90;
    world.Joystick(0, 1);
    world.Frames(1);
    EXPECT_NEAR(world.player->rb->velocity.x, 18, 1e-3);
    EXPECT_NEAR(world.player->rb->velocity.z, 0, 1e-3);
}

// One reason to stand still, applied to a character that is already moving.
struct StopCase {
    const char* name;
    std::function<void(PlayerWorld&)> setUp;
};

// Letting go of the stick and holding it at its centre are separate rows, since the touch flag
// differs while the direction is the same zero.
const StopCase stopCases[] = {
    {"released joystick", [](PlayerWorld& w) { w.Joystick(0, 0, false); }},
    {"centred joystick", [](PlayerWorld& w) { w.Joystick(0, 0, true); }},
    {"locked by the camera", [](PlayerWorld& w) { w.player->isUpgradeState = true; }},
    {"out of play", [](PlayerWorld& w) { w.game->IsPlayGame = false; }},
};

TEST(PlayerMovement, StandsExactlyStillWithoutInputLockedOrOutOfPlay) {
    for (const StopCase& each : stopCases) {
        SCOPED_TRACE(each.name);
        PlayerWorld world;
        world.Joystick(1, 0);
        world.Frames(3);
        // Makes sure the character was moving, or the zero below would prove nothing.
        ASSERT_GT(world.player->GetSpeed(), 1);
        each.setUp(world);
        world.Frames(1);
        // Compared exactly, not within a tolerance: a small leftover velocity counts as a failure.
        // One frame must be enough, with no slowing down.
        EXPECT_EQ(world.player->rb->velocity, glm::vec3(0));
    }
}

// Stacks

struct BendCase {
    const char* kind;
    // The highest count that still stands straight. Bending starts at one more, so bottles bend
    // from 6 and chips from 13.
    int threshold;
    std::function<void(PlayerControllerManager&, int)> carry;
    // A function and not a pointer, because the player and its anchors are made anew for each
    // case.
    std::function<engine::Transform*(PlayerControllerManager&)> anchor;
};

const BendCase bendCases[] = {
    {"bottles", 5, [](PlayerControllerManager& p, int n) { PlayerWorld::Carry(p.bottles, n); },
     [](PlayerControllerManager& p) { return p.AnchorPosition; }},
    {"chips and trash", 12, [](PlayerControllerManager& p, int n) { PlayerWorld::Carry(p.chips, n); },
     [](PlayerControllerManager& p) { return p.AnchorPositionDirty; }},
    {"packages", 6, [](PlayerControllerManager& p, int n) { PlayerWorld::Carry(p.packages, n); },
     [](PlayerControllerManager& p) { return p.AnchorPositionPackage; }},
    {"plants", 5, [](PlayerControllerManager& p, int n) { PlayerWorld::Carry(p.plants, n); },
     [](PlayerControllerManager& p) { return p.AnchorPositionPlant; }},
};

TEST(PlayerStacks, WalkingBendsAStackOnlyAboveItsThreshold) {
    for (const BendCase& each : bendCases) {
        // Tests both sides of the limit, where an off-by-one in the comparison would show.
        for (int count : {each.threshold, each.threshold + 1}) {
            SCOPED_TRACE(std::string(each.kind) + " x" + std::to_string(count));
            PlayerWorld world;
            // The fresh capacity is 10, while the chips row carries up to 13.
            world.hub->OnUpgradeCapacityPlayerBought(30);
            each.carry(*world.player, count);
            world.Joystick(0, 1);
            // The anchor eases towards its place over many frames, so the bend can't be read right
            // away.
            world.Frames(60);
            const glm::vec3 top = each.anchor(*world.player)->localPosition();
            // The character walks towards its own +z, so a negative z means the top of the stack
            // trails behind.
            if (count > each.threshold) {
                EXPECT_LT(top.z, -0.1f);
            } else {
                EXPECT_NEAR(top.z, 0, 1e-3);
            }
            // Holds for both counts: bent or straight, the top must be above the foot.
            EXPECT_GT(top.y, 0.1f);
        }
    }
}

TEST(PlayerStacks, StandingStraightensABentStack) {
    PlayerWorld world;
    PlayerWorld::Carry(world.player->bottles, 8);
    world.Joystick(0, 1);
    world.Frames(60);
    // The stack has to be bent first, or the straightening below would pass without anything
    // happening.
    ASSERT_LT(world.player->AnchorPosition->localPosition().z, -0.1f);
    world.Joystick(0, 0, false);
    world.Frames(120);
    const glm::vec3 top = world.player->AnchorPosition->localPosition();
    EXPECT_NEAR(top.z, 0, 1e-3);
    // A straight stack puts its top anchor one offset higher per bottle, so eight bottles give
    // eight offsets. The tangent that shapes the curve must return to zero too.
    EXPECT_NEAR(top.y, 8 * world.player->bottlesOffset, 1e-3);
    EXPECT_NEAR(glm::length(world.player->inTangentPosition->localPosition()), 0, 1e-3);
}

// Counting must not change the items it looks at. The bottle's turn survives the count and is
// taken out by the frame update, so code that counts between frames can't disturb the stack.
TEST(PlayerStacks, CountingLeavesTheBottlesAloneAndAFrameStandsThemStraight) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    PlayerWorld::Carry(p.bottles, 3);
    engine::Transform* turned = p.bottles[1]->transform();
    turned->SetLocalEulerAngles({0, 40, 0});
    EXPECT_EQ(p.CurrentActiveBottleCount(), 3);
    EXPECT_NEAR(turned->localEulerAngles().y, 40, 1e-3) << "counting is only counting";
    world.Frames(1);
    EXPECT_NEAR(turned->localEulerAngles().y, 0, 1e-3);
}

TEST(PlayerStacks, CountsAreLeadingShownItems) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    EXPECT_EQ(p.CurrentActiveBottleCount(), 0);
    PlayerWorld::Carry(p.bottles, 4);
    p.bottles[6]->gameObject()->SetActive(true);   // a gap: counting stops at the first hidden item
    EXPECT_EQ(p.CurrentActiveBottleCount(), 4);
    // All 200 items are shown, yet the count ends at 199, the same limit as the capacity. The
    // lists keep 200 entries each.
    PlayerWorld::Carry(p.plants, 200);
    EXPECT_EQ(p.CurrentActrvatedPlants(), 199);
    EXPECT_EQ(p.bottles.size(), 200u);
    EXPECT_EQ(p.chips.size(), 200u);
    EXPECT_EQ(p.packages.size(), 200u);
    EXPECT_EQ(p.plants.size(), 200u);
}

TEST(PlayerStacks, CarriedItemsRideTheirCurveFromFootToTop) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    // Switched on here so that the carried bottles follow the curve.
    p.ToggleBottleSpline(true);
    PlayerWorld::Carry(p.bottles, 4);
    world.Frames(200);   // the anchor has eased up to its standing height
    const glm::vec3 foot = p.AnchorPositionBaseBottle->position();
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = p.bottles[size_t(i)]->transform()->position();
        EXPECT_NEAR(at.x, foot.x, 1e-3) << i;
        // Bottle i sits i/4 of the way up a curve four offsets high, which is i offsets above the
        // foot. The first bottle is on the foot itself, and the last is one offset below the
        // anchor.
        EXPECT_NEAR(at.y, foot.y + i / 4.0f * 4 * p.bottlesOffset, 1e-2) << i;
    }
}

// Boosters

TEST(PlayerBoosters, PermanentShoeAndVehicleAreOnFromTheFirstFrame) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    EXPECT_TRUE(p.Shoe1->activeSelf());
    EXPECT_TRUE(p.Shoe2->activeSelf());
    EXPECT_TRUE(p.Vehicle->activeSelf());
    EXPECT_TRUE(p.isOnVehicle);
    // A new world begins on the vehicle, with its animator at double speed and the model lowered.
    // Tests that need walking have to take the character off it first.
    EXPECT_EQ(p.anim->controller(), p.vehicleAnimator);
    EXPECT_FLOAT_EQ(p.anim->speed, 2);
    EXPECT_EQ(p.playerModel->transform()->localPosition(), glm::vec3(0, -0.6f, 0));
    world.Joystick(1, 0);
    world.Frames(2);
    EXPECT_FALSE(p.anim->GetBool("isWalking"));   // riding, not walking
}

TEST(PlayerBoosters, ASecondGloveWithinItsTimeRestartsItAndKeepsTheGlovesOn) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    world.hub->RewardedGloveAdCallBack();
    world.Seconds(100);
    world.hub->RewardedGloveAdCallBack();
    // The steps reach 170 s after the second grant and 270 s after the first. The gloves must stay
    // on throughout, with a bonus of 5 and not 10, since a restart replaces the first grant
    // instead of adding to it.
    for (int step = 0; step < 17; ++step) {   // 170 s more, past the first grant's end
        world.Seconds(10);
        ASSERT_TRUE(p.Glove1->activeSelf()) << step;
        ASSERT_EQ(p.upgradeStackAmountEightyPercent, 5) << step;
    }
    // Now 185 s after the second grant, when the restarted time must be over and the bonus gone.
    world.Seconds(15);
    EXPECT_FALSE(p.Glove1->activeSelf());
    EXPECT_EQ(p.upgradeStackAmountEightyPercent, 0);
    EXPECT_EQ(p.MaxStackAmount(), 10);
}

TEST(PlayerBoosters, RestartedSpeedBoostersDoNotStack) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    world.hub->RewardedShoeAdCallBack();
    world.hub->RewardedVehicleAdCallBack();
    world.Seconds(60);
    world.hub->RewardedShoeAdCallBack();
    world.hub->RewardedVehicleAdCallBack();
    world.Frames(1);
    // Each booster still gives 6 and not 12 after being granted twice, and the vehicle's capacity
    // bonus is one MaxBottleStackAmount, not two.
    EXPECT_FLOAT_EQ(p.PlayerUpgradeSpeedShoe, 6);
    EXPECT_FLOAT_EQ(p.PlayerUpgradeSpeed, 6);
    EXPECT_EQ(p.upgradeStackAmountDouble, p.MaxBottleStackAmount);
    // Counted from the second grant. A timer left over from the first one must not take the bonus
    // off a second time, which would bring the speed below 18.
    world.Seconds(185);
    EXPECT_FLOAT_EQ(p.PlayerUpgradeSpeedShoe, 0);
    EXPECT_FLOAT_EQ(p.PlayerUpgradeSpeed, 0);
    EXPECT_EQ(p.upgradeStackAmountDouble, 0);
    EXPECT_FLOAT_EQ(p.Speed(), 18);
}

TEST(PlayerBoosters, VehicleSwapsTheControllerAndKeepsTheCarryingFlag) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    // Set before the swap, so the test shows that the flag is carried over to the new controller,
    // and back again when the time is up.
    p.anim->SetBool("isCarrying", true);
    world.hub->RewardedVehicleAdCallBack();
    // The timed vehicle puts standartAnimator in place, and vehicleAnimator returns when it ends.
    // The model then rests at -0.96, not at the -0.6 of the first frame.
    EXPECT_EQ(p.anim->controller(), p.standartAnimator);
    EXPECT_TRUE(p.anim->GetBool("isCarrying"));
    world.Seconds(185);
    EXPECT_EQ(p.anim->controller(), p.vehicleAnimator);
    EXPECT_TRUE(p.anim->GetBool("isCarrying"));
    EXPECT_EQ(p.playerModel->transform()->localPosition(), glm::vec3(0, -0.96f, 0));
}

// Money effects, hub, debug key

TEST(PlayerMoneyText, CollectingAgainRestartsTheCountUp) {
    PlayerWorld world;
    PlayerControllerManager& p = *world.player;
    p.MoneyCollected(400);
    world.Seconds(0.25f);
    // Taken partway through the first count-up, to show that the text climbs to $400 instead of
    // jumping there.
    const std::string halfway = p.moneyText->text;
    p.MoneyCollected(80);
    world.Frames(1);
    EXPECT_NE(halfway, "$400");
    // Drops the dollar sign before reading the number.
    const int shown = std::stoi(p.moneyText->text.substr(1));
    EXPECT_LT(shown, 40);   // counting from $0 again, towards the second amount
    world.Seconds(0.5f);
    // The second amount is reached about half a second after it was collected. It is not added to
    // the first, and the text hides within the next 0.35 s.
    EXPECT_EQ(p.moneyText->text, "$80");
    EXPECT_TRUE(p.moneyText->gameObject()->activeSelf());
    world.Seconds(0.35f);
    EXPECT_FALSE(p.moneyText->gameObject()->activeSelf());
}

// The notes come from the shared pool, so each one has to be hidden again at the end of its
// flight. One left shown would fail the last loop.
TEST(PlayerMoneyText, TheCollectEffectFliesNotesToTheCharacterAndHidesThem) {
    PlayerWorld world;
    world.player->MoneyCollected(50);
    world.Frames(1);
    int flying = 0;
    for (engine::SceneObject* note : world.pools->moneyPool) flying += note->activeSelf() ? 1 : 0;
    EXPECT_GE(flying, 1);
    world.Seconds(1.5f);
    for (engine::SceneObject* note : world.pools->moneyPool) EXPECT_FALSE(note->activeSelf());
}

// A plain listener, since the hub's events take an object and one of its methods.
struct HubCounter {
    int heard = 0;
    void Heard() { ++heard; }
};

struct HubCase {
    const char* layer;
    // Pointers to members, so that one table can name the events while each row subscribes on the
    // hub of its own world.
    EventManager::OnPlayerCollidesUpgrade EventManager::*enter;
    EventManager::OnPlayerCollidesUpgrade EventManager::*leave;   // null: nothing on leaving
};

const HubCase hubCases[] = {
    {"HR", &EventManager::OnPlayerCollidesHR, &EventManager::OnPlayerLeavesHR},
    {"Upgrade", &EventManager::OnPlayerCollidesPlayerUpgrade, &EventManager::OnPlayerLeavesPlayerUpgrade},
    {"FranchiseLogo", &EventManager::OnPlayerCollidesFranchiseLogo, nullptr},
};

TEST(PlayerTriggers, AreasOnTheirLayersAreAnnouncedOnTheHub) {
    for (const HubCase& each : hubCases) {
        SCOPED_TRACE(each.layer);
        PlayerWorld world;
        HubCounter entered, left;
        (world.hub->*each.enter).Subscribe(&entered, &HubCounter::Heard);
        if (each.leave) (world.hub->*each.leave).Subscribe(&left, &HubCounter::Heard);
        world.Volume(each.layer, {10, 0, 0})->SetActive(true);
        world.WarmUp();
        world.MoveTo({10, 0, 0});
        world.Frames(5);
        // Five frames inside the area give one announcement: it is made on entering, not for each
        // frame of contact.
        EXPECT_EQ(entered.heard, 1);
        world.MoveTo({0, 0, 0});
        world.Frames(5);
        // For a row without a leave event nothing was subscribed, so the counter stays at 0.
        EXPECT_EQ(left.heard, each.leave ? 1 : 0);
    }
}

// Tests that walk the character into a volume call WarmUp before they move it, as the character's
// collider is off when the world starts.
TEST(PlayerTriggers, TheColliderIsOffForTheFirstHalfSecond) {
    PlayerWorld world;
    EXPECT_FALSE(world.player->col->enabled());
    world.Seconds(0.55f);
    EXPECT_TRUE(world.player->col->enabled());
}

TEST(PlayerDebugKey, TAddsMoneyAndSetsTheSpeed) {
    PlayerWorld world;
    // Compared with the money from before the tap, so the test doesn't depend on what the level
    // starts with.
    const int before = world.level->Money;
    engine::Input::Source().TapKey(engine::Key::T);
    world.Frames(1);
    EXPECT_EQ(world.level->Money, before + 2500);
    EXPECT_FLOAT_EQ(world.player->PlayerSpeed, 10);
}

TEST(PlayerArrows, TutorialArrowShowsOnRequestAndHidesAtTheEnd) {
    PlayerWorld world;
    engine::SceneObject* target = world.Object("Target");
    target->transform()->SetPosition({5, 0, 0});
    world.hub->OnTutorialCall(target->transform());
    world.Frames(1);
    EXPECT_TRUE(world.player->tutorialArrowPlayer->activeSelf());
    // The target lies along +x, so the arrow must have turned to face that way after one frame.
    EXPECT_GT(world.player->tutorialArrowPlayer->transform()->forward().x, 0.9f);
    world.hub->OnTutorialFinish(target->transform());
    // No frame passes between the finish call and this check, so the arrow has to be hidden within
    // the call itself.
    EXPECT_FALSE(world.player->tutorialArrowPlayer->activeSelf());
}

}  // namespace
