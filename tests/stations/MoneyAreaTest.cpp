// Money areas: payments with the profit upgrade and the level's multiplier, the pile of note places
// and bundles, collection by the player (in full, also beyond what the pile shows) with the
// top-down vanish, the saved balance across restarts, the registry and area count, the debug key,
// and the cash sound.
#include <climits>

#include <gtest/gtest.h>

#include "StationsWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "stations/MoneyAreaManager.h"
#include "presentation/MoneyCashPlayer.h"

namespace {

using stations_test::StationsWorld;

// Areas are built on demand in a new world for each test. Payments come through `GiveMoney`, which
// multiplies and saves, while `SetMoney` adds a plain amount to the pile, so tests of the pile's
// shape use the latter to hit exact counts. `world.Restart()` keeps saved values, and areas have
// to be fetched again after it.
struct MoneyAreas : ::testing::Test {
    StationsWorld world;

    // Placed at the origin, which `WalkOn` relies on for its fixed position. The key is also the
    // name the balance is saved under.
    MoneyAreaManager* Area(const std::string& key = "Area", bool tutorial = false) {
        return world.Make<MoneyAreaManager>("stations.MoneyArea", {{"prefKey", key}, {"isTutorialMoney", tutorial}}, {0, 0, 0});
    }

    // The player walking onto the middle of the pile.
    void WalkOn() { world.Carrier({0.5f, 0.9f, 0.78f}); }

    // Gives -1 for a key that was never written, so tests can tell that from a saved 0.
    static int Saved(const std::string& key = "Area") { return engine::Prefs::GetInt(key, -1); }

    // Note places shown after m places: notes 8 .. m + 7, less those below the last collapse.
    static int NotesForPlaces(int m) {
        // Rounds down to the notes already replaced by bundles: 16 places give 0, 17 give 16, 33
        // give 32.
        int collapsed = (m - 1) / MoneyAreaManager::moneyBlockCount * MoneyAreaManager::moneyBlockCount;
        // Places start at note 8, hence the lower bound. 16 places show notes 8 to 23, which is 16
        // notes; 17 places show 16 to 24, which is 9; 33 places show 32 to 40, again 9.
        return m + 7 - std::max(8, collapsed) + 1;
    }
};

TEST_F(MoneyAreas, APaymentIsMultipliedByTheProfitLevelAndTheLevelsMultiplier) {
    struct Case {
        int n;
        float upgrade;
        int added;
    };
    // The profit is applied first and cut to a whole number, then multiplied by the level's 8: 5
    // at 0.5 is 7.5, cut to 7, giving 56 and not 60. Likewise 7 at 0.1 is 7.7, cut to 7, giving
    // 56. Zero and negative payments add nothing.
    const Case cases[] = {{5, 0.5f, 56}, {5, 0, 40}, {1, 0.25f, 8}, {3, 1.0f, 48}, {7, 0.1f, 56}, {0, 0.5f, 0}, {-4, 0, 0}};
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        world.Restart();
        MoneyAreaManager* area = Area();
        world.Frames(1);
        // Raised after the first frame and before the payment, since the multiplier applies to
        // payments made from then on.
        world.hub->OnProfitsUpgradeBought(c.upgrade);
        area->GiveMoney(c.n);
        EXPECT_EQ(area->currentMoneyCount, c.added) << c.n << " at " << c.upgrade;
        // A payment that adds nothing must not create the key either, so the read falls back to
        // -1.
        EXPECT_EQ(Saved(), c.added == 0 ? -1 : c.added) << c.n << " at " << c.upgrade;
    }
}

// A sale shows what it paid over the pile for a moment; sales while it shows add to it, and the next
// one after it has gone starts over. A saved balance coming back is no sale.
TEST_F(MoneyAreas, ASaleShowsWhatItPaidOverThePileForAMoment) {
    MoneyAreaManager* area = Area();
    world.Frames(1);
    ASSERT_NE(area->paidText, nullptr);
    engine::SceneObject* label = area->paidText->gameObject();
    EXPECT_FALSE(label->activeInHierarchy());
    // `SetMoney` is the path a restored balance takes, so it fills the pile without showing the
    // label.
    area->SetMoney(300);
    EXPECT_FALSE(label->activeInHierarchy()) << "a restored balance shown as a sale";

    area->GiveMoney(5);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(area->paidText->text, "$40");
    world.Frames(20);
    // Twenty frames later the label is still up, so 8 is added to its 40.
    area->GiveMoney(1);
    EXPECT_EQ(area->paidText->text, "$48");
    const int shownFrames = int(MoneyAreaManager::paidSeconds * 60);
    // Ends two frames past `paidSeconds` counted from the first sale. The second sale came 20
    // frames later, so the label would still be up if that sale had started its time again.
    world.Frames(shownFrames - 20 + 2);
    EXPECT_FALSE(label->activeInHierarchy()) << "the label outlasts its moment";

    area->GiveMoney(1);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(area->paidText->text, "$8");
}

TEST_F(MoneyAreas, TheBalanceStopsAtTheLargestWholeNumberInsteadOfWrapping) {
    MoneyAreaManager* area = Area();
    world.Frames(1);
    // Only 10 below the top, so the 40 of the next payment doesn't fit and the balance has to stop
    // at INT_MAX.
    area->SetMoney(INT_MAX - 10);
    area->GiveMoney(5);
    EXPECT_EQ(area->currentMoneyCount, INT_MAX);
    EXPECT_EQ(Saved(), INT_MAX);
    // Here the payment itself is too large for an int once multiplied by 8, so the product needs
    // the limit as well as the sum.
    area->GiveMoney(INT_MAX);
    EXPECT_EQ(area->currentMoneyCount, INT_MAX);
}

TEST_F(MoneyAreas, NotePlacesRiseAndEverySixteenCollapseIntoABundle) {
    // Chosen around the edges: either side of a full bundle at 16, the second bundle at 33, and
    // either side of the most the pile can show.
    const int places[] = {1, 15, 16, 17, 33, 200, 1991, 1992, 5000};
    for (int m : places) {
        world.Restart();
        MoneyAreaManager* area = Area();
        area->SetMoney(m);
        // The pile stops growing here while the balance goes on. The top note has index shown + 7,
        // which must stay inside the 2000 notes, so no more than 1992 places can be shown.
        int shown = std::min(m, MoneyAreaManager::shownPlaces);
        EXPECT_EQ(area->singleMoneyCount, shown) << m;
        // The bundle appears with the place after a full sixteen: 16 places have none, 17 have
        // one, 33 have two.
        EXPECT_EQ(area->visibleBundleCount(), (shown - 1) / 16) << m;
        EXPECT_EQ(area->visibleNoteCount(), NotesForPlaces(shown)) << m;
        EXPECT_TRUE(area->moneyList[size_t(shown + 7)]->activeSelf()) << m;   // the top note of the pile
        EXPECT_EQ(area->currentMoneyCount, m);
    }
}

TEST_F(MoneyAreas, TheSeventeenthPlaceShowsTheFirstBundleAndHidesTheNotesBelowSixteen) {
    MoneyAreaManager* area = Area();
    area->SetMoney(16);
    EXPECT_EQ(area->visibleBundleCount(), 0);
    EXPECT_TRUE(area->moneyList[8]->activeSelf());
    // Adds to the 16 already there, making 17.
    area->SetMoney(1);
    EXPECT_TRUE(area->moneyBlocks[0]->activeSelf());
    // Notes 0 to 7 lie below the first place and 8 to 15 are the ones the bundle replaced.
    for (int index = 0; index < 16; ++index) EXPECT_FALSE(area->moneyList[size_t(index)]->activeSelf()) << index;
    for (int index = 16; index <= 24; ++index) EXPECT_TRUE(area->moneyList[size_t(index)]->activeSelf()) << index;
}

TEST_F(MoneyAreas, NotesAndBundlesStandAtTheirPlacesInThePile) {
    MoneyAreaManager* area = Area();
    ASSERT_EQ(area->moneyList.size(), 2000u);
    ASSERT_EQ(area->moneyBlocks.size(), 125u);
    struct Note {
        int index;
        glm::vec3 place;
    };
    // A layer holds two rows of four: 1.01 apart in x, 0.52 in z and 0.2 in height. Note 13 is 8 +
    // 5: layer 1, second row, second note. Note 1999 is the last of layer 249, at 249 x 0.2 =
    // 49.8.
    const Note notes[] = {{0, {0, 0, 0}}, {3, {0, 0, 1.56f}}, {4, {1.01f, 0, 0}}, {13, {1.01f, 0.2f, 0.52f}}, {1999, {1.01f, 49.8f, 1.56f}}};
    for (const Note& note : notes)
        EXPECT_NEAR(glm::distance(area->moneyList[size_t(note.index)]->transform()->localPosition(), note.place), 0, 1e-4) << note.index;
    // A bundle stands for 16 notes, two layers or 0.4 high, so bundle 124 is at 124 x 0.4 = 49.6,
    // level with the first note it replaces.
    EXPECT_NEAR(glm::distance(area->moneyBlocks[124]->transform()->localPosition(), glm::vec3(-0.5f, 49.6f, -0.2f)), 0, 1e-4);
}

TEST_F(MoneyAreas, WalkingOnPaysTheWholeBalanceAndThePileVanishesWithinHalfASecond) {
    struct Case {
        int payment, balance, redrawn;
    };
    // Payments are multiplied by 8, so 625 gives 5000. The wallet gets all of it, but just the
    // 2000 notes that exist can be redrawn for the vanish.
    const Case cases[] = {{5, 40, 40}, {625, 5000, 2000}};
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        world.Restart();
        world.Frames(1);   // the level data loads
        // Read after the level data has loaded, or the loaded amount would be counted as
        // collected.
        int walletBefore = world.level->Money;
        MoneyAreaManager* area = Area();
        world.Seconds(0.3f);   // the volume opens 0.2 s after creation
        area->GiveMoney(c.payment);
        ASSERT_EQ(area->currentMoneyCount, c.balance);
        WalkOn();
        world.Frames(3);   // a physics step finds the player on the pile
        engine::Time::SetScale(0);   // the vanish runs on real time
        EXPECT_EQ(world.level->Money, walletBefore + c.balance) << c.balance;
        EXPECT_EQ(area->currentMoneyCount, 0);
        EXPECT_EQ(Saved(), 0);
        EXPECT_EQ(area->visibleBundleCount(), 0);
        // Three frames in, the vanish must have begun but be less than half done: between 20 and
        // 40 notes for the first case, between 1000 and 2000 for the second.
        EXPECT_LT(area->visibleNoteCount(), c.redrawn);
        EXPECT_GT(area->visibleNoteCount(), c.redrawn / 2);
        world.Seconds(0.5f);
        // The time scale is global, so it is put back before the next case builds its world.
        engine::Time::SetScale(1);
        EXPECT_EQ(area->visibleNoteCount(), 0) << c.balance;
    }
}

TEST_F(MoneyAreas, APlayerStandingOnTheAreaCollectsEachPaymentAtOnce) {
    world.Frames(1);
    MoneyAreaManager* area = Area();
    // The player is there before the volume opens and doesn't move afterwards, so each collection
    // depends on the area noticing someone already inside.
    WalkOn();
    world.Seconds(0.3f);
    int wallet = world.level->Money;
    for (int payment = 1; payment <= 3; ++payment) {
        area->GiveMoney(payment);
        world.Frames(3);   // a physics step after the volume opened again
        // Payments of 1, 2 and 3 add 8, 16 and 24.
        wallet += payment * 8;
        EXPECT_EQ(world.level->Money, wallet) << payment;
        EXPECT_EQ(area->currentMoneyCount, 0);
    }
}

TEST_F(MoneyAreas, WalkingOntoAnEmptyAreaChangesNothing) {
    world.Frames(1);
    MoneyAreaManager* area = Area();
    world.Seconds(0.3f);
    int wallet = world.level->Money;
    WalkOn();
    world.Frames(3);
    EXPECT_EQ(world.level->Money, wallet);
    // Collecting nothing must not write a zero balance under the key.
    EXPECT_FALSE(engine::Prefs::HasKey("Area"));
    EXPECT_EQ(area->visibleNoteCount(), 0);
}

TEST_F(MoneyAreas, ARestartShowsTheSavedBalanceWithoutPayingItAgain) {
    MoneyAreaManager* area = Area();
    world.Frames(1);
    area->GiveMoney(5);
    world.Restart();
    area = Area();
    world.Frames(1);
    EXPECT_EQ(area->currentMoneyCount, 0);   // shown 0.1 s after the start
    // Together with the frame above this passes the 0.1 s delay, after which the saved 40 is back
    // in the pile once and not doubled.
    world.Seconds(0.15f);
    EXPECT_EQ(area->currentMoneyCount, 40);
    EXPECT_EQ(area->singleMoneyCount, 40);
    EXPECT_EQ(Saved(), 40);
}

TEST_F(MoneyAreas, APaymentBeforeTheSavedBalanceIsShownKeepsBothInTheSave) {
    engine::Prefs::SetInt("Area", 40);
    MoneyAreaManager* area = Area();
    world.Frames(1);
    area->GiveMoney(1);
    // The pile doesn't hold the saved 40 yet, so the payment has to be added to the saved value;
    // saving the pile's own count would leave 8 and lose the rest.
    EXPECT_EQ(Saved(), 48);
    world.Restart();   // quit before the pile came back
    area = Area();
    world.Seconds(0.2f);
    EXPECT_EQ(area->currentMoneyCount, 48);
    area->GiveMoney(1);
    // Once the balance is back, pile and save agree again and the next payment takes both paths to
    // 48 + 8 = 56.
    EXPECT_EQ(Saved(), 56);
}

TEST_F(MoneyAreas, ASavedBalanceIsCheckedBeforeItIsShown) {
    struct Case {
        int saved, balance, places;
    };
    // A negative save is shown as empty, and a huge one keeps its full balance while the places
    // stop at the limit.
    const Case cases[] = {{-500, 0, 0}, {0, 0, 0}, {24, 24, 24}, {INT_MAX, INT_MAX, MoneyAreaManager::shownPlaces}};
    for (const Case& c : cases) {
        world.Restart();
        engine::Prefs::SetInt("Area", c.saved);
        MoneyAreaManager* area = Area();
        world.Seconds(0.2f);
        EXPECT_EQ(area->currentMoneyCount, c.balance) << c.saved;
        EXPECT_EQ(area->singleMoneyCount, c.places) << c.saved;
    }
}

TEST_F(MoneyAreas, AreasOutsideTheTutorialAreListedAndCounted) {
    MoneyAreaManager* first = Area("A");
    // Created between the other two, so the list also shows that it is skipped without disturbing
    // their order.
    MoneyAreaManager* tutorial = Area("T", true);
    MoneyAreaManager* second = Area("B");
    EXPECT_EQ(world.level->moneyAreaManagers, (std::vector<MoneyAreaManager*>{first, second}));
    EXPECT_EQ(engine::Prefs::GetInt("MoneyAreaCountHarbor"), 2);
    // Hiding an area takes it out of the list; the saved count was read before that.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(world.level->moneyAreaManagers, std::vector<MoneyAreaManager*>{first});
    EXPECT_NE(tutorial, nullptr);
}

// Stands in for the profit button: answers the start-up replay with its bought amount.
class ProfitReplay {
public:
    EventManager* hub = nullptr;
    // The 0.5 is added to a base of 1, which makes the 1.5 expected below.
    void Replay() { hub->OnProfitsUpgradeBought(0.5f); }
};

TEST_F(MoneyAreas, AtStartTheAreaAsksForTheBoughtProfitLevel) {
    ProfitReplay replay{world.hub};
    // Subscribed before the area exists, because the area asks during its first frame and an
    // answer arranged later would come too late.
    world.hub->OnMoneyAreaProfitUpgradeCallBack.Subscribe(&replay, &ProfitReplay::Replay);
    MoneyAreaManager* area = Area();
    EXPECT_FLOAT_EQ(area->profitMultiplier, 1);
    world.Frames(1);
    EXPECT_FLOAT_EQ(area->profitMultiplier, 1.5f);
    // `replay` is a local that goes before the fixture's hub does, so the hub must not keep a
    // pointer to it.
    world.hub->OnMoneyAreaProfitUpgradeCallBack.Unsubscribe(&replay, &ProfitReplay::Replay);
}

TEST_F(MoneyAreas, AnAreaThatIsGoneNoLongerHearsProfitUpgrades) {
    MoneyAreaManager* area = Area();
    world.Frames(1);
    area->gameObject()->SetActive(false);
    world.hub->OnProfitsUpgradeBought(1);
    EXPECT_FLOAT_EQ(area->profitMultiplier, 2);   // a hidden area still follows the bought level
    world.runtime->Destroy(area->gameObject());
    // Destruction takes effect as the frame runs, so the subscriber list is checked after it.
    world.Frames(1);
    EXPECT_TRUE(world.hub->OnProfitsUpgrade.empty());
    // Raised once more with nobody subscribed; it has to return without calling into the destroyed
    // area.
    world.hub->OnProfitsUpgradeBought(2);
}

TEST_F(MoneyAreas, TheDebugKeyPaysAHundred) {
    MoneyAreaManager* area = Area();
    world.Frames(1);
    engine::Input::Source().TapKey(engine::Key::K);
    world.Frames(1);
    // The key pays 100 before the multiplier, so the pile gets 800.
    EXPECT_EQ(area->currentMoneyCount, 800);
    world.Frames(2);
    // Two more frames add nothing: one tap is one payment.
    EXPECT_EQ(area->currentMoneyCount, 800);
}

TEST(MoneyCash, TheCashSoundRisesEightTimesThenFallsBack) {
    StationsWorld world;
    MoneyCashPlayer* cash = world.Make<MoneyCashPlayer>("stations.MoneyCashPlayer");
    world.Frames(1);
    engine::RecordingAudioOutput* recorder = engine::AudioSystem::Current().recording();
    ASSERT_NE(recorder, nullptr);
    // Drops whatever start-up played, so the pitches gathered below come from the one call.
    recorder->Clear();
    cash->StackSound();
    world.Seconds(0.3f);
    // Part-way through, the source itself is already above 1.5, so the rise is on the live source
    // as well as in the recorded entries.
    EXPECT_GT(cash->source->pitch, 1.5f);
    world.Seconds(0.4f);
    std::vector<float> pitches;
    for (const auto& entry : recorder->entries())
        if (entry.action == engine::RecordingAudioOutput::Action::OneShot && entry.clip == cash->StackClip->name) {
            pitches.push_back(entry.pitch);
            EXPECT_FLOAT_EQ(entry.volume, 0.5f);
        }
    ASSERT_EQ(pitches.size(), 8u);
    // Each play is 0.1 higher than the last, from 1.0 for the first to 1.7 for the eighth.
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], 1.0f + 0.1f * float(i), 1e-4) << i;
    // Back to normal at the end, so the next run starts from the bottom again.
    EXPECT_FLOAT_EQ(cash->source->pitch, 1);
}

}  // namespace

// A saved area count at the largest int stays there instead of wrapping negative.
TEST_F(MoneyAreas, TheSavedAreaCountSaturatesAtTheLargestInt) {
    // Both the overall count and the one for this level start at the limit, where adding one to an
    // int would overflow.
    engine::Prefs::SetInt("MoneyAreaCount", INT_MAX);
    engine::Prefs::SetInt("MoneyAreaCountHarbor", INT_MAX);
    Area("One");
    Area("Two");   // counted on activation; the level data's own count comes at the end of its load
    // Goes through the stored keys by prefix instead of naming the two, so another count saved
    // under the same prefix would have to hold at the limit too.
    for (const engine::PrefEntry& entry : engine::Prefs::Store().All()) {
        if (!entry.key.starts_with("MoneyAreaCount")) continue;
        EXPECT_EQ(std::get<int>(entry.value), INT_MAX) << entry.key;
    }
}
