/*
 * Turns control points into a curve that is read by fraction of its length. Changing the points or
 * the closed state runs Rebuild, which samples the curve at even steps of u and sums the chords
 * into a length table. A lookup searches that table to get from fraction to u, evaluates the one
 * segment u falls in, and converts the result to world space last. Because points and table stay
 * in the points' own space, moving the object needs no rebuild.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

namespace {

constexpr float duplicateDistance = 1e-5f;
constexpr float minimumKnotStep = 1e-4f;   // keeps the centripetal knots apart for nearly equal points

struct Segment {
    glm::vec3 p0, p1, p2, p3;
};

// Centripetal Catmull-Rom by the Barry-Goldman pyramid; f runs 0..1 from p1 to p2.
glm::vec3 CatmullRom(const Segment& s, float f) {
    // The knot step is the square root of the distance, so points 4 units apart are 2 apart in t.
    // The lower bound also keeps mix from dividing by zero.
    auto knot = [](const glm::vec3& a, const glm::vec3& b) {
        return std::max(std::sqrt(glm::length(b - a)), minimumKnotStep);
    };
    float t0 = 0, t1 = t0 + knot(s.p0, s.p1), t2 = t1 + knot(s.p1, s.p2), t3 = t2 + knot(s.p2, s.p3);
    float t = t1 + (t2 - t1) * f;
    auto mix = [t](const glm::vec3& a, const glm::vec3& b, float ta, float tb) {
        return (tb - t) / (tb - ta) * a + (t - ta) / (tb - ta) * b;
    };
    glm::vec3 a1 = mix(s.p0, s.p1, t0, t1), a2 = mix(s.p1, s.p2, t1, t2), a3 = mix(s.p2, s.p3, t2, t3);
    glm::vec3 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
    return mix(b1, b2, t1, t2);
}

}  // namespace

void SplinePath::SetPoints(std::span<const glm::vec3> points) {
    controlPoints.clear();
    // Each point is compared with the last one kept, so a run of equal points shrinks to one.
    for (const glm::vec3& point : points)
        if (controlPoints.empty() || glm::length(point - controlPoints.back()) > duplicateDistance)
            controlPoints.push_back(point);
    Rebuild();
}

void SplinePath::SetClosed(bool value) {
    isClosed = value;
    Rebuild();
}

void SplinePath::SetSpace(SplineSpace value) { pointSpace = value; }

int SplinePath::segmentCount() const {
    int count = int(controlPoints.size());
    if (count < 2) return 0;
    // A closed curve has one more segment, from the last point back to the first: four points give
    // 4 segments closed and 3 open.
    return isClosed ? count : count - 1;
}

void SplinePath::Rebuild() {
    // A closed curve ends where it starts; a repeated start point would make a zero-length segment.
    if (controlPoints.size() > 2 && glm::length(controlPoints.back() - controlPoints.front()) <= duplicateDistance)
        controlPoints.pop_back();
    // The leading zero keeps back() valid when there are no segments to sample.
    cumulativeLength.assign(1, 0.0f);
    int samples = segmentCount() * samplesPerSegment;
    glm::vec3 previous = PointAt(0);
    for (int i = 1; i <= samples; ++i) {
        glm::vec3 point = PointAt(float(i) / samplesPerSegment);
        cumulativeLength.push_back(cumulativeLength.back() + glm::length(point - previous));
        previous = point;
    }
}

glm::vec3 SplinePath::PointAt(float u) const {
    int segments = segmentCount();
    if (segments == 0) return controlPoints.empty() ? glm::vec3(0) : controlPoints.front();
    int count = int(controlPoints.size());
    // The end of the curve belongs to the last segment: with 3 segments, u = 3 gives index 2 and f
    // = 1, which is the end point.
    int index = std::clamp(int(std::floor(u)), 0, segments - 1);
    float f = std::clamp(u - float(index), 0.0f, 1.0f);
    // Open ends continue straight past the end points, so the curve starts and ends on them without a hook.
    auto point = [&](int i) {
        if (isClosed) {
            // Neighbours of the ends wrap by one turn; the remainder covers anything further.
            int wrapped = i < 0 ? i + count : i >= count ? i - count : i;
            if (wrapped < 0 || wrapped >= count) wrapped = ((i % count) + count) % count;
            return controlPoints[size_t(wrapped)];
        }
        if (i < 0) return 2.0f * controlPoints[0] - controlPoints[1];
        if (i >= count) return 2.0f * controlPoints[size_t(count - 1)] - controlPoints[size_t(count - 2)];
        return controlPoints[size_t(i)];
    };
    return CatmullRom({point(index - 1), point(index), point(index + 1), point(index + 2)}, f);
}

float SplinePath::WrapOrClamp(float t) const {
    if (isClosed) return t - std::floor(t);
    return std::clamp(t, 0.0f, 1.0f);
}

float SplinePath::ParameterAtFraction(float t) const {
    float total = cumulativeLength.back();
    if (total <= 0) return 0;
    float target = WrapOrClamp(t) * total;
    // The entry before the first one greater than target starts the interval that holds it. With
    // lengths 0, 1, 3 and target 2, i is 1 and within is 0.5, so u is 1.5 / 32.
    auto above = std::upper_bound(cumulativeLength.begin(), cumulativeLength.end(), target);
    // No entry exceeds the full length, so a target at the very end lands here and not past the
    // table.
    if (above == cumulativeLength.end()) return float(segmentCount());
    size_t i = size_t(above - cumulativeLength.begin()) - 1;
    float span = cumulativeLength[i + 1] - cumulativeLength[i];
    float within = span > 0 ? (target - cumulativeLength[i]) / span : 0;
    return (float(i) + within) / samplesPerSegment;
}

glm::vec3 SplinePath::Evaluate(float t) const {
    if (controlPoints.empty()) return transform()->position();
    return ToWorld(PointAt(ParameterAtFraction(t)));
}

glm::vec3 SplinePath::Tangent(float t) const { return TangentAt(ParameterAtFraction(t)); }

glm::vec3 SplinePath::TangentAt(float u) const {
    constexpr float step = 1e-3f;
    float last = float(segmentCount());
    // A difference across u on both sides; at either end the clamp makes it one-sided, so it does
    // not read beyond the curve.
    glm::vec3 direction = PointAt(std::min(u + step, last)) - PointAt(std::max(u - step, 0.0f));
    if (glm::length(direction) < 1e-7f) return DirectionToWorld(glm::vec3(0, 0, 1));
    return DirectionToWorld(direction);
}

float SplinePath::length() const {
    // The absolute value keeps the length positive under a mirrored scale.
    float scale = pointSpace == SplineSpace::Local ? std::abs(transform()->lossyScale().x) : 1.0f;
    return cumulativeLength.back() * scale;
}

glm::vec3 SplinePath::ToWorld(const glm::vec3& point) const {
    return pointSpace == SplineSpace::Local ? transform()->TransformPoint(point) : point;
}

glm::vec3 SplinePath::DirectionToWorld(const glm::vec3& direction) const {
    // The 3x3 part leaves out the translation, which must not affect a direction.
    glm::vec3 world = pointSpace == SplineSpace::Local ? glm::mat3(transform()->localToWorld()) * direction : direction;
    return glm::normalize(world);
}

}  // namespace engine
