#include "analytics/PushNatification.h"

#include <spdlog/spdlog.h>

#include "platform/services/Notifications.h"
#include "platform/services/Services.h"

void PushNatification::OnStart() {
    engine::PushMessaging& push = engine::Services::Push();
    subscriptions.Add(push.tokenReceived, this, &PushNatification::OnTokenReceived);
    subscriptions.Add(push.messageReceived, this, &PushNatification::OnMessageReceived);
}

// The push service outlives the scene; a handler left behind would call a component that is gone.
void PushNatification::OnDestroy() { subscriptions.Clear(); }

void PushNatification::OnTokenReceived(const std::string&) { spdlog::debug("Recevied Registration Token"); }

void PushNatification::OnMessageReceived(const engine::PushMessage& e) {
    spdlog::debug("Recevied a new message from : {}", e.from);
}
