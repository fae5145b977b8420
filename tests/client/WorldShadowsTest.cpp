// The sun's box over a level and the rule for redrawing the still things' shadow map.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "client/WorldShadows.h"

using namespace client;

namespace {

GroundRect Rect(glm::vec2 min, glm::vec2 max) {
    GroundRect rect;
    rect.Add(min);
    rect.Add(max);
    return rect;
}

}  // namespace

// Every point of the level between the heights that matter lands inside the box, nearer the sun than
// its far side; and the box is no larger than the level needs, so the map's texels are not wasted.
TEST(SunBox, OverTheGroundHoldsTheWholeLevel) {
    struct Case {
        const char* what;
        glm::vec3 sun;
        GroundRect ground;
        int mapSize;
    };
    const Case cases[] = {
        {"the game's sun over a long level", {-0.35f, -1.0f, 0.45f}, Rect({-30, -12}, {26, 40}), 1024},
        {"a low sun from the side", {-1.0f, -0.4f, 0.0f}, Rect({-10, -10}, {10, 10}), 2048},
        {"straight down", {0, -1, 0}, Rect({-5, 2}, {7, 9}), 512},
        {"away from the origin", {0.3f, -1.0f, -0.2f}, Rect({100, 180}, {140, 230}), 1024},
    };
    for (const Case& c : cases) {
        const glm::mat4 box = SunBoxOverGround(c.sun, c.ground, c.mapSize);
        float widest = 0;
        for (float x : {c.ground.min.x, c.ground.max.x})
            for (float z : {c.ground.min.y, c.ground.max.y})
                for (float height : {sunBoxLowest, sunBoxHighest}) {
                    glm::vec4 at = box * glm::vec4(x, height, z, 1);
                    EXPECT_LE(std::abs(at.x), 1.0f) << c.what << " at " << x << ", " << height << ", " << z;
                    EXPECT_LE(std::abs(at.y), 1.0f) << c.what << " at " << x << ", " << height << ", " << z;
                    EXPECT_GT(at.z, -1.0f) << c.what << ": beyond the near side";
                    EXPECT_LT(at.z, 1.0f) << c.what << ": beyond the far side";
                    widest = std::max({widest, std::abs(at.x), std::abs(at.y)});
                }
        EXPECT_GT(widest, 0.8f) << c.what << ": the level fills most of the map";
        // A caster up the sun's ray from the level's corner, taller than the heights above, still draws.
        glm::vec4 tall = box * glm::vec4(glm::vec3(c.ground.min.x, 0, c.ground.min.y) - glm::normalize(c.sun) * 12.0f, 1);
        EXPECT_GT(tall.z, -1.0f) << c.what << ": a tall caster is cut off";
    }
}

// The box's corner sits on the map's texel grid, so a box fitted again to a level grown by less than
// a texel keeps its edges where they were; and the box does not depend on anything but the level.
TEST(SunBox, OverTheGroundStaysOnItsTexels) {
    const glm::vec3 sun{-0.35f, -1.0f, 0.45f};
    const GroundRect level = Rect({-30, -12}, {26, 40});
    const glm::mat4 box = SunBoxOverGround(sun, level, 1024);
    EXPECT_EQ(box, SunBoxOverGround(sun, level, 1024));
    // The world origin's place in the map, in texels: a whole number plus the origin's own offset
    // from the grid, which a slightly wider level must not change.
    auto texelOfOrigin = [&](const glm::mat4& m) { return (glm::vec2(m * glm::vec4(0, 0, 0, 1)) * 0.5f + 0.5f) * 1024.0f; };
    const glm::vec2 before = texelOfOrigin(box);
    const glm::mat4 grown = SunBoxOverGround(sun, Rect({-30.01f, -12}, {26, 40}), 1024);
    const glm::vec2 after = texelOfOrigin(grown);
    EXPECT_NEAR(before.x - std::round(before.x), after.x - std::round(after.x), 1e-2f);
    EXPECT_NEAR(before.y - std::round(before.y), after.y - std::round(after.y), 1e-2f);
}

// The still map is drawn again exactly when what it would show changes.
TEST(StillShadowCache, RedrawsOnlyWhenTheStillCastersOrTheBoxChange) {
    using Casters = std::array<std::vector<glm::mat4>, 3>;
    const glm::mat4 wall = glm::translate(glm::mat4(1), {2, 1, 0}), table = glm::translate(glm::mat4(1), {-3, 0.4f, 1});
    const glm::mat4 box = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -40.0f, 10.0f);
    const Casters built{{{wall, table}, {}, {table}}};
    Casters moved = built;
    moved[0][1] = glm::translate(table, {0, 0, 0.001f});
    Casters unlocked = built;
    unlocked[1].push_back(wall);
    Casters kindsSwapped{{{}, {wall, table}, {table}}};
    Casters sold = built;
    sold[2].clear();

    StillShadowCache cache;
    struct Step {
        const char* what;
        const Casters& casters;
        glm::mat4 box;
        bool redraw;
    };
    const Step steps[] = {
        {"the first frame", built, box, true},
        {"the same frame again", built, box, false},
        {"a table moved a millimetre", moved, box, true},
        {"back where it was", built, box, true},
        {"a pad unlocked a station", unlocked, box, true},
        {"steady after the unlock", unlocked, box, false},
        {"the same things as other meshes", kindsSwapped, box, true},
        {"a thing taken away", sold, box, true},
        {"another franchise's box", sold, glm::translate(box, {1, 0, 0}), true},
        {"steady in it", sold, glm::translate(box, {1, 0, 0}), false},
    };
    for (const Step& step : steps) EXPECT_EQ(cache.Renew(step.box, step.casters), step.redraw) << step.what;
    cache.Forget();
    EXPECT_TRUE(cache.Renew(glm::translate(box, {1, 0, 0}), sold)) << "the map was lost";
}
