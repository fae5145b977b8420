// StackSway: the carried stack leans back against the walk and settles when the walker stops. Higher items
// lean further, up to a bound, so the column bends rather than shears. Drawing only: items keep their places.
#pragma once
#include <glm/vec3.hpp>

namespace client {

struct StackSway {
    static constexpr float leanPerMetre = 0.03f;   // sideways metres per metre of rise per m/s
    static constexpr float maxLean = 0.35f;        // the top of the stack moves at most this far
    static constexpr float maxSpeed = 8;           // faster moves are jumps (a teleport, a new level)
    static constexpr float settleSeconds = 0.18f;  // how quickly the lean follows the walk

    glm::vec3 lean{0};   // the walk's velocity as the stack feels it, on the ground only
    glm::vec3 lastPosition{0};
    float lastClock = 0;
    bool known = false;

    // Follows the walker to position at clock; a first sighting or a step back in time only records it.
    void Follow(glm::vec3 position, float clock);
};

// Where an item rise metres above the stack's lowest item is drawn, relative to its place.
glm::vec3 SwayOffset(glm::vec3 lean, float rise);

}  // namespace client
