/*
 * Converts between world directions and joystick pushes, follows a path of corners and scales the
 * push near its end. Distances and directions are taken on the x, z plane. BotPath keeps a cursor
 * that moves forward until Set or Clear, and RemainingLength measures from it, so ask Next first
 * to have passed corners dropped.
 */
#include "bot/BotSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace {

// The same turn the player controller applies to the joystick.
glm::quat CameraTurn(float orbitalAngleDegrees) { return engine::Transform::EulerToQuat({0, orbitalAngleDegrees, 0}); }

}  // namespace

// Joystick

glm::vec2 JoystickToward(const glm::vec3& worldDirection, float orbitalAngleDegrees) {
    glm::vec3 flat = Flat(worldDirection);
    float length = glm::length(flat);
    // Written as a negation so that a NaN length gives a zero push too.
    if (!(length > 1e-6f)) return glm::vec2(0);
    glm::vec3 local = glm::inverse(CameraTurn(orbitalAngleDegrees)) * (flat / length);
    glm::vec2 push{local.x, local.z};
    float pushLength = glm::length(push);
    return pushLength > 1e-6f ? push / pushLength : glm::vec2(0);
}

glm::vec3 WorldDirectionOf(const glm::vec2& joystick, float orbitalAngleDegrees) {
    glm::vec3 world = CameraTurn(orbitalAngleDegrees) * glm::vec3(joystick.x, 0, joystick.y);
    float length = glm::length(world);
    return length > 1e-6f ? world / length : glm::vec3(0);
}

// Path

void BotPath::Set(std::vector<glm::vec3> points) {
    corners = std::move(points);
    // The first corner is where the walk starts: head for the one after it.
    next = corners.size() > 1 ? 1 : 0;
}

void BotPath::Clear() {
    corners.clear();
    next = 0;
}

const glm::vec3* BotPath::Next(const glm::vec3& position, float reach) {
    if (corners.empty()) return nullptr;
    while (next + 1 < corners.size()) {
        const glm::vec3& corner = corners[next];
        bool reached = FlatDistance(position, corner) <= reach;
        // Passed: the corner lies behind us along the leg that follows it.
        glm::vec3 leg = Flat(corners[next + 1] - corner);
        // With a reach of 0.5, a corner can count as passed from up to 2 away; farther off it
        // still has to be approached.
        bool passed = glm::dot(Flat(position - corner), leg) > 0 && glm::length(leg) > 1e-4f &&
                      FlatDistance(position, corner) <= 4 * reach;
        if (!reached && !passed) break;
        ++next;
    }
    return &corners[next];
}

float BotPath::RemainingLength(const glm::vec3& position) const {
    if (corners.empty()) return 0;
    float total = FlatDistance(position, corners[next]);
    for (size_t i = next; i + 1 < corners.size(); ++i) total += FlatDistance(corners[i], corners[i + 1]);
    return total;
}

// Approach

float Approach::Share(float distance, float fullSpeed) const {
    if (!(distance > stopRadius) || !(fullSpeed > 0)) return 0;
    // With gain 8 and full speed 4, a distance of 0.25 gives 0.5, and 0.5 or more gives 1.
    return std::clamp(distance * gain / fullSpeed, 0.0f, 1.0f);
}
