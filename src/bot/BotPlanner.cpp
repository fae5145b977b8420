/*
 * Turns one reading of the level into the next goal by scoring sites in metres and taking the
 * lowest score. Choose is the entry: full hands go straight to Deliver, and empty hands pass
 * through a fixed list of steps until one returns a goal that isn't Idle. Each step filters the
 * sites, leaving out those still resting, and hands the rest to Least with its own score. What
 * carries over between decisions is the rest times and the sum spent on extras; choosing changes
 * neither, so the caller has to report failures and purchases.
 */
#include "bot/BotPlanner.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bot/BotSteering.h"

namespace {

// Goods closer to the till are worth more per trip.
int TakeWeight(SiteKind kind) {
    // Zero marks a kind that Take must not use as a source, because Take accepts only weights
    // above zero.
    switch (kind) {
        case SiteKind::Shelf: return 5;
        case SiteKind::PackageStand: return 5;
        case SiteKind::DirtyTable: return 4;
        case SiteKind::ChipsCreator: return 3;
        case SiteKind::PlantField: return 2;
        default: return 0;
    }
}

// Metres a detour may cost before a better-placed choice wins (scores are metres).
constexpr float idleCounterPenalty = 20;      // a counter without customers
constexpr float stockedCounterPenalty = 15;   // a counter that already holds a full load
constexpr float stockedStandPenalty = 10;     // a package stand with a package's worth waiting
// A shelf with a full load is worth 5 * 10 = 50 metres of walking, a plant field with a full load
// 20.
constexpr float metresPerTakeUnit = 10;       // a full load of weight 1 is worth this much walking
constexpr int packageSize = 4;

bool Has(const BotWorld& world, SiteKind kind) {
    return std::any_of(world.sites.begin(), world.sites.end(), [kind](const BotSite& s) { return s.kind == kind; });
}

float Distance(const BotWorld& world, const BotSite& site) { return FlatDistance(world.player, site.center); }

BotGoal GoalAt(GoalKind kind, const BotSite& site) { return {kind, site.key, site.kind}; }

// The site with the least score among those `accept` lets through; null when none.
template <class Accept, class Score>
const BotSite* Least(const BotWorld& world, Accept accept, Score score) {
    // The result points into world.sites, so it is good only while that list stays unchanged.
    // GoalAt copies the key and kind out, which lets a goal outlive the reading.
    const BotSite* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const BotSite& site : world.sites) {
        if (!accept(site)) continue;
        float value = score(site);
        if (value < bestScore) {   // ties keep the earlier site: registry order
            bestScore = value;
            best = &site;
        }
    }
    return best;
}

}  // namespace

// The picture

int BotWorld::Find(int key) const {
    // Indexes shift between readings while keys stay, so look the index up again for each new
    // world.
    for (size_t i = 0; i < sites.size(); ++i)
        if (sites[i].key == key) return int(i);
    return -1;
}

const char* SiteName(SiteKind kind) {
    switch (kind) {
        case SiteKind::PlantField: return "plant field";
        case SiteKind::ChipsCreator: return "chips creator";
        case SiteKind::SauceStand: return "sauce stand";
        case SiteKind::Shelf: return "bottle shelf";
        case SiteKind::Counter: return "counter";
        case SiteKind::PackageStand: return "package stand";
        case SiteKind::DriveThru: return "drive-thru";
        case SiteKind::MoneyArea: return "money area";
        case SiteKind::Pad: return "pad";
        case SiteKind::Office: return "office";
        case SiteKind::DirtyTable: return "dirty table";
        case SiteKind::TrashCan: return "trash can";
    }
    return "site";
}

std::string GoalText(const BotGoal& goal) {
    const char* verb = "wait";
    // Idle returns at once: its key and site are just defaults and name no real place.
    switch (goal.kind) {
        case GoalKind::Idle: return "wait";
        case GoalKind::Take: verb = "take at"; break;
        case GoalKind::Deliver: verb = "deliver to"; break;
        case GoalKind::CollectMoney: verb = "collect"; break;
        case GoalKind::PayPad: verb = "pay"; break;
        case GoalKind::ManCounter: verb = "man"; break;
        case GoalKind::VisitOffice: verb = "buy in"; break;
    }
    return std::string(verb) + " " + SiteName(goal.site) + " #" + std::to_string(goal.key);
}

// Kinds that give nothing to carry, such as a money area or a pad, answer false whatever is in the
// hands.
bool Carries(BotCarry carry, SiteKind giver) {
    switch (giver) {
        case SiteKind::PlantField: return carry == BotCarry::Plants;
        case SiteKind::ChipsCreator: return carry == BotCarry::Chips;
        case SiteKind::Shelf: return carry == BotCarry::Bottles;
        case SiteKind::PackageStand: return carry == BotCarry::Packages;
        case SiteKind::DirtyTable: return carry == BotCarry::Trash;
        default: return false;
    }
}

// Planner

void BotPlanner::Rest(int key, float until) { resting[key] = std::max(resting[key], until); }

// A site is usable again at exactly its end time. The lookup uses find, so asking about an unknown
// key adds no entry. Rest keeps the later of two end times, so a short rest can't cut a longer
// one.
bool BotPlanner::Resting(int key, float now) const {
    auto it = resting.find(key);
    return it != resting.end() && now < it->second;
}

BotGoal BotPlanner::Choose(const BotWorld& world, float now) const {
    // Deliver's answer is final even when it is Idle. With goods in hand and no usable taker the
    // bot waits; it doesn't go on to pay, collect or take.
    if (world.carry != BotCarry::Nothing) return Deliver(world, now);
    // The order of this list is the priority: a later step is asked only when all the earlier ones
    // returned Idle, however close its site may be.
    for (auto step : {&BotPlanner::PayPad, &BotPlanner::CollectForPad, &BotPlanner::ManCounter, &BotPlanner::VisitOffice,
                      &BotPlanner::Take, &BotPlanner::CollectAny}) {
        BotGoal goal = (this->*step)(world, now);
        if (goal.kind != GoalKind::Idle) return goal;
    }
    return {};
}

BotGoal BotPlanner::Deliver(const BotWorld& world, float now) const {
    auto usable = [&](const BotSite& s) { return Usable(s, now); };
    auto near = [&](const BotSite& s) { return Distance(world, s); };
    const BotSite* target = nullptr;
    switch (world.carry) {
        case BotCarry::Plants:
            // A creator with room; else the nearest one, where the potatoes go in as it works.
            target = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::ChipsCreator && s.room > 0 && usable(s); }, near);
            if (!target) target = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::ChipsCreator && usable(s); }, near);
            break;
        case BotCarry::Chips:
            // Each unit already held counts as one more metre, which spreads loads over the
            // stands: one 5 m away holding 8 scores 13 and loses to an empty one at 12 m.
            target = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::SauceStand && usable(s); },
                           [&](const BotSite& s) { return near(s) + float(s.held); });
            break;
        case BotCarry::Bottles: {
            // Packages have no taker without a drive-thru, so package stands accept bottles only
            // when one exists.
            bool driveThru = Has(world, SiteKind::DriveThru);
            target = Least(world,
                           [&](const BotSite& s) {
                               if (!usable(s)) return false;
                               if (s.kind == SiteKind::Counter) return s.room > 0;
                               return s.kind == SiteKind::PackageStand && driveThru;
                           },
                           [&](const BotSite& s) {
                               // For example, a counter 6 m away with no customers scores 26, or
                               // 41 if it also holds a full load. A package stand 12 m away with 4
                               // held scores 22 and wins against both.
                               float score = near(s);
                               if (s.kind == SiteKind::Counter) {
                                   if (s.waiting == 0) score += idleCounterPenalty;
                                   // The floor of 1 matters when capacity is 0: otherwise an empty
                                   // counter would count as stocked.
                                   if (s.held >= std::max(world.capacity, 1)) score += stockedCounterPenalty;
                               } else if (s.held >= packageSize) {
                                   score += stockedStandPenalty;
                               }
                               return score;
                           });
            break;
        }
        case BotCarry::Packages:
            target = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::DriveThru && usable(s); }, near);
            break;
        case BotCarry::Trash:
            target = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::TrashCan && usable(s); }, near);
            break;
        case BotCarry::Nothing: break;
    }
    return target ? GoalAt(GoalKind::Deliver, *target) : BotGoal{};
}

// Zero stands for no unlock, so pads with no price left are skipped. A resting unlock doesn't
// count either: while the only one rests this returns 0, and ExtraAllowed then lets extras
// through.
int BotPlanner::CheapestUnlock(const BotWorld& world, float now) const {
    int cheapest = 0;
    for (const BotSite& s : world.sites)
        if (s.kind == SiteKind::Pad && !s.upgrader && Usable(s, now) && s.price > 0 && (cheapest == 0 || s.price < cheapest))
            cheapest = s.price;
    return cheapest;
}

// Summed in 64 bits because several int stocks together could overflow an int.
int64_t BotPlanner::Piles(const BotWorld& world, float now) const {
    int64_t piles = 0;
    for (const BotSite& s : world.sites)
        if (s.kind == SiteKind::MoneyArea && Usable(s, now)) piles += s.stock;
    return piles;
}

// With no unlock left to pay, every upgrade is fair game. Money that nearly pays the unlock is kept
// for it: an upgrade bought a few notes short of a pad would put the pad off by most of a wait.
bool BotPlanner::ExtraAllowed(const BotWorld& world, int price, float share, int unlock, float now) const {
    if (unlock == 0) return true;
    // With an unlock at 1000, a wallet of 500 and piles of 450 make 950, above the 900 mark, so
    // extras are refused.
    if (float(int64_t(world.money) + Piles(world, now)) >= nearlyThereShare * float(unlock)) return false;
    // Both limits must hold. For an unlock at 1000 and a share of 0.35, a price of 300 passes the
    // first (350), but with 150 already spent the total of 450 breaks the second (400).
    return float(price) <= share * float(unlock) && float(extrasSpent + price) <= extrasShareOfUnlock * float(unlock);
}

BotGoal BotPlanner::PayPad(const BotWorld& world, float now) const {
    const int unlock = CheapestUnlock(world, now);
    const BotSite* pad = Least(
        world,
        [&](const BotSite& s) {
            // A pad is taken only when the wallet covers its whole remaining price; partial
            // payments are not planned.
            if (s.kind != SiteKind::Pad || !Usable(s, now) || s.price <= 0 || s.price > world.money) return false;
            return !s.upgrader || ExtraAllowed(world, s.price, upgraderShareOfUnlock, unlock, now);
        },
        // Unlocks first, then the cheapest; the distance only breaks ties of price.
        [&](const BotSite& s) { return (s.upgrader ? 1e9f : 0.0f) + float(s.price) + 1e-3f * Distance(world, s); });
    return pad ? GoalAt(GoalKind::PayPad, *pad) : BotGoal{};
}

// Finds the cheapest thing worth saving for, then sends the bot to a pile only if the piles close
// the gap. Say the unlock costs 1000, the wallet has 100 and the piles 400: the unlock is out of
// reach, but an allowed upgrader at 300 lowers the target to 300, and 100 + 400 covers it.
BotGoal BotPlanner::CollectForPad(const BotWorld& world, float now) const {
    int cheapest = CheapestUnlock(world, now);
    // With no unlock to aim at, the cheapest usable pad of any sort becomes the target.
    if (cheapest == 0) {
        for (const BotSite& s : world.sites)
            if (s.kind == SiteKind::Pad && Usable(s, now) && s.price > 0 && (cheapest == 0 || s.price < cheapest)) cheapest = s.price;
    }
    // An upgrade or office button the allowance lets through is worth a trip to the piles too: bought
    // early in the wait, it earns for the rest of it.
    const int unlock = CheapestUnlock(world, now);
    for (const BotSite& s : world.sites) {
        if (!Usable(s, now) || s.price <= 0 || s.price >= cheapest) continue;
        bool extra = s.kind == SiteKind::Pad && s.upgrader && ExtraAllowed(world, s.price, upgraderShareOfUnlock, unlock, now);
        // A hire skips the share limits here just as it does in OfficeButtonAllowed; the two have
        // to agree, or the bot would collect for a button it then won't buy.
        extra = extra || (s.kind == SiteKind::Office && (s.hire || ExtraAllowed(world, s.price, buttonShareOfUnlock, unlock, now)));
        if (extra) cheapest = s.price;
    }
    // Money already in the wallet needs no trip, and a target of 0 means no usable pad has a
    // price.
    if (cheapest == 0 || world.money >= cheapest) return {};
    const int64_t piles = Piles(world, now);
    if (piles == 0 || int64_t(world.money) + piles < cheapest) return {};
    // The nearest pile is enough even if it doesn't cover the gap: the next decision counts again
    // and sends the bot on to another.
    const BotSite* area = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::MoneyArea && s.stock > 0 && Usable(s, now); },
                                [&](const BotSite& s) { return Distance(world, s); });
    return area ? GoalAt(GoalKind::CollectMoney, *area) : BotGoal{};
}

// Runs the same two steps Choose starts with, so both judge a pad by the same rules. It ignores
// what is carried, which Choose would deliver first.
bool BotPlanner::PadWithinReach(const BotWorld& world, float now) const {
    return PayPad(world, now).kind != GoalKind::Idle || CollectForPad(world, now).kind != GoalKind::Idle;
}

BotGoal BotPlanner::ManCounter(const BotWorld& world, float now) const {
    const BotSite* counter = Least(
        world,
        [&](const BotSite& s) {
            return (s.kind == SiteKind::Counter || s.kind == SiteKind::DriveThru) && s.needsHand && s.held > 0 && s.waiting > 0 &&
                   Usable(s, now);
        },
        [&](const BotSite& s) { return Distance(world, s) - float(std::min(s.held, s.waiting)); });
    return counter ? GoalAt(GoalKind::ManCounter, *counter) : BotGoal{};
}

bool BotPlanner::OfficeButtonAllowed(const BotWorld& world, const BotSite& office, float now) const {
    // A price of -1 means there is no button to buy, so it has to be ruled out before the wallet
    // comparison, which it would pass.
    if (office.price < 0 || office.price > world.money) return false;
    return office.hire || ExtraAllowed(world, office.price, buttonShareOfUnlock, CheapestUnlock(world, now), now);
}

BotGoal BotPlanner::VisitOffice(const BotWorld& world, float now) const {
    const BotSite* office = Least(
        world,
        [&](const BotSite& s) { return s.kind == SiteKind::Office && Usable(s, now) && OfficeButtonAllowed(world, s, now); },
        [&](const BotSite& s) { return (s.hire ? 0.0f : 1e6f) + float(s.price) + 1e-3f * Distance(world, s); });
    return office ? GoalAt(GoalKind::VisitOffice, *office) : BotGoal{};
}

BotGoal BotPlanner::Take(const BotWorld& world, float now) const {
    // Where the goods could go: without a taker a source is not worth a trip.
    bool plantsWanted = false, chipsWanted = Has(world, SiteKind::SauceStand), bottlesWanted = false;
    // Chips, packages and trash need only a taker to exist, while plants need a creator with room
    // at this moment.
    bool packagesWanted = Has(world, SiteKind::DriveThru), trashWanted = Has(world, SiteKind::TrashCan);
    for (const BotSite& s : world.sites) {
        if (s.kind == SiteKind::ChipsCreator && s.room > 0) plantsWanted = true;
        if (s.kind == SiteKind::Counter && s.room > 0) bottlesWanted = true;
        if (s.kind == SiteKind::PackageStand && packagesWanted) bottlesWanted = true;
    }
    auto wanted = [&](SiteKind kind) {
        // A new kind of source needs an entry here as well as in TakeWeight; either one alone
        // leaves it unused.
        switch (kind) {
            case SiteKind::PlantField: return plantsWanted;
            case SiteKind::ChipsCreator: return chipsWanted;
            case SiteKind::Shelf: return bottlesWanted;
            case SiteKind::PackageStand: return packagesWanted;
            case SiteKind::DirtyTable: return trashWanted;
            default: return false;
        }
    };
    // Also the divisor below, so it must not be zero.
    const int load = std::max(world.capacity, 1);
    const BotSite* source = Least(
        world, [&](const BotSite& s) { return TakeWeight(s.kind) > 0 && s.stock > 0 && wanted(s.kind) && Usable(s, now); },
        [&](const BotSite& s) {
            // Stock beyond one load adds nothing. With a load of 4, a shelf 30 m away with 4
            // bottles scores 30 - 50 = -20 and beats a full plant field at 5 m (5 - 20 = -15);
            // with 2 bottles it scores 5 and loses.
            float fill = float(std::min(s.stock, load)) / float(load);
            return Distance(world, s) - metresPerTakeUnit * float(TakeWeight(s.kind)) * fill;
        });
    return source ? GoalAt(GoalKind::Take, *source) : BotGoal{};
}

BotGoal BotPlanner::CollectAny(const BotWorld& world, float now) const {
    // Distance decides almost alone here, as 1000 of money offsets a single metre.
    const BotSite* area = Least(world, [&](const BotSite& s) { return s.kind == SiteKind::MoneyArea && s.stock > 0 && Usable(s, now); },
                                [&](const BotSite& s) { return Distance(world, s) - 1e-3f * float(s.stock); });
    return area ? GoalAt(GoalKind::CollectMoney, *area) : BotGoal{};
}
