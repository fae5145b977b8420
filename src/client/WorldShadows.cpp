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

// The corners of the ground the view sees, and of the heights above it, in the sun's view space.
void SeenFromSun(const glm::mat4& sunView, const glm::mat4& view, const glm::mat4& projection, glm::vec3& low, glm::vec3& high) {
    const glm::mat4 screenToWorld = glm::inverse(projection * view);
    low = glm::vec3(1e30f);
    high = glm::vec3(-1e30f);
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
}

glm::mat4 SunBoxOverView(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize) {
    const glm::mat4 sunView = SunView(sunDirection);
    glm::vec3 low, high;
    SeenFromSun(sunView, view, projection, low, high);
    return SquareBox(sunView, low, high, mapSize);
}

const glm::mat4& SunBoxFollower::Follow(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize) {
    const glm::mat4 sunView = SunView(sunDirection);
    glm::vec3 low, high;
    SeenFromSun(sunView, view, projection, low, high);
    const float wanted = std::ceil(std::max(high.x - low.x, high.y - low.y) * room + 1);
    const bool fits = held && sunDirection == sun && mapSize == size && side <= wanted * tooLarge && low.x >= corner.x &&
                      low.y >= corner.y && high.x <= corner.x + side && high.y <= corner.y + side &&
                      low.z - castersBeyond >= nearest && high.z + 1 <= farthest;
    if (fits) return box;
    held = true;
    sun = sunDirection;
    size = mapSize;
    side = wanted;
    const float texel = side / float(std::max(mapSize, 1));
    corner = glm::floor((0.5f * (glm::vec2(low) + glm::vec2(high)) - 0.5f * side) / texel) * texel;
    const float slack = 0.5f * (side - (high.x - low.x) + side - (high.y - low.y));   // as far as the view may slide
    nearest = low.z - castersBeyond - slack;
    farthest = high.z + 1 + slack;
    box = glm::ortho(corner.x, corner.x + side, corner.y, corner.y + side, nearest, farthest) * sunView;
    ++moves;
    return box;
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
