// WorldShadows: the orthographic box the sun's shadow map covers, and the rule for when the part of
// the map drawn from still things must be drawn again.
//
// Over a level the box covers the level's ground whatever the camera does, so the map of walls,
// floors and stations stays valid while the camera slides and shadow edges never crawl; without a
// ground (a hand-built picture) it covers what the camera sees.
#pragma once
#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/ViewBounds.h"

namespace client {

// Heights the shadows that matter fall between.
inline constexpr float sunBoxLowest = -0.5f, sunBoxHighest = 5.0f;

// Round the ground (x, z) at the heights above, deep enough toward the sun for tall casters; its
// side in whole metres and its corner on whole texels of a map mapSize texels across.
glm::mat4 SunBoxOverGround(glm::vec3 sunDirection, const GroundRect& ground, int mapSize);
// Round the ground and the things standing on it that the camera sees, fitted the same way.
glm::mat4 SunBoxOverView(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize);

// The still casters' map is drawn again only when it would come out different: another box, or
// another set of still casters (a pad unlocked a station, another franchise loaded). Casters are the
// model matrices of each mesh kind, in the order they were collected.
class StillShadowCache {
public:
    // Whether the map must be drawn again; when it must, these become the kept ones.
    template <size_t kinds> bool Renew(const glm::mat4& sunBox, const std::array<std::vector<glm::mat4>, kinds>& casters) {
        return Renew(sunBox, std::span<const std::vector<glm::mat4>>(casters));
    }
    bool Renew(const glm::mat4& sunBox, std::span<const std::vector<glm::mat4>> casters);
    void Forget() { held = false; }   // the map itself was lost (resized, released)

private:
    bool held = false;
    glm::mat4 box{0};
    std::vector<std::vector<glm::mat4>> kept;
};

}  // namespace client
