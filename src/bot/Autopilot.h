// Autopilot: plays the level through the player's own input. Each frame it reads the level
// (BotSensors), keeps or replaces its goal (BotPlanner), plans a path over the walkable mesh to the
// goal's site and pushes the joystick along it, inverting the camera's orbital angle; at the site it
// stands still (pads pay, counters sell, stations hand goods over) and in the worker office and the
// upgrade area it taps the panel's buy buttons where a player would. Walking that makes no progress
// for two seconds plans again, then gives the goal up for a while.
//
// It decides only from the game's state and its own game-time clock, so the same seed and step give
// the same run.
//
//     Autopilot bot;
//     bot.Attach();                        // drives the input from now on, one decision per frame
//     while (!bot.FranchiseComplete()) runtime.Step(1.0f / 60);
//     std::puts(bot.Summary().c_str());
//
// Index: stats | running | report | private
#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bot/BotPlanner.h"
#include "bot/BotSensors.h"
#include "bot/BotSteering.h"
#include "bot/OfferTaker.h"
#include "bot/StuckWatch.h"
#include "platform/scene/Handle.h"

namespace engine {
class InputSource;
class UISystem;
struct ClickableButton;
}  // namespace engine

class AutopilotSource;

struct AutopilotStats {
    int padsCompleted = 0;        // pads the autopilot paid off (each upgrader level counts)
    long long moneyEarned = 0;    // money collected from the money areas
    int customersServed = 0;      // customers and cars that left with their order
    int goalChanges = 0;
    int stuckRecoveries = 0;      // re-plans and give-ups after walking stopped getting closer
    int buttonsBought = 0;        // levels bought by tapping the office panels' buttons
    float longestPadWait = 0;     // game seconds: the longest stretch without a keyed pad completing
    float longestEarlyWait = 0;   // the same, counted only within the first five minutes of the run
};

class Autopilot : public engine::Tracked {
public:
    Autopilot();
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Running. Attach makes the autopilot the current runtime's input source; each frame's input
    // then runs Frame first. Without Attach, call Frame before each step: it drives whatever source
    // is current.
    void Attach();
    void Detach();
    bool attached() const { return source != nullptr; }
    void Frame();

    // Report.
    const AutopilotStats& stats() const { return counts; }
    bool FranchiseComplete() const;
    std::string ProgressLine() const;   // "progress 35% | $1.2K | pads 4/20 | 03:25"
    std::string Summary() const;
    float LongestPadWait() const;       // game seconds, the wait still running included
    float LongestEarlyWait() const;     // within the first earlyWindow seconds of the run
    float StartedAt() const { return startedAt; }   // game time of the first frame seen; -1 before
    const BotGoal& goal() const { return current; }
    const BotPath& route() const { return path; }   // the corners being walked, for checks
    OfferTaker& offerTaker() { return offers; }      // the rewarded offers it takes on its way

    // Told each new goal as a line ("12.34 take at plant field #7"), when set.
    std::function<void(const std::string&)> onGoal;

    // Tuning.
    float stuckWindow = 2.0f;           // seconds of walking without progress before re-planning
    float restAfterGiveUp = 8.0f;       // seconds a site is left alone after it could not be reached
    float tapInterval = 0.25f;          // seconds between taps on office buttons
    float earlyWindow = 300.0f;         // the opening of a franchise, where waits feel longest
    bool claimsDailyBonus = false;      // presses the day's bonus when its panel greets the player

private:
    enum class Phase { Walking, AtSite, Leaving };

    // Goals.
    const BotSite* SiteOf(const BotWorld& world) const;
    void Decide(const BotWorld& world);
    void EndGoal(float rest);
    void Remember(const BotWorld& world, const BotSite& site);
    void Track(const BotWorld& world, const BotSite& site);
    bool GoalDone(const BotWorld& world, const BotSite* site);
    bool TakeDone(const BotWorld& world, const BotSite& site);
    bool DeliverDone(const BotWorld& world, const BotSite& site);
    bool PayDone(const BotWorld& world, const BotSite& site);
    bool ManDone(const BotWorld& world, const BotSite& site);
    bool OfficeDone(const BotWorld& world, const BotSite& site);
    // Acting.
    void ActAtSite(const BotWorld& world, const BotSite& site);
    bool GivesOnEntering(const BotWorld& world, const BotSite& site) const;
    void Leave(const BotWorld& world, const BotSite& site);
    void TapBuyButton(const BotSite& site);
    static std::optional<glm::vec2> TapPoint(engine::UISystem& ui, const engine::ClickableButton& target);
    void CountLevels(const BotWorld& world);
    void TimePads();
    void TellPadsDone(float waited);
    float EarlyPart(float from, float to) const;   // how much of [from, to] lies in the opening
    void Walk(const BotWorld& world, const BotSite& site);
    void WalkPastPathEnd(const BotWorld& world, const BotSite& site);
    void Arrive();   // in the site's volume: stand still and start the site's clocks
    bool PlanPath(const BotWorld& world, const BotSite& site);
    glm::vec3 StandPoint(const BotWorld& world, const BotSite& site) const;
    bool OnOtherPad(const BotWorld& world, const BotSite& site, const glm::vec3& point) const;
    void StepOffPads(const BotWorld& world);
    static glm::vec3 OutOf(const engine::Bounds& box, const glm::vec3& at);   // the way out through the nearest side
    static std::array<glm::vec3, 4> WaysOut(const engine::Bounds& box, const glm::vec3& at);   // nearest side first
    void OnStuck(const BotWorld& world, const BotSite& site);
    void Push(const glm::vec3& worldDirection, float share);
    void StandStill();
    bool Inside(const BotWorld& world, const BotSite& site, float margin) const;   // margin < 0 reaches outside
    engine::InputSource& Input() const;

    BotSensors sensors;
    BotWorld reading;   // the last one; kept so that its lists keep their room between frames
    BotPlanner planner;
    OfferTaker offers;
    BotPath path;
    StuckWatch stuck;
    Approach approach;
    AutopilotStats counts;

    AutopilotSource* source = nullptr;   // ours while attached (owned by the input system)
    BotGoal current;
    Phase phase = Phase::Walking;
    bool decideNow = true;
    float pendingRest = 0;                // rest the goal that just ended asks for
    float now = 0;                        // game time of this frame
    float goalStarted = 0;
    float arrived = 0;                    // when the character got into the site
    float leaveStarted = 0;               // when the step out of the site began
    std::array<glm::vec3, 4> leaveWays{};  // its sides to try, nearest first, fixed when it began
    float lastChange = 0;                 // when the site's or the hands' numbers last moved
    BotCarry carryAtStart = BotCarry::Nothing;
    int lastStock = 0, lastPrice = 0, lastHeld = 0, lastMoney = 0, lastCarried = 0;
    bool paidHere = false;                // the wallet went down while standing on the pad
    float manQuietSince = -1;
    int stucksOnGoal = 0;
    int reentries = 0;                    // steps out and back in on this goal
    int plannedOnBake = -1;               // the mesh bake the path was planned on
    std::map<int, int> givenUp;           // site key -> times it could not be reached
    float sidestepUntil = -1;
    glm::vec3 sidestep{0};
    int sidestepTurn = 0;
    float lastTap = -1e9f;
    float noTapSince = -1;
    int padsDoneSeen = -1;                // keyed pads done at the last look, -1 before the first
    float lastPadAt = 0;                  // when that number last moved (or the run started)
    float startedAt = -1;
    std::vector<std::string> padsTold;    // pads already told to onGoal as done
    int officeLevels = -1;                // levels of the office's buttons at the last look, -1 when not in one
    std::chrono::steady_clock::time_point wallStart;
};
