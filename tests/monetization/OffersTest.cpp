// The rewarded offers: opening an offer by standing on it, the offer order, the floor points, the
// chest, the rich customer's visits, the permanent worker and the ticket gifts.
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <map>

#include "OffersWorld.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "monetization/AdButton.h"
#include "monetization/OfferText.h"
#include "customers/RichManAnimationController.h"
#include "customers/RichManController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stations/MoneyAreaManager.h"
#include "workers/WorkerAIManager.h"

namespace {

using offers_test::OffersWorld;

// Standing on an offer

struct StandingOnOffer : ::testing::Test {
    // The single floor point is the origin, where OffersWorld also puts the player, so an offer
    // that takes it appears right under the player.
    OffersWorld world{{{0, 0, 0}}};
    engine::SceneObject* offer = nullptr;

    // Each test starts with the glove offer already open on the origin and one frame of standing
    // behind it. A failed ASSERT here ends the setup and the test body does not run, so the tests
    // can rely on an active offer.
    void SetUp() override {
        offer = world.manager->glove;
        world.manager->GetMonetizationObjectFirstTime();   // the first entry of an empty order shows nothing
        world.manager->RewardIndexes = {0};
        world.manager->GetMonetizationObject();
        world.Frames(1);
        ASSERT_TRUE(offer->activeSelf());
        ASSERT_EQ(OffersWorld::At(offer), "0,0");
    }
};

// The player starts three units to the left and crosses the offer with the stick held to the
// right, so passing over the point must not add up to an opening.
TEST_F(StandingOnOffer, WalkingAcrossNeverOpensThePanel) {
    world.level->MoveTo({-3, 0, 0});
    world.level->Joystick(1, 0);
    world.Seconds(2.5f);   // across the offer and well past it
    world.level->Joystick(0, 0, false);
    EXPECT_FALSE(world.Panel(offer)->activeSelf());
}

// The two waits add up to 0.40 s, so a third of a second falls between the checks: still closed
// after 0.25 s, open by 0.40 s. The ring has to be more than half full at the first check, which
// shows it fills gradually.
TEST_F(StandingOnOffer, AThirdOfASecondStandingStillOpensThePanel) {
    world.Seconds(0.25f);
    EXPECT_FALSE(world.Panel(offer)->activeSelf());
    EXPECT_GT(world.Fill(offer), 0.5f);
    world.Seconds(0.15f);
    EXPECT_TRUE(world.Panel(offer)->activeSelf());
}

// The stay before leaving (0.2 s) and the first stay after returning (0.25 s) together exceed a
// third of a second. The panel can therefore be closed at that moment only if leaving dropped the
// earlier time; another 0.15 s then completes a fresh stay.
TEST_F(StandingOnOffer, LeavingEmptiesTheRingAndStartsOver) {
    world.Seconds(0.2f);
    ASSERT_GT(world.Fill(offer), 0.3f);
    world.level->MoveTo({8, 0, 8});
    world.Frames(2);
    EXPECT_EQ(world.Fill(offer), 0);
    world.level->MoveTo({0, 0, 0});
    world.Seconds(0.25f);
    EXPECT_FALSE(world.Panel(offer)->activeSelf()) << "the time before leaving does not count";
    world.Seconds(0.15f);
    EXPECT_TRUE(world.Panel(offer)->activeSelf());
}

// The player is moved away first, because standing on the offer would open its panel. The waits
// end at 24.5 s and 25.5 s, on either side of the limit.
TEST_F(StandingOnOffer, TheOfferLeavesAfterTwentyFiveSecondsAndFreesItsPoint) {
    world.level->MoveTo({8, 0, 8});
    world.Seconds(24.5f);
    EXPECT_TRUE(offer->activeSelf());
    // About half a second is left here; the countdown cuts fractions, so it already reads zero
    // while the offer is still up.
    EXPECT_EQ(world.manager->gloveTimerText->text, "00:00");
    world.Seconds(1);
    EXPECT_FALSE(offer->activeSelf());
    // An offer that times out must also give up its entry in pointDict, or its floor point would
    // stay taken for later offers.
    EXPECT_TRUE(world.manager->pointDict.empty());
}

// The order of offers and their floor points

TEST(OfferCycle, IndexesTwoThenZeroComeInTurn) {
    // Four turns over a list of two entries make the order wrap once, so the expected sequence is
    // 2, 0, 2, 0.
    OffersWorld world;
    MonetizationManager& manager = *world.manager;
    manager.RewardIndexes = {2, 0};
    std::vector<engine::SceneObject*> shown;
    for (int i = 0; i < 4; ++i) {
        manager.GetMonetizationObject();
        world.Frames(1);
        // Looks for whatever offer this turn switched on, then switches it off, so that the next
        // pass records just the newly shown one.
        for (engine::SceneObject* offer : manager.monetizationObjects)
            if (offer->activeSelf()) {
                shown.push_back(offer);
                offer->SetActive(false);
            }
    }
    const std::vector<engine::SceneObject*> expected{manager.monetizationObjects[2], manager.monetizationObjects[0],
                                                     manager.monetizationObjects[2], manager.monetizationObjects[0]};
    EXPECT_EQ(shown, expected);
}

TEST(OfferCycle, SkippedOffersGiveTheirTurnToTheNext) {
    // Each case gives the saved state and whether the permanent worker's offer may appear in it.
    struct Case {
        const char* name;
        bool firstFreeTaken;
        bool permanentOwned;
        bool permanentShown;
    };
    const Case cases[] = {
        {"before the first free offer", false, false, false},
        {"after it", true, false, true},
        {"once owned", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved values go in through the callback because the manager reads them before its
        // first frame; set afterwards they would come too late.
        OffersWorld world({{4, 0, 0}, {0, 0, 6}, {-9, 0, 0}}, [&c] {
            if (c.firstFreeTaken) engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1);
            if (c.permanentOwned) engine::Prefs::SetInt("workerRewardPermament1", 1);
        });
        MonetizationManager& manager = *world.manager;
        // Entry 5 is the permanent worker's offer and entry 0 the glove. One call is made, so when
        // entry 5 is not allowed the same call has to move on to the glove instead of leaving the
        // turn empty.
        manager.RewardIndexes = {5, 0};
        manager.GetMonetizationObject();
        world.Frames(1);
        EXPECT_EQ(manager.workerRewardPermament->activeSelf(), c.permanentShown);
        EXPECT_EQ(manager.glove->activeSelf(), !c.permanentShown);
    }
}

TEST(OfferCycle, TheNextOfferComesAfterTheSceneSetPause) {
    OffersWorld world;
    MonetizationManager& manager = *world.manager;
    manager.RewardIndexes = {0, 1};
    // OffersWorld builds the manager with a pause of 1000 s, which keeps automatic turns out of
    // the other tests. Ten seconds brings the second offer within reach: absent at 9.5 s, present
    // at 10.5 s.
    manager.timeToShowReward = 10;
    manager.GetMonetizationObjectFirstTime();
    world.Frames(1);
    EXPECT_TRUE(manager.glove->activeSelf());
    world.Seconds(9.5f);
    EXPECT_FALSE(manager.workerReward3x->activeSelf());
    world.Seconds(1);
    EXPECT_TRUE(manager.workerReward3x->activeSelf());
}

TEST(OfferPoints, TwoOffersTakeTheTwoNearestPoints) {
    // Seen from the player at the origin the points are 9, 4 and 6 away, with the farthest listed
    // first. Taking them in list order would put the glove at -9, so the test tells nearest from
    // first.
    OffersWorld world({{-9, 0, 0}, {4, 0, 0}, {0, 0, 6}});
    MonetizationManager& manager = *world.manager;
    manager.RewardIndexes = {0, 1};
    // Both turns come without a frame between them, so the second choice must already see the
    // first point as taken and fall back to the one 6 away.
    manager.GetMonetizationObject();
    manager.GetMonetizationObject();
    world.Frames(1);
    EXPECT_EQ(OffersWorld::At(manager.glove), "4,0");
    EXPECT_EQ(OffersWorld::At(manager.workerReward3x), "0,6");
    EXPECT_NE(manager.pointDict[manager.glove], manager.pointDict[manager.workerReward3x]);
}

TEST(OfferPoints, WithEveryPointTakenTheNextOfferWaits) {
    OffersWorld world({{4, 0, 0}});
    MonetizationManager& manager = *world.manager;
    manager.RewardIndexes = {0, 1};
    manager.GetMonetizationObject();
    // The only point is held by the glove, so this turn shows nothing. It must not leave an entry
    // in pointDict either, which the size check below confirms.
    manager.GetMonetizationObject();
    world.Frames(1);
    EXPECT_TRUE(manager.glove->activeSelf());
    EXPECT_FALSE(manager.workerReward3x->activeSelf());
    EXPECT_EQ(manager.pointDict.size(), 1u);
    world.Seconds(26);   // the glove's time is up: its point is free for the next turn
    // The glove answers this call and not the worker offer, so the turn that found no point was
    // used up and the order wrapped back to entry 0.
    manager.GetMonetizationObject();
    world.Frames(1);
    EXPECT_EQ(OffersWorld::At(manager.glove), "4,0");
    EXPECT_TRUE(manager.glove->activeSelf());
}

// Texts

TEST(OfferTexts, CountdownsAndTheChest) {
    // Fractions are cut, not rounded (24.99 reads 24), and values below zero read as zero. Whole
    // hours are dropped: 3700 s is 1 h 1 min 40 s and shows as 01:40.
    const std::pair<float, const char*> countdowns[] = {{25, "00:25"}, {24.99f, "00:24"}, {180, "03:00"}, {3700, "01:40"},
                                                        {-0.5f, "00:00"}};
    for (const auto& [seconds, text] : countdowns) EXPECT_EQ(offer_text::Countdown(seconds), text) << seconds;

    OffersWorld world;
    // Read before the chest is shown, so the final sum also proves that showing the chest pays
    // nothing extra: 150 arrives once, through the callback.
    const int before = world.level->level->Money;
    world.manager->ShowChest(150);
    world.Frames(1);
    // The same amount is written in two forms, with the dollar sign after the number on the panel
    // and before it in the game view.
    EXPECT_EQ(world.manager->chestMoneyAmountText->text, "Money <size=+20>+150$</size>");
    EXPECT_EQ(world.manager->chestMoneyAmountTextInGame->text, "<size=+3>+$150</size>");
    EXPECT_TRUE(world.manager->chest->activeSelf());
    world.level->hub->RewardedChestAdCallBack();
    EXPECT_EQ(world.level->level->Money, before + 150);
    EXPECT_FALSE(world.manager->chest->activeSelf());
}

// Grants

TEST(OfferGrants, TheFirstFreeOfferRunsItsBoosterAndUnlocksTheAdvertisements) {
    OffersWorld world;
    MonetizationManager& manager = *world.manager;
    // Nothing is saved in this world, so the first free offer is still open. Claiming it must set
    // both the flag in memory and the saved key, since a later start knows of it from the save.
    EXPECT_FALSE(manager.firstFreeTaken);
    manager.GetFreeGlove();
    world.Frames(1);
    EXPECT_TRUE(manager.firstFreeTaken);
    EXPECT_TRUE(engine::Prefs::HasKey("FirstTimeMonetizationPanel"));
    EXPECT_TRUE(manager.gloveImage->gameObject()->activeSelf());
    EXPECT_GT(manager.fillImageGlove->fillAmount(), 0.99f);
    // The booster lasts 180 s, so 90 s leaves half the ring and a reading in the 01: range. The
    // tolerance of 0.01 equals 1.8 s of running time.
    world.Seconds(90);
    EXPECT_NEAR(manager.fillImageGlove->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(manager.gloveText->text.substr(0, 3), "01:");
    // Together with the earlier wait this makes 181 s, just past the end, when the icon has to be
    // gone.
    world.Seconds(91);
    EXPECT_FALSE(manager.gloveImage->gameObject()->activeSelf());
}

TEST(OfferGrants, BoughtWorkersComeForThreeMinutes) {
    OffersWorld world;
    MonetizationManager& manager = *world.manager;
    std::vector<engine::SceneObject*> workers;
    // The workers are built inactive and handed to the manager, so being active later is the
    // grant's doing.
    for (int i = 0; i < 3; ++i) {
        workers.push_back(engine::Instantiate({"workers.Worker"}, nullptr, false));
        manager.rewardWorkers.push_back(workers.back()->GetComponent<WorkerAIManager>());
    }
    // Raises the reward through the hub directly, with no button or advertisement involved.
    world.level->hub->AdWatch3XWorker();
    world.Frames(1);
    for (engine::SceneObject* worker : workers) EXPECT_TRUE(worker->activeSelf());
    // One second past the three minutes: the workers and the booster icon must go together.
    world.Seconds(181);
    for (engine::SceneObject* worker : workers) EXPECT_FALSE(worker->activeSelf());
    EXPECT_FALSE(manager.workerRewardImage->gameObject()->activeSelf());
}

TEST(OfferGrants, ThePermanentWorkerIsNeverOfferedAgainAfterARestart) {
    // With the first free offer untaken the permanent worker would be held back anyway, and the
    // last check would pass for the wrong reason.
    OffersWorld world({{4, 0, 0}, {0, 0, 6}, {-9, 0, 0}}, [] { engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1); });
    engine::SceneObject* worker = engine::Instantiate({"workers.Worker"}, nullptr, false);
    world.manager->permamentWorker = worker->GetComponent<WorkerAIManager>();
    world.level->hub->AdWatchWorkerPermament();
    world.Frames(1);
    EXPECT_TRUE(worker->activeSelf());

    // The level again: a new manager reads the save.
    world.manager->gameObject()->SetActive(false);
    // Switched off by hand, so that only the new manager can bring the worker back in the check
    // after its first frame.
    worker->SetActive(false);
    engine::SceneObject* again = engine::Instantiate({"MonetizationManager"});
    auto* manager = again->GetComponent<MonetizationManager>();
    // This manager is built without OffersWorld, so its worker and floor points are filled in
    // here, before the first frame in which it acts on the save.
    manager->permamentWorker = worker->GetComponent<WorkerAIManager>();
    for (engine::SceneObject* point : world.points) manager->emptyPoints.push_back(point->transform());
    // Every entry names the owned offer, so no other offer can take over the turn. The calls must
    // still return even though no entry qualifies.
    manager->RewardIndexes = {5, 5, 5};
    world.Frames(1);
    EXPECT_TRUE(worker->activeSelf()) << "the owned worker is back at start";
    for (int i = 0; i < 3; ++i) manager->GetMonetizationObject();
    world.Frames(1);
    EXPECT_FALSE(manager->workerRewardPermament->activeSelf());
}

TEST(OfferGrants, TheRichCustomerIsOfferedOncePerPlaySession) {
    OffersWorld world({{4, 0, 0}, {0, 0, 6}, {-9, 0, 0}}, [] { engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1); });
    MonetizationManager& manager = *world.manager;
    // Entry 3 is the rich customer's offer, followed by the glove.
    manager.RewardIndexes = {3, 0};
    manager.GetMonetizationObject();
    world.Frames(1);
    EXPECT_TRUE(manager.richMan->activeSelf());
    // The checks at 179 s and 181 s enclose its three minutes, far longer than the 25 s of the
    // glove's offer.
    world.Seconds(179);
    EXPECT_TRUE(manager.richMan->activeSelf()) << "the rich customer's offer stays three minutes";
    world.Seconds(2);
    EXPECT_FALSE(manager.richMan->activeSelf());
    manager.GetMonetizationObject();   // the glove's turn
    manager.GetMonetizationObject();   // the rich customer's again: taken by the glove
    world.Frames(1);
    EXPECT_FALSE(manager.richMan->activeSelf());
}

// Each offer's advertisement button asks for its own placement; with a ticket in the wallet the
// ticket pays and the grant comes at once.
TEST(OfferGrants, EachAdButtonGrantsItsOwnOfferForATicket) {
    // Pairs a panel with a check of the one effect its grant must have, so a button that asks for
    // another offer's placement fails its case.
    struct Case {
        const char* panel;
        std::function<bool(MonetizationManager&, int moneyBefore)> granted;
    };
    // The permanent worker's case checks two things: ownership is saved, and its offer leaves the
    // list, which drops from six entries to five. The chest is the one case that needs the money
    // held before the click.
    const Case cases[] = {
        {"GlovePanel", [](MonetizationManager& m, int) { return m.GloveTimeLeft() > 0; }},
        {"Worker3xPanel", [](MonetizationManager& m, int) { return m.WorkerTimeLeft() > 0; }},
        {"SuperWorkerPanel", [](MonetizationManager& m, int) { return m.SuperWorkerTimeLeft() > 0; }},
        {"ChestPanel", [](MonetizationManager&, int before) { return IdleLevelDataManager::Instance()->Money == before + 40; }},
        {"WorkerPermanentPanel", [](MonetizationManager& m, int) { return engine::Prefs::HasKey("workerRewardPermament1") && m.monetizationObjects.size() == 5; }},
        {"RichManPanel", [](MonetizationManager& m, int) { return m.richManReward && m.richManReward->activeSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // "TicketCount" is the wallet's own key and holds one ticket; the numbered keys used for
        // ticket gifts are separate counts.
        OffersWorld world({{4, 0, 0}}, [] {
            engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1);
            engine::Prefs::SetInt("TicketCount", 1);
        });
        MonetizationManager& manager = *world.manager;
        // Built inactive, so the grant is what switches it on.
        manager.richManReward = world.level->Object("RichMan", nullptr, false);
        manager.ChestMoneyAmount = 40;
        const int before = IdleLevelDataManager::Instance()->Money;
        engine::SceneObject* panel = nullptr;
        // The panels are direct children of the manager and are looked up by name, then opened
        // directly instead of by standing on an offer.
        for (engine::Transform* child : manager.transform()->children())
            if (child->gameObject()->name == c.panel) panel = child->gameObject();
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        engine::Button* ad = nullptr;
        // A panel may hold more than one button, so the advertisement button is picked by name.
        for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
            if (button->gameObject()->name == "AdButton") ad = button;
        ASSERT_NE(ad, nullptr);
        EXPECT_TRUE(ad->GetComponent<AdButton>()->ticketObj->activeSelf()) << "the label says a ticket pays";
        EXPECT_TRUE(ad->Click());
        world.Frames(1);
        EXPECT_TRUE(c.granted(manager, before));
        // Exactly one ticket is spent, and the grant has come with no advertisement shown.
        EXPECT_EQ(IdleLevelDataManager::Instance()->TicketCount, 0);
        EXPECT_FALSE(panel->activeSelf()) << "the panel closes";
    }
}

// Ticket gifts

TEST(TicketGifts, AreCountedPerFranchise) {
    // The level plays the first franchise, whose gift count is kept under "TicketCount1". The
    // count saved here belongs to the second and must neither be read nor changed.
    OffersWorld world({{4, 0, 0}}, [] {
        engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1);
        engine::Prefs::SetInt("TicketCount2", 1);   // a gift claimed in the second franchise
    });
    MonetizationManager& manager = *world.manager;
    // Each entry is a number of tickets and the seconds to wait for them: 2 after 5 s, then 3
    // after 10 s. Using the other franchise's count of 1 would skip to the second entry, and no
    // panel would be due at 5.5 s.
    manager.ticketPoints = {{2, 5}, {3, 10}};
    world.Seconds(4.5f);
    EXPECT_FALSE(manager.ticketPanel->activeSelf());
    world.Seconds(1);
    ASSERT_TRUE(manager.ticketPanel->activeSelf()) << "this franchise's first gift, not the second";
    EXPECT_EQ(manager.ticketText->text, "2");
    manager.GetTicket();
    EXPECT_EQ(world.level->level->TicketCount, 2);
    // The saved value counts gifts claimed, not tickets: it is 1 although the wallet received 2.
    EXPECT_EQ(engine::Prefs::GetInt("TicketCount1"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TicketCount2"), 1);
    manager.GetTicket();   // a second press with no gift due gives nothing
    EXPECT_EQ(world.level->level->TicketCount, 2);
    // Long enough for the second gift's ten seconds. The extra press above must not have advanced
    // the count, or this gift would be passed over.
    world.Seconds(10.5f);
    EXPECT_TRUE(manager.ticketPanel->activeSelf());
    EXPECT_EQ(manager.ticketText->text, "3");
}

// A saved gift count below zero reads as none given: the first gift comes, nothing reads before the list.
TEST(TicketGifts, ANegativeSavedCountStartsFromTheFirstGift) {
    // INT_MIN has no positive counterpart in an int, so a correction that negates the count would
    // overflow on it; the count has to be limited at zero instead.
    for (int saved : {-1, -5, INT_MIN}) {
        OffersWorld world({{4, 0, 0}}, [saved] {
            engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1);
            engine::Prefs::SetInt("TicketCount1", saved);
        });
        MonetizationManager& manager = *world.manager;
        manager.ticketPoints = {{2, 5}, {3, 10}};
        // Half a second past the first gift's wait and well short of the second's, so a panel
        // offering 2 can only be the first entry.
        world.Seconds(5.5f);
        ASSERT_TRUE(manager.ticketPanel->activeSelf()) << saved;
        EXPECT_EQ(manager.ticketText->text, "2") << saved;
    }
}

// The rich customer

struct RichCustomerWalk {
    std::vector<glm::vec3> areas;
    // Indexes into areas, in the order in which they should receive money.
    std::vector<int> expectedOrder;
    // What one area gets. Both cases fit whole division of 500: 500 / 4 = 125, and 500 / 3 = 166
    // with the remainder of 2 not paid.
    int share;
};

TEST(RichCustomer, VisitsEveryMoneyAreaNearestFirstWithAnEvenShare) {
    // Nearest from where it stands each time: from 0 the area at 1, then 2.2 (not -1.5), then -1.5.
    const RichCustomerWalk cases[] = {
        {{{1, 0, 0}, {-1.5f, 0, 0}, {2.2f, 0, 0}, {-4, 0, 0}}, {0, 2, 1, 3}, 125},
        {{{-3, 0, 0}, {6, 0, 0}, {1, 0, 0}}, {2, 0, 1}, 166},
    };
    for (const RichCustomerWalk& c : cases) {
        SCOPED_TRACE(c.share);
        OffersWorld world;
        std::vector<MoneyAreaManager*> areas;
        for (size_t i = 0; i < c.areas.size(); ++i) {
            // Each area gets its own prefKey, so they do not share saved money.
            engine::SceneObject* object = engine::Instantiate({"stations.MoneyArea", {{"prefKey", "Area" + std::to_string(i)}}});
            // The areas and the rich customer are set 30 units along z, clear of the player at the
            // origin.
            object->transform()->SetPosition(c.areas[i] + glm::vec3(0, 0, 30));
            areas.push_back(object->GetComponent<MoneyAreaManager>());
        }
        // Inactive until the walk is over, so it is not one of the areas the money is divided
        // among.
        engine::SceneObject* control = engine::Instantiate({"stations.MoneyArea", {{"prefKey", "Control"}}}, nullptr, false);
        world.Frames(1);
        // A rich customer without a navigation agent: it stands where the test puts it.
        engine::SceneObject* man = world.level->Object("RichMan", nullptr, false);
        man->transform()->SetPosition({0, 0, 30});
        auto* rich = man->AddComponent<RichManController>();
        engine::SceneObject* model = world.level->Object("Model", man);
        rich->anim = model->AddComponent<engine::Animator>();
        rich->anim->SetController(engine::AnimatorControllers::Instance().Load("monetization.RichMan"));
        model->AddComponent<RichManAnimationController>()->rMan = rich;
        man->SetActive(true);
        // The share is already settled on activation, before any frame has run.
        EXPECT_EQ(rich->MoneyAmountToGive, c.share);

        std::vector<int> order;
        // Ends when the rich customer leaves. The limit of 1200 frames lets a walk that never
        // finishes fail the checks below instead of hanging.
        for (int frame = 0; frame < 60 * 20 && man->activeSelf(); ++frame) {
            world.Frames(1);
            // An area counts as visited in the frame its first money shows. The rich customer is
            // then moved there by hand, because the next nearest area has to be measured from the
            // one just served.
            for (size_t i = 0; i < areas.size(); ++i)
                if (areas[i]->currentMoneyCount > 0 && std::find(order.begin(), order.end(), int(i)) == order.end()) {
                    order.push_back(int(i));
                    man->transform()->SetPosition(areas[i]->transform()->position());
                }
        }
        EXPECT_EQ(order, c.expectedOrder);
        EXPECT_FALSE(man->activeSelf()) << "it leaves after the last area";
        // currentMoneyCount need not equal the amount given, so the control area receives the same
        // share directly and its count serves as the measure. Equal counts mean that each area was
        // paid once and in full.
        control->SetActive(true);
        control->GetComponent<MoneyAreaManager>()->GiveMoney(c.share);
        for (MoneyAreaManager* area : areas) EXPECT_EQ(area->currentMoneyCount, control->GetComponent<MoneyAreaManager>()->currentMoneyCount);
    }
}

}  // namespace
