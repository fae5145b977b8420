// MonetizationObject: an offer on the floor. Standing still on it for a third of a second fills its
// ring and opens its panel; walking over it never does, and stepping off empties the ring.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MonetizationObject : public engine::Component {
public:
    static constexpr const char* playerTag = "Player";
    static constexpr float fillPerSecond = 3;

    // Set in the scene.
    engine::SceneObject* uiPanel = nullptr;
    engine::SceneObject* sliderParent = nullptr;
    engine::SceneObject* timerGj = nullptr;
    engine::Image* sliderImage = nullptr;
    engine::SceneObject* txtobj = nullptr;

    int nLayerPlayer = -1;
    float timer = 0;
    bool isUiOpen = false;

private:
    void OnStart() override;
    void OnActivate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    bool IsPlayer(const engine::Collider* other) const;
    void SetFill(float value);
};
