// FrienchiseButton: the play screen's map button. Until the map has been opened once it asks for
// attention: the screen dims and clears, a finger points at it and it pulses ("isFirstTime").
//
// Saved key: "FirstTimeFreinchiseImage1" (the map was opened once).
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

class FrienchiseButton : public engine::Component {
public:
    void GetTutorial();
    void OpenMap();
    void CloseMap();

    static constexpr const char* firstTimeKey = "FirstTimeFreinchiseImage1";
    static constexpr float dimSeconds = 0.5f;
    static constexpr float dimHoldSeconds = 1;

    // Set in the scene.
    engine::Animator* anim = nullptr;
    engine::SceneObject* map = nullptr;
    engine::SceneObject* finger = nullptr;
    engine::CanvasGroup* screenDim = nullptr;

protected:
    // The scene binds the hint to the button's appearance on the play screen, once its pieces are
    // there: before its first frame, and each time it shows again.
    void OnStart() override { GetTutorial(); }
    void OnActivate() override {
        if (hasStarted()) GetTutorial();
    }
};
