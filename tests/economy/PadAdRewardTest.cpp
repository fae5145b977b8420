// Pads completed by a rewarded advertisement: the reward completes the pad that asked for it, once;
// an advertisement closed early leaves no claim on a later one.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/BucketMachineUpgrader.h"
#include "economy/Unlocker.h"
#include "monetization/MaxManager.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

// PlayerprefKey is built from the id, so two of these pads in one scene save their steps under
// separate keys. With these costs, a pad that has completed its first step shows $250.
json AdBucketUpgrader(const std::string& id) {
    return {{"id", id},
            {"prefab", "BucketMachineUpgrader"},
            {"params", {{"costs", {100, 250, 600}}, {"PlayerprefKey", id + "Level"}, {"isAdvertisementUnlocker", true}}}};
}

// A level whose ad orchestration holds a loaded advertisement that is watched to the end unless told otherwise.
struct AdLevel {
    EconomyWorld world;

    explicit AdLevel(json objects) {
        // currentreward is static and outlives a scene, so a value left by an earlier test is
        // cleared before this level is built.
        MaxManager::currentreward.clear();
        ads().simulation().loadLatencySeconds = {0.2f, 0.2f};
        ads().simulation().clickChance = 0;
        ads().ForceFill(true);
        ads().ForceOutcome(engine::AdOutcome::Watched);
        objects.push_back({{"id", "max"}, {"prefab", "MaxManager"}});
        objects.push_back({{"id", "adsManager"}, {"prefab", "AdsManager"}});
        objects.push_back({{"id", "advertisements"}, {"prefab", "AdvertisementManager"}});
        world.Start(objects);
        // MaxManager's instance comes from the scene object added above, so this has to follow
        // world.Start. The wait then lets a test begin with an advertisement already loaded.
        MaxManager::Instance()->InitMaxAds();
        WaitUntil([this] { return ads().IsReady(); });
    }

    engine::LocalAdMediation& ads() { return engine::Services::Local().ads(); }
    // Steps one frame at a time and stops as soon as the condition holds. The default limit of
    // 3600 frames is 60 simulated seconds. The condition is evaluated once more for the result, so
    // one met on the very last frame still counts.
    template <class Condition> bool WaitUntil(Condition condition, int maxFrames = 3600) {
        for (int i = 0; i < maxFrames && !condition(); ++i) world.Frames(1);
        return condition();
    }
    // Puts the pad in its ad form and fills its bar, which asks for the advertisement.
    void AskForAd(PayableBaseClass& pad) {
        // Bringing the timer up to showTime makes the switch due on the next frame, instead of
        // waiting out the interval. A pad already in its ad form is left alone.
        if (!pad.isAdState()) {
            pad.timer = pad.showTime;
            world.Frames(1);
        }
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(pad.isAdState());
        ASSERT_TRUE(pad.GetAction(1.0f));
    }
    // The show starts some frames after the request, so its start is awaited before its end;
    // waiting for the end alone could succeed before anything was shown. The extra frame gives the
    // outcome time to reach the pads, and the last wait leaves a new advertisement loaded for the
    // next AskForAd.
    void FinishShow() {
        WaitUntil([this] { return ads().IsShowing(); }, 10);
        WaitUntil([this] { return !ads().IsShowing(); });
        world.Frames(1);
        WaitUntil([this] { return ads().IsReady(); });
    }
};

TEST(PadAdReward, WatchedAdvertisementCompletesOneStepOfTheUpgraderThatAsked) {
    AdLevel level({AdBucketUpgrader("a"), AdBucketUpgrader("plain")});
    auto* a = level.world.Get<BucketMachineUpgrader>("a");
    a->timer = a->showTime;
    level.world.Frames(1);
    ASSERT_TRUE(a->isAdState());
    // Three calls bring the bar to 0.9, short of full, so no request is made. The fourth would
    // make it 1.2, yet the bar is expected to read exactly 1.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(a->GetAction(0.3f));
    EXPECT_TRUE(a->GetAction(0.3f));
    EXPECT_TRUE(a->isAdState()) << "the request was taken: the pad waits in its ad form";
    EXPECT_FLOAT_EQ(a->RadialBar->fillAmount(), 1.0f);
    level.FinishShow();
    EXPECT_EQ(a->level, 1);
    EXPECT_EQ(a->tmpro->text, "$250");
    EXPECT_FALSE(a->isAdState());
    EXPECT_FLOAT_EQ(a->RadialBar->fillAmount(), 0);
    // Despite its id, this pad also takes advertisements, so it would show a reward that went to
    // every pad instead of the one that asked.
    EXPECT_EQ(level.world.Get<BucketMachineUpgrader>("plain")->level, 0);
}

TEST(PadAdReward, AdvertisementClosedEarlyLeavesNoClaimOnTheNextPadsReward) {
    AdLevel level({AdBucketUpgrader("a"), AdBucketUpgrader("b")});
    auto* a = level.world.Get<BucketMachineUpgrader>("a");
    auto* b = level.world.Get<BucketMachineUpgrader>("b");
    // Set after the constructor, which forces Watched.
    level.ads().ForceOutcome(engine::AdOutcome::ClosedEarly);
    level.AskForAd(*a);
    level.FinishShow();
    EXPECT_EQ(a->level, 0);
    level.ads().ForceOutcome(engine::AdOutcome::Watched);
    level.AskForAd(*b);
    level.FinishShow();
    EXPECT_EQ(b->level, 1);
    // Pad a asked first, so a claim kept from its closed advertisement would raise it to 1 here.
    EXPECT_EQ(a->level, 0) << "the reward was for the other pad";
}

TEST(PadAdReward, AskingAgainAfterAnEarlyCloseStillGrantsOneStep) {
    AdLevel level({AdBucketUpgrader("a"), AdBucketUpgrader("plain")});
    auto* a = level.world.Get<BucketMachineUpgrader>("a");
    level.ads().ForceOutcome(engine::AdOutcome::ClosedEarly);
    level.AskForAd(*a);
    level.FinishShow();
    level.ads().ForceOutcome(engine::AdOutcome::Watched);
    // If the first request were still pending, this watched advertisement would count for both and
    // the level would be 2.
    level.AskForAd(*a);
    level.FinishShow();
    EXPECT_EQ(a->level, 1);
}

TEST(PadAdReward, UnlockerCompletedByAnAdvertisementIsNotCompletedAgainByALaterReward) {
    json unlocker = {{"id", "pad"},
                     {"prefab", "Unlocker"},
                     {"params", {{"key", "Plant3"}, {"changableCost", 500}, {"isAdvertisementUnlocker", true}, {"isProcessUnlock", true}, {"processAmount", 10}}}};
    AdLevel level({unlocker, AdBucketUpgrader("a")});
    // Keyed pads start hidden, and a hidden pad takes no payment.
    level.world.Show("pad");
    auto* pad = level.world.Get<Unlocker>("pad");
    level.AskForAd(*pad);
    level.FinishShow();
    EXPECT_FALSE(level.world.Object("pad")->activeSelf());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("ProcessHarbor"), 0.1f);
    level.AskForAd(*level.world.Get<BucketMachineUpgrader>("a"));
    level.FinishShow();
    // A second completion would add another 10 percent and read 0.2.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("ProcessHarbor"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("HarborLevel"), 1);
}

}  // namespace
