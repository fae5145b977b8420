// ChickFillaButton: a franchise's menu that points a finger at itself the first time it is shown.
//
// Saved key: "FirstTimeDoritosUnlocked" (the finger was shown once).
#pragma once
#include "franchise/MapButtonBaseClass.h"

class ChickFillaButton : public MapButtonBaseClass {
public:
    void CheckTutorial() override;

    static constexpr const char* keyName = "FirstTimeDoritosUnlocked";

    engine::SceneObject* finger = nullptr;   // set in the scene
};
