// PayableBaseClass: a payment pad on the floor. The player stands still on it and pays its price in
// small amounts (GetAction); at zero the pad completes: it reveals what it unlocks, hides what it
// replaces, plays its unlock effects and hides itself. Ad-capable pads switch now and then to an ad
// form, completed by watching a rewarded advertisement instead of paying.
//
// Saved keys (b = active build index): K + b (completed), K + "Cost" + b (remaining price), and for
// pads keyed Upgrader "Upgrader" + the pad's scene id + b, so a partial payment survives a restart.
//
// Index: paying (used by the player) | level data and subclasses | helpers | scene fields |
//        moments | shared by subclasses | private
#pragma once
#include <string>
#include <vector>

#include "core/StringKeys.h"
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/services/ProductAnalytics.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class IdleLevelDataManager;

class PayableBaseClass : public engine::Component {
public:
    // Virtual operations, in slot order.
    virtual void LoadUnlockCosts();
    virtual void MoneyChanged();
    virtual void GetAction(int payAmount);           // one money payment
    virtual bool GetAction(float sliderValue);       // one frame of ad progress; true once the ad is asked for
    virtual void GetActComplete();
    virtual void UpdateCost(int f);
    virtual engine::Routine GetLastPos() = 0;
    virtual void GetUnlockCost() = 0;
    virtual void UnlockThePlatform(engine::SceneObject* oj);
    virtual void FirstTimeBuyable();
    virtual std::string GetName();
    virtual void Save();

    // Read by the player while it pays.
    bool isAdState() const { return adState; }
    float BarFill() const { return barFill; }   // the progress bar, 0..1
    // Whether a money payment would be taken now: the pad is shown, not in the middle of completing,
    // and something is left to pay. The player asks before each payment so that it never spends
    // money on a pad that has just completed or hidden.
    bool AcceptsPayment() const;

    void Init();
    void ConvertToNormal();
    std::string ApplicationQuitSaveString() const;
    std::string KeyName() const;
    static std::string ConvertToKFormat(float number);
    engine::EventProperties GetParams(int TutorialStepNumber, const std::string& tutorialName);
    engine::EventProperties GetParams(int TutorialStepNumber, const std::string& tutorialName, bool isLastStep);

    // Fields the scene sets (and the pad's state), in declared order.
    bool isAdvertisementUnlocker = false;
    engine::SceneObject* StandartShape = nullptr;
    engine::SceneObject* AdShape = nullptr;
    float timer = 0;
    float showTime = 0;
    engine::Animator* anim = nullptr;
    int changableCost = 0;
    engine::Text* tmpro = nullptr;
    engine::Image* RadialBar = nullptr;
    engine::Transform* payPos = nullptr;
    float unlockCost = 0;
    StringKeys key = StringKeys::Upgrader;
    std::vector<engine::SceneObject*> unlockList;
    std::vector<engine::SceneObject*> disableList;
    float unlockCostStart = 0;

    static constexpr float minShowTime = 80;
    static constexpr float maxShowTime = 160;
    static constexpr int upgraderTopLevel = 3;   // the levelled upgraders' last step

protected:
    void OnCreate() override;       // Init
    void OnActivate() override;     // subscribe MoneyChanged and call it once
    void OnDeactivate() override;
    void OnFrame() override;        // ad form timer and the debug key Y
    void OnQuit() override;         // Save
    void OnDestroy() override;

    // Shared by the subclasses.
    void SubscribeMoneyChanged();
    void UnsubscribeMoneyChanged();
    void SetPrice(float price);                   // bar empty, remaining price and label, affordability
    void ShowPlainPrice();                        // "$" + the remaining price in plain decimal
    void SetBarFill(float fill);
    std::string RemainingPriceKey() const;
    int BuildIndex() const;
    engine::Routine LateStart();                  // one-shot unlockers: reload 0.1 s after start
    void StartOneShot(int fullPrice);             // load now and 0.1 s later; the bar measures against fullPrice
    static IdleLevelDataManager* LevelData();
    static void MarkOnce(const std::string& markerKey);   // first-time markers: 1 if absent
    static void Hide(engine::SceneObject* object);
    static void Show(engine::SceneObject* object);
    static void PlayUnlockSound();
    void ProcessProgress(int percent);            // franchise progress (and one franchise level) from this pad

    // Shared by the levelled upgraders.
    static int LoadUpgraderLevel(const std::string& prefKey);            // saved level, kept within 0..3
    static int StepPrice(const std::vector<int>& costs, int level);      // out of the table: never affordable
    void ShowUpgraderStep(int level, const std::vector<int>& costs);     // price of the step, or hidden at the top
    void SetStepPrice(int level, const std::vector<int>& costs);         // bar empty, full price of the step
    int SaveNextLevel(const std::string& prefKey, int level);            // writes and returns level + 1
    void EndUpgraderStep(int level);                                     // sound, hidden at the top, back to normal form
    void JoinUpgraders();
    void LeaveUpgraders();

private:
    bool AllUpgradersNotAd() const;
    void GetActCompleteAd();
    void SwitchForm();             // flip the flag and let the shapes follow unless every upgrader shows its ad
    void ShowForm(bool adForm);
    void UpgraderRewarded();       // hub handler of the upgrader ad's reward
    void Complete();               // the one door into GetActComplete: once per price, never re-entered
    void WithdrawAdRequest();
    void WithdrawOtherAdRequests();
    void LogUnlock();
    void PlayUnlockParticle(engine::SceneObject* at);

    float barFill = 0;           // what RadialBar shows, also without one
    bool priceLoaded = false;    // the remaining price was loaded or set at least once
    bool adState = false;
    bool completing = false;
    bool awaitingAdReward = false;
    engine::Subscriptions moneySubscription;
    engine::Subscriptions adRewardSubscription;
};
