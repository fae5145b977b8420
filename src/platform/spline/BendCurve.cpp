/*
 * Maps a distance fraction to a point on the curve. Set tabulates the length travelled at evenly
 * spaced curve parameters, and ParameterAt inverts that table, so Point and Tangent go by
 * distance.
 */
#include "platform/spline/BendCurve.h"

#include <algorithm>

namespace engine {

void BendCurve::Set(const glm::vec3& start, const glm::vec3& handle, const glm::vec3& end) {
    startPoint = start;
    handlePoint = handle;
    endPoint = end;
    cumulative[0] = 0;
    glm::vec3 previous = start;
    for (int i = 1; i <= samples; ++i) {
        glm::vec3 point = Bezier(float(i) / samples);
        // Adds straight chords, so the total slightly underestimates a bent curve.
        cumulative[size_t(i)] = cumulative[size_t(i - 1)] + glm::length(point - previous);
        previous = point;
    }
}

glm::vec3 BendCurve::Bezier(float u) const {
    float v = 1 - u;
    return v * v * startPoint + 2 * v * u * handlePoint + u * u * endPoint;
}

glm::vec3 BendCurve::BezierDerivative(float u) const {
    return 2 * (1 - u) * (handlePoint - startPoint) + 2 * u * (endPoint - handlePoint);
}

float BendCurve::ParameterAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Without length there is nothing to invert.
    if (length() <= 0) return t;
    float target = t * length();
    // Finds the first entry beyond the target. The entry before it starts the segment, and always
    // exists because the first entry is 0. At t = 1 none lies beyond, giving 1.
    auto above = std::upper_bound(cumulative.begin(), cumulative.end(), target);
    if (above == cumulative.end()) return 1;
    size_t i = size_t(above - cumulative.begin()) - 1;
    float span = cumulative[i + 1] - cumulative[i];
    float within = span > 0 ? (target - cumulative[i]) / span : 0;
    // Halfway between entries 4 and 5 gives 4.5 / 32 = 0.140625.
    return (float(i) + within) / samples;
}

glm::vec3 BendCurve::Point(float t) const { return Bezier(ParameterAt(t)); }

glm::vec3 BendCurve::Tangent(float t) const { return TangentAt(ParameterAt(t)); }

void BendCurve::PointAndTangent(float t, glm::vec3& point, glm::vec3& tangent) const {
    const float u = ParameterAt(t);
    point = Bezier(u);
    tangent = TangentAt(u);
}

glm::vec3 BendCurve::TangentAt(float u) const {
    glm::vec3 direction = BezierDerivative(u);
    // The derivative vanishes where the handle sits on an end point; the chord still gives the way.
    if (glm::length(direction) < 1e-6f) direction = endPoint - startPoint;
    // Start and end coincide too, and normalizing a zero vector would give NaN.
    if (glm::length(direction) < 1e-6f) return glm::vec3(0, 1, 0);
    return glm::normalize(direction);
}

}  // namespace engine
