// A franchise level wired for rewarded advertisements: the hub, the wallet, the run-wide MaxManager
// with the level's AdsManager and AdvertisementManager, and a recorder of every grant the hub raises.
// The simulated SDK always fills, loads in 0.5 s and is told each show's outcome.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "monetization/AdsManager.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/MaxManager.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Reachability.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace ads_test {

// The hub's grant events, each with the name it is recorded under.
struct GrantEvent {
    const char* name;
    // A pointer to member is bound to no hub, so one table serves the new EventManager of each
    // level.
    EventManager::OnAdUpgradeCallBackDelegates EventManager::*event;
};

// Built on the first call and shared after that. The names are the strings tests compare with, and
// an event that is not listed here goes unrecorded.
inline const std::vector<GrantEvent>& GrantEvents() {
    static const std::vector<GrantEvent> events{
        {"OnWorkerSpeedAdCallBack", &EventManager::OnWorkerSpeedAdCallBack},
        {"OnWorkerCapacityAdCallBack", &EventManager::OnWorkerCapacityAdCallBack},
        {"OnWorkerEmployeeAdCallBack", &EventManager::OnWorkerEmployeeAdCallBack},
        {"OnMoneyAreaProfitAdUpgradeCallBack", &EventManager::OnMoneyAreaProfitAdUpgradeCallBack},
        {"OnPlayerCapacityAdCallBack", &EventManager::OnPlayerCapacityAdCallBack},
        {"OnPlayerSpeedAdCallBack", &EventManager::OnPlayerSpeedAdCallBack},
        {"On2XOfflineRewardCallBack", &EventManager::On2XOfflineRewardCallBack},
        {"OnRewardedChestAdCallBack", &EventManager::OnRewardedChestAdCallBack},
        {"OnRewarded10PlusIncomeBlutosCallBack", &EventManager::OnRewarded10PlusIncomeBlutosCallBack},
        {"OnRewarded10PlusIncomeRFCCallBack", &EventManager::OnRewarded10PlusIncomeRFCCallBack},
        {"OnRewarded2XBlutosCallBack", &EventManager::OnRewarded2XBlutosCallBack},
        {"OnRewarded2XRFCCallBack", &EventManager::OnRewarded2XRFCCallBack},
        {"OnRewardedShoeAdCallBack", &EventManager::OnRewardedShoeAdCallBack},
        {"OnRewardedVehicleAdCallBack", &EventManager::OnRewardedVehicleAdCallBack},
        {"OnRewardedGloveAdCallBack", &EventManager::OnRewardedGloveAdCallBack},
        {"OnUpgraderCallBack", &EventManager::OnUpgraderCallBack},
        {"OnRewarded3xWorkerCallBack", &EventManager::OnRewarded3xWorkerCallBack},
        {"OnWorkerPermamentCallBack", &EventManager::OnWorkerPermamentCallBack},
        {"OnSuperWorkerCallBack", &EventManager::OnSuperWorkerCallBack},
        {"OnFreeRewardDaily", &EventManager::OnFreeRewardDaily},
        {"OnRewardClaimed", &EventManager::OnRewardClaimed},
        {"OnRichManCallBack", &EventManager::OnRichManCallBack},
        {"On2XButtonAdWatched", &EventManager::On2XButtonAdWatched},
        {"OnTenPlusAdWatched", &EventManager::OnTenPlusAdWatched},
        {"OnUnlockFrienchiseWatched", &EventManager::OnUnlockFrienchiseWatched},
    };
    return events;
}

// Writes down, in order, every grant event and every analytics event seen when a grant arrives.
class GrantRecorder {
public:
    // Subscribes one listener per event, since the callback has no argument that would tell which
    // event was raised. It is called again for each new hub; earlier listeners and grants are
    // kept, so the list runs on across levels.
    void Attach(EventManager& hub) {
        for (const GrantEvent& grant : GrantEvents()) {
            // The hub is given the listener's address, so each one has its own allocation and
            // stays put while the vector grows.
            auto listener = std::make_unique<Listener>(Listener{this, grant.name});
            (hub.*grant.event).Subscribe(listener.get(), &Listener::Heard);
            listeners.push_back(std::move(listener));
        }
    }

    std::vector<std::string> grants;
    // Runs parallel to grants: entry i is the number of analytics events logged when grant i was
    // heard, which lets a test tell what was logged before it.
    std::vector<size_t> analyticsCountAtGrant;

private:
    struct Listener {
        // Points back to the recorder, which must therefore keep its address once Attach has run.
        GrantRecorder* owner;
        const char* name;
        void Heard() {
            owner->grants.push_back(name);
            owner->analyticsCountAtGrant.push_back(engine::Services::Analytics().Events().size());
        }
    };
    std::vector<std::unique_ptr<Listener>> listeners;
};

inline void RegisterPrefabsOnce() {
    // One flag for the whole test program, as each AdWorld comes through here and the prefabs are
    // to be registered a single time.
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

// Copies of the events with this name, in the order they were logged; empty if there are none, so
// check the size before using front().
inline std::vector<engine::AnalyticsEvent> Logged(const std::string& name) {
    std::vector<engine::AnalyticsEvent> found;
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events())
        if (event.name == name) found.push_back(event);
    return found;
}

// Keys in the order the properties are iterated, which is what tests compare.
inline std::vector<std::string> Keys(const engine::EventProperties& properties) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) keys.push_back(key);
    return keys;
}

// Each test builds its own world and steps its frames by hand. The ads are reached through the
// services, so their settings are put back in the constructor.
struct AdWorld {
    static constexpr float loadSeconds = 0.5f;

    std::unique_ptr<engine::Runtime> runtime;
    // The raw pointers refer to objects in the runtime's scenes. BuildLevel renews them all but
    // max, so a copy taken before it is out of date.
    EventManager* hub = nullptr;
    IdleLevelDataManager* wallet = nullptr;
    MaxManager* max = nullptr;
    AdvertisementManager* advertisements = nullptr;
    engine::SceneObject* noWifiUI = nullptr;
    GrantRecorder recorder;

    // A level whose wallet starts with `tickets`; the SDK has started and holds a loaded advertisement.
    explicit AdWorld(int tickets = 0, bool startAds = true) {
        RegisterPrefabsOnce();
        // These two are static and outlive a world; clearing them keeps one test's placement and
        // ad unit id from the next.
        MaxManager::currentreward.clear();
        MaxManager::rewardedAdUnitId.clear();
        runtime = std::make_unique<engine::Runtime>();
        // Saved before BuildLevel, because the wallet takes its starting count from the prefs.
        engine::Prefs::SetInt("TicketCount", tickets);
        // Equal bounds make every load take exactly 0.5 seconds, so retry gaps can be measured.
        ads().simulation().loadLatencySeconds = {loadSeconds, loadSeconds};
        ads().simulation().clickChance = 0;
        ads().ForceFill(true);
        ads().ForceOutcome(engine::AdOutcome::Watched);
        BuildLevel();
        // Made here and not in BuildLevel, as one MaxManager serves the whole run while levels
        // come and go.
        max = Object("MaxManager")->AddComponent<MaxManager>();
        Frames(1);
        // Tests that start the ads themselves, or need none, stop here with no load begun.
        if (!startAds) return;
        max->InitMaxAds();
        StepUntil([this] { return ads().IsReady(); });
    }

    // Opens a fresh Harbor level in place of the active one. Call it again to change level in the
    // middle of a test.
    void BuildLevel() {
        runtime->NewActiveScene("Harbor", 1);
        hub = Object("EventManager")->AddComponent<EventManager>();
        engine::SceneObject* level = Object("LevelData");
        wallet = level->AddComponent<IdleLevelDataManager>();
        wallet->gameObject()->AddComponent<FranchiseProgress>();
        wallet->CurrentSceneName = "Harbor";
        wallet->moneyText = Object("MoneyText", level)->AddComponent<engine::Text>();
        wallet->ticketText = Object("TicketText", level)->AddComponent<engine::Text>();
        Object("AdsManager")->AddComponent<AdsManager>();
        advertisements = Object("AdvertisementManager")->AddComponent<AdvertisementManager>();
        // Hidden at first, so an active notice can only come from a refused request.
        noWifiUI = Object("NoWifiUI", nullptr, false);
        advertisements->noWifiUI = noWifiUI;
        // The new hub has no listeners yet; without this, grants in a later level would go
        // unrecorded.
        recorder.Attach(*hub);
    }

    engine::LocalAdMediation& ads() { return engine::Services::Local().ads(); }
    // Without a parent the object stands at the root of the active scene.
    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }
    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }
    // Steps frames until the condition holds (at most a minute of frames); false when it never did.
    template <class Condition> bool StepUntil(Condition condition, int maxFrames = 3600) {
        // The condition is tested before each frame, so one that already holds costs none. It is
        // tested again for the result, so it must be fit to run repeatedly.
        for (int i = 0; i < maxFrames && !condition(); ++i) Frames(1);
        return condition();
    }
    // Runs a shown advertisement to its end.
    void FinishShow() {
        // The show opens some frames after the request; without this wait the next one would end
        // at once. If none opens within 10 frames, the call goes on and returns.
        StepUntil([this] { return ads().IsShowing(); }, 10);
        StepUntil([this] { return !ads().IsShowing(); });
        // One frame more, so that what follows the close has happened before the test looks.
        Frames(1);
    }
};

}  // namespace ads_test
