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
#include <chrono>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "bot/BotPlanner.h"
#include "bot/BotSensors.h"
#include "bot/BotSteering.h"
#include "bot/StuckWatch.h"

namespace engine {
class InputSource;
}

struct AutopilotStats {
    int padsCompleted = 0;        // pads the autopilot paid off (each upgrader level counts)
    long long moneyEarned = 0;    // money collected from the money areas
    int customersServed = 0;      // customers and cars that left with their order
    int goalChanges = 0;
    int stuckRecoveries = 0;      // re-plans and give-ups after walking stopped getting closer
    int buttonsBought = 0;        // taps on office buttons that bought a level
};

class Autopilot {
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
    const BotGoal& goal() const { return current; }
    float gameSeconds() const { return clock; }

    // Tuning.
    float stuckWindow = 2.0f;           // seconds of walking without progress before re-planning
    float restAfterGiveUp = 8.0f;       // seconds a site is left alone after it could not be reached
    float tapInterval = 0.25f;          // seconds between taps on office buttons

private:
    enum class Phase { Walking, AtSite };

    void Decide(const BotWorld& world);
    void StartGoal(const BotGoal& next, const BotWorld& world);
    void EndGoal(float rest);
    bool GoalDone(const BotWorld& world, const BotSite* site);
    bool DeliverDone(const BotWorld& world, const BotSite& site);
    bool TakeDone(const BotWorld& world, const BotSite& site);
    bool PayDone(const BotWorld& world, const BotSite& site);
    bool ManDone(const BotSite& site);
    bool OfficeDone();
    void ActAtSite(const BotWorld& world, const BotSite& site);
    void Walk(const BotWorld& world, const BotSite& site);
    bool PlanPath(const glm::vec3& from, const BotSite& site);
    void OnStuck(const BotWorld& world, const BotSite& site);
    void Push(const glm::vec3& worldDirection, float share);
    void StandStill();
    bool Inside(const BotWorld& world, const BotSite& site) const;
    engine::InputSource& Input() const;

    BotSensors sensors;
    BotPlanner planner;
    BotPath path;
    StuckWatch stuck;
    Approach approach;
    AutopilotStats counts;

    engine::InputSource* source = nullptr;   // ours while attached (owned by the input system)
    BotGoal current;
    Phase phase = Phase::Walking;
    BotCarry carryAtStart = BotCarry::Nothing;
    int stucksOnGoal = 0;
    float clock = 0;            // game seconds seen by the autopilot
    float lastNow = -1;
    float goalStarted = 0;
    float arrived = 0;          // when the character got into the site
    float lastChange = 0;       // last time the site's numbers moved while at it
    int lastStock = 0, lastPrice = 0, lastMoney = 0, lastCarried = 0;
    float lastTap = -1e9f;
    float sidestepUntil = -1;
    glm::vec3 sidestep{0};
    int sidestepTurn = 0;
    bool tappedSinceArrival = false;
    float nothingToTapSince = -1;
    std::chrono::steady_clock::time_point wallStart;
};
