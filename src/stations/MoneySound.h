// MoneySound: looks up the layer "Player" and reacts to nothing; kept for scenes that carry it.
#pragma once
#include "platform/scene/Component.h"

class MoneySound : public engine::Component {
public:
    int nLayerPlayer = -1;

protected:
    void OnStart() override;
};
