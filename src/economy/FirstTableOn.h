// FirstTableOn: hides a given object (the pad it replaces) whenever its own object is shown.
#pragma once
#include "platform/scene/Component.h"

class FirstTableOn : public engine::Component {
public:
    engine::SceneObject* unlockPlatform = nullptr;

protected:
    void OnActivate() override;
};
