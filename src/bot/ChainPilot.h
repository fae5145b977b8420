// ChainPilot: plays the franchises one after another. Each franchise gets an autopilot of its own;
// when one completes, the pilot leaves for the next build index and goes on there, until the last
// franchise (or the one it was told to stop after) is complete. It leaves as a player does, through the
// map: the map button, the next franchise's area, its enter button. A franchise found complete on entry
// is passed through. Per franchise it keeps the game time from entry to completion, the longest
// waits for a pad, the money paid onto the floor in the first second after entry (idle revenue), and
// the guests who ate in and the tables cleared.
//
//     ChainPilot chain;
//     chain.stopAfter = 2;                 // optional: end with the second franchise
//     while (!chain.Done()) { chain.Frame(); runtime.Step(1.0f / 60); }
//     std::puts(chain.Summary().c_str());
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bot/Autopilot.h"

struct FranchiseRun {
    int buildIndex = 0;
    std::string name;            // the scene name, the franchise's completion key
    float enteredAt = 0;         // game seconds
    float completedAt = -1;      // -1 while it is played
    bool completeOnEntry = false;
    bool leftByMap = false;      // it was left through the map's enter button, not by loading directly
    float longestWait = 0, longestEarlyWait = 0;
    long long idlePaid = 0;      // money paid into its areas in the first second after entry
    int guestsAteIn = 0;         // guests who ate at its tables
    int tablesCleared = 0;       // dirty tables cleaned, by the character or the workers
    AutopilotStats stats;
};

class ChainPilot {
public:
    ChainPilot();
    ~ChainPilot();

    void Frame();                // call before every step
    bool Done() const { return done; }
    bool Complete() const;       // every franchise it meant to play is complete
    std::string ProgressLine() const;
    std::string Summary() const;
    const std::vector<FranchiseRun>& runs() const { return played; }
    Autopilot* pilot() const { return current.get(); }

    int stopAfter = -1;          // build index of the last franchise to play; -1: the last there is
    float entryWindow = 1.0f;    // seconds after entry in which floor payments count as idle revenue
    float leaveAfter = 1.0f;     // seconds between a completion and leaving for the next franchise
    float mapPatience = 5.0f;    // seconds of pressing map buttons before the next scene is loaded directly
    float pressInterval = 0.3f;  // seconds between two presses on the map, as a player's taps
    std::function<void(const std::string&)> onGoal;
    bool watchAds = false;       // each franchise's autopilot may watch advertisements for offers
    bool takeOffers = true;

private:
    void Enter(int buildIndex, const std::string& name);
    void Finish(FranchiseRun& run);
    void Leave(int from);
    bool PressMapButton(int next);   // the next step a player takes on the map; false when none can be
    static long long SavedFloorMoney();
    static void CountDining(FranchiseRun& run);   // from the tables of the scene being played
    static std::string DiningText(const FranchiseRun& run);

    std::unique_ptr<Autopilot> current;
    std::vector<FranchiseRun> played;
    int activeIndex = -1;        // the franchise scene being played, -1 between scenes
    long long floorAtEntry = 0;
    bool leaving = false;
    float leftAt = -1;
    float lastPress = -1e9f;
    int nextIndex = -1;
    bool loadStarted = false;
    float completedSeen = -1;
    bool done = false;
};
