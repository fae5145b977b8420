// BendCurve: a three-point curve (quadratic Bezier: start, tangent handle, end) for carried stacks that
// bend while their carrier walks. Point(t) goes by arc length, so items placed at i / n stay evenly
// spaced however far the handle pulls the curve.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

class BendCurve {
public:
    BendCurve() { Set(glm::vec3(0), glm::vec3(0), glm::vec3(0)); }
    BendCurve(const glm::vec3& start, const glm::vec3& handle, const glm::vec3& end) { Set(start, handle, end); }
    void Set(const glm::vec3& start, const glm::vec3& handle, const glm::vec3& end);

    glm::vec3 Point(float t) const;     // t clamped to 0..1: 0 is start, 1 is end
    glm::vec3 Tangent(float t) const;   // unit; along the chord where the curve stalls, +Y without length
    // Both at once, finding the curve's own parameter for t once.
    void PointAndTangent(float t, glm::vec3& point, glm::vec3& tangent) const;
    float length() const { return cumulative.back(); }
    glm::vec3 Bezier(float u) const;    // the curve by its own parameter
    const glm::vec3& start() const { return startPoint; }
    const glm::vec3& handle() const { return handlePoint; }
    const glm::vec3& end() const { return endPoint; }

private:
    static constexpr int samples = 32;

    float ParameterAt(float t) const;
    glm::vec3 BezierDerivative(float u) const;
    glm::vec3 TangentAt(float u) const;

    glm::vec3 startPoint{0}, handlePoint{0}, endPoint{0};
    std::array<float, samples + 1> cumulative{};   // arc length at u = i / samples
};

}  // namespace engine
