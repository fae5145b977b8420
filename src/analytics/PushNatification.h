// PushNatification: registers for push messages. The token and the messages are only written to
// the debug log.
#pragma once
#include <string>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
struct PushMessage;
}

class PushNatification : public engine::Component {
public:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const engine::PushMessage& e);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Subscriptions subscriptions;
};
