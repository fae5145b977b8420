#include "bot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "bot/AutopilotSource.h"
#include "bot/ClockText.h"
#include "core/IdleLevelDataManager.h"
#include "economy/ButtonBaseClass.h"
#include "monetization/DailyBonus.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace {

// How long a goal may stay at its site with nothing happening before it is given up, by goal.
constexpr float idleSeconds = 0.5f;           // a wait between two looks at the level
constexpr float emptySourceSeconds = 0.4f;    // a source stands empty: go on with what is carried
constexpr float deliverStallSeconds = 6.0f;   // nothing left the hands (a full counter, a full creator)
constexpr float moneySeconds = 3.0f;
constexpr float payStallSeconds = 2.0f;       // half a second of standing, then a payment per frame
constexpr float manIdleSeconds = 1.5f;        // the line or the goods ran out
constexpr float officeWaitSeconds = 3.0f;     // nothing there could be tapped
constexpr float siteTimeout = 60.0f;
constexpr float goalTimeout = 120.0f;
constexpr float reenterSeconds = 1.0f;        // standing in a volume that gives only on entering
constexpr int maxReentries = 3;

// Rests after a goal, so that the planner turns to something else.
constexpr float restEmpty = 3.0f;
constexpr float restStalled = 5.0f;
constexpr float restOffice = 5.0f;

constexpr float insideMargin = 0.25f;         // metres inside the volume's edge that count as in
constexpr float touchMargin = 0.45f;          // the character's own radius: overlapping from outside
constexpr float exitClearance = 0.3f;         // how far past touching a step out goes
constexpr float sidestepSeconds = 0.3f;
constexpr float leaveSideSeconds = 1.0f;      // pushing out through one side before trying the next
constexpr int stucksBeforeGiveUp = 2;

bool InsideFlat(const engine::Bounds& box, const glm::vec3& point, float margin) {
    return point.x >= box.min.x + margin && point.x <= box.max.x - margin && point.z >= box.min.z + margin &&
           point.z <= box.max.z - margin;
}

}  // namespace

Autopilot::Autopilot() : wallStart(std::chrono::steady_clock::now()) {
    stuck.window = stuckWindow;
}

Autopilot::~Autopilot() {
    Detach();
}

// Running

void Autopilot::Attach() {
    if (source) return;
    auto own = std::make_unique<AutopilotSource>(this);
    source = own.get();
    engine::Input::SetSource(std::move(own));
}

void Autopilot::Detach() {
    if (!source) return;
    // The source belongs to the input system; put a plain one back only while ours is still there.
    if (engine::Runtime::HasCurrent() && &engine::Input::Source() == source) engine::Input::SetSource(nullptr);
    source = nullptr;
}

engine::InputSource& Autopilot::Input() const { return engine::Input::Source(); }

void Autopilot::Frame() {
    now = engine::Time::Now();
    if (claimsDailyBonus)
        for (DailyBonus* bonus : engine::Runtime::Current().AllOfType<DailyBonus>())
            if (bonus->IsOffered()) bonus->ClaimBonus();
    BotWorld& world = reading;
    if (!sensors.Read(world)) {
        StandStill();
        return;
    }
    counts.moneyEarned += sensors.moneyCollected();
    counts.customersServed += sensors.customersServed();
    CountLevels(world);
    TimePads();
    // A finished franchise or a camera move holds the character; the goal in hand is still seen
    // through (a pad that completed is counted), but no new one is chosen.
    const bool holding = FranchiseComplete() || !sensors.CanMove();
    // At most one change of goal per frame, plus the choice that follows it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (decideNow && !holding) Decide(world);
        const BotSite* site = SiteOf(world);
        if (decideNow || !GoalDone(world, site)) break;
        EndGoal(pendingRest);
    }
    if (holding) {
        StandStill();
        stuck.Reset(now, 1e9f);
        return;
    }
    if (offers.Frame(now, [this](const glm::vec3& direction, float share) { Push(direction, share); }, [this] { StandStill(); })) {
        stuck.Reset(now, 1e9f);
        return;
    }
    const BotSite* site = SiteOf(world);
    if (current.kind == GoalKind::Idle || !site) {
        StepOffPads(world);
        return;
    }
    Track(world, *site);
    if (phase == Phase::AtSite)
        ActAtSite(world, *site);
    else if (phase == Phase::Leaving)
        Leave(world, *site);
    else
        Walk(world, *site);
}

// The wait counts from the run's first frame, so a resumed save measures from where it resumed.
void Autopilot::TimePads() {
    const int done = BotSensors::PadsDone();
    if (startedAt < 0) {
        startedAt = now;
        offers.takeFrom = now + earlyWindow;   // the opening is played on its own
    }
    if (padsDoneSeen < 0 || done != padsDoneSeen) {
        if (padsDoneSeen >= 0) {
            counts.longestPadWait = std::max(counts.longestPadWait, now - lastPadAt);
            counts.longestEarlyWait = std::max(counts.longestEarlyWait, EarlyPart(lastPadAt, now));
        }
        planner.UnlockCompleted();
        if (onGoal) TellPadsDone(padsDoneSeen >= 0 ? now - lastPadAt : 0);
        padsDoneSeen = done;
        lastPadAt = now;
    }
}

void Autopilot::TellPadsDone(float waited) {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    for (const std::string& name : BotSensors::DonePadNames()) {
        if (std::find(padsTold.begin(), padsTold.end(), name) != padsTold.end()) continue;
        padsTold.push_back(name);
        char line[160];
        std::snprintf(line, sizeof line, "%.2f done pad %s after %.0f s | $%d", double(now), name.c_str(), double(waited), level ? level->Money : 0);
        onGoal(line);
    }
}

const BotSite* Autopilot::SiteOf(const BotWorld& world) const {
    int index = current.kind == GoalKind::Idle ? -1 : world.Find(current.key);
    return index < 0 ? nullptr : &world.sites[size_t(index)];
}

void Autopilot::Decide(const BotWorld& world) {
    decideNow = false;
    BotGoal next = planner.Choose(world, now);
    if (!(next == current)) {
        ++counts.goalChanges;
        if (onGoal) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%.2f ", double(now));
            onGoal(stamp + GoalText(next) + " | carrying " + std::to_string(world.carried) + ", $" + std::to_string(world.money));
        }
    }
    current = next;
    phase = Phase::Walking;
    path.Clear();
    stucksOnGoal = 0;
    goalStarted = now;
    lastChange = now;
    carryAtStart = world.carry;
    paidHere = false;
    noTapSince = -1;
    manQuietSince = -1;
    reentries = 0;
    stuck.window = stuckWindow;
    stuck.Reset(now, 1e9f);
    if (const BotSite* site = SiteOf(world)) Remember(world, *site);
}

void Autopilot::EndGoal(float rest) {
    if (rest > 0 && current.kind != GoalKind::Idle) planner.Rest(current.key, now + rest);
    current = {};
    pendingRest = 0;
    decideNow = true;
    path.Clear();
}

void Autopilot::Remember(const BotWorld& world, const BotSite& site) {
    lastStock = site.stock;
    lastPrice = site.price;
    lastHeld = site.held;
    lastMoney = world.money;
    lastCarried = world.carried;
}

// Numbers that moved while at the site restart the stall clocks.
void Autopilot::Track(const BotWorld& world, const BotSite& site) {
    if (site.stock != lastStock || site.price != lastPrice || site.held != lastHeld || world.money != lastMoney ||
        world.carried != lastCarried) {
        if (phase == Phase::AtSite && current.kind == GoalKind::PayPad && world.money < lastMoney) paidHere = true;
        const bool extra = (current.kind == GoalKind::PayPad && site.upgrader) || current.kind == GoalKind::VisitOffice;
        if (phase == Phase::AtSite && extra && world.money < lastMoney) planner.SpentOnExtras(lastMoney - world.money);
        lastChange = now;
    }
    Remember(world, site);
}

// Goals

bool Autopilot::GoalDone(const BotWorld& world, const BotSite* site) {
    pendingRest = 0;
    if (current.kind == GoalKind::Idle) return decideNow || now - goalStarted >= idleSeconds;
    if (!site) {
        // A pad that hides after we paid into it has completed.
        if (current.kind == GoalKind::PayPad && paidHere) ++counts.padsCompleted;
        return true;
    }
    if ((phase == Phase::AtSite && now - arrived > siteTimeout) || now - goalStarted > goalTimeout || reentries > maxReentries) {
        pendingRest = restStalled;
        return true;
    }
    switch (current.kind) {
        case GoalKind::Take: return TakeDone(world, *site);
        case GoalKind::Deliver: return DeliverDone(world, *site);
        case GoalKind::CollectMoney:
            // Goods picked up on the way (a path through a shelf) go along: paying, collecting and
            // buying work with full hands.
            if (site->stock == 0) return true;
            if (phase == Phase::AtSite && now - arrived > moneySeconds) pendingRest = restStalled;
            return pendingRest > 0;
        case GoalKind::PayPad: return PayDone(world, *site);
        case GoalKind::ManCounter: return ManDone(world, *site);
        case GoalKind::VisitOffice: return OfficeDone(world, *site);
        case GoalKind::Idle: break;
    }
    return true;
}

bool Autopilot::TakeDone(const BotWorld& world, const BotSite& site) {
    if (world.carry != BotCarry::Nothing && !Carries(world.carry, site.kind)) return true;   // picked up something else
    if (world.carry != BotCarry::Nothing && world.carried >= world.capacity) return true;
    if (site.stock > 0) return false;
    if (world.carry == BotCarry::Nothing && phase != Phase::AtSite) {
        pendingRest = restEmpty;   // emptied before we got there
        return true;
    }
    if (phase != Phase::AtSite || now - lastChange < emptySourceSeconds) return false;
    if (world.carry == BotCarry::Nothing) pendingRest = restEmpty;
    return true;
}

bool Autopilot::DeliverDone(const BotWorld& world, const BotSite& site) {
    if (world.carry == BotCarry::Nothing || world.carry != carryAtStart) return true;
    if (phase != Phase::AtSite) {
        if (site.room > 0) return false;
        pendingRest = restEmpty;   // filled up on the way: another taker may have room
        return true;
    }
    if (now - lastChange < deliverStallSeconds) return false;
    pendingRest = restStalled;
    return true;
}

bool Autopilot::PayDone(const BotWorld& world, const BotSite& site) {
    if (site.price > lastPrice && paidHere) {
        ++counts.padsCompleted;   // an upgrader came back with the price of its next level
        return true;
    }
    if (phase != Phase::AtSite) return site.price > world.money;
    if (now - lastChange < payStallSeconds) return false;
    pendingRest = restEmpty;   // the wallet ran short or the pad stopped taking money
    return true;
}

bool Autopilot::ManDone(const BotWorld& world, const BotSite& site) {
    if (!site.needsHand) return true;
    // A line that never runs dry would hold the character there while the piles pay for the next pad.
    if (planner.PadWithinReach(world, now)) return true;
    bool selling = site.held > 0 && site.waiting > 0;
    if (selling) {
        manQuietSince = -1;
        return false;
    }
    if (manQuietSince < 0) manQuietSince = now;
    return now - manQuietSince >= manIdleSeconds;
}

bool Autopilot::OfficeDone(const BotWorld& world, const BotSite& site) {
    if (phase != Phase::AtSite) return site.price < 0 || site.price > world.money;
    // Everything affordable is bought, or what is left would eat into the money for the next unlock
    // (a windfall is not spent in the office all at once).
    if (!planner.OfficeButtonAllowed(world, site, now) && now - lastTap >= tapInterval) {
        pendingRest = restOffice;
        return true;
    }
    if (noTapSince >= 0 && now - noTapSince >= officeWaitSeconds) {
        // The panel never offered a button a tap could reach: leave it longer each time.
        int& times = givenUp[current.key];
        pendingRest = restOffice * float(1 << std::min(times++, 4));
        return true;
    }
    return false;
}

// Acting

void Autopilot::ActAtSite(const BotWorld& world, const BotSite& site) {
    if (!Inside(world, site, 0)) {   // pushed out: walk back in
        phase = Phase::Walking;
        path.Clear();
        Walk(world, site);
        return;
    }
    if (OnOtherPad(world, site, world.player) && !OnOtherPad(world, site, StandPoint(world, site))) {
        // A pad came up underfoot (revealed, or pushed onto it): move to a free spot of the site.
        phase = Phase::Walking;
        path.Clear();
        Walk(world, site);
        return;
    }
    StandStill();
    if (current.kind == GoalKind::VisitOffice) TapBuyButton(site);
    if (GivesOnEntering(world, site) && now - lastChange >= reenterSeconds) {
        // Already inside when the site got something to give: step out and come back in.
        ++reentries;
        phase = Phase::Leaving;
        leaveStarted = now;
        leaveWays = WaysOut(site.volume, world.player);
        path.Clear();
    }
}

bool Autopilot::GivesOnEntering(const BotWorld& world, const BotSite& site) const {
    if (site.stock <= 0) return false;
    return current.kind == GoalKind::CollectMoney || (current.kind == GoalKind::Take && world.carry == BotCarry::Nothing);
}

void Autopilot::Leave(const BotWorld& world, const BotSite& site) {
    if (!Inside(world, site, -(touchMargin + exitClearance))) {
        phase = Phase::Walking;   // clear of the volume: walk back in
        Walk(world, site);
        return;
    }
    // Out through the nearest side; a side that something solid blocks gives way to the next one.
    const int side = int((now - leaveStarted) / leaveSideSeconds);
    if (side >= 4) {
        EndGoal(restStalled);
        StandStill();
        return;
    }
    Push(leaveWays[size_t(side)], 1);
}

void Autopilot::TapBuyButton(const BotSite& site) {
    if (now - lastTap < tapInterval) return;
    // A tap where a press reaches the shown buy button is what a player does; a button that other
    // widgets cover whole is clicked as it stands. The button itself refuses when it may not buy.
    engine::UISystem& ui = engine::UISystem::Current();
    const std::vector<engine::ClickableButton> shown = ui.ClickableButtons();
    for (ButtonBaseClass* button : sensors.BuyableButtons(site.key)) {
        for (const engine::ClickableButton& each : shown) {
            if (each.button != button->buyButton) continue;
            if (std::optional<glm::vec2> point = TapPoint(ui, each)) {
                Input().PointerDown(*point);
                Input().PointerUp(*point);
            } else {
                each.button->Click();
            }
            lastTap = now;
            noTapSince = -1;
            return;
        }
    }
    if (noTapSince < 0) noTapSince = now;
}

// A point of the button's rectangle where a press reaches the button: its middle, else the first
// uncovered point of a 5 x 5 grid over it.
std::optional<glm::vec2> Autopilot::TapPoint(engine::UISystem& ui, const engine::ClickableButton& target) {
    const engine::SceneObject* object = target.button->gameObject();
    auto reaches = [&](glm::vec2 point) {
        const engine::UIWidget* hit = ui.Raycast(point);
        for (const engine::SceneObject* at = hit ? hit->object : nullptr; at; at = at->parentObject())
            if (at == object) return true;
        return false;
    };
    const glm::vec2 middle = target.screen.min + target.screen.size * 0.5f;
    if (reaches(middle)) return middle;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            glm::vec2 point = target.screen.min + target.screen.size * glm::vec2((float(column) + 0.5f) / 5, (float(row) + 0.5f) / 5);
            if (reaches(point)) return point;
        }
    return std::nullopt;
}

void Autopilot::CountLevels(const BotWorld& world) {
    // Levels bought while in an office, whichever button the taps reached.
    const int levels = current.kind == GoalKind::VisitOffice && world.Find(current.key) >= 0 ? sensors.OfficeLevels(current.key) : -1;
    if (levels >= 0 && officeLevels >= 0 && levels > officeLevels) counts.buttonsBought += levels - officeLevels;
    officeLevels = levels;
}

void Autopilot::Walk(const BotWorld& world, const BotSite& site) {
    const glm::vec3 position = world.player;
    // A new walkable mesh (a pad revealed a station) may have closed the way: plan again.
    engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    if (navigation && navigation->bakeCount() != plannedOnBake) path.Clear();
    if (path.empty()) PlanPath(world, site);
    const float speed = std::max(sensors.PlayerSpeed(), 0.1f);
    // A corner is reached within what one frame and a half of full speed covers.
    const float reach = std::max(0.35f, speed * 0.025f);
    const glm::vec3* corner = path.Next(position, reach);
    if (!corner) {
        WalkPastPathEnd(world, site);
        return;
    }
    const bool atEnd = path.AtLastCorner() && FlatDistance(position, *corner) <= approach.stopRadius * 2;
    // In, and not standing on a pad it did not come for (standing still there would pay into it),
    // unless the end of the path is the best place there is.
    if ((Inside(world, site, insideMargin) && (atEnd || !OnOtherPad(world, site, position))) || (atEnd && Inside(world, site, -touchMargin))) {
        Arrive();
        return;
    }
    if (now < sidestepUntil) {
        Push(sidestep, 1);
        return;
    }
    glm::vec3 toward = *corner - position;
    float share = path.AtLastCorner() ? approach.Share(FlatDistance(position, *corner), speed) : 1.0f;
    if (share <= 0) {
        // At the end of the path but not in the volume: aim at the volume's middle instead.
        toward = site.center - position;
        share = approach.Share(FlatDistance(position, site.center), speed);
    }
    Push(toward, share);
    if (stuck.Update(now, path.RemainingLength(position))) OnStuck(world, site);
}

void Autopilot::Arrive() {
    phase = Phase::AtSite;
    arrived = now;
    lastChange = now;
    StandStill();
}

// Every corner is behind us but the volume is not reached (the mesh ends short of it): touching it
// will do; else aim at its middle and let the stuck watch judge.
void Autopilot::WalkPastPathEnd(const BotWorld& world, const BotSite& site) {
    const glm::vec3 position = world.player;
    if (Inside(world, site, -touchMargin)) {
        Arrive();
        return;
    }
    const float distance = FlatDistance(position, site.center);
    Push(site.center - position, std::max(approach.Share(distance, std::max(sensors.PlayerSpeed(), 0.1f)), 0.3f));
    if (stuck.Update(now, distance)) OnStuck(world, site);
}

// Where in the site to stand: its middle, else the point of a grid over its volume nearest the
// middle that keeps off the pads the character did not come for.
glm::vec3 Autopilot::StandPoint(const BotWorld& world, const BotSite& site) const {
    if (!OnOtherPad(world, site, site.center)) return site.center;
    const engine::Bounds& box = site.volume;
    glm::vec3 best = site.center;
    float bestDistance = -1;
    constexpr int cells = 7;
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            glm::vec3 point{glm::mix(box.min.x + insideMargin, box.max.x - insideMargin, float(column) / (cells - 1)), site.center.y,
                            glm::mix(box.min.z + insideMargin, box.max.z - insideMargin, float(row) / (cells - 1))};
            if (OnOtherPad(world, site, point)) continue;
            float distance = FlatDistance(point, site.center);
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = point;
            }
        }
    return best;
}

bool Autopilot::OnOtherPad(const BotWorld& world, const BotSite& site, const glm::vec3& point) const {
    for (const engine::Bounds& pad : world.padVolumes) {
        const bool ownPad = current.kind == GoalKind::PayPad && pad.min == site.volume.min && pad.max == site.volume.max;
        if (!ownPad && InsideFlat(pad, point, -touchMargin)) return true;
    }
    return false;
}

bool Autopilot::PlanPath(const BotWorld& world, const BotSite& site) {
    const glm::vec3 from = world.player;
    glm::vec3 target = StandPoint(world, site);
    engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    std::vector<glm::vec3> corners;
    if (navigation) {
        glm::vec3 snapped;
        if (navigation->NearestPoint(target, snapped)) target = snapped;
        const engine::PathStatus status = navigation->FindPath(from, target, corners);
        const bool found = status == engine::PathStatus::Complete || status == engine::PathStatus::Partial;
        plannedOnBake = navigation->bakeCount();   // read after the query, which may bake first
        if (found && !corners.empty()) {
            path.Set(std::move(corners));
            stuck.Reset(now, path.RemainingLength(from));
            return true;
        }
    }
    // No mesh, or no way over it: head straight for the site and let the stuck watch judge.
    path.Set({from, target});
    stuck.Reset(now, path.RemainingLength(from));
    return false;
}

void Autopilot::OnStuck(const BotWorld& world, const BotSite& site) {
    ++counts.stuckRecoveries;
    if (++stucksOnGoal >= stucksBeforeGiveUp) {
        // A site given up again and again is left alone longer each time, up to eight times.
        int& times = givenUp[current.key];
        EndGoal(restAfterGiveUp * float(1 << std::min(times++, 3)));
        StandStill();
        return;
    }
    // Step aside, alternating sides, then plan afresh from wherever that leaves us.
    glm::vec3 ahead = Flat(site.center - world.player);
    if (glm::length(ahead) < 1e-4f) ahead = {0, 0, 1};
    ahead = glm::normalize(ahead);
    glm::vec3 side{ahead.z, 0, -ahead.x};
    sidestep = (sidestepTurn++ % 2 == 0) ? side : -side;
    sidestepUntil = now + sidestepSeconds;
    path.Clear();
}

// Waiting on a pad would pay into it: walk out through its nearest side.
void Autopilot::StepOffPads(const BotWorld& world) {
    const glm::vec3 at = world.player;
    for (const engine::Bounds& pad : world.padVolumes) {
        if (!InsideFlat(pad, at, -touchMargin)) continue;
        Push(OutOf(pad, at), 1);
        return;
    }
    StandStill();
}

glm::vec3 Autopilot::OutOf(const engine::Bounds& box, const glm::vec3& at) { return WaysOut(box, at)[0]; }

std::array<glm::vec3, 4> Autopilot::WaysOut(const engine::Bounds& box, const glm::vec3& at) {
    struct Side {
        float distance;
        glm::vec3 way;
    };
    std::array<Side, 4> sides{{{at.x - box.min.x, {-1, 0, 0}},
                               {box.max.x - at.x, {1, 0, 0}},
                               {at.z - box.min.z, {0, 0, -1}},
                               {box.max.z - at.z, {0, 0, 1}}}};
    std::stable_sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.distance < b.distance; });
    return {sides[0].way, sides[1].way, sides[2].way, sides[3].way};
}

void Autopilot::Push(const glm::vec3& worldDirection, float share) {
    glm::vec2 push = JoystickToward(worldDirection, sensors.OrbitalAngle()) * std::clamp(share, 0.0f, 1.0f);
    if (glm::length(push) <= 0) {
        StandStill();
        return;
    }
    Input().SetJoystick(push.x, push.y, true);
}

void Autopilot::StandStill() { Input().SetJoystick(0, 0, false); }

bool Autopilot::Inside(const BotWorld& world, const BotSite& site, float margin) const {
    // A margin wider than half the volume would leave no inside at all: keep at least its middle.
    const glm::vec3 half = site.volume.extents();
    const float usable = std::min({margin, half.x * 0.5f, half.z * 0.5f});
    return InsideFlat(site.volume, world.player, usable);
}

// Report

bool Autopilot::FranchiseComplete() const {
    return BotSensors::FranchiseCompletedKey() || BotSensors::FranchiseProgress() >= 0.99f;
}

std::string Autopilot::ProgressLine() const {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    const int money = level ? level->Money : 0;
    char text[160];
    std::snprintf(text, sizeof text, "progress %3d%% | $%s | pads %d/%d | %s", int(std::lround(BotSensors::FranchiseProgress() * 100)),
                  IdleLevelDataManager::ConvertToKFormat(float(money)).c_str(), BotSensors::PadsDone(), BotSensors::PadsTotal(),
                  Clock(engine::Time::Now()).c_str());
    return text;
}

float Autopilot::LongestPadWait() const {
    // The pad that completes the franchise may land after the last frame the autopilot saw.
    const bool waiting = !FranchiseComplete() || BotSensors::PadsDone() != padsDoneSeen;
    const float running = padsDoneSeen >= 0 && waiting ? engine::Time::Now() - lastPadAt : 0;
    return std::max(counts.longestPadWait, running);
}

float Autopilot::EarlyPart(float from, float to) const {
    if (startedAt < 0) return 0;
    return std::max(std::min(to, startedAt + earlyWindow) - from, 0.0f);
}

float Autopilot::LongestEarlyWait() const {
    const bool waiting = !FranchiseComplete() || BotSensors::PadsDone() != padsDoneSeen;
    const float running = padsDoneSeen >= 0 && waiting ? EarlyPart(lastPadAt, engine::Time::Now()) : 0;
    return std::max(counts.longestEarlyWait, running);
}

std::string Autopilot::Summary() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const float game = engine::Time::Now();
    char text[640];
    std::snprintf(text, sizeof text,
                  "franchise %s\n"
                  "game time %s (%.1f s), wall time %.1f s\n"
                  "pads %d/%d done, %d paid off by the autopilot, progress %d%%, longest wait for a pad %s (%s in the first 5 minutes)\n"
                  "money earned $%lld, customers served %d, office levels bought %d\n"
                  "goal changes %d, stuck recoveries %d\n",
                  FranchiseComplete() ? "complete" : "not complete", Clock(game).c_str(), double(game), wall, BotSensors::PadsDone(),
                  BotSensors::PadsTotal(), counts.padsCompleted, int(std::lround(BotSensors::FranchiseProgress() * 100)),
                  Clock(LongestPadWait()).c_str(), Clock(LongestEarlyWait()).c_str(), counts.moneyEarned, counts.customersServed, counts.buttonsBought, counts.goalChanges, counts.stuckRecoveries);
    return text + offers.Report() + "\n";
}
