// The character paying a real upgrader: runs follow each other step after step while it stands
// still, the wallet and the pad always add up, and leaving in the frame a step completes keeps both.
#include <functional>

#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/BucketMachineUpgrader.h"
#include "platform/data/Prefab.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerManager.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

constexpr glm::vec3 padPosition{6, 0, 0};
constexpr glm::vec3 awayPosition{-6, 0, 0};

void RegisterMoneyOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::PrefabRegistry::Instance().Register(
        {"test.Money", {}, [](engine::SceneObject&, const engine::PrefabParams&, engine::BuildContext&) {}});
}

// Runs a callback after every frame (when the frame's payment has been made).
class AfterFrame : public engine::Component {
public:
    std::function<void()> check;
    void OnLateFrame() override {
        if (check) check();
    }
};

struct PayingWorld : EconomyWorld {
    PlayerControllerManager* player = nullptr;
    BucketMachineUpgrader* pad = nullptr;

    explicit PayingWorld(int money) {
        RegisterMoneyOnce();
        Prefs::SetInt("Money", money);
        Start({{{"id", "pools"}, {"prefab", "PoolingManager"}, {"params", {{"moneyTemplate", {{"prefab", "test.Money"}}}}}},
               {{"id", "game"}, {"prefab", "GameManager"}},
               {{"id", "spawner"}, {"prefab", "LevelSpawner"}},
               {{"id", "player"}, {"prefab", "Player"}, {"position", {awayPosition.x, awayPosition.y, awayPosition.z}}},
               {{"id", "pad"},
                {"prefab", "BucketMachineUpgrader"},
                {"position", {padPosition.x, padPosition.y, padPosition.z}},
                {"params", {{"costs", {100, 250, 600}}}}},
               {{"id", "watcher"}}});
        player = Get<PlayerControllerManager>("player");
        pad = Get<BucketMachineUpgrader>("pad");
        Seconds(0.6f);   // the character's collider comes on after half a second
    }

    void StepOn() { player->transform()->SetPosition(padPosition); }
    void StepOff() { player->transform()->SetPosition(awayPosition); }
};

TEST(PayingAtUpgrader, StandingStillPaysStepAfterStepUntilTheWalletRunsShort) {
    PayingWorld world(400);
    world.StepOn();
    world.Seconds(6);
    EXPECT_EQ(world.pad->level, 2);
    // 100 + 250; of the 600, 48 in payments of 12, then the last 2 in one payment of 2.
    EXPECT_EQ(world.Level().Money, 0);
    EXPECT_FLOAT_EQ(world.pad->unlockCost, 550);
    EXPECT_EQ(Prefs::GetInt("Money", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Upgraderpad1", -1), 550);

    world.Restart();
    EXPECT_EQ(world.Get<BucketMachineUpgrader>("pad")->tmpro->text, "$550");
    EXPECT_EQ(world.Level().Money, 0);
}

TEST(PayingAtUpgrader, LeavingInTheFrameAStepCompletesKeepsTheStepAndTheMoney) {
    PayingWorld world(400);
    auto* watcher = world.Object("watcher")->AddComponent<AfterFrame>();
    watcher->check = [&world] {
        if (world.pad->level == 1) world.StepOff();
    };
    world.StepOn();
    world.Seconds(3);
    EXPECT_FALSE(world.player->isPaying());
    EXPECT_EQ(world.pad->level, 1);
    EXPECT_EQ(world.Level().Money, 300);
    EXPECT_FLOAT_EQ(world.pad->unlockCost, 250);
    EXPECT_EQ(Prefs::GetInt("Money", -1), 300);
    EXPECT_EQ(Prefs::GetInt("BucketMachineUpgrade"), 1);
    EXPECT_EQ(Prefs::GetInt("Upgraderpad1", -1), 250);

    watcher->check = {};
    world.StepOn();
    world.Seconds(3);
    EXPECT_EQ(world.pad->level, 2);
    EXPECT_EQ(world.Level().Money, 0);
    EXPECT_FLOAT_EQ(world.pad->unlockCost, 550);
}

}  // namespace
