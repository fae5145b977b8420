/*
 * Steps through the franchise scenes by build index, with Frame as the only driver. A change of
 * active scene makes Enter start a fresh autopilot and append a FranchiseRun to played. While that
 * run is open, Frame polls for completion; Finish then freezes its figures, and after a delay
 * Leave takes over until another scene is active. The last element of played is the run all these
 * steps write to, so it must stay the franchise on screen or the one being left.
 */
#include "bot/ChainPilot.h"

#include <algorithm>
#include <cstdio>

#include "bot/BotSensors.h"
#include "bot/ClockText.h"
#include "core/IdleLevelDataManager.h"
#include "core/StateWriter.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/scene/SceneObject.h"
#include "stations/MoneyAreaManager.h"
#include "stations/TableManager.h"

namespace {

}  // namespace

ChainPilot::ChainPilot() = default;
ChainPilot::~ChainPilot() = default;

// What the areas have saved: each payment is saved at once, a restored pile is not saved again, so
// the change over the first second is what was paid onto the floor.
long long ChainPilot::SavedFloorMoney() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!level) return 0;
    long long sum = 0;
    // An area without a key has nothing saved to look up, and a negative saved value counts as 0
    // so that it cannot lower the sum.
    for (MoneyAreaManager* area : level->moneyAreaManagers)
        if (area && !area->prefKey.empty()) sum += std::max(engine::Prefs::GetInt(area->prefKey, 0), 0);
    return sum;
}

void ChainPilot::Frame() {
    if (done) return;
    const float now = engine::Time::Now();
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    const int index = engine::Runtime::Current().activeScene().buildIndex();
    // Resetting activeIndex here makes the next franchise scene count as a new entry, even when it
    // has the same build index as the one before.
    if (!level || index < 1) {
        activeIndex = -1;   // the loading scene or a load under way
        return;
    }
    if (index != activeIndex) {
        activeIndex = index;
        leaving = false;
        completedSeen = -1;
        Enter(index, level->CurrentSceneName);
    }
    // Taken only after Enter has had its chance to run: its push_back may move the vector's
    // elements and would leave an earlier reference dangling. played cannot be empty here, because
    // activeIndex starts at -1 and so the first valid index enters.
    FranchiseRun& run = played.back();
    if (leaving) {
        Leave(index);
        return;
    }
    // The maximum keeps the highest rise seen in the window. With 200 saved at entry, a reading of
    // 260 gives 60; if the pile is then picked up and the sum drops to 0, the difference is -200
    // and idlePaid stays 60.
    if (now - run.enteredAt <= entryWindow && !run.completeOnEntry)
        run.idlePaid = std::max(run.idlePaid, SavedFloorMoney() - floorAtEntry);
    // completedAt doubles as the flag for a finished run, so Finish is not repeated on later
    // frames or for a run that Enter already finished.
    if (run.completedAt < 0 && current->FranchiseComplete()) Finish(run);
    if (run.completedAt < 0) return;
    if (completedSeen < 0) completedSeen = now;
    if (now - completedSeen < leaveAfter) return;   // the completion settles (and is saved) first
    // With stopAfter 2 the chain ends at index 2 even if scene 3 exists. With -1 the first test
    // fails and only a missing next scene ends it.
    const bool last = (stopAfter >= 1 && index >= stopAfter) || !engine::SceneManager::Instance().HasScene(index + 1);
    if (last) {
        done = true;
        return;
    }
    leaving = true;
    leftAt = now;
    // The target is fixed once, before the first call of Leave, which measures its patience from
    // leftAt and does nothing while loadStarted is set.
    nextIndex = index + 1;
    loadStarted = false;
    Leave(index);
}

void ChainPilot::Enter(int buildIndex, const std::string& name) {
    // Assigning the new autopilot directly would construct it while the old one is still alive;
    // the reset forces the opposite order.
    current.reset();   // the old autopilot lets go of the input first
    current = std::make_unique<Autopilot>();
    // The settings are copied at entry, so changing the chain's own fields later takes effect from
    // the next franchise.
    current->onGoal = onGoal;
    current->offerTaker().watchAds = watchAds;
    current->offerTaker().enabled = takeOffers;
    current->Attach();
    FranchiseRun run;
    run.buildIndex = buildIndex;
    run.name = name;
    run.enteredAt = engine::Time::Now();
    run.completeOnEntry = current->FranchiseComplete();
    played.push_back(run);
    floorAtEntry = SavedFloorMoney();
    // played holds a copy of run, so Finish must be given the stored element; filling in the local
    // one would be lost.
    if (run.completeOnEntry) Finish(played.back());
}

// Copies what the report needs out of the autopilot, which the next Enter destroys, and counts the
// tables while their scene is still the active one.
void ChainPilot::Finish(FranchiseRun& run) {
    run.completedAt = engine::Time::Now();
    run.longestWait = current->LongestPadWait();
    run.longestEarlyWait = current->LongestEarlyWait();
    run.stats = current->stats();
    CountDining(run);
}

void ChainPilot::CountDining(FranchiseRun& run) {
    // Starting from zero makes a repeated count replace the old one instead of adding to it.
    run.guestsAteIn = run.tablesCleared = 0;
    state::ForEachObject(engine::Runtime::Current(), [&](const engine::SceneObject& object) {
        if (const auto* table = object.GetComponent<TableManager>()) {
            run.guestsAteIn += table->guestsFed;
            run.tablesCleared += table->timesCleaned;
        }
    });
}

// Said only for a franchise whose tables saw guests, so a chain without them reads as it did.
std::string ChainPilot::DiningText(const FranchiseRun& run) {
    if (run.guestsAteIn == 0 && run.tablesCleared == 0) return "";
    return ", " + std::to_string(run.guestsAteIn) + " guests ate in, " + std::to_string(run.tablesCleared) + " tables cleared";
}

// Each call takes one step on the map, a press every pressInterval; a map that does not lead on in
// mapPatience seconds (a scene without one) is passed by loading the next scene as its enter button does.
void ChainPilot::Leave(int from) {
    (void)from;
    // Once a load is on its way, further presses or a second load must not follow; Frame notices
    // the new scene by its index.
    if (loadStarted) return;
    const float now = engine::Time::Now();
    if (now - leftAt > mapPatience) {
        loadStarted = true;
        engine::SceneManager::Instance().LoadSceneAsync(nextIndex);
        return;
    }
    if (now - lastPress < pressInterval) return;
    // Only a press that was accepted starts the interval, so while no button answers the search is
    // repeated on every frame.
    if (PressMapButton(nextIndex)) lastPress = now;
}

bool ChainPilot::PressMapButton(int next) {
    engine::Scene& scene = engine::Runtime::Current().activeScene();
    const std::string menu = "Map/MapPanel/Menu" + std::to_string(next);
    const std::string area = "Map/MapPanel/Area" + std::to_string(next);
    // The paths run from the last step to the first: enter the franchise, open its area, open the
    // map. The first active button that accepts the click wins, so each call makes the furthest
    // step currently possible.
    for (const std::string& path : {menu + "/Unlocked/EnterButton", area + "/Unlocked/OpenButton", std::string("Map/MapHud/Button")}) {
        engine::SceneObject* object = scene.FindByPath(path);
        engine::Button* button = object && object->activeInHierarchy() ? object->GetComponent<engine::Button>() : nullptr;
        if (button && button->Click()) {
            // Only the enter button starts the load; the other two lead to another press.
            // played.back() is still the franchise being left, as the next run is added on entry.
            if (path.find("EnterButton") != std::string::npos) loadStarted = played.back().leftByMap = true;
            return true;
        }
    }
    return false;
}

bool ChainPilot::Complete() const {
    return done && !played.empty() && played.back().completedAt >= 0;
}

std::string ChainPilot::ProgressLine() const {
    std::string line = played.empty() ? std::string("loading") : "franchise " + std::to_string(played.back().buildIndex) + " | ";
    if (current && !played.empty()) line += current->ProgressLine();
    return line;
}

std::string ChainPilot::Summary() const {
    std::string text;
    float total = 0;
    char line[400];
    for (const FranchiseRun& run : played) {
        if (run.completeOnEntry) {
            std::snprintf(line, sizeof line, "franchise %d %s: complete on entry%s\n", run.buildIndex, run.name.c_str(),
                          run.leftByMap ? ", left through the map" : "");
            text += line;
            continue;
        }
        const bool complete = run.completedAt >= 0;
        // A run still being played has no dining counts yet, so they are taken from the current
        // scene into a copy, leaving the stored run untouched.
        FranchiseRun live = run;
        if (!complete && current) CountDining(live);
        // An unfinished run is measured up to now. Entered at 100 s and completed at 340 s gives
        // 240 s, printed as 04:00.
        const float game = (complete ? run.completedAt : engine::Time::Now()) - run.enteredAt;
        const float wait = complete ? run.longestWait : (current ? current->LongestPadWait() : 0);
        const float early = complete ? run.longestEarlyWait : (current ? current->LongestEarlyWait() : 0);
        total += game;
        std::snprintf(line, sizeof line,
                      "franchise %d %s: %s in %s (%.1f s), longest wait for a pad %s (%s in the first 5 minutes), "
                      "idle revenue paid on entry $%lld%s%s\n",
                      run.buildIndex, run.name.c_str(), complete ? "complete" : "not complete", Clock(game).c_str(), double(game),
                      Clock(wait).c_str(), Clock(early).c_str(), run.idlePaid, DiningText(live).c_str(),
                      run.leftByMap ? ", left through the map" : "");
        text += line;
    }
    // The sum leaves out franchises complete on entry and the time between a completion and the
    // next entry, so it can be smaller than the clock's total.
    std::snprintf(line, sizeof line, "chain %s: %s of game time in the franchises played (%.1f s), %s in all\n",
                  Complete() ? "complete" : "not complete", Clock(total).c_str(), double(total), Clock(engine::Time::Now()).c_str());
    text += line;
    if (current) text += "the last franchise's autopilot (its clock counts from the start of the run):\n" + current->Summary();
    return text;
}
