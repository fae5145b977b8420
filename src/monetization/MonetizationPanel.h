// MonetizationPanel: an offer's panel. Until the first offer was taken it can only be taken, free;
// afterwards it offers the advertisement (or a ticket) and can be closed.
#pragma once
#include "platform/scene/Component.h"

class MonetizationPanel : public engine::Component {
public:
    static constexpr const char* prefKey = "FirstTimeMonetizationPanel";

    bool hasKey = false;

    // Set in the scene.
    engine::SceneObject* adButton = nullptr;
    engine::SceneObject* getFreeButton = nullptr;
    engine::SceneObject* closeButton = nullptr;
    engine::SceneObject* screenDim = nullptr;

private:
    void OnStart() override;
    void OnActivate() override;
};
