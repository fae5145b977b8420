// WorldShadows: the orthographic box the sun's shadow map covers, and the rule for when the part of
// the map drawn from still things must be drawn again.
//
// Over a level the box follows the camera in steps, so the map of walls, floors and stations stays
// valid while the camera slides and shadow edges never crawl; without a ground (a hand-built
// picture) it is fitted to what the camera sees, frame by frame.
#pragma once
#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/ViewBounds.h"

namespace client {

// Heights the shadows that matter fall between.
inline constexpr float sunBoxLowest = -0.5f, sunBoxHighest = 5.0f;

// Round the ground and the things standing on it that the camera sees, deep enough toward the sun
// for tall casters; its side in whole metres and its corner on whole texels of a map mapSize texels
// across.
glm::mat4 SunBoxOverView(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize);

// A box round what the camera sees with room to slide: it stays where it is while the view stays
// inside it, so the still map holds and shadow edges keep still, and moves (onto the map's texels)
// only when the view reaches its edge or the camera zooms well in or out.
class SunBoxFollower {
public:
    static constexpr float room = 1.4f;       // the box's side over the view's
    static constexpr float tooLarge = 1.3f;   // a box this much larger than wanted wastes texels: fit again

    const glm::mat4& Follow(glm::vec3 sunDirection, const glm::mat4& view, const glm::mat4& projection, int mapSize);
    int timesMoved() const { return moves; }

private:
    bool held = false;
    glm::vec3 sun{0};
    int size = 0;
    float side = 0, nearest = 0, farthest = 0;
    glm::vec2 corner{0};
    glm::mat4 box{1};
    int moves = 0;
};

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
