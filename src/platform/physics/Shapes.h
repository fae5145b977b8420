// Shapes: collider geometry in world space and the tests the physics world runs between shapes.
// Internal to the physics folder.
//
// Two kinds cover the three colliders: a capsule is a segment with a radius (a sphere when both
// ends meet), a box is a center, three unit axes and half extents.
//
// Index: world shapes | overlap and contact | rays
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

namespace engine {

class Collider;

// What a collider's fields say about its shape, compared each step to notice edits.
struct ShapeInputs {
    glm::vec3 center{0};
    glm::vec3 dimensions{0};   // box size; sphere (radius); capsule (radius, height)
    int axis = 1;
    int kind = 0;
    bool operator==(const ShapeInputs&) const = default;
};

struct WorldShape {
    enum class Kind { Capsule, Box };
    Kind kind = Kind::Capsule;
    glm::vec3 start{0};   // capsule segment
    glm::vec3 end{0};
    float radius = 0;
    glm::vec3 center{0};   // box
    glm::mat3 axes{1};     // columns are the box's unit axes
    glm::vec3 half{0};

    void Translate(const glm::vec3& offset);
    float Thickness() const;   // half the thinnest dimension, what a safe sub-step may travel
};

// World shapes.
ShapeInputs InputsOf(const Collider& collider);
WorldShape MakeWorldShape(const ShapeInputs& inputs, const glm::mat4& localToWorld);
Bounds BoundsOf(const WorldShape& shape);

// Overlap and contact. Touching is not overlapping.
bool Overlaps(const WorldShape& first, const WorldShape& second);

struct Contact {
    glm::vec3 normal{0};   // unit, from the fixed shape toward the moving one
    float depth = 0;       // how far the moving shape must travel along normal to come free
};
std::optional<Contact> Penetration(const WorldShape& moving, const WorldShape& fixed);

// Rays. direction is a unit vector; a ray starting inside the shape misses it.
struct RayShapeHit {
    float distance = 0;
    glm::vec3 normal{0};
};
std::optional<RayShapeHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   const WorldShape& shape);

}  // namespace engine
