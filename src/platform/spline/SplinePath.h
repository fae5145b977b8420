// SplinePath: a smooth curve through control points (centripetal Catmull-Rom, so it neither overshoots
// nor loops at tight corners), open or closed, in world space or local to its object. Positions are
// looked up by a fraction 0..1 of the arc length, so equal steps of t are equal distances.
//
// Index: curve lookups | control points
#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class SplineSpace { World, Local };

class SplinePath : public Component {
public:
    // Curve lookups, in world space. An open curve clamps t to 0..1; a closed one wraps it.
    glm::vec3 Evaluate(float t) const;
    glm::vec3 Tangent(float t) const;   // unit direction of travel; +Z for a curve without length
    // Both at t, finding the curve's parameter for t once: the point, then `place(point)`, then the
    // direction, so that a follower moved by `place` sees the curve as Tangent would after the move.
    template <class Place> glm::vec3 EvaluateThenTangent(float t, Place&& place) const {
        const float u = ParameterAtFraction(t);
        place(controlPoints.empty() ? transform()->position() : ToWorld(PointAt(u)));
        return TangentAt(u);
    }
    float length() const;               // world units; a local curve assumes its object's scale is uniform

    // Control points. Consecutive duplicates are dropped; the curve is rebuilt on every change.
    void SetPoints(std::span<const glm::vec3> controlPoints);
    void SetClosed(bool value);
    void SetSpace(SplineSpace value);
    const std::vector<glm::vec3>& points() const { return controlPoints; }
    bool closed() const { return isClosed; }
    SplineSpace space() const { return pointSpace; }

private:
    static constexpr int samplesPerSegment = 32;

    void Rebuild();
    int segmentCount() const;
    float WrapOrClamp(float t) const;
    glm::vec3 PointAt(float u) const;         // u: segment index plus fraction, in the points' space
    float ParameterAtFraction(float t) const; // t: arc-length fraction -> u
    glm::vec3 TangentAt(float u) const;
    glm::vec3 ToWorld(const glm::vec3& point) const;
    glm::vec3 DirectionToWorld(const glm::vec3& direction) const;

    std::vector<glm::vec3> controlPoints;
    std::vector<float> cumulativeLength{0.0f};   // arc length at u = i / samplesPerSegment, in the points' space
    bool isClosed = false;
    SplineSpace pointSpace = SplineSpace::World;
};

}  // namespace engine
