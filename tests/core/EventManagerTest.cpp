// The event hub: every raising operation reaches its own event with its arguments, raises see the
// list as it stood when they began, duplicates and unsubscribing behave, and the level flow's
// subscribers follow their activation.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelSpawner.h"

namespace {

using Hub = EventManager;

// A receiver that records every call to its handlers.
struct Listener {
    // Handler names in the order they ran; the size gives the number of calls, the text tells
    // which handler it was.
    std::vector<std::string> calls;
    float lastAmount = 0;
    engine::Transform* lastTransform = nullptr;
    std::function<void()> during;   // run inside Heard, for changes made during a raise

    void Heard() {
        // Recorded before during runs, so the call counts even when during unsubscribes this very
        // listener.
        calls.push_back("heard");
        // Calling an empty std::function throws, and most listeners here have none set.
        if (during) during();
    }
    void Other() { calls.push_back("other"); }
    void Amount(float amount) {
        calls.push_back("amount");
        lastAmount = amount;
    }
    void Place(engine::Transform* at) {
        calls.push_back("place");
        lastTransform = at;
    }
    // Keeps only the third argument, the one the test follows.
    void Progress(float, float, float fVal) {
        calls.push_back("progress");
        lastAmount = fVal;
    }
};

// One row of the table: the raising operation's name for failure messages, the event as a pointer
// to member, and the call itself. A pointer to member needs no hub, so the table can be built
// before one exists; a test binds it with hub->*event. The events must share this one delegate
// type to fit in the table.
struct NoArgumentCase {
    const char* raising;
    Hub::OnPrepareNewGameDelegate Hub::*event;
    std::function<void(Hub&)> raise;
};

// HUB_CASE(OnBake, Bake) becomes {"Bake", &Hub::OnBake, a lambda calling hub.Bake()}. The message
// and the call come from the same word, so they can't drift apart. The event is named first and
// the operation that should raise it second.
#define HUB_CASE(event, raising) {#raising, &Hub::event, [](Hub& hub) { hub.raising(); }}
#define HUB_AMOUNT_CASE(event, raising) {#raising, &Hub::event, [](Hub& hub, float amount) { hub.raising(amount); }}

// Every argument-less event with its raising operation, in the order they are declared.
const NoArgumentCase noArgumentCases[] = {
    HUB_CASE(OnPrepareLevel, PrepareLevel),
    HUB_CASE(LevelCompleted, Level_Complete),
    HUB_CASE(LevelFailed, Level_Failed),
    HUB_CASE(OnMiniGame, MiniGame),
    HUB_CASE(OnTapToPlay, TapToPlay),
    HUB_CASE(OnKillAll, KillAll),
    HUB_CASE(OnBake, Bake),
    HUB_CASE(OnMoneyChange, MoneyChanged),
    HUB_CASE(OnTicketChange, TicketChange),
    HUB_CASE(OnWorkerUpgradeCallBack, WorkerUpgradeCallBack),
    HUB_CASE(OnMoneyAreaProfitUpgradeCallBack, MoneyAreaProfitUpgradeCallBack),
    HUB_CASE(OnWorkerSpeedAdCallBack, WorkerSpeedAdCallBack),
    HUB_CASE(OnWorkerCapacityAdCallBack, WorkerCapacityAdCallBack),
    HUB_CASE(OnWorkerEmployeeAdCallBack, WorkerEmployeeAdCallBack),
    HUB_CASE(OnMoneyAreaProfitAdUpgradeCallBack, MoneyAreaProfitAdUpgradeCallBack),
    HUB_CASE(OnPlayerCapacityAdCallBack, PlayerCapacityAdCallBack),
    HUB_CASE(OnPlayerSpeedAdCallBack, PlayerSpeedAdCallBack),
    HUB_CASE(On2XOfflineRewardCallBack, DoubleMoneyOfflineRewardAdCallBack),
    HUB_CASE(OnRewardedChestAdCallBack, RewardedChestAdCallBack),
    HUB_CASE(OnRewarded10PlusIncomeBlutosCallBack, Rewarded10PlusIncomeBlutosCallBack),
    HUB_CASE(OnRewarded10PlusIncomeRFCCallBack, Rewarded10PlusIncomeRFCCallBack),
    HUB_CASE(OnRewarded2XBlutosCallBack, Rewarded2XBlutosCallBack),
    HUB_CASE(OnRewarded2XRFCCallBack, Rewarded2XRFCCallBack),
    HUB_CASE(OnRewardedShoeAdCallBack, RewardedShoeAdCallBack),
    HUB_CASE(OnRewardedVehicleAdCallBack, RewardedVehicleAdCallBack),
    HUB_CASE(OnRewardedGloveAdCallBack, RewardedGloveAdCallBack),
    HUB_CASE(OnUpgraderCallBack, AdWatchUpgrader),
    HUB_CASE(OnRewarded3xWorkerCallBack, AdWatch3XWorker),
    HUB_CASE(OnWorkerPermamentCallBack, AdWatchWorkerPermament),
    HUB_CASE(OnSuperWorkerCallBack, AdWatchSuperWorker),
    HUB_CASE(OnFreeRewardDaily, AdWatchFreeRewardDaily),
    HUB_CASE(OnRewardClaimed, RewardClaimed),
    HUB_CASE(OnRichManCallBack, AdWatchRichMan),
    HUB_CASE(On2XButtonAdWatched, AdWatch2XButton),
    HUB_CASE(OnTenPlusAdWatched, AdWatchTenPlus),
    HUB_CASE(OnUnlockFrienchiseWatched, AdWatchUnlockFrienchise),
    HUB_CASE(OnPlayerCollidesHR, PlayerCollidesHR),
    HUB_CASE(OnPlayerCollidesPlayerUpgrade, PlayerCollidesPlayerUpgrade),
    HUB_CASE(OnPlayerLeavesHR, PlayerLeavesHR),
    HUB_CASE(OnPlayerLeavesPlayerUpgrade, PlayerLeavesPlayerUpgrade),
    HUB_CASE(OnPlayerCollidesFranchiseLogo, PlayerCollidesFranchiseLogo),
};

// As NoArgumentCase, for events that carry a float; the amount is passed in by the test so that
// each row can get its own.
struct AmountCase {
    const char* raising;
    Hub::OnUpgradeDelegate Hub::*event;
    std::function<void(Hub&, float)> raise;
};

// Here event and operation differ by little more than the ending Bought, so a row with the two
// swapped is easy to write.
const AmountCase amountCases[] = {
    HUB_AMOUNT_CASE(OnUpgradeSpeedWorkers, OnUpgradeSpeedWorkerBought),
    HUB_AMOUNT_CASE(OnUpgradeCapacityWorkers, OnUpgradeCapacityWorkersBought),
    HUB_AMOUNT_CASE(OnUpgradeEmployeeWorkers, OnUpgradeEmployeeWorkersBought),
    HUB_AMOUNT_CASE(OnUpgradeSpeedPlayer, OnUpgradeSpeedPlayerBought),
    HUB_AMOUNT_CASE(OnUpgradeCapacityPlayer, OnUpgradeCapacityPlayerBought),
    HUB_AMOUNT_CASE(OnProfitsUpgrade, OnProfitsUpgradeBought),
};

struct EventHub : ::testing::Test {
    core_test::CoreWorld world;
    // Borrowed: the component belongs to the world's scene.
    Hub* hub = nullptr;
    void SetUp() override {
        // The scene comes first, because Object creates in whichever scene is active.
        world.NewScene();
        hub = world.Object("EventManager")->AddComponent<Hub>();
    }
};

// Each raising operation reaches exactly its own event: a listener on every event hears one call.
TEST_F(EventHub, EachArgumentlessRaiseReachesOnlyItsOwnEvent) {
    // Sized once and never grown: the subscriptions hold the listeners' addresses, which a
    // reallocation would leave dangling.
    std::vector<Listener> listeners(std::size(noArgumentCases));
    for (size_t i = 0; i < listeners.size(); ++i) (hub->*noArgumentCases[i].event).Subscribe(&listeners[i], &Listener::Heard);
    for (size_t raised = 0; raised < listeners.size(); ++raised) {
        noArgumentCases[raised].raise(*hub);
        // Counts add up over the raises. After the third one (raised is 2), listeners 0 to 2 must
        // have one call and the rest none. A raise wired to an earlier event shows as a second
        // call there, one wired to a later event as a call too soon, and one that reaches nothing
        // as a missing call.
        for (size_t i = 0; i < listeners.size(); ++i)
            EXPECT_EQ(listeners[i].calls.size(), i <= raised ? 1u : 0u)
                << noArgumentCases[raised].raising << " and the listener of " << noArgumentCases[i].raising;
    }
}

TEST_F(EventHub, UpgradeRaisesPassTheirAmountToTheirOwnEvent) {
    std::vector<Listener> listeners(std::size(amountCases));
    for (size_t i = 0; i < listeners.size(); ++i) (hub->*amountCases[i].event).Subscribe(&listeners[i], &Listener::Amount);
    for (size_t raised = 0; raised < listeners.size(); ++raised) {
        // 0.5, 1.5, 2.5 and so on: different for each row and never the 0 that lastAmount starts
        // with, so an amount that was dropped or fixed is noticed.
        amountCases[raised].raise(*hub, float(raised) + 0.5f);
        EXPECT_FLOAT_EQ(listeners[raised].lastAmount, float(raised) + 0.5f) << amountCases[raised].raising;
        for (size_t i = 0; i < listeners.size(); ++i)
            EXPECT_EQ(listeners[i].calls.size(), i <= raised ? 1u : 0u) << amountCases[raised].raising;
    }
}

TEST_F(EventHub, TutorialAndProgressEventsPassTheirArguments) {
    Listener start, end, progress;
    engine::Transform* marker = world.Object("Arrow")->transform();
    hub->OnTutorial.Subscribe(&start, &Listener::Place);
    hub->OnTutorialEnd.Subscribe(&end, &Listener::Place);
    hub->OnLevelProgressValueChanged.Subscribe(&progress, &Listener::Progress);
    hub->OnTutorialCall(marker);
    EXPECT_EQ(start.lastTransform, marker);
    // Both tutorial events carry a transform, so a start that also raised the end would go unseen
    // without this check.
    EXPECT_TRUE(end.calls.empty());
    hub->OnTutorialFinish(marker);
    EXPECT_EQ(end.lastTransform, marker);
    // 0.25 differs from the other two arguments, so arguments passed in the wrong order would fail
    // the check.
    hub->ChangeLevelProgressValue(0, 1, 0.25f);
    EXPECT_FLOAT_EQ(progress.lastAmount, 0.25f);
}

// Two subscriptions give two calls. With one of them removed the next raise adds a single call,
// making 3; removing both would leave 2, and removing none would give 4.
TEST_F(EventHub, DuplicatesRunOncePerSubscriptionAndUnsubscribeRemovesOne) {
    Listener listener;
    hub->OnMoneyChange.Subscribe(&listener, &Listener::Heard);
    hub->OnMoneyChange.Subscribe(&listener, &Listener::Heard);
    hub->MoneyChanged();
    EXPECT_EQ(listener.calls.size(), 2u);
    hub->OnMoneyChange.Unsubscribe(&listener, &Listener::Heard);
    hub->MoneyChanged();
    EXPECT_EQ(listener.calls.size(), 3u);
}

// A subscription is matched by receiver and handler together. Each Unsubscribe here gets one of
// the two right, and the original subscription has to survive both.
TEST_F(EventHub, UnsubscribingWhatWasNeverSubscribedChangesNothing) {
    Listener listener, stranger;
    hub->OnMoneyChange.Subscribe(&listener, &Listener::Heard);
    hub->OnMoneyChange.Unsubscribe(&stranger, &Listener::Heard);   // another receiver
    hub->OnMoneyChange.Unsubscribe(&listener, &Listener::Other);   // another handler
    hub->MoneyChanged();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"heard"});
}

// A raise works on the list as it stood when it began.
TEST_F(EventHub, HandlerLeavingDuringARaiseStillCompletesItAndOthersRun) {
    Listener first, second;
    // Takes the listener off the list while the raise is still going through it; second, next in
    // line, must not be skipped because of that.
    first.during = [&] { hub->OnBake.Unsubscribe(&first, &Listener::Heard); };
    hub->OnBake.Subscribe(&first, &Listener::Heard);
    hub->OnBake.Subscribe(&second, &Listener::Heard);
    hub->Bake();
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
    hub->Bake();
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 2u);
}

// The raise under way still calls second after first has removed it. A receiver therefore has to
// stay alive until the raise ends, even once it is unsubscribed.
TEST_F(EventHub, HandlerRemovingALaterOneDuringARaiseOnlyChangesLaterRaises) {
    Listener first, second;
    first.during = [&] { hub->OnBake.Unsubscribe(&second, &Listener::Heard); };
    hub->OnBake.Subscribe(&first, &Listener::Heard);
    hub->OnBake.Subscribe(&second, &Listener::Heard);
    hub->Bake();
    EXPECT_EQ(second.calls.size(), 1u);
    // The during hook runs again and unsubscribes a listener that has already gone, which must do
    // no harm; second stays at one call.
    hub->Bake();
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST_F(EventHub, HandlerJoiningDuringARaiseIsHeardFromTheNextRaise) {
    Listener first, late;
    first.during = [&] { hub->OnBake.Subscribe(&late, &Listener::Heard); };
    hub->OnBake.Subscribe(&first, &Listener::Heard);
    hub->Bake();
    EXPECT_TRUE(late.calls.empty());
    // Otherwise the second raise would subscribe late once more.
    first.during = nullptr;
    hub->Bake();
    EXPECT_EQ(late.calls.size(), 1u);
}

// The level flow's subscribers: play starts only from the level spawner's raise, and a deactivated
// game manager hears nothing until it is active again.
struct LevelFlow : EventHub {
    GameManager* game = nullptr;
    void SetUp() override {
        // The hub has to exist before the game manager is added, since the manager raises on the
        // hub and subscribes to it as it becomes active.
        EventHub::SetUp();
        game = world.Object("GameManager")->AddComponent<GameManager>();
    }
};

// The manager's activation raise goes out before it has subscribed, so it doesn't hear itself. If
// that order were turned round, play would start with no level spawner in the scene.
TEST_F(LevelFlow, GameManagersOwnFirstRaiseDoesNotStartPlay) {
    world.Frames(2);
    EXPECT_FALSE(game->IsPlayGame);
}

TEST_F(LevelFlow, LevelSpawnerStartsPlayBeforeItsFirstFrame) {
    // Added after the game manager, which is subscribed by now and so hears the spawner's raise.
    world.Object("LevelSpawner")->AddComponent<LevelSpawner>();
    world.Frames(1);
    EXPECT_TRUE(game->IsPlayGame);
}

TEST_F(LevelFlow, DeactivatedGameManagerHearsNothingUntilActiveAgain) {
    // Deactivating drops the subscription, so the raise on the next line finds no game manager.
    game->gameObject()->SetActive(false);
    hub->PrepareLevel();
    EXPECT_FALSE(game->IsPlayGame);
    game->gameObject()->SetActive(true);   // its own activation raise comes before it subscribes
    EXPECT_FALSE(game->IsPlayGame);
    // The first raise after it has subscribed again, and the one that starts play.
    hub->PrepareLevel();
    EXPECT_TRUE(game->IsPlayGame);
}

TEST_F(LevelFlow, CompletionAndFailureStopPlay) {
    // Pointers to the two raising operations, so both endings go through the same steps. The
    // second round also shows that play can start again after a level has ended.
    for (auto end : {&Hub::Level_Complete, &Hub::Level_Failed}) {
        hub->PrepareLevel();
        // Play must be running first, or the check after the ending would pass without the ending
        // having done anything.
        ASSERT_TRUE(game->IsPlayGame);
        std::invoke(end, *hub);
        EXPECT_FALSE(game->IsPlayGame);
    }
}

}  // namespace
