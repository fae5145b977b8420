// TutorialArrow: the floating arrow over the object a step points at. The player collects it by
// walking into its trigger (not in the first 0.1 s after it is shown): the arrow and its hint panel
// hide, the player's own pointer hides, the reminder is cleared and OnTutorialEnd is raised.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class TutorialText;

class TutorialArrow : public engine::Component {
public:
    static constexpr const char* strTagPlayer = "Player";
    static constexpr float armDelay = 0.1f;   // seconds after each showing before it can be collected

    void ToggleCollider(bool isEnabled);

    // Fields the scene sets, and state.
    engine::BoxCollider* col = nullptr;   // fetched on creation
    TutorialText* textPanel = nullptr;
    int nLayerPlayer = -1;
    bool isPlayerIn = false;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine ArmLater();
    bool IsPlayer(const engine::Collider* other) const;
};
