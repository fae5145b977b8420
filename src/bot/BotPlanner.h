// BotPlanner: what the autopilot does next, decided on a plain picture of the level (BotWorld): the
// character's place, what it carries, the wallet, and every site it can walk to with what that site
// gives, takes and sells. The planner holds no game pointers, so it is tested on hand-made worlds.
//
// The order of concerns: deliver what is carried; pay an affordable pad (unlocks before upgrades,
// cheapest first); collect money when the wallet alone cannot pay the cheapest pad but the piles can
// make it up; stand at a counter that only sells while manned and has goods and customers; buy in the
// worker office and upgrade area (hiring first); take goods where the chain needs them most; collect
// whatever money is left; else wait.
//
// Index: the picture | goals | planner
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

// The picture

enum class BotCarry { Nothing, Plants, Chips, Bottles, Packages, Trash };

enum class SiteKind {
    PlantField,     // gives plants
    ChipsCreator,   // takes plants (room), gives chips (stock)
    SauceStand,     // takes chips
    Shelf,          // gives bottles
    Counter,        // takes bottles and sells them to its line
    PackageStand,   // takes bottles, gives packages
    DriveThru,      // takes packages and sells them to cars
    MoneyArea,      // gives money
    Pad,            // takes money
    Office,         // the worker office or the player upgrade area: buttons to buy
    DirtyTable,     // gives trash
    TrashCan,       // takes trash
};

struct BotSite {
    SiteKind kind = SiteKind::PlantField;
    int key = 0;                 // identity across readings: the object's instance id
    glm::vec3 center{0};         // where to stand, on the floor
    engine::Bounds volume;       // the trigger volume the character has to be in
    int stock = 0;               // what it gives now (plants, chips, bottles, packages, money, trash)
    int room = 0;                // how many more it takes now
    int held = 0;                // goods on it waiting to be worked or sold
    int waiting = 0;             // customers or cars in line
    bool needsHand = false;      // sells only while the character stands at it
    int price = 0;               // pads: remaining price; offices: price of the button to buy, -1 for none
    bool upgrader = false;       // pads: a repeatable upgrade rather than an unlock
    bool hire = false;           // offices: that button hires a worker
};

struct BotWorld {
    glm::vec3 player{0};
    BotCarry carry = BotCarry::Nothing;
    int carried = 0;
    int capacity = 0;
    int money = 0;
    std::vector<BotSite> sites;
    std::vector<engine::Bounds> padVolumes;   // every shown pad, in any form: standing still there pays

    int Find(int key) const;     // index of the site with that key, -1 when absent
};

// Goals

enum class GoalKind { Idle, Take, Deliver, CollectMoney, PayPad, ManCounter, VisitOffice };

struct BotGoal {
    GoalKind kind = GoalKind::Idle;
    int key = 0;                 // the site's key; 0 for Idle
    SiteKind site = SiteKind::PlantField;

    bool operator==(const BotGoal& other) const { return kind == other.kind && key == other.key; }
};

std::string GoalText(const BotGoal& goal);
const char* SiteName(SiteKind kind);
bool Carries(BotCarry carry, SiteKind giver);   // the kind of goods that site gives

// Planner

class BotPlanner {
public:
    BotGoal Choose(const BotWorld& world, float now) const;

    // Leave a site alone until `until` (it could not be reached, or had nothing for us).
    void Rest(int key, float until);
    bool Resting(int key, float now) const;
    void Forget() { resting.clear(); }

    // An upgrader is bought only while it costs at most this share of the cheapest unlock, so that
    // upgrades never starve the pads that open the restaurant.
    float upgraderShareOfUnlock = 0.35f;
    // A button in an office is bought while it costs at most this share of the cheapest unlock.
    float buttonShareOfUnlock = 0.35f;
    // Between two unlocks, upgraders and office buttons together take at most this share of the
    // cheapest unlock's price, so that the wait for the next unlock stays about the same.
    float extrasShareOfUnlock = 0.4f;
    // Once the wallet and the piles on the floor make up this share of the cheapest unlock, nothing
    // else is bought before it.
    float nearlyThereShare = 0.9f;
    void SpentOnExtras(int amount) { extrasSpent += std::max(amount, 0); }
    void UnlockCompleted() { extrasSpent = 0; }
    // Whether the office's next button is worth its price now: a hire always, else within the shares
    // above. Asked before going there and again before every tap inside.
    bool OfficeButtonAllowed(const BotWorld& world, const BotSite& office, float now) const;
    // Whether a pad can be paid now, from the wallet or with the piles on the floor: a counter
    // being manned is left for it, since what the counter sells is only a part of the income.
    bool PadWithinReach(const BotWorld& world, float now) const;

private:
    BotGoal Deliver(const BotWorld& world, float now) const;
    BotGoal PayPad(const BotWorld& world, float now) const;
    BotGoal CollectForPad(const BotWorld& world, float now) const;
    BotGoal ManCounter(const BotWorld& world, float now) const;
    BotGoal VisitOffice(const BotWorld& world, float now) const;
    BotGoal Take(const BotWorld& world, float now) const;
    BotGoal CollectAny(const BotWorld& world, float now) const;
    int CheapestUnlock(const BotWorld& world, float now) const;   // 0 when no unlock pad is shown
    bool Usable(const BotSite& site, float now) const { return !Resting(site.key, now); }

    bool ExtraAllowed(const BotWorld& world, int price, float share, int unlock, float now) const;
    int64_t Piles(const BotWorld& world, float now) const;   // money lying in the usable money areas

    std::map<int, float> resting;   // site key -> game time it may be chosen again
    int extrasSpent = 0;            // on upgraders and office buttons since the last unlock
};
