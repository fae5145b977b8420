// FirstTutorialChecker: made by the level data on a first run. When the wallet first holds 20 it
// requests tutorial step 1, shows the level's first pad and marks the first run done; once the
// marks exist it removes itself.
//
// Saved: "FirstTableTutorial", "FirstTimeEnter".
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

class FirstTutorialChecker : public engine::Component {
public:
    static constexpr const char* firstTableKey = "FirstTableTutorial";
    static constexpr const char* firstTimeEnterKey = "FirstTimeEnter";
    static constexpr int moneyToStart = 20;
    static constexpr int stepToStart = 1;

    void MoneyChanged();   // handler of OnMoneyChange

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions subscriptions;
};
