// InternetChecker: every 0.1 s shows the no-connection panel while the device is offline and lets
// its close button work only while online.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Button;
}

class InternetChecker : public engine::Component {
public:
    static constexpr float checkInterval = 0.1f;

    float timer = 0;
    engine::Button* closeButton = nullptr;   // set in the scene
    engine::SceneObject* panel = nullptr;    // set in the scene

protected:
    void OnFrame() override;

private:
    void CheckConnection();
};
