/*
 * Shows one of two label objects according to the wallet's ticket count, and follows ticket events
 * for as long as the component is active. A missing wallet counts as no ticket.
 */
#include "monetization/AdButton.h"

#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "platform/scene/SceneObject.h"

void AdButton::OnActivate() {
    // Set at once, because ticket events that came while this was inactive were not heard.
    OnTicketChange();
    if (EventManager* hub = EventManager::Instance()) subscriptions.Add(hub->OnTicketChange, this, &AdButton::OnTicketChange);
}

void AdButton::OnDeactivate() { subscriptions.Clear(); }

void AdButton::OnTicketChange() {
    IdleLevelDataManager* wallet = IdleLevelDataManager::Instance();
    if (!wallet || wallet->TicketCount <= 0)
        EnableFreeText();
    else
        EnableTicketText();
}

void AdButton::EnableFreeText() {
    if (freeTextObj) freeTextObj->SetActive(true);
    if (ticketObj) ticketObj->SetActive(false);
}

void AdButton::EnableTicketText() {
    if (freeTextObj) freeTextObj->SetActive(false);
    if (ticketObj) ticketObj->SetActive(true);
}
