// Slider: a value between minValue and maxValue shown as a bar filled from the left. The value is
// always kept inside the range; an interactable slider follows a pointer dragged along it.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Bindings.h"

namespace engine {

class Slider : public Component {
public:
    float value() const { return current; }
    void SetValue(float next);                   // clamped to the range; onValueChanged when it changes
    void SetValueWithoutNotify(float next);      // clamped, no callbacks
    float normalizedValue() const;               // 0..1 along the range
    void SetNormalizedValue(float fraction);
    void SetRange(float min, float max);         // re-clamps the value
    bool IsInteractable() const;                 // interactable, active and allowed by its canvas groups

    Bindings<float> onValueChanged;

    float minValue() const { return lowest; }
    float maxValue() const { return highest; }
    bool interactable = true;
    glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1};
    glm::vec4 fillColor{1};

private:
    float lowest = 0;
    float highest = 1;
    float current = 0;
};

}  // namespace engine
