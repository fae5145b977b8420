/*
 * Sends each new value through one clamp, then compares the stored result with the old one, so
 * pushing past an end already reached notifies nobody.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"

namespace engine {

void Slider::SetValue(float next) {
    float before = current;
    SetValueWithoutNotify(next);
    if (current != before) onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float next) {
    current = next >= lowest ? std::min(next, highest) : lowest;   // NaN reads as the minimum
}

float Slider::normalizedValue() const {
    float span = highest - lowest;
    // An empty range reads as 0 instead of dividing by zero.
    return span > 0 ? (current - lowest) / span : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) { SetValue(lowest + fraction * (highest - lowest)); }

void Slider::SetRange(float min, float max) {
    lowest = min;
    // A max below min collapses the range: (5, 3) becomes 5 to 5.
    highest = std::max(min, max);
    SetValueWithoutNotify(current);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

}  // namespace engine
