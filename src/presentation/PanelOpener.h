// PanelOpener: a play-screen button that opens a panel. A panel that must exist from the first
// frame (so that its component is created and restores its state) but should not cover the game
// is hidden before anything is drawn.
#pragma once
#include "platform/scene/Component.h"

class PanelOpener : public engine::Component {
public:
    void Open();    // the button
    void Close();

    // Set in the scene.
    engine::SceneObject* panel = nullptr;
    bool hideOnStart = true;

protected:
    void OnFrame() override;
};
