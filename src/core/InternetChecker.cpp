#include "core/InternetChecker.h"

#include "platform/services/Reachability.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

void InternetChecker::OnFrame() {
    timer += engine::Time::Delta();
    if (timer <= checkInterval) return;
    timer = 0;
    CheckConnection();
}

// Offline shows the panel and locks its close button; coming back only unlocks the button.
void InternetChecker::CheckConnection() {
    bool online = engine::Reachability::IsReachable();
    if (!online && panel) panel->SetActive(true);
    if (closeButton) closeButton->interactable = online;
}
