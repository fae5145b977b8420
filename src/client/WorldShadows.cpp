#include "client/WorldShadows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace client {

namespace {

constexpr float castersBeyond = 30;   // tall things outside the box still reach into it

glm::mat4 SunView(glm::vec3 sunDirection) {
    const glm::vec3 sun = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAt(glm::vec3(0), sun, up);
}

// The box round points low..high of sun view space: a square of whole metres, its corner on texels.
glm::mat4 SquareBox(const glm::mat4& sunView, glm::vec3 low, glm::vec3 high, int mapSize) {
    const float side = std::ceil(std::max(high.x - low.x, high.y - low.y) + 1);
    const float texel = side / float(std::max(mapSize, 1));
    // Centred on the points, then moved down onto the texel grid: the half-metre margin covers it.
    glm::vec2 corner = 0.5f * (glm::vec2(low) + glm::vec2(high)) - 0.5f * side;
    corner = glm::floor(corner / texel) * texel;
    // The sun's view looks down +z: depth runs from the sun's side of the points to a little past them.
    glm::mat4 box = glm::ortho(corner.x, corner.x + side, corner.y, corner.y + side, low.z - castersBeyond, high.z + 1);
    return box * sunView;
}

}  // namespace

glm::mat4 SunBoxOverGround(glm::vec3 sunDirection, const GroundRect& ground, int mapSize) {
    const glm::mat4 sunView = SunView(sunDirection);
    glm::vec3 low{1e30f}, high{-1e30f};
    for (float x : {ground.min.x, ground.max.x})
        for (float z : {ground.min.y, ground.max.y})
            for (float height : {sunBoxLowest, sunBoxHighest}) {
                glm::vec3 seen = sunView * glm::vec4(x, height, z, 1);
                low = glm::min(low, seen);
                high = glm::max(high, seen);
            }
    return SquareBox(sunView, low, high, mapSize);
}

glm::mat4 SunBoxOverView(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize) {
    const glm::mat4 sunView = SunView(sunDirection);
    const glm::mat4 screenToWorld = glm::inverse(projection * view);
    glm::vec3 low{1e30f}, high{-1e30f};
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = screenToWorld * glm::vec4(x, y, -1, 1), farPoint = screenToWorld * glm::vec4(x, y, 1, 1);
            glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w, ray = glm::vec3(farPoint) / farPoint.w - from;
            for (float height : {sunBoxLowest, sunBoxHighest}) {
                float t = std::abs(ray.y) > 1e-5f ? std::clamp((height - from.y) / ray.y, 0.0f, 1.0f) : 0.5f;
                glm::vec3 seen = sunView * glm::vec4(from + ray * t, 1);
                low = glm::min(low, seen);
                high = glm::max(high, seen);
            }
        }
    return SquareBox(sunView, low, high, mapSize);
}

bool StillShadowCache::Renew(const glm::mat4& sunBox, std::span<const std::vector<glm::mat4>> casters) {
    auto same = [](const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::mat4)) == 0);
    };
    bool unchanged = held && box == sunBox && kept.size() == casters.size();
    for (size_t kind = 0; unchanged && kind < casters.size(); ++kind) unchanged = same(kept[kind], casters[kind]);
    if (unchanged) return false;
    held = true;
    box = sunBox;
    kept.resize(casters.size());
    for (size_t kind = 0; kind < casters.size(); ++kind) kept[kind].assign(casters[kind].begin(), casters[kind].end());
    return true;
}

}  // namespace client
