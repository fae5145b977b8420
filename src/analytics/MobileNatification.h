// MobileNatification: schedules the reminder. Each start of its scene registers the game's channel
// again and schedules one more reminder for a minute later.
#pragma once
#include "platform/scene/Component.h"

class MobileNatification : public engine::Component {
public:
    static constexpr const char* channelId = "channel_id";
    static constexpr const char* channelName = "Default Channel";
    static constexpr int channelImportance = 3;
    static constexpr const char* channelDescription = "Generic notifications";
    static constexpr const char* title = "Tater Harbor!";
    static constexpr const char* text = "Play a game";
    static constexpr const char* smallIcon = "icon_1";
    static constexpr int delaySeconds = 60;

protected:
    void OnStart() override;
};
