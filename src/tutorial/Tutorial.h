// Tutorial: one step of a scene's tutorial, filled in by the scene. A step's number is its index in
// the tutorial manager's list.
#pragma once
#include <string>

namespace engine {
class Transform;
}

struct Tutorial {
    engine::Transform* tutorialTransform = nullptr;   // shown when the step starts; arrow and camera go there
    std::string tutorialText;                         // the step's name, for analytics and the reminder
    bool isCamDynamic = false;                        // the camera pans to the target
    bool isOnlyText = false;                          // only the hint, no arrow
    bool isLoadable = false;                          // its target is shown again when loaded as the last step
    bool isTimedTutorial = false;                     // starts by itself timeToShow seconds after the one before
    float timeToShow = 0;
    bool isTutorialColliderEnabled = true;            // the arrow can be collected during this step
    float hideAfter = 0;                              // the hint hides this long after the step shows; 0: it stays
};
