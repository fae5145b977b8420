#include "analytics/PushNatification.h"

#include <spdlog/spdlog.h>

#include "platform/services/Notifications.h"
#include "platform/services/Services.h"

void PushNatification::OnStart() {
    engine::PushMessaging& push = engine::Services::Push();
    push.tokenReceived.Subscribe(this, &PushNatification::OnTokenReceived);
    push.messageReceived.Subscribe(this, &PushNatification::OnMessageReceived);
}

// The push service outlives the scene; a handler left behind would call a component that is gone.
void PushNatification::OnDestroy() {
    if (!hasStarted()) return;
    engine::PushMessaging& push = engine::Services::Push();
    push.tokenReceived.Unsubscribe(this, &PushNatification::OnTokenReceived);
    push.messageReceived.Unsubscribe(this, &PushNatification::OnMessageReceived);
}

void PushNatification::OnTokenReceived(const std::string&) { spdlog::debug("Recevied Registration Token"); }

void PushNatification::OnMessageReceived(const engine::PushMessage& e) {
    spdlog::debug("Recevied a new message from : {}", e.from);
}
