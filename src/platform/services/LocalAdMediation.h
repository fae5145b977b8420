// LocalAdMediation: the advertisement SDK simulated from data/config/ads.json. Loads fill by the fill
// rate after a latency; a show picks its outcome by the configured weights with the seeded random
// source, so a run repeats. Tests and scenarios can force the fill and the outcome; the client draws
// the advertisement from Display() and may close it early.
#pragma once
#include <optional>
#include <string>

#include "platform/services/AdMediation.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/ServiceSettings.h"

namespace engine {

class ServicesSystem;

enum class AdOutcome { Watched, ClosedEarly, DisplayFailed };

// What is on screen while an advertisement shows.
struct AdDisplay {
    std::string placement;
    double secondsLeft = 0;   // until it ends on its own
    double duration = 0;
};

class LocalAdMediation : public AdMediation {
public:
    LocalAdMediation(ServicesSystem& services, AdSimulation simulation);

    const AdIdentifiers& identifiers() const override { return settings.identifiers; }
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initState == InitState::Done; }
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsReady() const override { return loadState == LoadState::Ready; }
    void ShowRewarded(const std::string& placement) override;

    // Tests, scenarios and the client.
    AdSimulation& simulation() { return settings; }
    void ForceFill(std::optional<bool> fill) { forcedFill = fill; }
    void ForceOutcome(std::optional<AdOutcome> outcome) { forcedOutcome = outcome; }
    bool IsLoading() const { return loadState == LoadState::Loading; }
    bool IsShowing() const { return showing.has_value(); }
    std::optional<AdDisplay> Display() const;
    void CloseEarly();   // the player's close control: hidden without a reward
    int loadsStarted() const { return loadCount; }
    int showsStarted() const { return showCount; }

private:
    enum class InitState { NotStarted, Running, Done };
    enum class LoadState { Idle, Waiting, Loading, Ready };

    struct Showing {
        AdInfo info;
        AdOutcome outcome = AdOutcome::Watched;
        double startedAt = 0;
        double duration = 0;     // the full watch, which the countdown shows
        CallbackId end;
        CallbackId click;
    };

    void FinishInitialize();
    void StartLoad();
    void FinishLoad();
    AdOutcome DrawOutcome() const;
    AdInfo MakeInfo(const std::string& placement) const;
    void Begin(AdOutcome outcome, AdInfo info);
    void End();
    void FailDisplay(AdInfo info, AdErrorCode code, const std::string& message);

    ServicesSystem& services;
    AdSimulation settings;
    std::string sdkKey;
    std::string loadingUnitId;
    AdInfo loaded;   // the ready advertisement
    InitState initState = InitState::NotStarted;
    LoadState loadState = LoadState::Idle;
    std::optional<bool> forcedFill;
    std::optional<AdOutcome> forcedOutcome;
    std::optional<Showing> showing;
    int loadCount = 0;
    int showCount = 0;
};

}  // namespace engine
