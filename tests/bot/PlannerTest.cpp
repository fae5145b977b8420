// The planner on hand-made pictures of a level: what it delivers where, when it pays, collects,
// mans a counter, buys in an office, and which source it takes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/BotPlanner.h"

namespace {

// A level laid out along x; the character stands at the origin.
struct Picture {
    BotWorld world;
    // Keys count up from 1 in the order the sites are added, so a goal's key points to exactly one
    // site of its picture.
    int nextKey = 1;

    // Add returns a reference into this vector. Growing past the reserved room would move the
    // sites and leave the earlier references dangling, so a picture that needs more than 64 sites
    // needs a larger number here.
    Picture() { world.sites.reserve(64); }   // tests hold on to the sites they add

    // Puts a site on the floor with a box 2 wide, 2 deep and 2 high around it: x = 4 gives (3, 0,
    // -1) to (5, 2, 1). The vector holds a copy, so a test sets the remaining fields through the
    // returned reference; what it leaves out keeps the default of BotSite.
    BotSite& Add(SiteKind kind, float x, float z = 0) {
        BotSite site;
        site.kind = kind;
        site.key = nextKey++;
        site.center = {x, 0, z};
        site.volume = {{x - 1, 0, z - 1}, {x + 1, 2, z + 1}};
        world.sites.push_back(site);
        return world.sites.back();
    }
    Picture& Carrying(BotCarry carry, int count, int capacity = 10) {
        world.carry = carry;
        world.carried = count;
        world.capacity = capacity;
        return *this;
    }
};

// The key is compared as well as the kind, because most pictures hold several sites that the same
// kind of goal could mean. Both checks print the goal, so a failure shows what was chosen instead.
void ExpectGoal(const BotGoal& goal, GoalKind kind, int key) {
    EXPECT_EQ(goal.kind, kind) << GoalText(goal);
    EXPECT_EQ(goal.key, key) << GoalText(goal);
}

// Delivering what is carried

TEST(PlannerDelivers, EachKindGoesToItsTaker) {
    struct Case {
        BotCarry carry;
        SiteKind taker;
    };
    for (Case c : {Case{BotCarry::Plants, SiteKind::ChipsCreator}, Case{BotCarry::Chips, SiteKind::SauceStand},
                   Case{BotCarry::Bottles, SiteKind::Counter}, Case{BotCarry::Packages, SiteKind::DriveThru},
                   Case{BotCarry::Trash, SiteKind::TrashCan}}) {
        Picture p;
        p.Carrying(c.carry, 3);
        // Every kind of site, the taker farthest away, and an affordable pad to tempt it.
        p.Add(SiteKind::PlantField, 1).stock = 8;
        p.Add(SiteKind::Shelf, 2).stock = 8;
        p.Add(SiteKind::MoneyArea, 3).stock = 500;
        BotSite& pad = p.Add(SiteKind::Pad, 4);
        pad.price = 10;
        p.world.money = 100;
        // Four sites are in already, so nextKey is 5 on entry and is read before Add raises it.
        // The sites that are not the taker land at 10 to 14 by their turn in the list, all nearer
        // than the taker at 30.
        for (SiteKind kind : {SiteKind::ChipsCreator, SiteKind::SauceStand, SiteKind::Counter, SiteKind::DriveThru, SiteKind::TrashCan}) {
            BotSite& site = p.Add(kind, kind == c.taker ? 30.0f : 5.0f + float(p.nextKey));
            // Only the taker has room.
            site.room = kind == c.taker ? 100 : 0;
            // Customers wait at the counter in every case: they are the demand when bottles are
            // carried and one more distraction otherwise.
            if (kind == SiteKind::Counter) site.waiting = 2;
        }
        BotGoal goal = BotPlanner().Choose(p.world, 0);
        EXPECT_EQ(goal.kind, GoalKind::Deliver) << SiteName(c.taker);
        // The site kind is enough to name the winner, since each kind stands in the picture once.
        EXPECT_EQ(goal.site, c.taker) << GoalText(goal);
    }
}

TEST(PlannerDelivers, PotatoesGoToACreatorWithRoomBeforeANearerFullOne) {
    Picture p;
    p.Carrying(BotCarry::Plants, 4);
    BotSite& full = p.Add(SiteKind::ChipsCreator, 2);
    full.room = 0;
    // Room outranks distance here: the creator 12 away is chosen over the full one at 2.
    BotSite& roomy = p.Add(SiteKind::ChipsCreator, 12);
    roomy.room = 3;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Deliver, roomy.key);
}

TEST(PlannerDelivers, PotatoesWaitAtAFullCreatorWhenNoneHasRoom) {
    Picture p;
    p.Carrying(BotCarry::Plants, 4);
    p.Add(SiteKind::ChipsCreator, 9).room = 0;
    // Added second, so the expected choice follows from the distance, 4 against 9, and not from
    // the order of adding.
    BotSite& nearer = p.Add(SiteKind::ChipsCreator, 4);
    nearer.room = 0;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Deliver, nearer.key);
}

TEST(PlannerDelivers, BottlesGoWhereCustomersWait) {
    Picture p;
    p.Carrying(BotCarry::Bottles, 6);
    BotSite& idle = p.Add(SiteKind::Counter, 3);
    idle.room = 100;
    // Both counters have room and differ in distance and customers only. Three waiting customers
    // outweigh the walk of 12 instead of 3.
    BotSite& busy = p.Add(SiteKind::Counter, 12);
    busy.room = 100;
    busy.waiting = 3;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Deliver, busy.key);
}

TEST(PlannerDelivers, BottlesSkipAFullAutomatAndFeedThePackageStandOnlyWithADriveThru) {
    Picture p;
    p.Carrying(BotCarry::Bottles, 6);
    BotSite& automat = p.Add(SiteKind::Counter, 2);
    // Four customers do not make up for the missing room. Unlike potatoes, which are brought to a
    // full creator to wait there, bottles with no taker leave the planner idle.
    automat.room = 0;
    automat.waiting = 4;
    BotSite& stand = p.Add(SiteKind::PackageStand, 8);
    stand.room = 100;
    EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, GoalKind::Idle) << "a package stand without a drive-thru is no taker";
    // The drive-thru is the only change to the picture, so it alone turns the stand into a taker.
    // The reference to the stand is still good after this Add because of the reserved room.
    p.Add(SiteKind::DriveThru, 20).room = 100;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Deliver, stand.key);
}

TEST(PlannerDelivers, ChipsGoToTheStandWithTheShortestQueue) {
    Picture p;
    p.Carrying(BotCarry::Chips, 5);
    BotSite& busy = p.Add(SiteKind::SauceStand, 3);
    // Neither stand sets its room, so what is held and the distance are the only differences: 0
    // held at 10 away beats 30 held at 3.
    busy.held = 30;
    BotSite& free = p.Add(SiteKind::SauceStand, 10);
    free.held = 0;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Deliver, free.key);
}

// Money

TEST(PlannerPays, TheCheapestAffordableUnlockFirstThenUpgrades) {
    // Distances and prices work against the expected answer: the winner is 20 away, while the
    // upgrade is both cheaper and right beside the character. An unlock therefore goes before an
    // upgrade, and price before distance among unlocks.
    Picture p;
    p.world.money = 500;
    BotSite& dear = p.Add(SiteKind::Pad, 2);
    dear.price = 400;
    BotSite& cheap = p.Add(SiteKind::Pad, 20);
    cheap.price = 150;
    BotSite& upgrade = p.Add(SiteKind::Pad, 1);
    upgrade.price = 50;
    upgrade.upgrader = true;
    BotSite& unaffordable = p.Add(SiteKind::Pad, 1, 1);
    unaffordable.price = 600;
    BotPlanner planner;
    ExpectGoal(planner.Choose(p.world, 0), GoalKind::PayPad, cheap.key);

    cheap.price = 0;   // paid off
    // At 80 this pad is still dearer than the upgrade at 50, so the second choice again shows the
    // unlock going first, now with the cheaper pad out of the running.
    dear.price = 80;
    ExpectGoal(planner.Choose(p.world, 0), GoalKind::PayPad, dear.key);
}

TEST(PlannerPays, AnUpgradeOnlyWhileItIsCheapNextToTheCheapestUnlock) {
    struct Case {
        int upgradePrice, unlockPrice, money;
        GoalKind expected;
    };
    // The wallet stays below the unlock's price, so PayPad can only mean the upgrade. 50 is small
    // next to 400 and is paid; 250 is affordable but too much next to 400, so the money is saved;
    // with no unlock in the picture the same 250 is paid.
    for (Case c : {Case{50, 400, 100, GoalKind::PayPad}, Case{250, 400, 300, GoalKind::Idle}, Case{250, 0, 300, GoalKind::PayPad}}) {
        Picture p;
        p.world.money = c.money;
        BotSite& upgrade = p.Add(SiteKind::Pad, 3);
        upgrade.price = c.upgradePrice;
        upgrade.upgrader = true;
        // An unlock price of 0 in the case stands for a picture without any unlock.
        if (c.unlockPrice > 0) p.Add(SiteKind::Pad, 6).price = c.unlockPrice;
        EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, c.expected) << c.upgradePrice << " next to " << c.unlockPrice;
    }
}

// Upgrades and office buttons share one allowance between two unlocks; hiring stays outside it.
TEST(PlannerPays, UpgradesAndButtonsShareAnAllowanceUntilTheNextUnlock) {
    struct Case {
        int spent;
        bool unlockSince;
        SiteKind site;
        bool hire;
        GoalKind expected;
    };
    // With 160 allowed, a first extra of 50 fits, but after 130 already spent it would make 180
    // and is held back, on a pad or in an office alike. A completed unlock clears the 130, and a
    // hire is let through in spite of it.
    for (Case c : {Case{0, false, SiteKind::Pad, false, GoalKind::PayPad}, Case{130, false, SiteKind::Pad, false, GoalKind::Idle},
                   Case{130, true, SiteKind::Pad, false, GoalKind::PayPad}, Case{130, false, SiteKind::Office, false, GoalKind::Idle},
                   Case{130, false, SiteKind::Office, true, GoalKind::VisitOffice}}) {
        Picture p;
        // Less than the 400 of the unlock, so a PayPad goal has to be the extra.
        p.world.money = 300;
        BotSite& extra = p.Add(c.site, 3);
        extra.price = 50;
        extra.upgrader = c.site == SiteKind::Pad;
        extra.hire = c.hire;
        p.Add(SiteKind::Pad, 6).price = 400;   // the allowance: 160
        BotPlanner planner;
        planner.SpentOnExtras(c.spent);
        // This has to follow the spending: called first, it would have nothing to clear and the
        // 130 would still count.
        if (c.unlockSince) planner.UnlockCompleted();
        EXPECT_EQ(planner.Choose(p.world, 0).kind, c.expected) << c.spent << (c.unlockSince ? " then an unlock" : "") << (c.hire ? " hire" : "");
    }
}

TEST(PlannerCollects, WhenThePilesMakeUpWhatTheWalletLacks) {
    struct Case {
        int money, pile;
        GoalKind expected;
    };
    // Wallet 60 of a 200 pad: a pile of 150 makes it up, a pile of 100 does not (then production).
    for (Case c : {Case{60, 150, GoalKind::CollectMoney}, Case{60, 100, GoalKind::Take}, Case{250, 150, GoalKind::PayPad},
                   Case{60, 0, GoalKind::Take}}) {
        Picture p;
        p.world.money = c.money;
        p.world.capacity = 10;
        p.Add(SiteKind::Pad, 10).price = 200;
        // The pile lies farther off than the shelf, so CollectMoney is chosen for what it makes
        // payable, not for being near. With 250 in the wallet the pad is paid at once and the pile
        // is left.
        p.Add(SiteKind::MoneyArea, 15).stock = c.pile;
        p.Add(SiteKind::Shelf, 5).stock = 6;
        // Gives the shelf's goods somewhere to go; without a counter the shelf would be no source
        // and the fallback would not be Take.
        p.Add(SiteKind::Counter, 8).room = 100;
        EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, c.expected) << c.money << " + " << c.pile;
    }
}

// An upgrade a few notes short of the unlock would put the unlock off by most of a wait.
TEST(PlannerPays, MoneyThatNearlyPaysTheUnlockIsKeptForIt) {
    struct Case {
        int money, pile;
        bool upgrades;
    };
    // The unlock costs 400, the upgrade 50: kept from 360 on, the piles on the floor counted.
    for (Case c : {Case{300, 0, true}, Case{300, 80, false}, Case{370, 0, false}}) {
        // 300 is under 360, so the upgrade is bought. 300 with a pile of 80 makes 380, and 370 is
        // over by itself, so both are kept.
        Picture p;
        p.world.money = c.money;
        BotSite& upgrade = p.Add(SiteKind::Pad, 3);
        upgrade.price = 50;
        upgrade.upgrader = true;
        p.Add(SiteKind::Pad, 6).price = 400;
        p.Add(SiteKind::MoneyArea, 9).stock = c.pile;
        BotGoal goal = BotPlanner().Choose(p.world, 0);
        // Only whether the upgrade is paid is tested; what the planner does instead is left open.
        // The key tells the upgrade from the unlock, which is a pad too.
        EXPECT_EQ(goal.kind == GoalKind::PayPad && goal.key == upgrade.key, c.upgrades) << c.money << " + " << c.pile << ": " << GoalText(goal);
    }
}

TEST(PlannerCollects, ForAnUpgradeOrButtonTheAllowanceLetsThrough) {
    struct Case {
        SiteKind site;
        int price;
        GoalKind expected;
    };
    // Wallet 20 and a pile of 60 next to a 400 unlock: the pile pays a 50 upgrade or button, while
    // one of 200 is over the allowance and production goes on.
    for (Case c : {Case{SiteKind::Pad, 50, GoalKind::CollectMoney}, Case{SiteKind::Office, 50, GoalKind::CollectMoney},
                   Case{SiteKind::Pad, 200, GoalKind::Take}, Case{SiteKind::Office, 200, GoalKind::Take}}) {
        Picture p;
        p.world.money = 20;
        p.world.capacity = 10;
        BotSite& extra = p.Add(c.site, 3);
        extra.price = c.price;
        extra.upgrader = c.site == SiteKind::Pad;
        p.Add(SiteKind::Pad, 10).price = 400;
        // Wallet and pile make 80, enough for 50 but not for the 400 unlock, so a CollectMoney
        // goal can only be on behalf of the cheap extra.
        p.Add(SiteKind::MoneyArea, 15).stock = 60;
        p.Add(SiteKind::Shelf, 5).stock = 6;
        p.Add(SiteKind::Counter, 8).room = 100;
        EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, c.expected) << SiteName(c.site) << " at " << c.price;
    }
}

TEST(PlannerCollects, LeftoverMoneyWhenThereIsNothingElseToDo) {
    Picture p;
    BotSite& small = p.Add(SiteKind::MoneyArea, 4);
    small.stock = 16;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::CollectMoney, small.key);
    // An emptied area is no goal any more, so the character is not sent to stand on a spot with
    // nothing to pick up.
    small.stock = 0;
    EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, GoalKind::Idle);
}

// Counters and offices

TEST(PlannerMans, ACounterThatSellsOnlyWhileManned) {
    struct Case {
        bool needsHand;
        int held, waiting;
        bool manned;
    };
    // The first case meets all three conditions, and each of the others drops one: the need for a
    // hand, the goods held, the customers waiting.
    for (Case c : {Case{true, 4, 2, true}, Case{false, 4, 2, false}, Case{true, 0, 2, false}, Case{true, 4, 0, false}}) {
        Picture p;
        BotSite& counter = p.Add(SiteKind::Counter, 6);
        counter.needsHand = c.needsHand;
        counter.held = c.held;
        counter.waiting = c.waiting;
        counter.room = 100;
        BotGoal goal = BotPlanner().Choose(p.world, 0);
        EXPECT_EQ(goal.kind == GoalKind::ManCounter, c.manned) << GoalText(goal);
    }
}

TEST(PlannerMans, LeavesTheCounterOnceTheNextPadIsWithinReach) {
    struct Case {
        int money, pile;
        bool leaves;
    };
    // The pad costs 400: the wallet alone, the wallet and the piles, or not yet.
    for (Case c : {Case{400, 0, true}, Case{150, 250, true}, Case{150, 200, false}, Case{0, 0, false}}) {
        // 150 and 250 make exactly 400, which already counts as within reach; 350 does not.
        Picture p;
        p.world.money = c.money;
        BotSite& counter = p.Add(SiteKind::Counter, 2);
        counter.needsHand = true;
        counter.held = 6;
        counter.waiting = 3;
        p.Add(SiteKind::MoneyArea, 12).stock = c.pile;
        p.Add(SiteKind::Pad, 20).price = 400;
        BotPlanner planner;
        EXPECT_EQ(planner.PadWithinReach(p.world, 0), c.leaves) << c.money << " + " << c.pile;
        // What it leaves for is what the planner would choose there.
        EXPECT_EQ(planner.Choose(p.world, 0).kind == GoalKind::ManCounter, !c.leaves) << c.money << " + " << c.pile;
    }
}

TEST(PlannerMans, TheDriveThruWindowToo) {
    Picture p;
    BotSite& window = p.Add(SiteKind::DriveThru, 6);
    // The window is judged by the same three fields as a counter, and a single customer is enough.
    window.needsHand = true;
    window.held = 2;
    window.waiting = 1;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::ManCounter, window.key);
}

TEST(PlannerBuys, HiringFirstAndOtherwiseOnlyCheapButtons) {
    struct Case {
        int price;
        bool hire;
        int unlockPrice, money;
        GoalKind expected;
    };
    // Hiring is freed from the limit set by the next unlock, not from the wallet: 300 passes next
    // to a 400 unlock, while 500 with 300 in hand does not. A price of -1 marks an office with
    // nothing to buy.
    for (Case c : {Case{300, true, 400, 300, GoalKind::VisitOffice},    // hiring even when dear
                   Case{100, false, 400, 300, GoalKind::VisitOffice},   // a quarter of the next unlock
                   Case{300, false, 400, 300, GoalKind::Idle},          // would starve the unlock
                   Case{-1, false, 0, 300, GoalKind::Idle},             // nothing buyable there
                   Case{500, true, 0, 300, GoalKind::Idle}}) {          // not affordable
        Picture p;
        p.world.money = c.money;
        BotSite& office = p.Add(SiteKind::Office, 5);
        office.price = c.price;
        office.hire = c.hire;
        if (c.unlockPrice > 0) p.Add(SiteKind::Pad, 9).price = c.unlockPrice;
        EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, c.expected) << c.price << (c.hire ? " hire" : "");
    }
}

// Taking

TEST(PlannerTakes, TheSourceNearestTheTillWins) {
    Picture p;
    p.world.capacity = 10;
    p.Add(SiteKind::PlantField, 3).stock = 8;
    BotSite& creator = p.Add(SiteKind::ChipsCreator, 6);
    // The creator is a source and a taker at once: its stock of 5 can be carried on to the sauce
    // stand, and its room of 8 keeps the field worth visiting. All three sources are thus usable,
    // and the shelf wins although it is the farthest from the character.
    creator.stock = 5;
    creator.room = 8;
    BotSite& shelf = p.Add(SiteKind::Shelf, 9);
    shelf.stock = 9;
    p.Add(SiteKind::SauceStand, 12);
    p.Add(SiteKind::Counter, 15).room = 100;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Take, shelf.key);
}

TEST(PlannerTakes, NothingThatHasNowhereToGo) {
    Picture p;
    p.world.capacity = 10;
    // Each source here has stock, but its taker is missing or full, so none is worth a walk.
    p.Add(SiteKind::PlantField, 3).stock = 8;
    p.Add(SiteKind::ChipsCreator, 6).room = 0;            // full of potatoes
    p.Add(SiteKind::Shelf, 9).stock = 9;                  // no counter at all
    p.Add(SiteKind::DirtyTable, 4).stock = 3;             // no trash can
    EXPECT_EQ(BotPlanner().Choose(p.world, 0).kind, GoalKind::Idle);
    BotSite& can = p.Add(SiteKind::TrashCan, 20);
    can.room = 100;
    // The can opens a way for the trash alone; the field and the shelf are as blocked as before.
    EXPECT_EQ(BotPlanner().Choose(p.world, 0).site, SiteKind::DirtyTable);
}

TEST(PlannerTakes, AFullFieldFarAwayBeforeAnAlmostEmptyOneNearby) {
    Picture p;
    p.world.capacity = 10;
    p.Add(SiteKind::PlantField, 2).stock = 1;
    BotSite& full = p.Add(SiteKind::PlantField, 12);
    // The load counts as well as the walk: 8 potatoes at 12 away beat 1 at 2 away. The capacity of
    // 10 and the creator's room of 8 let the whole load count.
    full.stock = 8;
    p.Add(SiteKind::ChipsCreator, 20).room = 8;
    ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Take, full.key);
}

// Rest

TEST(PlannerRests, ASiteIsLeftAloneUntilItsRestIsOver) {
    Picture p;
    p.world.money = 1000;
    BotSite& first = p.Add(SiteKind::Pad, 2);
    first.price = 100;
    BotSite& second = p.Add(SiteKind::Pad, 4);
    second.price = 300;
    BotPlanner planner;
    // The wallet covers both pads, so without the rest the cheaper one would win at any time.
    planner.Rest(first.key, 10);
    ExpectGoal(planner.Choose(p.world, 5), GoalKind::PayPad, second.key);
    // The end of a rest is no longer part of it: at exactly 10 the pad can be chosen again.
    ExpectGoal(planner.Choose(p.world, 10), GoalKind::PayPad, first.key);
    planner.Rest(first.key, 4);   // a shorter rest never cuts a longer one short
    planner.Rest(first.key, 20);
    planner.Rest(first.key, 12);
    // Of the ends 4, 20 and 12 the latest holds, whatever the order of the calls; had the last
    // call replaced it, the rest would be over at 12.
    EXPECT_TRUE(planner.Resting(first.key, 19));
    // Drops the rests at once, so the same question at the same time 19 now gets the opposite
    // answer.
    planner.Forget();
    EXPECT_FALSE(planner.Resting(first.key, 19));
}

TEST(PlannerRests, TheSamePictureGivesTheSameGoal) {
    Picture p;
    p.world.capacity = 10;
    // Two identical fields at the same distance: the first in reading order wins, every time.
    BotSite& left = p.Add(SiteKind::PlantField, -5);
    left.stock = 4;
    p.Add(SiteKind::PlantField, 5).stock = 4;
    // Straight ahead at x = 0, so it is equally far from both fields and cannot break the tie.
    p.Add(SiteKind::ChipsCreator, 0, 9).room = 8;
    // A new planner each time, so the repeated answer comes from the picture and not from anything
    // remembered.
    for (int i = 0; i < 3; ++i) ExpectGoal(BotPlanner().Choose(p.world, 0), GoalKind::Take, left.key);
}

}  // namespace
