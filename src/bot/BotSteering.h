// Steering for the autopilot: the joystick push that makes the character walk a world direction
// under the camera's orbital angle, a path of corners followed one after another, and the push that
// brings the character to rest on the path's end without overshooting.
//
// Index: joystick | path | approach
#pragma once
#include <vector>

#include <glm/glm.hpp>

// Joystick. The character walks R(orbitalAngle) * (h, 0, v) * speed, R a turn about the vertical axis
// in degrees; this is the inverse: the (h, v) push, of length at most 1, along a world direction. A
// zero direction gives a zero push.
glm::vec2 JoystickToward(const glm::vec3& worldDirection, float orbitalAngleDegrees);

// Where that push sends the character, for checks: the unit world direction of (h, v).
glm::vec3 WorldDirectionOf(const glm::vec2& joystick, float orbitalAngleDegrees);

// Path: corners on the floor from the start to the end, followed in order. Heights are ignored.
class BotPath {
public:
    void Set(std::vector<glm::vec3> corners);
    void Clear();
    bool empty() const { return corners.empty(); }

    // The corner to head for from `position`: corners within `reach` of it, or already passed, are
    // skipped; the last corner is never skipped. Null when there is no path.
    const glm::vec3* Next(const glm::vec3& position, float reach);
    bool AtLastCorner() const { return !corners.empty() && next + 1 >= corners.size(); }
    glm::vec3 End() const { return corners.empty() ? glm::vec3(0) : corners.back(); }
    // Length still to walk from `position` through the remaining corners.
    float RemainingLength(const glm::vec3& position) const;

    const std::vector<glm::vec3>& points() const { return corners; }

private:
    std::vector<glm::vec3> corners;
    size_t next = 0;
};

// Approach: the share of full speed (0..1) that closes the distance to a resting point without
// running past it: full speed far away, slowing in proportion to the distance near it, and zero
// within `stopRadius`. `gain` is how many times the distance is covered per second near the end.
struct Approach {
    float stopRadius = 0.12f;
    float gain = 8.0f;

    float Share(float distance, float fullSpeed) const;
};

// Flat helpers: the floor plane is x, z.
inline glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }
