// The rewards that bring a player back: the free-reward row and its countdown across restarts, the
// daily bonus, and the earnings for time away, with saved values and clocks that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "AdWorld.h"
#include "monetization/DailyBonus.h"
#include "monetization/FreeRewardManager.h"
#include "monetization/OfflineTimeReward.h"
#include "monetization/RewardBaseClass.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/data/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace {

using ads_test::AdWorld;
using engine::DateTime;
using engine::Prefs;
using engine::WallClock;

// At a quarter of a second a frame, a wait of 590 s takes 2360 frames instead of 35,400 at sixty a
// second.
constexpr float coarseStep = 0.25f;

// The result of FromParts is dereferenced unchecked, so the parts must form a real date.
DateTime At(int year, int month, int day, int hour = 9) { return *DateTime::FromParts(year, month, day, hour); }

// A level with the ad orchestration, on a fake clock (UTC, no offset) that moves with the frames.
struct RewardsWorld : AdWorld {
    explicit RewardsWorld(DateTime start = At(2026, 12, 23)) : AdWorld(0) { WallClock::SetFake(start, 0, true); }
    // The fake clock is static and would otherwise carry over into the next test.
    ~RewardsWorld() { WallClock::ClearFake(); }

    // A new level in the same run, as after a restart: the store keeps what was saved.
    void Restart() {
        // Saved before the level is rebuilt, so that the new one starts from what the old one
        // wrote. Objects and pointers from the old level must not be used afterwards; the tests
        // build their prefab again.
        Prefs::Save();
        BuildLevel();
    }
    // The frame after building lets the object start, so values read from the result are those
    // after its start.
    engine::SceneObject* Build(const char* prefab, nlohmann::json params = nlohmann::json::object()) {
        engine::SceneObject* object = engine::Instantiate({prefab, std::move(params)});
        Frames(1);
        return object;
    }
    // Long waits in coarse frames; the countdowns only add up frame times.
    void Wait(float seconds) { runtime->StepSeconds(seconds, coarseStep); }
    // Follows a path one child name at a time. For "Hud/Open" the first slash is at 3, giving
    // "Hud"; the search then resumes at 4, finds no slash, ends at the length 8 and gives "Open".
    // A missing child, an object without a button and a refused click all return false.
    bool Press(engine::SceneObject* root, const std::string& path) {
        engine::Transform* found = root->transform();
        for (size_t start = 0; found && start <= path.size();) {
            // With no slash left, find returns npos, which min turns into the end of the path.
            size_t end = std::min(path.find('/', start), path.size());
            found = found->Find(std::string_view(path).substr(start, end - start));
            start = end + 1;
        }
        if (!found) return false;
        auto* button = found->gameObject()->GetComponent<engine::Button>();
        return button && button->Click();
    }
};

// Free rewards

struct Row {
    RewardsWorld& world;
    engine::SceneObject* object = nullptr;
    FreeRewardManager* manager = nullptr;

    // Opens the row with its own button, as a player would, so later claims press buttons in an
    // open panel.
    explicit Row(RewardsWorld& owner, nlohmann::json params = nlohmann::json::object()) : world(owner) {
        object = world.Build("FreeRewardManager", std::move(params));
        manager = object->GetComponent<FreeRewardManager>();
        EXPECT_FALSE(object->transform()->Find("Panel")->gameObject()->activeSelf()) << "closed until its button is pressed";
        EXPECT_TRUE(world.Press(object, "Hud/Open"));
    }
    // "claimable", "claimed" or "waiting" for each reward of the row.
    std::string Shapes() const {
        // The claim button is looked at first, so a reward showing both the button and the claimed
        // image reads as claimable.
        std::string shapes;
        for (RewardBaseClass* reward : manager->rewards) {
            if (!shapes.empty()) shapes += ' ';
            if (reward->getButton->activeSelf())
                shapes += "claimable";
            else if (reward->getImage->activeSelf())
                shapes += "claimed";
            else
                shapes += "waiting";
        }
        return shapes;
    }
    // Returns false when the button cannot be pressed, as for a reward that is still waiting.
    // Otherwise the advertisement is played to its end, which is when the reward is paid.
    bool Claim(int index) {
        if (!world.Press(object, "Panel/Card/Reward" + std::to_string(index) + "/GetButton")) return false;
        world.FinishShow();
        return true;
    }
    std::string TimerText() const { return manager->timerObject->activeSelf() ? manager->timerText->text : "hidden"; }
};

TEST(FreeRewardRow, UnlocksEachRewardAfterItsWaitAndStartsAgainOnTheNextDate) {
    RewardsWorld world;
    Row row(world);
    EXPECT_EQ(row.Shapes(), "claimable waiting waiting");

    ASSERT_TRUE(row.Claim(0));
    EXPECT_EQ(world.wallet->Money, 250);
    // The number of rewards claimed is saved under the date itself, so a new date starts with no
    // count and the row begins again.
    EXPECT_EQ(Prefs::GetInt("2026-12-23"), 1);
    EXPECT_EQ(row.Shapes(), "claimed waiting waiting");
    // The waits stop at 590 s and 610 s, around the second reward's 600 s; the third is checked
    // the same way at 1790 s and 1810 s around 1800 s.
    world.Wait(590);
    EXPECT_EQ(row.Shapes(), "claimed waiting waiting") << "ten minutes have not passed";
    world.Wait(20);
    EXPECT_EQ(row.Shapes(), "claimed claimable waiting");
    EXPECT_EQ(row.TimerText(), "hidden");

    ASSERT_TRUE(row.Claim(1));
    EXPECT_EQ(world.wallet->TicketCount, 1);
    world.Wait(1790);
    EXPECT_EQ(row.Shapes(), "claimed claimed waiting");
    world.Wait(20);
    ASSERT_TRUE(row.Claim(2));
    // The first reward's 250 plus 750 from the third; the second paid a ticket.
    EXPECT_EQ(world.wallet->Money, 1000);
    EXPECT_EQ(row.Shapes(), "claimed claimed claimed");
    EXPECT_TRUE(row.manager->descriptionObject->activeSelf());
    EXPECT_EQ(row.TimerText(), "hidden");

    world.Restart();
    Row sameDay(world);
    EXPECT_EQ(sameDay.Shapes(), "claimed claimed claimed");
    EXPECT_TRUE(sameDay.manager->descriptionObject->activeSelf()) << "the finished row still says so after a restart";

    // A whole day later the date is 2026-12-24, which has no saved count, although the old date's
    // count of 3 is still stored.
    WallClock::Advance(24 * 3600);
    world.Restart();
    Row nextDay(world);
    EXPECT_EQ(nextDay.Shapes(), "claimable waiting waiting");
}

TEST(FreeRewardRow, ACountdownShowsMinutesAndSecondsWithoutTheHours) {
    RewardsWorld world;
    // The first reward has no wait, and the second waits 3700 s, which is 1 h 1 min 40 s. Without
    // the hour, the first reading is 01:39 and sixty frames later 01:38.
    Row row(world, {{"rewardKinds", {"money", "money"}}, {"rewardAmounts", {10, 20}}, {"rewardWaits", {0, 3700}}});
    // Grants the first reward through the hub, with no button press, which starts the second one's
    // countdown.
    world.hub->AdWatchFreeRewardDaily();
    ASSERT_TRUE(row.manager->IsCountingDown());
    EXPECT_EQ(row.TimerText(), "01:39");
    world.Frames(60);
    EXPECT_EQ(row.TimerText(), "01:38");
}

struct ReopenCase {
    const char* name;
    double clockMoves;              // seconds the wall clock moves between closing and reopening
    const char* savedClock;         // replaces the saved unlock time when set
    bool claimableAtOnce;
    // Left empty when the reward is already claimable and there is no time to compare.
    std::optional<float> secondsLeft;
};

class FreeRewardReopen : public ::testing::TestWithParam<ReopenCase> {};

// The first reward was claimed 100 s before the game closed; its successor waits 600 s.
TEST_P(FreeRewardReopen, ResumesTheCountdownFromTheSavedUnlockTime) {
    const ReopenCase& c = GetParam();
    RewardsWorld world;
    {
        // The row lives in its own block because its pointers belong to the level that Restart
        // replaces.
        Row row(world);
        ASSERT_TRUE(row.Claim(0));
        world.Wait(100);
    }
    world.Restart();
    // The clock moves, and the saved time is replaced, before the new row is built, since the row
    // works out the remaining wait when it starts.
    WallClock::Advance(c.clockMoves);
    if (c.savedClock) Prefs::SetString(FreeRewardManager::nextTime, c.savedClock);
    Row row(world);
    EXPECT_EQ(row.Shapes(), c.claimableAtOnce ? "claimed claimable waiting" : "claimed waiting waiting");
    if (c.secondsLeft) {
        // The two seconds of tolerance cover the frames spent on building and pressing.
        EXPECT_NEAR(row.manager->SecondsLeft(), *c.secondsLeft, 2.0f);
    }
    // A reward that still waits must refuse the press, which then leaves the wallet and the day's
    // count unchanged.
    ASSERT_TRUE(row.Claim(1) == c.claimableAtOnce);
    EXPECT_EQ(world.wallet->TicketCount, c.claimableAtOnce ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("2026-12-23"), c.claimableAtOnce ? 2 : 1);
}

// When the game closes, 500 of the 600 s are left. Moving the clock 200 s on leaves 300; moving it
// 600 s passes the unlock time. Two hours back would leave 7700 s, which is limited to the full
// 600. The date stays the same at about seven in the morning, so the first claim still counts.
INSTANTIATE_TEST_SUITE_P(
    Reopened, FreeRewardReopen,
    ::testing::Values(ReopenCase{"SoonAfter", 200, nullptr, false, 300},
                      ReopenCase{"AfterTheUnlockTime", 600, nullptr, true, std::nullopt},
                      // Outside input: a garbled time restarts the whole wait rather than skipping it.
                      ReopenCase{"GarbledClock", 0, "next tuesday", false, 600},
                      // A clock put back two hours on the same date waits no longer than the wait.
                      ReopenCase{"ClockPutBack", -7200, nullptr, false, 600}),
    [](const ::testing::TestParamInfo<ReopenCase>& info) { return std::string(info.param.name); });

struct SavedCountCase {
    const char* name;
    int savedCount;
    const char* shapes;
    // The money after two grants in a row, of which at most one may pay.
    int moneyAfterAGrant;
};

class FreeRewardSavedCount : public ::testing::TestWithParam<SavedCountCase> {};

TEST_P(FreeRewardSavedCount, ReadsTodaysCountWithinTheRowAndPaysOneGrantAtMost) {
    const SavedCountCase& c = GetParam();
    RewardsWorld world;
    // Written before the row is built, so the row meets the odd count at its start.
    Prefs::SetInt("2026-12-23", c.savedCount);
    Row row(world);
    EXPECT_EQ(row.Shapes(), c.shapes);
    // From -3 the row reads zero claimed: the first grant pays 250 and the second arrives while
    // the next reward waits. From 99 it reads as finished, and neither grant pays.
    world.hub->AdWatchFreeRewardDaily();
    world.hub->AdWatchFreeRewardDaily();
    EXPECT_EQ(world.wallet->Money, c.moneyAfterAGrant) << "a second grant while the next reward waits pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Saved, FreeRewardSavedCount,
                         ::testing::Values(SavedCountCase{"Negative", -3, "claimable waiting waiting", 250},
                                           SavedCountCase{"BeyondTheRow", 99, "claimed claimed claimed", 0},
                                           SavedCountCase{"Finished", 3, "claimed claimed claimed", 0}),
                         [](const ::testing::TestParamInfo<SavedCountCase>& info) { return std::string(info.param.name); });

// Daily bonus

struct Bonus {
    engine::SceneObject* object = nullptr;
    DailyBonus* bonus = nullptr;

    // No button is pressed here, as the panel decides by itself at start whether to open.
    explicit Bonus(RewardsWorld& world) {
        object = world.Build("DailyBonus");
        bonus = object->GetComponent<DailyBonus>();
    }
    bool Shown() const { return bonus->dailyBonusPanel->activeInHierarchy(); }
    // "T" taken, "B" being taken, "-" as the scene made it, one letter a day.
    std::string Tints() const {
        // Compares the image colours exactly with the two tints; an image with neither counts as
        // untouched.
        std::string tints;
        for (engine::Image* day : bonus->dayTakenImage)
            tints += day->color == bonus->taken ? 'T' : day->color == bonus->beingTaken ? 'B' : '-';
        return tints;
    }
};

struct DailyCase {
    const char* name;
    // An empty value leaves the key unsaved, which is a different start from a saved zero.
    std::optional<int> savedDay;
    std::optional<int> savedDaily;
    DateTime today;
    bool shown;
    const char* tints;
    int dailyAfterStart;
};

class DailyBonusStart : public ::testing::TestWithParam<DailyCase> {};

TEST_P(DailyBonusStart, OpensOnANewDayOfTheMonthWithTheDaysClaimedSoFar) {
    const DailyCase& c = GetParam();
    RewardsWorld world(c.today);
    if (c.savedDay) Prefs::SetInt(DailyBonus::saveDayKey, *c.savedDay);
    if (c.savedDaily) Prefs::SetInt(DailyBonus::dailyKey, *c.savedDaily);
    Bonus panel(world);
    EXPECT_EQ(panel.Shown(), c.shown);
    EXPECT_EQ(panel.Tints(), c.tints);
    // Today's number is saved even when the panel stays closed.
    EXPECT_EQ(Prefs::GetInt(DailyBonus::saveDayKey), c.today.Day());
    EXPECT_EQ(panel.bonus->daily, c.dailyAfterStart);
}

// The count of claimed days places the tints: 1 gives one taken day and the second being taken. At
// 5 the panel still opens but tints nothing, and at 7 there is no day left to offer. Only the day
// number is compared, so the 5th of January after the 5th of December is no new day.
INSTANTIATE_TEST_SUITE_P(
    Starts, DailyBonusStart,
    ::testing::Values(DailyCase{"FirstStart", std::nullopt, std::nullopt, At(2026, 12, 5), true, "B------", 0},
                      DailyCase{"SecondDay", 4, 1, At(2026, 12, 5), true, "TB-----", 1},
                      DailyCase{"ThirdDay", 4, 2, At(2026, 12, 5), true, "TTB----", 2},
                      DailyCase{"SameDayAgain", 5, 2, At(2026, 12, 5), false, "-------", 2},
                      DailyCase{"SameDayOfTheNextMonth", 5, 2, At(2027, 1, 5), false, "-------", 2},
                      DailyCase{"PastTheTintedDays", 4, 5, At(2026, 12, 5), true, "-------", 5},
                      DailyCase{"EveryDayClaimed", 4, 7, At(2026, 12, 5), false, "-------", 7},
                      // Outside input: a negative count reads as no day claimed.
                      DailyCase{"NegativeCount", 4, -4, At(2026, 12, 5), true, "B------", 0}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

TEST(DailyBonusClaim, PaysTheDaysGiftOnceCountsTheDayAndClosesThePanel) {
    RewardsWorld world(At(2026, 12, 5));
    // Yesterday's number with one day claimed, so the panel opens on the second day's gift.
    Prefs::SetInt(DailyBonus::saveDayKey, 4);
    Prefs::SetInt(DailyBonus::dailyKey, 1);
    Bonus panel(world);
    ASSERT_TRUE(world.Press(panel.object, "Panel/Card/Claim"));
    // Pressed again while the panel is still shrinking. Its result is not checked; what matters is
    // that the wallet and the count do not move a second time.
    world.Press(panel.object, "Panel/Card/Claim");
    EXPECT_EQ(world.wallet->TicketCount, 1) << "the second day's gift, once";
    EXPECT_EQ(world.wallet->Money, 0);
    EXPECT_EQ(Prefs::GetInt(DailyBonus::dailyKey), 2);
    EXPECT_TRUE(panel.Shown()) << "it shrinks away first";
    // Long enough for the closing animation, after which the panel is really inactive.
    world.Seconds(1.6f);
    EXPECT_FALSE(panel.Shown());

    world.Restart();
    Bonus sameDay(world);
    EXPECT_FALSE(sameDay.Shown());
    EXPECT_EQ(Prefs::GetInt(DailyBonus::dailyKey), 2);
}

// Time away

TEST(OfflineTimeRewardPay, PaysFromOneHourAwayAtOneHundredTwentyAnHourUpToTwoThousand) {
    struct Case {
        double hours;
        int pay;
    };
    // The pay is hours times 120: 2.5 gives 300 and 16 gives 1920, while 20 would give 2400 and is
    // cut to 2000. Less than one hour pays nothing, and so does a negative time.
    for (Case c : {Case{0.9, 0}, Case{1.0, 120}, Case{2.5, 300}, Case{16.0, 1920}, Case{20.0, 2000}, Case{-3.0, 0}}) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(OfflineTimeReward::PayFor(c.hours), c.pay);
    }
}

struct AwayCase {
    const char* name;
    std::optional<double> hoursAway;   // the saved time is this long before now
    const char* savedText;             // or this text is saved instead
    bool shown;
    const char* amountText;
};

class OfflineTimeRewardStart : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineTimeRewardStart, OffersThePaymentForTheTimeAway) {
    const AwayCase& c = GetParam();
    RewardsWorld world;
    // The time is saved as text in the current culture, the form in which the reward reads it. A
    // negative hoursAway makes the added seconds positive and so puts the saved time in the
    // future.
    if (c.hoursAway)
        Prefs::SetString(OfflineTimeReward::LAST_LOGIN_KEY,
                         WallClock::Now().AddSeconds(-*c.hoursAway * 3600).ToString(engine::Culture::Current()));
    if (c.savedText) Prefs::SetString(OfflineTimeReward::LAST_LOGIN_KEY, c.savedText);
    engine::SceneObject* object = world.Build("OfflineTimeReward");
    auto* away = object->GetComponent<OfflineTimeReward>();
    EXPECT_EQ(away->offlineRewardPanel->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(away->offlineRewardAmountText->text, c.amountText);
    }
    // Pressed whether or not the panel is open; where none was offered, the press must pay
    // nothing.
    world.Press(object, "Panel/Card/Claim");
    // hoursAway is dereferenced only for shown cases, so a case with shown set must also give the
    // hours.
    EXPECT_EQ(world.wallet->Money, c.shown ? away->PayFor(*c.hoursAway) : 0);
}

// Large amounts are shortened, so the limit of 2000 reads "2K". Both twenty hours and three years
// reach it.
INSTANTIATE_TEST_SUITE_P(
    Away, OfflineTimeRewardStart,
    ::testing::Values(AwayCase{"FirstStart", std::nullopt, nullptr, false, ""},
                      AwayCase{"UnderAnHour", 0.9, nullptr, false, ""},
                      AwayCase{"TwoAndAHalfHours", 2.5, nullptr, true, "300"},
                      AwayCase{"TwentyHours", 20, nullptr, true, "2K"},
                      AwayCase{"YearsAgo", 3 * 365 * 24, nullptr, true, "2K"},
                      // Outside input: the clock was put back, or the text cannot be read.
                      AwayCase{"InTheFuture", -5, nullptr, false, ""},
                      AwayCase{"Unparsable", std::nullopt, "yesterday-ish", false, ""}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

struct Away {
    RewardsWorld& world;
    engine::SceneObject* object = nullptr;
    OfflineTimeReward* away = nullptr;

    // The saved time has to be in place before the prefab is built, because the offer is worked
    // out at its start.
    Away(RewardsWorld& owner, double hours) : world(owner) {
        Prefs::SetString(OfflineTimeReward::LAST_LOGIN_KEY,
                         WallClock::Now().AddSeconds(-hours * 3600).ToString(engine::Culture::Current()));
        object = world.Build("OfflineTimeReward");
        away = object->GetComponent<OfflineTimeReward>();
    }
};

TEST(OfflineTimeRewardClaim, TheTimeAwayIsPaidOnceHoweverItIsClaimed) {
    RewardsWorld world;
    Away panel(world, 2.5);
    // Two plain claims and then the doubling callback all draw on the same time away: 2.5 h at 120
    // is 300, and the first claim takes it. The saved time is removed with it, so it cannot be
    // counted again.
    panel.away->GiveCurrentReward();
    panel.away->GiveCurrentReward();
    world.hub->DoubleMoneyOfflineRewardAdCallBack();
    EXPECT_EQ(world.wallet->Money, 300);
    EXPECT_FALSE(Prefs::HasKey(OfflineTimeReward::LAST_LOGIN_KEY));
}

TEST(OfflineTimeRewardClaim, DoublesOnlyWhenTheAdvertisementWasWatchedToTheEnd) {
    for (engine::AdOutcome outcome : {engine::AdOutcome::Watched, engine::AdOutcome::ClosedEarly}) {
        bool watched = outcome == engine::AdOutcome::Watched;
        SCOPED_TRACE(watched ? "watched" : "closed early");
        RewardsWorld world;
        Away panel(world, 2.5);
        // The outcome is fixed before the press, since the press is what starts the advertisement.
        world.ads().ForceOutcome(outcome);
        ASSERT_TRUE(world.Press(panel.object, "Panel/Card/Double"));
        // The panel closes on the press itself, but the payment waits for the advertisement's
        // result.
        EXPECT_FALSE(panel.away->offlineRewardPanel->activeSelf());
        EXPECT_EQ(world.wallet->Money, 0) << "nothing is paid while the advertisement shows";
        world.FinishShow();
        // Watched to the end it pays twice 300. Closed early it pays nothing, not even the plain
        // 300.
        EXPECT_EQ(world.wallet->Money, watched ? 600 : 0);
    }
}

TEST(OfflineTimeRewardClock, SavesTheTimeEveryThirtySecondsAndOnQuit) {
    RewardsWorld world;
    world.Build("OfflineTimeReward");
    // Gives an empty result when no time is saved or the text cannot be read.
    auto saved = [] { return DateTime::Parse(Prefs::GetString(OfflineTimeReward::LAST_LOGIN_KEY), engine::Culture::Current()); };
    // The waits end at 29 s and 31 s, around the first save at 30 s, so the saved time is then
    // about one second old.
    world.Seconds(29);
    EXPECT_FALSE(saved());
    world.Seconds(2);
    ASSERT_TRUE(saved());
    EXPECT_NEAR(WallClock::Now().SecondsSince(*saved()), 1, 1.5);
    // Moves the clock without running frames, so the periodic save gets no turn and the saved time
    // is about 11 s old. A difference near zero afterwards must come from the save on quitting.
    WallClock::Advance(10);
    world.runtime->Quit();
    ASSERT_TRUE(saved());
    EXPECT_NEAR(WallClock::Now().SecondsSince(*saved()), 0, 1);
}

// A clock that went back between two runs pays nothing and grants nothing twice.
TEST(RewardsOnABackwardClock, AStartBeforeTheLastRunPaysNothing) {
    RewardsWorld world;
    world.Build("OfflineTimeReward");
    // Just past thirty seconds, so one time has been saved before the clock goes back.
    world.Seconds(31);
    // The saved time now lies about three hours ahead of the clock, which makes the time away
    // negative in the next run.
    WallClock::Advance(-3 * 3600);
    world.Restart();
    engine::SceneObject* object = world.Build("OfflineTimeReward");
    EXPECT_FALSE(object->GetComponent<OfflineTimeReward>()->offlineRewardPanel->activeSelf());
    EXPECT_EQ(world.wallet->Money, 0);
}

}  // namespace
