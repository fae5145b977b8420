/*
 * Takes a pad from its saved price to completion along two routes. Money payments lower unlockCost
 * to zero, while ad progress fills the bar, requests a rewarded ad and waits for the hub's
 * callback. Both routes end in Complete, which guards GetActComplete. The money subscription
 * follows the pad's activation, and the reward subscription lasts as long as the pending ad
 * request. Levelled upgraders use the same fields, and must put the step's price in changableCost
 * before loading it.
 */
#include "economy/PayableBaseClass.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "analytics/AnalyticsFTUE.h"
#include "analytics/ResourceChangeEvent.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "monetization/AdvertisementManager.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* upgraderRewardedPlacement = "UpgraderRewarded";
// Slightly below 1, so that many small float additions count as a full bar even when rounding
// leaves them just short.
constexpr float adBarFullAt = 0.99f;
constexpr float bakeDelay = 0.5f;
constexpr float popInSeconds = 0.5f;

float DrawShowTime() { return engine::Random::Range(PayableBaseClass::minShowTime, PayableBaseClass::maxShowTime); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

// Paying.

void PayableBaseClass::LoadUnlockCosts() {
    SetBarFill(0);
    // With a price of 100, a saved 40 loads as 40, while a saved 0 or 150 loads as 100. With
    // nothing saved, the default gives the full price.
    const int saved = engine::Prefs::GetInt(RemainingPriceKey(), changableCost);
    // A saved remainder is only believed within the pad's price; anything else is a broken save.
    unlockCost = float(saved > 0 && saved <= changableCost ? saved : changableCost);
    priceLoaded = true;
    ShowPlainPrice();
    MoneyChanged();
}

void PayableBaseClass::MoneyChanged() {
    IdleLevelDataManager* data = LevelData();
    const bool buyable = data && unlockCost <= float(data->Money);
    if (anim) anim->SetBool("isBuyable", buyable);
    // Runs at each check that finds the pad affordable, not just the first, so an override has to
    // tolerate repeated calls.
    if (buyable) FirstTimeBuyable();
}

bool PayableBaseClass::AcceptsPayment() const {
    return gameObject()->activeInHierarchy() && !completing && unlockCost > 0;
}

void PayableBaseClass::GetAction(int payAmount) {
    // Checked here as well as by the player, because a payment can arrive after the pad has
    // completed or been hidden.
    if (!AcceptsPayment()) return;
    unlockCost -= float(payAmount);
    // With a start price of 100 and 20 left, the bar shows 0.8. An overpayment gives more than 1,
    // which SetBarFill clamps, and a start price of 0 shows a full bar instead of dividing by
    // zero.
    SetBarFill(unlockCostStart > 0 ? 1 - unlockCost / unlockCostStart : 1);
    if (tmpro) tmpro->text = "$" + ConvertToKFormat(unlockCost);
    if (unlockCost <= 0) Complete();
}

bool PayableBaseClass::GetAction(float sliderValue) {
    // The value is an increment, not a position: 0.5 followed by 0.2 gives 0.7. Negative input
    // counts as 0, so the bar cannot run backwards here.
    SetBarFill(std::min(1.0f, barFill + std::clamp(sliderValue, 0.0f, 1.0f)));
    if (barFill < adBarFullAt) return false;
    GetActCompleteAd();
    return true;
}

void PayableBaseClass::UpdateCost(int f) {
    if (tmpro) tmpro->text = "$" + std::to_string(f);
}

void PayableBaseClass::Save() {
    engine::Prefs::SetInt(RemainingPriceKey(), int(unlockCost));
}

std::string PayableBaseClass::GetName() { return Lower(KeyName()) + "_" + std::to_string(BuildIndex()); }

void PayableBaseClass::FirstTimeBuyable() {}

// Completion.

void PayableBaseClass::Complete() {
    // A hidden pad is done (or not yet due): late payments and stray ad rewards must not complete it.
    if (completing || !gameObject()->activeInHierarchy()) return;
    // Stays set while GetActComplete runs, so a payment or reward raised from inside it is
    // refused.
    completing = true;
    WithdrawAdRequest();   // the reward, or the money, is spent on this completion
    GetActComplete();
    // Cleared again because a levelled pad can stay visible and be completed once more at its next
    // price.
    completing = false;
}

void PayableBaseClass::GetActComplete() {
    WithdrawAdRequest();
    // The completed mark is keyed by pad and build index, so the same pad key in another scene has
    // its own record.
    engine::Prefs::SetInt(SavedPadKey(key, BuildIndex()), 1);
    for (engine::SceneObject* object : unlockList) {
        if (!object) continue;
        // An unlocked object that is itself a pad appears without the particle; other objects get
        // it at their position.
        if (!object->GetComponent<PayableBaseClass>()) PlayUnlockParticle(object);
        UnlockThePlatform(object);
    }
    for (engine::SceneObject* object : disableList) Hide(object);
    // The callback captures nothing from the pad and looks the hub up when it fires, so it does
    // not depend on this pad still existing half a second later.
    engine::Tweens::DelayedCall(bakeDelay, [] {
        if (EventManager* hub = EventManager::Instance()) hub->Bake();
    }, true);
    PlayUnlockSound();
    Hide(gameObject());
    LogUnlock();
}

void PayableBaseClass::UnlockThePlatform(engine::SceneObject* oj) {
    if (!oj) return;
    oj->SetActive(true);
    // Starts at zero and grows to a scale of 1, whatever scale the object had before. OutBack
    // overshoots slightly before it settles.
    oj->transform()->SetLocalScale(glm::vec3(0));
    engine::Tweens::Scale(oj->transform(), 1.0f, popInSeconds).SetEase(engine::Ease::OutBack);
}

void PayableBaseClass::PlayUnlockParticle(engine::SceneObject* at) {
    PoolingManager* pools = PoolingManager::Instance();
    engine::ParticleEffect* particle = pools ? pools->GetUnlockParticle() : nullptr;
    if (!particle) return;
    particle->transform()->SetPosition(at->transform()->position());
    particle->Play();
}

void PayableBaseClass::LogUnlock() {
    engine::Services::Analytics().LogEvent("ResourceChange", ResourceChangeEvent("unlock", 0, 0, GetName()).Convert());
}

// Ad form.

void PayableBaseClass::OnFrame() {
    if (!isAdvertisementUnlocker) return;
    timer += engine::Time::Delta();
    if (timer >= showTime) {
        // The switch must come before the new draw, since SwitchForm uses the old showTime for its
        // head start. If that was 100, the ad form starts at 50, and a new draw of 120 leaves it
        // 70 seconds.
        SwitchForm();
        showTime = DrawShowTime();
    }
    if (engine::Input::GetKeyDown(engine::Key::Y)) SwitchForm();
}

void PayableBaseClass::SwitchForm() {
    adState = !adState;
    // Not every upgrader at once: when all of them would show the ad, the shapes stay as they are.
    if (AllUpgradersNotAd()) return;
    ShowForm(adState);
    timer = adState ? showTime / 2 : 0;
}

// True when every registered upgrader is in the ad state, and SwitchForm then leaves the shapes
// alone. Null entries count as being in it, and an empty list or absent level data also gives
// true. SwitchForm flips its own flag first, so a registered pad is counted with its new state.
bool PayableBaseClass::AllUpgradersNotAd() const {
    IdleLevelDataManager* data = LevelData();
    if (!data) return true;
    return std::all_of(data->Upgraders.begin(), data->Upgraders.end(),
                       [](const PayableBaseClass* pad) { return !pad || pad->isAdState(); });
}

void PayableBaseClass::ShowForm(bool adForm) {
    if (StandartShape) StandartShape->SetActive(!adForm);
    if (AdShape) AdShape->SetActive(adForm);
}

void PayableBaseClass::GetActCompleteAd() {
    // One reward completes one pad once: an earlier pad whose ad was closed keeps no claim on it.
    WithdrawOtherAdRequests();
    WithdrawAdRequest();
    if (EventManager* hub = EventManager::Instance()) {
        // Subscribed before the ad is requested, so that a reward raised during the request itself
        // is not missed.
        adRewardSubscription.Add(hub->OnUpgraderCallBack, this, &PayableBaseClass::UpgraderRewarded);
        awaitingAdReward = true;
    }
    AdvertisementManager* ads = AdvertisementManager::Instance();
    const bool requested = ads && ads->ShowRewarded(upgraderRewardedPlacement, false);
    // A request that was not accepted brings no reward, so the pad returns to its money form and
    // drops the subscription.
    if (!requested) ConvertToNormal();
}

void PayableBaseClass::UpgraderRewarded() {
    // The hub event is shared by all pads, so only one still waiting for its own ad may react.
    if (!awaitingAdReward) return;
    Complete();
}

void PayableBaseClass::ConvertToNormal() {
    // Sets the flag directly instead of going through SwitchForm, so the return to the money form
    // happens whatever the other upgraders show.
    adState = false;
    ShowForm(false);
    SetBarFill(0);
    WithdrawAdRequest();
    timer = 0;
}

void PayableBaseClass::WithdrawAdRequest() {
    // The flag and the subscription are dropped together, because UpgraderRewarded relies on both.
    awaitingAdReward = false;
    adRewardSubscription.Clear();
}

void PayableBaseClass::WithdrawOtherAdRequests() {
    engine::Runtime::Current().ForEachComponent([this](engine::Component* component) {
        auto* pad = dynamic_cast<PayableBaseClass*>(component);
        if (pad && pad != this && pad->awaitingAdReward) pad->WithdrawAdRequest();
    });
}

// Registration.

void PayableBaseClass::Init() {
    showTime = DrawShowTime();
    adState = false;
    // Pads keyed Upgrader stay visible and join no list here; JoinUpgraders puts them on their
    // own.
    if (key == StringKeys::Upgrader) return;
    if (IdleLevelDataManager* data = LevelData()) {
        LevelRegistries::Join(data->unlockers, this);
        data->SaveItem(SavedPadKey(key, BuildIndex()), gameObject(), unlockList, disableList);
    }
    // Other pads start hidden and take no payment until something activates them.
    Hide(gameObject());
}

void PayableBaseClass::OnCreate() { Init(); }

void PayableBaseClass::OnActivate() {
    SubscribeMoneyChanged();
    // Money may have changed while the pad was hidden and unsubscribed, so affordability is
    // checked at once.
    MoneyChanged();
}

void PayableBaseClass::OnDeactivate() { UnsubscribeMoneyChanged(); }

void PayableBaseClass::OnQuit() {
    // A pad that never loaded its price has nothing of its own to keep.
    if (priceLoaded) Save();
}

void PayableBaseClass::OnDestroy() {
    WithdrawAdRequest();
    UnsubscribeMoneyChanged();
    if (IdleLevelDataManager* data = LevelData()) {
        // Leaves both lists without asking which one it joined, so neither keeps a pointer to a
        // destroyed pad.
        LevelRegistries::Leave(data->unlockers, this);
        LevelRegistries::Leave(data->Upgraders, this);
    }
}

// Names and texts.

std::string PayableBaseClass::KeyName() const { return std::string(StringKeysName(key)); }

std::string PayableBaseClass::ApplicationQuitSaveString() const { return KeyName() + "Cost" + std::to_string(BuildIndex()); }

std::string PayableBaseClass::RemainingPriceKey() const {
    if (key != StringKeys::Upgrader) return ApplicationQuitSaveString();
    // The scene file's id stays the same from run to run, unlike the run-time instance number.
    const std::string& id = gameObject()->sceneId;
    // Pads keyed Upgrader share one key name, so the scene id tells their remainders apart; the
    // object's path stands in when the id is empty.
    return "Upgrader" + (id.empty() ? gameObject()->Path() : id) + std::to_string(BuildIndex());
}

std::string PayableBaseClass::ConvertToKFormat(float number) { return IdleLevelDataManager::ConvertToKFormat(number); }

engine::EventProperties PayableBaseClass::GetParams(int TutorialStepNumber, const std::string& tutorialName) {
    return GetParams(TutorialStepNumber, tutorialName, false);
}

engine::EventProperties PayableBaseClass::GetParams(int TutorialStepNumber, const std::string& tutorialName, bool isLastStep) {
    return AnalyticsFTUE(1, "First Franchise Tutorial", TutorialStepNumber, tutorialName, isLastStep, 1).Convert();
}

// Shared by the subclasses.

void PayableBaseClass::SubscribeMoneyChanged() {
    if (EventManager* hub = EventManager::Instance()) moneySubscription.Add(hub->OnMoneyChange, this, &PayableBaseClass::MoneyChanged);
}

void PayableBaseClass::UnsubscribeMoneyChanged() { moneySubscription.Clear(); }

// Sets the price as given and ignores a saved remainder, unlike LoadUnlockCosts.
void PayableBaseClass::SetPrice(float price) {
    SetBarFill(0);
    unlockCost = price;
    priceLoaded = true;
    ShowPlainPrice();
    MoneyChanged();
}

void PayableBaseClass::ShowPlainPrice() {
    if (tmpro) tmpro->text = "$" + std::to_string(int(unlockCost));
}

void PayableBaseClass::SetBarFill(float fill) {
    barFill = std::clamp(fill, 0.0f, 1.0f);
    if (RadialBar) RadialBar->SetFillAmount(barFill);
}

int PayableBaseClass::BuildIndex() const {
    // Without a running runtime the index is 0, so keys and names can still be built.
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().activeScene().buildIndex() : 0;
}

engine::Routine PayableBaseClass::LateStart() {
    co_await engine::Seconds(0.1f);
    LoadUnlockCosts();
    MoneyChanged();
}

void PayableBaseClass::StartOneShot(int fullPrice) {
    LoadUnlockCosts();
    StartRoutine(LateStart());
    // The later reload touches only the remaining price, so this full price stays the bar's
    // measure.
    unlockCostStart = float(fullPrice);
}

IdleLevelDataManager* PayableBaseClass::LevelData() { return IdleLevelDataManager::Instance(); }

void PayableBaseClass::MarkOnce(const std::string& markerKey) {
    if (!engine::Prefs::HasKey(markerKey)) engine::Prefs::SetInt(markerKey, 1);
}

void PayableBaseClass::Hide(engine::SceneObject* object) {
    if (object) object->SetActive(false);
}

void PayableBaseClass::Show(engine::SceneObject* object) {
    if (object) object->SetActive(true);
}

void PayableBaseClass::PlayUnlockSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUnlockSound();
}

void PayableBaseClass::ProcessProgress(int percent) {
    if (IdleLevelDataManager* data = LevelData()) data->Process(percent, transform());
}

// Levelled upgraders.

int PayableBaseClass::LoadUpgraderLevel(const std::string& prefKey) {
    return std::clamp(engine::Prefs::GetInt(prefKey, 0), 0, upgraderTopLevel);
}

int PayableBaseClass::StepPrice(const std::vector<int>& costs, int level) {
    // A step outside the table, or a negative price, can never be bought.
    if (level < 0 || size_t(level) >= costs.size() || costs[size_t(level)] < 0) return INT_MAX;
    return costs[size_t(level)];
}

void PayableBaseClass::ShowUpgraderStep(int level, const std::vector<int>& costs) {
    if (level >= upgraderTopLevel) {
        Hide(gameObject());
        return;
    }
    // Must precede LoadUnlockCosts, which uses changableCost both as the default and as the upper
    // limit for the saved remainder.
    changableCost = StepPrice(costs, level);
    unlockCostStart = float(changableCost);
    LoadUnlockCosts();
}

void PayableBaseClass::SetStepPrice(int level, const std::vector<int>& costs) {
    changableCost = StepPrice(costs, level);
    unlockCostStart = float(changableCost);
    // The new step starts at its full price, since a remainder saved for the previous step does
    // not apply to it.
    SetPrice(float(changableCost));
}

int PayableBaseClass::SaveNextLevel(const std::string& prefKey, int level) {
    // Level 1 becomes 2, while 3 stays 3, so the saved level cannot pass the top.
    const int next = std::min(level + 1, upgraderTopLevel);
    engine::Prefs::SetInt(prefKey, next);
    return next;
}

void PayableBaseClass::EndUpgraderStep(int level) {
    PlayUnlockSound();
    // Expects the level reached after the step: 3 hides the pad, while 2 leaves it on show for the
    // next step.
    if (level >= upgraderTopLevel) Hide(gameObject());
    ConvertToNormal();
}

// Joining also makes the pad count in AllUpgradersNotAd, so it affects when other pads may change
// form.
void PayableBaseClass::JoinUpgraders() {
    if (IdleLevelDataManager* data = LevelData()) LevelRegistries::Join(data->Upgraders, this);
}

void PayableBaseClass::LeaveUpgraders() {
    if (IdleLevelDataManager* data = LevelData()) LevelRegistries::Leave(data->Upgraders, this);
}
