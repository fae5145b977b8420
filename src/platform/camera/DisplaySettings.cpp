/*
 * Finds the current runtime's display settings and raises each side of a new screen size to at
 * least 1, so aspect() has no zero divisor.
 */
#include "platform/camera/DisplaySettings.h"

#include <algorithm>
#include <cassert>

namespace engine {

DisplaySettings& DisplaySettings::Current() {
    auto* settings = Runtime::Current().Get<DisplaySettings>();
    assert(settings && "DisplaySettings is not installed");
    return *settings;
}

void DisplaySettings::SetScreenSize(glm::vec2 pixels) { screen = glm::max(pixels, glm::vec2(1)); }

}  // namespace engine
