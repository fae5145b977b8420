// AdButton: the label of a rewarded-advertisement button; "free" (an advertisement) while the wallet
// holds no ticket, the ticket label while it holds one.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

class AdButton : public engine::Component {
public:
    void OnTicketChange();
    void EnableFreeText();
    void EnableTicketText();

    // Set in the scene.
    engine::SceneObject* freeTextObj = nullptr;
    engine::SceneObject* ticketObj = nullptr;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions subscriptions;
};
