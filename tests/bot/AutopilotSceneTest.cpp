// The autopilot in small levels built from the game's prefabs: money and pads, the production chain
// and the drive-thru, walking round walls and off pads, the camera's turn, the upgrade area's
// buttons, attaching and detaching, the report, and the same run twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "BotScene.h"
#include "bot/Autopilot.h"
#include "core/IdleLevelDataManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "customers/CustomerManager.h"
#include "economy/PayableBaseClass.h"
#include "player/PlayerCarryPlants.h"
#include "platform/physics/Body.h"
#include "platform/prefs/Prefs.h"
#include "presentation/PlayerCameraController.h"

namespace {

using bot_test::BotScene;
using bot_test::json;

int Balance() { return IdleLevelDataManager::Instance() ? IdleLevelDataManager::Instance()->Money : -1; }

json MoneyArea(const std::string& id, glm::vec3 at) {
    return {{"id", id}, {"prefab", "stations.MoneyArea"}, {"position", {at.x, at.y, at.z}}, {"params", {{"prefKey", id}}}};
}

// Money and a pad

TEST(AutopilotInALevel, CollectsTheMoneyAndPaysThePadWithIt) {
    json objects = json::array({
        {{"id", "field"}, {"prefab", "stations.PlantField"}, {"position", {-7, 0, 7}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {7, 0, 7}}, {"params", {{"pref_key", "creatorA"}}}},
        MoneyArea("areaA", {-7, 0, -7}),
        {{"id", "prize"}, {"active", false}, {"position", {0, 0, 10}}},
        {{"id", "pad"},
         {"prefab", "Unlocker"},
         {"position", {7, 0, -7}},
         {"params", {{"key", "PringlesCreator1"}, {"changableCost", 200}, {"unlockList", {"@prize"}}}}},
    });
    // The pile holds 300 from an earlier run; the pad is the level's first.
    BotScene level(objects, {0, 0, 0}, [] { engine::Prefs::SetInt("areaA", 300); });
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("pad");
    ASSERT_TRUE(level.problems.empty());

    Autopilot bot;
    bot.Attach();
    bool paid = level.RunUntil(40, [] { return engine::Prefs::HasKey("PringlesCreator11"); });
    EXPECT_TRUE(paid) << bot.ProgressLine() << " doing " << GoalText(bot.goal());
    level.RunUntil(0.2f, [] { return false; });   // the autopilot sees the pad gone at its next look
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(bot.stats().moneyEarned, 300);
    EXPECT_EQ(bot.stats().padsCompleted, 1);
    EXPECT_TRUE(level.Find("prize")->activeSelf()) << "the pad's unlock was revealed";
    EXPECT_FALSE(level.Find("pad")->activeInHierarchy());
    EXPECT_EQ(BotSensors::PadsDone(), 1);
}

TEST(AutopilotInALevel, LeavesAPadItCannotAffordAlone) {
    json objects = json::array({
        MoneyArea("areaA", {-6, 0, 0}),
        {{"id", "pad"}, {"prefab", "Unlocker"}, {"position", {6, 0, 0}}, {"params", {{"key", "PringlesCreator1"}, {"changableCost", 500}}}},
    });
    BotScene level(objects, {0, 0, 0}, [] { engine::Prefs::SetInt("areaA", 120); });
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("pad");
    Autopilot bot;
    bot.Attach();
    // 120 can never make 500: the money is still collected (nothing else to do), but nothing is paid.
    level.RunUntil(10, [] { return false; });
    EXPECT_EQ(Balance(), 120);
    EXPECT_EQ(bot.stats().moneyEarned, 120);
    EXPECT_EQ(bot.stats().padsCompleted, 0);
    EXPECT_TRUE(level.Find("pad")->activeInHierarchy());
    EXPECT_FALSE(engine::Prefs::HasKey("PringlesCreatorCost11")) << "no payment run was ever started";
}

// Walking

TEST(AutopilotWalking, GoesRoundAWallToItsTarget) {
    // A 12 m wall across the way; the money lies behind it.
    json objects = json::array({
        {{"id", "wall"}, {"prefab", "test.Wall"}, {"position", {0, 0, 0}}, {"params", {{"size", {12, 2, 1}}}}},
        MoneyArea("behind", {0, 0, 6}),
    });
    BotScene level(objects, {0, 0, -6}, [] { engine::Prefs::SetInt("behind", 50); });
    Autopilot bot;
    bot.Attach();
    size_t mostCorners = 0;
    bool inWall = false;
    bool collected = level.RunUntil(
        15, [] { return Balance() == 50; },
        [&] {
            mostCorners = std::max(mostCorners, bot.route().points().size());
            glm::vec3 at = level.PlayerPosition();
            if (std::abs(at.x) < 6 && std::abs(at.z) < 0.5f) inWall = true;
        });
    EXPECT_TRUE(collected) << "at " << level.PlayerPosition().x << ", " << level.PlayerPosition().z << " doing " << GoalText(bot.goal());
    EXPECT_GT(mostCorners, 2u) << "the path turned round the wall's end";
    EXPECT_FALSE(inWall);
    EXPECT_EQ(bot.stats().stuckRecoveries, 0);
}

TEST(AutopilotWalking, GivesUpATargetBehindAClosedWallAndTakesAnother) {
    // One pile sealed in a box of walls, another in the open.
    json objects = json::array({
        {{"id", "north"}, {"prefab", "test.Wall"}, {"position", {8, 0, 3}}, {"params", {{"size", {6, 2, 1}}}}},
        {{"id", "south"}, {"prefab", "test.Wall"}, {"position", {8, 0, -3}}, {"params", {{"size", {6, 2, 1}}}}},
        {{"id", "east"}, {"prefab", "test.Wall"}, {"position", {11, 0, 0}}, {"params", {{"size", {1, 2, 7}}}}},
        {{"id", "west"}, {"prefab", "test.Wall"}, {"position", {5, 0, 0}}, {"params", {{"size", {1, 2, 7}}}}},
        MoneyArea("sealed", {7.5f, 0, -0.8f}),
        MoneyArea("open", {-9, 0, 0}),
    });
    BotScene level(objects, {0, 0, 0}, [] {
        engine::Prefs::SetInt("sealed", 900);   // the bigger pile and nearer: the first choice
        engine::Prefs::SetInt("open", 40);
    });
    Autopilot bot;
    bot.Attach();
    bool collected = level.RunUntil(25, [] { return Balance() >= 40; });
    EXPECT_TRUE(collected) << "doing " << GoalText(bot.goal());
    EXPECT_EQ(Balance(), 40);
    EXPECT_GE(bot.stats().stuckRecoveries, 1);
}

// The camera's turn

class AutopilotUnderTheCamera : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotUnderTheCamera, WalksStraightAtTheTarget) {
    const int orbital = GetParam();
    json objects = json::array({
        MoneyArea("ahead", {10, 0, 0}),
        {{"id", "camera"}, {"prefab", "PlayerCameraController"}, {"params", {{"SceneOrbitalAngle", orbital}}}},
    });
    BotScene level(objects, {-8, 0, 0}, [] { engine::Prefs::SetInt("ahead", 25); });
    PlayerCameraController* camera = PlayerCameraController::Instance();
    ASSERT_NE(camera, nullptr);
    Autopilot bot;
    bot.Attach();
    int pushedFrames = 0, offCourse = 0;
    bool collected = level.RunUntil(
        8, [] { return Balance() == 25; },
        [&] {
            const engine::InputState& input = engine::Input::state();
            if (!input.joystickActive || glm::length(input.joystick) < 0.5f) return;
            ++pushedFrames;
            // The push, turned by the camera as the character turns it, points along +x.
            glm::vec3 walk = WorldDirectionOf(input.joystick, camera->OrbitalAngle);
            if (walk.x < 0.99f) ++offCourse;
            glm::vec3 velocity = level.player()->rb->velocity;
            if (glm::length(velocity) > 1 && glm::normalize(velocity).x < 0.99f) ++offCourse;
        });
    EXPECT_TRUE(collected) << "orbital " << orbital;
    EXPECT_GT(pushedFrames, 10);
    EXPECT_EQ(offCourse, 0) << "orbital " << orbital;
}

INSTANTIATE_TEST_SUITE_P(Turns, AutopilotUnderTheCamera, ::testing::Values(0, 90, -135, 200));

// Offices

TEST(AutopilotInTheUpgradeArea, TapsTheAffordableBuyButtonThenLeaves) {
    json objects = json::array({
        {{"id", "upgradeArea"}, {"prefab", "test.Area"}, {"layer", "Upgrade"}, {"position", {6, 0, 0}}},
        {{"id", "panel"},
         {"prefab", "economy.UpgradePanel"},
         {"active", false},
         {"children",
          json::array({{{"id", "speed"},
                        {"prefab", "OnPlayerSpeed"},
                        {"params", {{"costs", {50, 100, 150, 200, 250}}, {"incrementAmountUpgrade", 1.5}, {"event_name", "speed"}}}}})}},
        {{"id", "owner"}, {"prefab", "ButtonParent"}, {"params", {{"buttons", {"@speed"}}, {"playerUpgradeUI", "@panel"}}}},
    });
    BotScene level(objects, {-4, 0, 0}, [] { engine::Prefs::SetInt("Money", 120); });
    Autopilot bot;
    bot.Attach();
    bool bought = level.RunUntil(10, [] { return engine::Prefs::GetInt("PlayerSpeedLevel", 0) >= 1; });
    EXPECT_TRUE(bought) << "doing " << GoalText(bot.goal());
    // One level at 50; the next costs 100, more than the 70 left: no second tap buys anything.
    level.RunUntil(3, [] { return false; });
    EXPECT_EQ(engine::Prefs::GetInt("PlayerSpeedLevel", 0), 1);
    EXPECT_EQ(Balance(), 70);
    EXPECT_EQ(bot.stats().buttonsBought, 1);
    EXPECT_FLOAT_EQ(level.player()->PlayerSpeed, PlayerControllerManager::PlayerBaseSpeed + 1.5f);
}

// A wallet far above the next button is not all spent in the office: buttons and upgrades share 40 %
// of the next unlock (1000 here), so the levels at 50, 100 and 150 are bought and the one at 200 waits.
TEST(AutopilotInTheUpgradeArea, StopsTappingWhereTheNextUnlocksAllowanceEnds) {
    json objects = json::array({
        {{"id", "upgradeArea"}, {"prefab", "test.Area"}, {"layer", "Upgrade"}, {"position", {6, 0, 0}}},
        {{"id", "panel"},
         {"prefab", "economy.UpgradePanel"},
         {"active", false},
         {"children",
          json::array({{{"id", "speed"},
                        {"prefab", "OnPlayerSpeed"},
                        {"params", {{"costs", {50, 100, 150, 200, 250}}, {"incrementAmountUpgrade", 1.5}, {"event_name", "speed"}}}}})}},
        {{"id", "owner"}, {"prefab", "ButtonParent"}, {"params", {{"buttons", {"@speed"}}, {"playerUpgradeUI", "@panel"}}}},
        {{"id", "nextUnlock"},
         {"prefab", "Unlocker"},
         {"position", {-8, 0, 0}},
         {"params", {{"key", "PringlesCreator1"}, {"changableCost", 1000}, {"unlockList", json::array()}}}},
    });
    BotScene level(objects, {-2, 0, 0}, [] { engine::Prefs::SetInt("Money", 600); });
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("nextUnlock");
    Autopilot bot;
    bot.Attach();
    level.RunUntil(12, [] { return false; });
    EXPECT_EQ(engine::Prefs::GetInt("PlayerSpeedLevel", 0), 3);
    EXPECT_EQ(Balance(), 300);
}

// The same run twice

TEST(AutopilotRuns, TheSameLevelGivesTheSameRun) {
    auto run = [] {
        json objects = json::array({
            {{"id", "wall"}, {"prefab", "test.Wall"}, {"position", {0, 0, 2}}, {"params", {{"size", {8, 2, 1}}}}},
            MoneyArea("one", {-5, 0, 6}),
            MoneyArea("two", {6, 0, -5}),
        });
        BotScene level(objects, {0, 0, -2}, [] {
            engine::Prefs::SetInt("one", 30);
            engine::Prefs::SetInt("two", 70);
        });
        Autopilot bot;
        bot.Attach();
        std::vector<glm::vec3> trail;
        level.RunUntil(6, [] { return false; }, [&] { trail.push_back(level.PlayerPosition()); });
        return std::make_pair(trail, bot.stats().goalChanges);
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.first.size(), second.first.size());
    for (size_t i = 0; i < first.first.size(); ++i) ASSERT_EQ(first.first[i], second.first[i]) << "frame " << i;
    EXPECT_EQ(first.second, second.second);
    EXPECT_GE(first.second, 2) << "both piles were visited";
}

}  // namespace

// The whole chain

namespace {

// Field, chips creator, sauce stand with its shelf, a counter paying into a till, and a pad dearer
// than anything lying around: only selling bottles pays for it.
json ChainLevel(int padPrice) {
    return json::array({
        {{"id", "field"}, {"prefab", "stations.PlantField"}, {"position", {-8, 0, 8}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {0, 0, 9}}, {"params", {{"pref_key", "c1"}}}},
        {{"id", "stand"}, {"prefab", "stations.SauceStand"}, {"position", {8, 0, 8}}, {"params", {{"prefKey", "s1"}}}},
        MoneyArea("till", {10, 0, -3}),
        {{"id", "counter"},
         {"prefab", "CustomerManager"},
         {"position", {4, 0, -8}},
         {"params", {{"prefKey", "k1"}, {"moneyAreaManager", "@till"}, {"exitPoint", "@door"}, {"outPos", "@door"}}}},
        {{"id", "door"}, {"position", {4, 0, 5}}},
        {{"id", "pad"},
         {"prefab", "Unlocker"},
         {"position", {-8, 0, -8}},
         {"params", {{"key", "PringlesCreator1"}, {"changableCost", padPrice}}}},
    });
}

}  // namespace

TEST(AutopilotInALevel, RunsTheChainFromPotatoesToSalesToPayAPad) {
    BotScene level(ChainLevel(300), {0, 0, 0});
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("pad");
    Autopilot bot;
    std::vector<std::string> goals;
    bot.onGoal = [&](const std::string& line) { goals.push_back(line); };
    bot.Attach();
    bool paid = level.RunUntil(240, [] { return engine::Prefs::HasKey("PringlesCreator11"); });
    std::string story;
    for (size_t i = goals.size() > 40 ? goals.size() - 40 : 0; i < goals.size(); ++i) story += goals[i] + "\n";
    EXPECT_TRUE(paid) << bot.ProgressLine() << "\n" << story;
    EXPECT_GE(bot.stats().moneyEarned, 300);
    EXPECT_GT(bot.stats().customersServed, 0);
}

TEST(AutopilotInALevel, CompletesAFranchiseOfChainedPads) {
    // Three pads in a row, each revealing the next; together they fill the progress bar. The second
    // opens another field, and the third stands where the first field was walked round.
    json objects = ChainLevel(150);
    objects.push_back({{"id", "field2"}, {"prefab", "stations.PlantField"}, {"position", {-3, 0, 4}}, {"active", false}});
    objects.push_back({{"id", "pad2"},
                       {"prefab", "Unlocker"},
                       {"position", {-12, 0, -2}},
                       {"params", {{"key", "CustomerStand1"}, {"changableCost", 250}, {"isProcessUnlock", true}, {"processAmount", 33},
                                   {"unlockList", {"@field2", "@pad3"}}}}});
    objects.push_back({{"id", "pad3"},
                       {"prefab", "Unlocker"},
                       {"position", {-12, 0, 3}},
                       {"params", {{"key", "Automat1"}, {"changableCost", 400}, {"isProcessUnlock", true}, {"processAmount", 33}}}});
    json& pad = objects[6];
    ASSERT_EQ(pad["id"], "pad");
    pad["params"]["isProcessUnlock"] = true;
    pad["params"]["processAmount"] = 34;
    pad["params"]["unlockList"] = {"@pad2"};
    BotScene level(objects, {0, 0, 0});
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("pad");
    Autopilot bot;
    std::vector<std::string> goals;
    bot.onGoal = [&](const std::string& line) { goals.push_back(line); };
    bot.Attach();
    bool complete = level.RunUntil(600, [&] { return bot.FranchiseComplete(); });
    std::string story;
    for (size_t i = goals.size() > 30 ? goals.size() - 30 : 0; i < goals.size(); ++i) story += goals[i] + "\n";
    EXPECT_TRUE(complete) << bot.ProgressLine() << "\n" << story;
    level.RunUntil(0.2f, [] { return false; });
    EXPECT_EQ(BotSensors::PadsDone(), 3);
    EXPECT_EQ(bot.stats().padsCompleted, 3);
    EXPECT_TRUE(level.Find("field2")->activeSelf());
    EXPECT_EQ(bot.ProgressLine().substr(0, 13), "progress 100%");
}

// Attaching

TEST(AutopilotAttachment, DrivesTheInputOnlyWhileAttachedAndAlive) {
    BotScene level(json::array({MoneyArea("far", {10, 0, 10})}), {-10, 0, -10}, [] { engine::Prefs::SetInt("far", 500); });
    auto bot = std::make_unique<Autopilot>();
    bot->Attach();
    engine::InputSource* driven = &engine::Input::Source();
    level.RunUntil(1.0f, [] { return false; });
    EXPECT_TRUE(engine::Input::state().joystickActive) << "walking to the pile";

    // Gone while still attached: a plain source is put back and the character stops.
    bot.reset();
    EXPECT_NE(&engine::Input::Source(), driven);
    level.RunUntil(0.2f, [] { return false; });
    EXPECT_FALSE(engine::Input::state().joystickActive);
    glm::vec3 stopped = level.PlayerPosition();
    level.RunUntil(0.5f, [] { return false; });
    EXPECT_EQ(level.PlayerPosition(), stopped);
    EXPECT_EQ(Balance(), 0);
}

TEST(AutopilotAttachment, ASourceLeftInAnotherRuntimeLetsGoOfTheStick) {
    BotScene level(json::array({MoneyArea("far", {10, 0, 10})}), {-10, 0, -10}, [] { engine::Prefs::SetInt("far", 500); });
    auto bot = std::make_unique<Autopilot>();
    bot->Attach();
    level.RunUntil(1.0f, [] { return false; });
    ASSERT_TRUE(engine::Input::state().joystickActive);
    {
        // Another runtime is current when the autopilot goes, so its source stays in the level's.
        engine::Runtime other;
        bot.reset();
    }
    glm::vec3 before = level.PlayerPosition();
    level.RunUntil(0.3f, [] { return false; });
    EXPECT_FALSE(engine::Input::state().joystickActive);
    glm::vec3 stopped = level.PlayerPosition();
    EXPECT_LT(FlatDistance(before, stopped), 1.0f) << "at most the frame that was already under way";
    level.RunUntil(0.5f, [] { return false; });
    EXPECT_EQ(level.PlayerPosition(), stopped);
}

// The drive-thru

TEST(AutopilotInALevel, EarnsThroughThePackageStandAndTheDriveThru) {
    json objects = json::array({
        {{"id", "field"}, {"prefab", "stations.PlantField"}, {"position", {-8, 0, 8}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {0, 0, 9}}, {"params", {{"pref_key", "c1"}}}},
        {{"id", "stand"}, {"prefab", "stations.SauceStand"}, {"position", {8, 0, 8}}, {"params", {{"prefKey", "s1"}}}},
        {{"id", "packer"}, {"prefab", "PackageServicePrepareStand"}, {"position", {0, 0, -3}}, {"params", {{"prefKey", "p1"}}}},
        MoneyArea("window", {-6, 0, -4}),
        {{"id", "road"}, {"prefab", "customers.DriveThruPath"}, {"position", {0, 0, -14}}},
        {{"id", "car1"}, {"prefab", "PackageServiceCar"}, {"params", {{"path", "@road"}}}},
        {{"id", "car2"}, {"prefab", "PackageServiceCar"}, {"params", {{"path", "@road"}}}},
        {{"id", "driveThru"},
         {"prefab", "DriveTruManager"},
         {"position", {8, 0, -8}},
         {"params", {{"pref_key", "d1"}, {"moneyAreaManager", "@window"}, {"cars", {"@car1", "@car2"}}}}},
        {{"id", "pad"}, {"prefab", "Unlocker"}, {"position", {-10, 0, 0}}, {"params", {{"key", "DriveThru"}, {"changableCost", 150}}}},
    });
    BotScene level(objects, {0, 0, 0});
    IdleLevelDataManager::Instance()->firstunlocker = level.Find("pad");
    Autopilot bot;
    std::vector<std::string> goals;
    bot.onGoal = [&](const std::string& line) { goals.push_back(line); };
    bot.Attach();
    bool paid = level.RunUntil(300, [] { return engine::Prefs::HasKey("DriveThru1"); });
    std::string story;
    for (size_t i = goals.size() > 30 ? goals.size() - 30 : 0; i < goals.size(); ++i) story += goals[i] + "\n";
    EXPECT_TRUE(paid) << bot.ProgressLine() << "\n" << story;
    bool packaged = false, delivered = false;
    for (const std::string& line : goals) {
        packaged = packaged || line.find("take at package stand") != std::string::npos;
        delivered = delivered || line.find("deliver to drive-thru") != std::string::npos;
    }
    EXPECT_TRUE(packaged);
    EXPECT_TRUE(delivered);
}

TEST(AutopilotWalking, StepsOutAndBackInWhereGoodsGrowAroundIt) {
    // The character starts in the middle of an empty field: the plants that grow round it give
    // nothing until it enters the field anew.
    json objects = json::array({
        {{"id", "field"}, {"prefab", "stations.PlantField"}, {"position", {0, 0, 0}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {0, 0, 9}}, {"params", {{"pref_key", "c1"}}}},
    });
    BotScene level(objects, {0, 0, 0});
    Autopilot bot;
    bot.Attach();
    PlayerControllerManager* player = level.player();
    bool harvested = level.RunUntil(6, [&] { return player->currentState == player->carryPlantsState.get(); });
    EXPECT_TRUE(harvested) << "doing " << GoalText(bot.goal());
}

TEST(AutopilotWalking, StepsOutThroughAnotherSideWhenTheNearestIsWalledOff) {
    // Inside the field near its west edge, with a wall right against that edge.
    json objects = json::array({
        {{"id", "field"}, {"prefab", "stations.PlantField"}, {"position", {0, 0, 0}}},
        {{"id", "wall"}, {"prefab", "test.Wall"}, {"position", {-2.8, 0, 0}}, {"params", {{"size", {1, 2, 8}}}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {0, 0, 9}}, {"params", {{"pref_key", "c1"}}}},
    });
    BotScene level(objects, {-1.7f, 0, 0});
    Autopilot bot;
    bot.Attach();
    PlayerControllerManager* player = level.player();
    bool harvested = level.RunUntil(12, [&] { return player->currentState == player->carryPlantsState.get(); });
    EXPECT_TRUE(harvested) << "doing " << GoalText(bot.goal()) << " at " << level.PlayerPosition().x << ", " << level.PlayerPosition().z;
}

TEST(AutopilotInALevel, HiresTheCashierBeforeACheaperUpgrade) {
    // The cashier pad is in no registry of the level data; it is found on the pad layer. It counts
    // with the unlocks, so a machine upgrade at 150 waits while the 200 of the cashier are paid.
    json objects = ChainLevel(100000);
    objects.push_back({{"id", "cashierPad"},
                       {"prefab", "CustomerStandWorkerUnlocker"},
                       {"position", {-6, 0, -3}},
                       {"params", {{"changableCost", 200}, {"customerManager", "@counter"}}}});
    objects.push_back({{"id", "creatorUpgrade"},
                       {"prefab", "PatatoCreatorUpgrader"},
                       {"position", {6, 0, 2}},
                       {"params", {{"standManager", "@creator"}, {"costs", {150, 300, 450, 600}}}}});
    // The 300 lie in the till from an earlier run: by the time they are collected both pads are up.
    BotScene level(objects, {0, 0, 0}, [] { engine::Prefs::SetInt("till", 300); });
    Autopilot bot;
    std::vector<std::string> goals;
    bot.onGoal = [&](const std::string& line) { goals.push_back(line); };
    bot.Attach();
    auto* counter = level.Find("counter")->GetComponent<CustomerManager>();
    bool hired = level.RunUntil(15, [&] { return counter->isWorkerBought; });
    std::string story;
    for (const std::string& line : goals) story += line + "\n";
    EXPECT_TRUE(hired) << story;
    EXPECT_EQ(Balance(), 100) << "the upgrade at 150 was not bought first";
    EXPECT_EQ(engine::Prefs::GetInt("PatatoCreatorUpgrader", 0), 0);
}

// Report

TEST(AutopilotReport, ProgressLineTellsTheBarTheWalletThePadsAndTheTime) {
    json objects = json::array({
        {{"id", "pad1"}, {"prefab", "Unlocker"}, {"position", {-6, 0, 0}}, {"params", {{"key", "PringlesCreator1"}, {"changableCost", 900000}}}},
        {{"id", "pad2"}, {"prefab", "Unlocker"}, {"position", {6, 0, 0}}, {"params", {{"key", "CustomerStand1"}, {"changableCost", 900000}}}},
    });
    // One of the two pads completed in an earlier run, a third of the bar filled, 1500 in the wallet.
    BotScene level(objects, {0, 0, 0}, [] {
        engine::Prefs::SetInt("PringlesCreator11", 1);
        engine::Prefs::SetFloat("ProcessHarbor", 0.34f);
        engine::Prefs::SetInt("Money", 1500);
    });
    Autopilot bot;
    bot.Attach();
    level.RunUntil(65.5f, [] { return false; });
    EXPECT_EQ(bot.ProgressLine(), "progress  34% | $1.5K | pads 1/2 | 01:05");
    EXPECT_FALSE(bot.FranchiseComplete());
    std::string summary = bot.Summary();
    EXPECT_NE(summary.find("franchise not complete"), std::string::npos) << summary;
    EXPECT_NE(summary.find("game time 01:05"), std::string::npos) << summary;
    EXPECT_NE(summary.find("pads 1/2 done"), std::string::npos) << summary;
}

TEST(AutopilotReport, TheCompletionKeyOrAFullBarCompletesTheFranchise) {
    struct Case {
        float bar;
        bool key;
        bool complete;
    };
    for (Case c : {Case{0.2f, false, false}, Case{0.985f, false, false}, Case{0.99f, false, true}, Case{0.1f, true, true}}) {
        BotScene level(json::array(), {0, 0, 0}, [&] {
            engine::Prefs::SetFloat("ProcessHarbor", c.bar);
            if (c.key) engine::Prefs::SetInt("Harbor", 1);
        });
        Autopilot bot;
        EXPECT_EQ(bot.FranchiseComplete(), c.complete) << c.bar << (c.key ? " with the key" : "");
    }
}

TEST(AutopilotInTheUpgradeArea, BuysAButtonThatAnotherCoversWhole) {
    // Two rows in the same place: the speed row's buy button lies under the capacity row's, which
    // the wallet cannot pay. No tap reaches the speed button, so the autopilot clicks it as it stands.
    json objects = json::array({
        {{"id", "upgradeArea"}, {"prefab", "test.Area"}, {"layer", "Upgrade"}, {"position", {6, 0, 0}}},
        {{"id", "panel"},
         {"prefab", "economy.UpgradePanel"},
         {"active", false},
         {"children",
          json::array({{{"id", "speed"}, {"prefab", "OnPlayerSpeed"}, {"params", {{"costs", {50, 100, 150, 200, 250}}, {"incrementAmountUpgrade", 1.5}}}},
                       {{"id", "capacity"},
                        {"prefab", "OnPlayerCapacity"},
                        {"params", {{"costs", {500, 600, 700, 800, 900}}, {"incrementAmountUpgrade", 2}}}}})}},
        {{"id", "owner"}, {"prefab", "ButtonParent"}, {"params", {{"buttons", {"@speed", "@capacity"}}, {"playerUpgradeUI", "@panel"}}}},
    });
    BotScene level(objects, {-4, 0, 0}, [] { engine::Prefs::SetInt("Money", 120); });
    Autopilot bot;
    bot.Attach();
    float visiting = 0, longest = 0;
    level.RunUntil(
        20, [] { return false; },
        [&] {
            visiting = bot.goal().kind == GoalKind::VisitOffice ? visiting + 1.0f / 60 : 0;
            longest = std::max(longest, visiting);
        });
    EXPECT_EQ(engine::Prefs::GetInt("PlayerSpeedLevel", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("PlayerCapacityLevel", 0), 0);
    EXPECT_EQ(Balance(), 70);
    EXPECT_EQ(bot.stats().buttonsBought, 1);
    EXPECT_LT(longest, 6.0f) << "it left once nothing more could be bought";
}

TEST(AutopilotWalking, KeepsOffAPadItDidNotComeFor) {
    // A machine upgrade (150, more than there is) lies over the middle of a pile of 100: standing
    // still there would pay into it. The pile is collected from its free edge and the wait after it
    // is spent off the pad.
    json objects = json::array({
        MoneyArea("pile", {0, 0, 6}),
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {-9, 0, -9}}, {"params", {{"pref_key", "c1"}}}},
        {{"id", "upgrade"},
         {"prefab", "PatatoCreatorUpgrader"},
         {"position", {0.25f, 0, 6.78f}},
         {"params", {{"standManager", "@creator"}, {"costs", {150, 300, 450, 600}}}}},
    });
    BotScene level(objects, {0, 0, -4}, [] { engine::Prefs::SetInt("pile", 100); });
    auto* pad = level.Find("upgrade")->GetComponent<PayableBaseClass>();
    Autopilot bot;
    bot.Attach();
    bool collected = level.RunUntil(10, [] { return Balance() == 100; });
    EXPECT_TRUE(collected);
    level.RunUntil(10, [] { return false; });
    EXPECT_EQ(Balance(), 100) << "nothing went into the pad";
    EXPECT_EQ(pad->unlockCost, 150);
}

TEST(AutopilotWalking, MansACounterFromTheSideAwayFromAnOverlappingPad) {
    // A dear upgrade covers half of the counter's waiting area. Manning takes a while, and standing
    // still on the upgrade all that time would pay into it: the autopilot stands on the free half.
    json objects = json::array({
        MoneyArea("till", {10, 0, -3}),
        {{"id", "counter"},
         {"prefab", "CustomerManager"},
         {"position", {4, 0, -8}},
         {"params", {{"prefKey", "k1"}, {"moneyAreaManager", "@till"}, {"exitPoint", "@door"}, {"outPos", "@door"}}}},
        {{"id", "door"}, {"position", {4, 0, 5}}},
        {{"id", "creator"}, {"prefab", "stations.ChipsCreator"}, {"position", {-9, 0, 9}}, {"params", {{"pref_key", "c1"}}}},
        {{"id", "upgrade"},
         {"prefab", "PatatoCreatorUpgrader"},
         {"position", {5.3f, 0, -9.5f}},   // the waiting area is 1.4 m wide round (4, -9.5)
         {"params", {{"standManager", "@creator"}, {"costs", {1000, 2000, 3000, 4000}}}}},
    });
    // Ten bottles wait on the counter from an earlier run; 300 in the wallet.
    BotScene level(objects, {0, 0, 0}, [] {
        engine::Prefs::SetInt("k1Bottle", 10);
        engine::Prefs::SetInt("Money", 300);
    });
    auto* upgrade = level.Find("upgrade")->GetComponent<PayableBaseClass>();
    Autopilot bot;
    float manning = 0;
    bot.Attach();
    level.RunUntil(25, [] { return false; }, [&] { manning += bot.goal().kind == GoalKind::ManCounter ? 1.0f / 60 : 0; });
    EXPECT_GT(manning, 5.0f) << "it stood at the counter while customers bought";
    EXPECT_EQ(upgrade->unlockCost, 1000) << "nothing went into the upgrade";
    EXPECT_GE(Balance(), 300);
}
