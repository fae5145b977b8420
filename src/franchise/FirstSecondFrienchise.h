// FirstSecondFrienchise: a volume in the second franchise that records the player's first walk into it.
//
// Saved key: "SecondFrienchiesFirst".
#pragma once
#include "platform/scene/Component.h"

class FirstSecondFrienchise : public engine::Component {
public:
    static constexpr const char* strTagPlayer = "Player";
    static constexpr const char* enteredKey = "SecondFrienchiesFirst";

    int nLayerPlayer = -1;

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
