/*
 * Turns a saved level into a price, a row of bars, a label and a total, and raises that level by
 * one per purchase. OnBuyButton takes the money and then calls BuyEvent; a rewarded ad reaches
 * BuyEvent through the hub event the subclass names, with nothing charged. The level is read from
 * the prefs on each use, not cached, so playerPrefKey has to be set before LoadText or
 * UpgradeEvent runs. Money changes come back to IsButtonBuyable, which repaints the buy button
 * until the top level ends that subscription.
 */
#include "economy/ButtonBaseClass.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "monetization/AdvertisementManager.h"
#include "platform/animation/Animator.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr const char* freeTextKey = "Upgrade.Free.Button";
constexpr const char* maxText = "MAX";
// One more than maxLevel, so a maxed button also fills a sixth bar if the row has one.
constexpr int allBars = 6;

void SetInteractable(engine::Button* button, bool value) {
    if (button) button->interactable = value;
}

void SetColor(engine::Text* text, glm::vec4 color) {
    if (text) text->color = color;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

// Level.

int ButtonBaseClass::level() const { return std::clamp(engine::Prefs::GetInt(playerPrefKey, 0), 0, maxLevel); }

void ButtonBaseClass::SetLevel(int value) { engine::Prefs::SetInt(playerPrefKey, std::clamp(value, 0, maxLevel)); }

// The total for the level, not the last step: an increment of 0.5 at level 3 gives 1.5.
float ButtonBaseClass::amount() const { return incrementAmountUpgrade * float(level()); }

int ButtonBaseClass::CostAt(int atLevel) const {
    // A level outside the table, or a negative price, can never be bought.
    if (atLevel < 0 || size_t(atLevel) >= costs.size() || costs[size_t(atLevel)] < 0) return INT_MAX;
    return costs[size_t(atLevel)];
}

bool ButtonBaseClass::isUpgradesMaxed() const { return level() >= maxLevel; }

bool ButtonBaseClass::isAbleToBuy() const { return Money() >= CostAt(level()); }

// Returns 1 at the top level so that a maxed button is not taken for a free one, which
// ShowFreeLevel recognises by a cost of 0.
int ButtonBaseClass::GetCurrentCost() const { return isUpgradesMaxed() ? 1 : CostAt(level()); }

std::string ButtonBaseClass::GetKey() const { return playerPrefKey; }

// Virtual operations.

void ButtonBaseClass::IsButtonBuyable() {
    if (isUpgradesMaxed()) {
        DisableButtons();
        return;
    }
    // Affordability governs the buy button only; the ad button is left alone because a reward
    // costs no money.
    const bool affordable = isAbleToBuy();
    SetColor(textCost, affordable ? white : grey);
    SetInteractable(buyButton, affordable);
}

void ButtonBaseClass::LoadText() {
    // Subscribed before the level check, since UpgradesMaxed removes the subscription again for a
    // maxed button.
    if (EventManager* hub = Hub()) subscriptions.Add(hub->OnMoneyChange, this, &ButtonBaseClass::IsButtonBuyable);
    if (isUpgradesMaxed()) {
        UpgradesMaxed();
        return;
    }
    GetBars(level());
    ShowCost();
}

void ButtonBaseClass::OnBuyButton() {
    // The button's own check: the wallet never pays what it does not hold.
    if (isUpgradesMaxed() || !isAbleToBuy()) return;
    IdleLevelDataManager* data = IdleLevelDataManager::Instance();
    if (!data) return;
    // The price is read before BuyEvent raises the level. At level 2 this charges costs[2]; after
    // the raise it would charge costs[3].
    data->MoneySpent(CostAt(level()), event_name + "_" + Lower(data->CurrentSceneName));
    BuyEvent();
}

void ButtonBaseClass::Upgrade() { UpgradeEvent(); }

void ButtonBaseClass::UpgradesMaxed() {
    if (textCost) textCost->text = maxText;
    if (textAdvertisement) textAdvertisement->text = maxText;
    SetColor(textCost, grey);
    SetColor(textAdvertisement, grey);
    DisableButtons();
    GetBars(allBars);
    // A maxed button no longer depends on the wallet, so it stops listening to it.
    if (EventManager* hub = Hub()) hub->OnMoneyChange.Unsubscribe(this, &ButtonBaseClass::IsButtonBuyable);
}

void ButtonBaseClass::OnUpgradeCallBack() {}

// Safe to repeat, as SubscribeOnce drops the old handler first. The subclass chooses the events:
// the ad event is required, while the replay event may be null.
void ButtonBaseClass::SubscribeCallBackEvent() {
    EventManager* hub = Hub();
    if (!hub) return;
    SubscribeOnce(hub->OnMoneyChange, &ButtonBaseClass::IsButtonBuyable);
    SubscribeOnce(AdCallBackEvent(*hub), &ButtonBaseClass::BuyEvent);
    if (engine::Event<>* replay = UpgradeCallBackEvent(*hub)) SubscribeOnce(*replay, &ButtonBaseClass::OnUpgradeCallBack);
}

// Subscribing again (a panel owner activated twice) must not grant two levels for one reward.
void ButtonBaseClass::SubscribeOnce(engine::Event<>& event, void (ButtonBaseClass::*handler)()) {
    event.Unsubscribe(this, handler);
    subscriptions.Add(event, this, handler);
}

void ButtonBaseClass::SetKey() {}

// Buying.

void ButtonBaseClass::BuyEvent() {
    // A reward that arrives at the top level buys nothing: there is no sixth level.
    if (isUpgradesMaxed()) return;
    // Saved before the display and Upgrade run, because both work from the stored level.
    SetLevel(level() + 1);
    if (isUpgradesMaxed()) {
        UpgradesMaxed();
    } else {
        if (textCost) textCost->text = std::to_string(CostAt(level())) + "$";
        GetBars(level());
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTringSound();
    Upgrade();
    IsButtonBuyable();
    // Sent last, so that other listeners see the new level when they check the wallet again.
    if (EventManager* hub = Hub()) hub->MoneyChanged();
}

void ButtonBaseClass::OnAdButton() {
    // No level is granted here; that waits until the hub raises the event chosen by
    // AdCallBackEvent.
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewarded(AdStringKey);
}

void ButtonBaseClass::OnAdCallBack() { BuyEvent(); }

// Display.

void ButtonBaseClass::GetBars(int upgradeAmount) {
    if (!blackBars) return;
    int index = 0;
    for (engine::Transform* child : blackBars->transform()->children()) {
        if (auto* bar = child->gameObject()->GetComponent<engine::Image>())
            bar->color = index < upgradeAmount ? selectedBlackBarColor : unSelectedBlackBarColor;
        ++index;
    }
}

void ButtonBaseClass::ShowCost() {
    if (!textCost) return;
    const int cost = CostAt(level());
    textCost->text = cost == 0 ? engine::Localization::Get(freeTextKey) : std::to_string(cost) + "$";
}

void ButtonBaseClass::DisableButtons() {
    SetInteractable(buyButton, false);
    SetInteractable(adButton, false);
}

void ButtonBaseClass::EnableButtons() {
    SetInteractable(buyButton, true);
    SetInteractable(adButton, true);
}

void ButtonBaseClass::DisableBuyButton() {
    SetInteractable(buyButton, false);
    SetColor(textCost, grey);
}

void ButtonBaseClass::EnableAdButton() { SetInteractable(adButton, true); }

void ButtonBaseClass::DisableAdButton() { SetInteractable(adButton, false); }

void ButtonBaseClass::DisableAdButtonText() { SetColor(textAdvertisement, grey); }

void ButtonBaseClass::EnableAdButtonText() { SetColor(textAdvertisement, white); }

// Shared by subclasses.

void ButtonBaseClass::ShowFreeLevel(engine::Animator* freeAnim, engine::SceneObject* hint) {
    // A free level needs no ad, so the ad button is switched off while the price is 0.
    if (GetCurrentCost() == 0) {
        if (freeAnim) freeAnim->SetBool("isFree", true);
        if (hint) hint->SetActive(true);
        DisableAdButton();
        DisableAdButtonText();
        return;
    }
    if (isUpgradesMaxed()) {
        UpgradesMaxed();
        return;
    }
    EnableAdButtonText();
    EnableAdButton();
    if (hint) hint->SetActive(false);
}

void ButtonBaseClass::LeaveFreeLevel(engine::Animator* freeAnim, engine::SceneObject* hint) {
    UpgradeEvent();
    if (freeAnim) freeAnim->SetBool("isFree", false);
    // The tutorial text is cleared only if this button's hint was showing, which leaves a text
    // belonging to another step in place.
    if (hint && hint->activeSelf()) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->DisableText();
        hint->SetActive(false);
    }
    EnableAdButton();
    EnableAdButtonText();
}

bool ButtonBaseClass::IsWorkerHired(const std::string& workerBoughtKey) {
    // An empty key counts as not hired, which keeps the worker's upgrade buttons disabled.
    return !workerBoughtKey.empty() && engine::Prefs::HasKey(workerBoughtKey);
}

void ButtonBaseClass::RefreshWorkerButtons(const std::string& workerBoughtKey) {
    if (!IsWorkerHired(workerBoughtKey) || isUpgradesMaxed()) {
        DisableButtons();
        return;
    }
    // Once the worker is hired, the ad stays available even when the wallet is too small; only the
    // buy button and its label go grey.
    EnableAdButton();
    if (isAbleToBuy())
        EnableButtons();
    else
        DisableBuyButton();
}

void ButtonBaseClass::SetUiState(bool value) {
    if (GameManager* game = GameManager::Instance()) game->isUiState = value;
}

int ButtonBaseClass::Money() {
    IdleLevelDataManager* data = IdleLevelDataManager::Instance();
    // Without level data the wallet counts as empty. A free level still passes isAbleToBuy then,
    // but OnBuyButton stops because there is nothing to charge.
    return data ? data->Money : 0;
}

EventManager* ButtonBaseClass::Hub() { return EventManager::Instance(); }

void ButtonBaseClass::OnDestroy() { subscriptions.Clear(); }
