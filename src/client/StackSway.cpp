/*
 * Smooths the walker's ground velocity into a lean, which SwayOffset turns into a bounded shift
 * against the walk.
 */
#include "client/StackSway.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace client {

void StackSway::Follow(glm::vec3 position, float clock) {
    float dt = clock - lastClock;
    if (!known || dt < 0) {
        known = true;
        lean = glm::vec3(0);
    } else if (dt > 0) {
        glm::vec3 velocity = (position - lastPosition) / dt;
        velocity.y = 0;
        float speed = glm::length(velocity);
        if (speed > maxSpeed) velocity = glm::vec3(0);   // a jump, not a walk: nothing to lean against
        // Exponential easing gives the same settling at any frame rate: after 0.18 s about 63% of
        // the gap is closed.
        float follow = 1 - std::exp(-dt / settleSeconds);
        lean += (velocity - lean) * follow;
    }
    lastPosition = position;
    lastClock = clock;
}

glm::vec3 SwayOffset(glm::vec3 lean, float rise) {
    glm::vec3 offset{-lean.x, 0, -lean.z};
    offset *= StackSway::leanPerMetre * std::max(rise, 0.0f);
    float length = glm::length(offset);
    // At 5 m/s, a rise of 2 gives 0.30; a rise of 3 gives 0.45, cut to 0.35.
    if (length > StackSway::maxLean) offset *= StackSway::maxLean / length;
    return offset;
}

}  // namespace client
