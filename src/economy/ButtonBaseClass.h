// ButtonBaseClass: a five-level upgrade button of the worker office or the player upgrade area. Each
// level is bought with money (buy button) or a rewarded ad or ticket (ad button); the bought level is
// saved under playerPrefKey, shown as filled bars and announced on the event hub as the total amount
// (incrementAmountUpgrade x level), so announcing it again is harmless.
//
// Index: virtual operations | other operations | scene fields | moments | shared by subclasses
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
class Text;
}  // namespace engine

class EventManager;

class ButtonBaseClass : public engine::Component {
public:
    static constexpr int maxLevel = 5;   // levels 0..4 can be bought; 5 is the top

    // Virtual operations, in slot order.
    virtual void IsButtonBuyable();
    virtual void LoadText();
    virtual void OnBuyButton();
    virtual void Upgrade();
    virtual void UpgradeEvent() = 0;
    virtual void UpgradesMaxed();
    virtual void OnUpgradeCallBack();
    virtual void SubscribeCallBackEvent();
    virtual void SetKey();

    void BuyEvent();
    void OnAdButton();
    void OnAdCallBack();
    void GetBars(int upgradeAmount);
    void DisableButtons();
    void EnableButtons();
    bool isUpgradesMaxed() const;
    bool isAbleToBuy() const;
    void DisableBuyButton();
    void EnableAdButton();
    void DisableAdButton();
    void DisableAdButtonText();
    void EnableAdButtonText();
    int GetCurrentCost() const;
    std::string GetKey() const;

    int level() const;        // saved under playerPrefKey, kept within 0..5
    float amount() const;     // incrementAmountUpgrade x level

    // Fields the scene sets.
    std::string AdStringKey;
    std::vector<int> costs = std::vector<int>(5);   // costs[level] is the price of the next level; 0 is free
    glm::vec4 selectedBlackBarColor{1, 0.8f, 0.1f, 1};
    glm::vec4 unSelectedBlackBarColor{0.1f, 0.1f, 0.1f, 1};
    std::string playerPrefKey;
    engine::Text* textCost = nullptr;
    engine::Text* textAdvertisement = nullptr;
    engine::SceneObject* blackBars = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* adButton = nullptr;
    float incrementAmountUpgrade = 0;
    std::string event_name;

    static constexpr glm::vec4 white{1, 1, 1, 1};
    static constexpr glm::vec4 grey{0.5f, 0.5f, 0.5f, 1};

protected:
    void OnDestroy() override;

    // The hub event that grants this button's rewarded level.
    virtual engine::Event<>& AdCallBackEvent(EventManager& hub) = 0;
    // The hub event that asks for the total again (OnUpgradeCallBack answers it), if the button has one.
    virtual engine::Event<>* UpgradeCallBackEvent(EventManager&) { return nullptr; }

    // Free first levels (player capacity, hire worker): shown when the panel opens.
    void ShowFreeLevel(engine::Animator* freeAnim, engine::SceneObject* hint);
    void LeaveFreeLevel(engine::Animator* freeAnim, engine::SceneObject* hint);
    // Worker-dependent buttons (worker speed, worker capacity).
    static bool IsWorkerHired(const std::string& workerBoughtKey);
    void RefreshWorkerButtons(const std::string& workerBoughtKey);
    static void SetUiState(bool value);

    int CostAt(int atLevel) const;   // out of the table: never affordable
    void ShowCost();                 // "250$", or the free text for a price of 0
    static int Money();
    static EventManager* Hub();

    // Every subscription of the button and its subclass, dropped when the button goes.
    engine::Subscriptions subscriptions;

private:
    void SetLevel(int value);
    void SubscribeOnce(engine::Event<>& event, void (ButtonBaseClass::*handler)());
};
