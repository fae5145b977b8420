/*
 * Turns collider fields and a transform into a capsule or a box in world space, then answers
 * overlap, contact and ray questions about such shapes. InputsOf copies the fields, MakeWorldShape
 * applies the matrix, and BoundsOf, Overlaps, Penetration and CastRay work on the result alone.
 * Each of the last three picks a helper by shape kind. Tests that mix a capsule with a box, and
 * rays against a box, first move into the box's own space, where the box is aligned with the axes
 * and clamping to the half extents gives the nearest point. No state is kept between calls.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {

// Mostly compared with squared lengths, so 1e-12 stands for a length of about 1e-6.
constexpr float tiny = 1e-12f;
constexpr float infinity = std::numeric_limits<float>::infinity();

glm::vec3 OnSegment(const WorldShape& capsule, float t) {
    return capsule.start + (capsule.end - capsule.start) * t;
}

// Projects the point on the segment's line and clamps to the ends; the result is a parameter from
// 0 to 1 for OnSegment, not a distance. A sphere's segment has no length, so it returns 0 before
// the division.
float NearestOnSegment(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point) {
    glm::vec3 along = end - start;
    float lengthSquared = glm::dot(along, along);
    if (lengthSquared < tiny) return 0;
    return std::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f);
}

// Parameters s, t of the closest points of segments p1-q1 and p2-q2.
void ClosestBetweenSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                            float& s, float& t) {
    // Example: p1 (0,0,0), q1 (4,0,0), p2 (1,1,0), q2 (1,3,0) give a 16, e 4, f -2, c -4, b 0.
    // Then s is 16/64 = 0.25 and t is -0.5, which is clamped to 0, and s is worked out again as
    // 4/16 = 0.25.
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    s = t = 0;
    if (a < tiny && e < tiny) return;
    if (a < tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = glm::dot(d1, r);
    if (e < tiny) {
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = glm::dot(d1, d2);
    float denominator = a * e - b * b;
    // Parallel segments bring the denominator down to zero and have no single closest pair, so s
    // starts at 0 and t follows from it.
    s = denominator > tiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // t was solved on the endless second line. Once it is clamped to an end, the old s no longer
    // belongs to it and must be solved again for that end.
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// The transpose undoes the rotation as long as the axes are perpendicular unit vectors. Nothing is
// scaled, so distances measured in box space are world distances.
glm::vec3 ToBoxSpace(const WorldShape& box, const glm::vec3& point) {
    return glm::transpose(box.axes) * (point - box.center);
}

// Clamping gives the box point nearest to local, so a point inside the box or on its surface
// yields 0.
float DistanceSquaredToBox(const glm::vec3& local, const glm::vec3& half) {
    glm::vec3 outside = local - glm::clamp(local, -half, half);
    return glm::dot(outside, outside);
}

// The distance to a convex box is convex along a segment, so a golden-section search finds the
// segment point nearest the box. Points are in box space.
float NearestToBox(const glm::vec3& start, const glm::vec3& end, const glm::vec3& half) {
    if (glm::dot(end - start, end - start) < tiny) return 0;
    auto distance = [&](float t) { return DistanceSquaredToBox(start + (end - start) * t, half); };
    // With this ratio one of the two probes lands where the next round needs it, so each round
    // costs one new distance. Forty rounds shrink the interval to about 4e-9 of the segment.
    constexpr float ratio = 0.618034f;
    constexpr int iterations = 40;
    float low = 0, high = 1;
    float left = high - ratio * (high - low), right = low + ratio * (high - low);
    float leftValue = distance(left), rightValue = distance(right);
    for (int i = 0; i < iterations; ++i) {
        if (leftValue <= rightValue) {
            high = right;
            right = left;
            rightValue = leftValue;
            left = high - ratio * (high - low);
            leftValue = distance(left);
        } else {
            low = left;
            left = right;
            leftValue = rightValue;
            right = low + ratio * (high - low);
            rightValue = distance(right);
        }
    }
    // The search only closes in on an end without reaching it, so both ends are tried exactly. On
    // a tie the first choice wins: a segment wholly inside the box gives 0.
    std::array<float, 3> choices{0.0f, 1.0f, (low + high) * 0.5f};
    return *std::min_element(choices.begin(), choices.end(),
                             [&](float x, float y) { return distance(x) < distance(y); });
}

// The cross product with the y axis vanishes when the direction is vertical or zero, as for a
// sphere's segment; the x axis serves then, which avoids normalizing a zero vector.
glm::vec3 AnyPerpendicular(const glm::vec3& direction) {
    glm::vec3 side = glm::cross(direction, glm::vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-8f) return glm::vec3(1, 0, 0);
    return glm::normalize(side);
}

std::optional<Contact> CapsuleCapsule(const WorldShape& moving, const WorldShape& fixed) {
    float s = 0, t = 0;
    ClosestBetweenSegments(moving.start, moving.end, fixed.start, fixed.end, s, t);
    glm::vec3 apart = OnSegment(moving, s) - OnSegment(fixed, t);
    float reach = moving.radius + fixed.radius;
    float distanceSquared = glm::dot(apart, apart);
    if (distanceSquared >= reach * reach) return std::nullopt;
    if (distanceSquared > tiny) {
        float distance = std::sqrt(distanceSquared);
        return Contact{apart / distance, reach - distance};
    }
    // The segments meet, so the gap between them gives no direction; the way out is taken across
    // the fixed segment, by the full sum of the radii.
    return Contact{AnyPerpendicular(fixed.end - fixed.start), reach};
}

// Contact of a capsule with a box; the normal points from the box toward the capsule.
std::optional<Contact> CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    glm::vec3 start = ToBoxSpace(box, capsule.start), end = ToBoxSpace(box, capsule.end);
    glm::vec3 nearest = start + (end - start) * NearestToBox(start, end, box.half);
    glm::vec3 outside = nearest - glm::clamp(nearest, -box.half, box.half);
    float distanceSquared = glm::dot(outside, outside);
    float radius = capsule.radius;
    // The nearest point lies outside the box, so the normal is the direction from the box surface
    // to it, turned back into world space by the axes.
    if (distanceSquared > tiny) {
        if (distanceSquared >= radius * radius) return std::nullopt;
        float distance = std::sqrt(distanceSquared);
        return Contact{box.axes * (outside / distance), radius - distance};
    }
    // The segment reaches into the box: leave through the face that frees it soonest.
    Contact best{glm::vec3(0), infinity};
    for (int i = 0; i < 3; ++i) {
        // The capsule's extent along this box axis. With a half extent of 1, a segment from 0.5 to
        // 2 and a radius of 0.25, low is 0.25 and high 2.25: leaving upward takes 0.75, downward
        // 3.25, so up is the better way.
        float low = std::min(start[i], end[i]) - radius, high = std::max(start[i], end[i]) + radius;
        float up = box.half[i] - low, down = high + box.half[i];
        if (up < best.depth) best = {box.axes[i], up};
        if (down < best.depth) best = {-box.axes[i], down};
    }
    return best;
}

// Half the length of the box's shadow on the axis, which must be a unit vector for the result to
// be a distance.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) + box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axes of two boxes: the shallowest overlap is the way out; any gap means no contact.
std::optional<Contact> BoxBox(const WorldShape& moving, const WorldShape& fixed) {
    // Three face axes of each box, then the nine cross products of their edges, which catch boxes
    // that are apart only edge to edge.
    std::array<glm::vec3, 15> axes;
    for (int i = 0; i < 3; ++i) {
        axes[size_t(i)] = moving.axes[i];
        axes[size_t(3 + i)] = fixed.axes[i];
        for (int j = 0; j < 3; ++j) axes[size_t(6 + 3 * i + j)] = glm::cross(moving.axes[i], fixed.axes[j]);
    }
    glm::vec3 between = moving.center - fixed.center;
    Contact best{glm::vec3(0), infinity};
    for (glm::vec3 axis : axes) {
        float lengthSquared = glm::dot(axis, axis);
        if (lengthSquared < 1e-8f) continue;   // parallel edges; their face axes decide
        // Cross products of unit axes can be shorter than one; without this the overlaps could not
        // be compared with each other as depths.
        axis /= std::sqrt(lengthSquared);
        float distance = glm::dot(between, axis);
        float overlap = ProjectedRadius(moving, axis) + ProjectedRadius(fixed, axis) - std::abs(distance);
        if (overlap <= 0) return std::nullopt;
        // The sign turns the normal from the fixed box toward the moving one. Two unit cubes whose
        // centers are 0.8 apart along x overlap there by 0.5 + 0.5 - 0.8 = 0.2.
        if (overlap < best.depth) best = {distance >= 0 ? axis : -axis, overlap};
    }
    return best;
}

// Solves for the nearer crossing and relies on a unit direction, which makes the quadratic's
// leading factor 1. From (-5,0,0) along +x to a unit sphere at the origin, b is -5, h is 1 and t
// is 4. A negative t means the sphere is behind or around the origin.
std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius) {
    glm::vec3 offset = origin - center;
    float b = glm::dot(offset, direction);
    float h = b * b - (glm::dot(offset, offset) - radius * radius);
    if (h < 0) return std::nullopt;
    float t = -b - std::sqrt(h);
    if (t < 0) return std::nullopt;
    return t;
}

// Hits only the curved side between the two ends; RayCapsule covers the round ends with spheres.
// Removing the part along the axis leaves a ray against a circle, while t still measures along the
// full ray.
std::optional<float> RayCylinder(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& capsule) {
    glm::vec3 along = capsule.end - capsule.start;
    float length = glm::length(along);
    if (length < 1e-6f) return std::nullopt;
    glm::vec3 axis = along / length;
    glm::vec3 offset = origin - capsule.start;
    glm::vec3 flatDirection = direction - axis * glm::dot(direction, axis);
    glm::vec3 flatOffset = offset - axis * glm::dot(offset, axis);
    float a = glm::dot(flatDirection, flatDirection);
    // A ray along the axis cannot cross the side, and dividing by a would fail.
    if (a < tiny) return std::nullopt;
    float b = glm::dot(flatDirection, flatOffset);
    float h = b * b - a * (glm::dot(flatOffset, flatOffset) - capsule.radius * capsule.radius);
    if (h < 0) return std::nullopt;
    float t = (-b - std::sqrt(h)) / a;
    float height = glm::dot(offset + direction * t, axis);
    if (t < 0 || height < 0 || height > length) return std::nullopt;
    return t;
}

std::optional<RayShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      const WorldShape& capsule) {
    float radius = capsule.radius;
    glm::vec3 inside = origin - OnSegment(capsule, NearestOnSegment(capsule.start, capsule.end, origin));
    if (glm::dot(inside, inside) < radius * radius) return std::nullopt;
    float best = infinity;
    // The capsule is the union of two spheres and a cylinder, so for an origin outside it the
    // earliest entry into a part is the entry into the whole.
    for (auto t : {RaySphere(origin, direction, capsule.start, radius),
                   RaySphere(origin, direction, capsule.end, radius), RayCylinder(origin, direction, capsule)})
        if (t && *t < best) best = *t;
    if (best > maxDistance) return std::nullopt;
    glm::vec3 point = origin + direction * best;
    // Measuring from the nearest segment point gives the right normal on the side and on the round
    // ends alike, whichever part was hit.
    glm::vec3 outward = point - OnSegment(capsule, NearestOnSegment(capsule.start, capsule.end, point));
    float length = glm::length(outward);
    return RayShapeHit{best, length > 1e-6f ? outward / length : -direction};
}

std::optional<RayShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  const WorldShape& box) {
    glm::vec3 start = ToBoxSpace(box, origin);
    glm::vec3 heading = glm::transpose(box.axes) * direction;
    // The comparison is strict, so an origin exactly on a face does not count as inside.
    if (glm::all(glm::lessThan(glm::abs(start), box.half))) return std::nullopt;
    float enter = -infinity, leave = infinity;
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it either stays between them, and the other
        // axes decide, or never gets there.
        if (std::abs(heading[i]) < 1e-9f) {
            if (std::abs(start[i]) > box.half[i]) return std::nullopt;
            continue;
        }
        float entry = (-box.half[i] - start[i]) / heading[i], exit = (box.half[i] - start[i]) / heading[i];
        if (entry > exit) std::swap(entry, exit);
        // The ray is inside the box only after entering all three pairs of faces, so the latest
        // entry is the hit and its face gives the normal. With half extents of 1, a start at x -5
        // and heading +x, entry is 4, exit is 6 and the normal is -x.
        if (entry > enter) {
            enter = entry;
            enterAxis = i;
            enterSign = heading[i] > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, exit);
    }
    if (enterAxis < 0 || enter > leave || enter < 0 || enter > maxDistance) return std::nullopt;
    return RayShapeHit{enter, box.axes[enterAxis] * enterSign};
}

}  // namespace

// Moves the fields of both kinds without asking which is in use. Bounds taken earlier with
// BoundsOf do not follow.
void WorldShape::Translate(const glm::vec3& offset) {
    start += offset;
    end += offset;
    center += offset;
}

float WorldShape::Thickness() const {
    if (kind == Kind::Capsule) return radius;
    return std::min({half.x, half.y, half.z});
}

// Fields that a shape does not use keep their defaults, so comparing two ShapeInputs reacts only
// to edits that matter to that shape.
ShapeInputs InputsOf(const Collider& collider) {
    ShapeInputs inputs;
    inputs.center = collider.center;
    inputs.kind = int(collider.shape());
    switch (collider.shape()) {
    case ColliderShape::Box:
        inputs.dimensions = static_cast<const BoxCollider&>(collider).size;
        break;
    case ColliderShape::Sphere:
        inputs.dimensions.x = static_cast<const SphereCollider&>(collider).radius;
        break;
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        inputs.dimensions = {capsule.radius, capsule.height, 0};
        inputs.axis = int(capsule.axis);
        break;
    }
    }
    return inputs;
}

WorldShape MakeWorldShape(const ShapeInputs& inputs, const glm::mat4& localToWorld) {
    std::array<glm::vec3, 3> columns{glm::vec3(localToWorld[0]), glm::vec3(localToWorld[1]),
                                     glm::vec3(localToWorld[2])};
    // Lengths of the matrix columns, so scale is never negative; a mirrored axis shows up in the
    // direction of its unit axis instead.
    glm::vec3 scale{glm::length(columns[0]), glm::length(columns[1]), glm::length(columns[2])};
    auto unitAxis = [&](int i) {
        glm::vec3 fallback(0);
        fallback[i] = 1;
        // An axis scaled to nothing has no direction left; the plain coordinate axis replaces it
        // and avoids a division by zero.
        return scale[i] > 1e-6f ? columns[size_t(i)] / scale[i] : fallback;
    };
    WorldShape shape;
    glm::vec3 origin = glm::vec3(localToWorld * glm::vec4(inputs.center, 1));
    switch (ColliderShape(inputs.kind)) {
    case ColliderShape::Box:
        shape.kind = WorldShape::Kind::Box;
        shape.center = origin;
        for (int i = 0; i < 3; ++i) shape.axes[i] = unitAxis(i);
        shape.half = glm::abs(inputs.dimensions) * 0.5f * scale;
        break;
    case ColliderShape::Sphere:
        shape.start = shape.end = origin;
        shape.radius = std::abs(inputs.dimensions.x) * std::max({scale.x, scale.y, scale.z});
        break;
    case ColliderShape::Capsule: {
        // The axis indexes the scale, so it is kept within 0 to 2. For 1 (y), the line below takes
        // the larger scale of z and x.
        int along = std::clamp(inputs.axis, 0, 2);
        float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
        shape.radius = std::abs(inputs.dimensions.x) * across;
        // The height includes both round ends. Height 2 and radius 0.5 at scale 1 leave a half
        // segment of 0.5; a height below twice the radius leaves 0, and the capsule becomes a
        // sphere.
        float halfSegment = std::max(std::abs(inputs.dimensions.y) * scale[along] * 0.5f - shape.radius, 0.0f);
        glm::vec3 direction = unitAxis(along);
        shape.start = origin - direction * halfSegment;
        shape.end = origin + direction * halfSegment;
        break;
    }
    }
    return shape;
}

Bounds BoundsOf(const WorldShape& shape) {
    if (shape.kind == WorldShape::Kind::Capsule) {
        glm::vec3 reach(shape.radius);
        return {glm::min(shape.start, shape.end) - reach, glm::max(shape.start, shape.end) + reach};
    }
    // Absolute axes add up how far each half extent reaches along each world axis. A box with half
    // extents of 1 turned 45 degrees about z reaches about 1.414 in x and y.
    glm::mat3 spread(glm::abs(shape.axes[0]), glm::abs(shape.axes[1]), glm::abs(shape.axes[2]));
    glm::vec3 reach = spread * shape.half;
    return {shape.center - reach, shape.center + reach};
}

bool Overlaps(const WorldShape& first, const WorldShape& second) {
    using Kind = WorldShape::Kind;
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxBox(first, second).has_value();
    if (first.kind == Kind::Capsule && second.kind == Kind::Capsule) return CapsuleCapsule(first, second).has_value();
    // One of each kind remains here, so the order of the arguments does not matter.
    const WorldShape& capsule = first.kind == Kind::Capsule ? first : second;
    const WorldShape& box = first.kind == Kind::Box ? first : second;
    glm::vec3 start = ToBoxSpace(box, capsule.start), end = ToBoxSpace(box, capsule.end);
    float distanceSquared =
        DistanceSquaredToBox(start + (end - start) * NearestToBox(start, end, box.half), box.half);
    // A segment that reaches the box overlaps it even with a radius of 0, matching the inside case
    // of CapsuleBox.
    return distanceSquared <= tiny || distanceSquared < capsule.radius * capsule.radius;
}

std::optional<Contact> Penetration(const WorldShape& moving, const WorldShape& fixed) {
    using Kind = WorldShape::Kind;
    if (moving.kind == Kind::Box && fixed.kind == Kind::Box) return BoxBox(moving, fixed);
    if (moving.kind == Kind::Capsule && fixed.kind == Kind::Capsule) return CapsuleCapsule(moving, fixed);
    if (moving.kind == Kind::Capsule) return CapsuleBox(moving, fixed);
    // CapsuleBox points its normal from box to capsule. Here the box is the moving shape, so the
    // normal is flipped to point toward it.
    auto contact = CapsuleBox(fixed, moving);
    if (contact) contact->normal = -contact->normal;
    return contact;
}

std::optional<RayShapeHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   const WorldShape& shape) {
    if (shape.kind == WorldShape::Kind::Box) return RayBox(origin, direction, maxDistance, shape);
    return RayCapsule(origin, direction, maxDistance, shape);
}

}  // namespace engine
