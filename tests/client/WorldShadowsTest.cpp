// The sun's box and the rule for redrawing the still things' shadow map.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "client/WorldShadows.h"

using namespace client;

namespace {

const glm::vec3 gameSun = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));

// The game's camera: looking down at 50 degrees from 40 metres, a 16:9 picture.
glm::mat4 ViewAt(glm::vec3 target) {
    const glm::vec3 eye = target + glm::vec3(0, std::sin(glm::radians(50.0f)), -std::cos(glm::radians(50.0f))) * 40.0f;
    return glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}
const glm::mat4 projection = glm::perspective(glm::radians(30.0f), 16.0f / 9, 0.3f, 200.0f);

// Every corner of the ground the camera sees, and of the heights above it, inside the sun's box.
void ExpectSeenInside(const glm::mat4& box, const glm::mat4& view, const char* what) {
    const glm::mat4 screenToWorld = glm::inverse(projection * view);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = screenToWorld * glm::vec4(x, y, -1, 1), farPoint = screenToWorld * glm::vec4(x, y, 1, 1);
            glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w, ray = glm::vec3(farPoint) / farPoint.w - from;
            for (float height : {sunBoxLowest, sunBoxHighest}) {
                glm::vec4 at = box * glm::vec4(from + ray * ((height - from.y) / ray.y), 1);
                EXPECT_LE(std::abs(at.x), 1.0f) << what << " at height " << height;
                EXPECT_LE(std::abs(at.y), 1.0f) << what << " at height " << height;
                EXPECT_GT(at.z, -1.0f) << what << ": beyond the sun's side";
                EXPECT_LT(at.z, 1.0f) << what << ": beyond the far side";
                // A caster up the sun's ray from it, taller than those heights, still draws.
                EXPECT_GT((box * glm::vec4(from + ray * ((height - from.y) / ray.y) - gameSun * 12.0f, 1)).z, -1.0f) << what;
            }
        }
}

// Where the world's origin lands on the map, less whole texels: the same for two boxes whose texels line up.
glm::vec2 OffGrid(const glm::mat4& box, int mapSize) {
    glm::vec2 texel = (glm::vec2(box * glm::vec4(0, 0, 0, 1)) * 0.5f + 0.5f) * float(mapSize);
    return texel - glm::round(texel);
}

}  // namespace

// Fitted to the view each frame, the box holds all the camera sees and a little more.
TEST(SunBox, OverTheViewHoldsWhatTheCameraSees) {
    for (glm::vec3 target : {glm::vec3(0), glm::vec3(-30, 0, 25), glm::vec3(120, 0, -80)}) {
        const glm::mat4 view = ViewAt(target);
        ExpectSeenInside(SunBoxOverView(gameSun, view, projection, 1024), view, "fitted");
    }
}

// Following the camera, the box stays put while the camera slides a little (so the still map holds),
// steps when the view reaches its edge, and always holds what the camera sees; steps land on the
// same texel grid, so a shadow's edge falls on the same texels before and after.
TEST(SunBox, FollowingTheCameraMovesOnlyInSteps) {
    struct Step {
        const char* what;
        glm::vec3 target;
        bool moves;
    };
    const Step steps[] = {
        {"the first frame", {0, 0, 0}, true},
        {"the same view", {0, 0, 0}, false},
        {"a step to the side", {0.4f, 0, 0}, false},
        {"a few steps on", {1.5f, 0, -1.0f}, false},
        {"across the room", {16, 0, 0}, true},
        {"a step back", {15.5f, 0, 0.3f}, false},
        {"to the far corner", {-30, 0, 25}, true},
        {"still there", {-30, 0, 25}, false},
    };
    SunBoxFollower follower;
    glm::mat4 before{0};
    glm::vec2 grid{0};
    for (const Step& step : steps) {
        const glm::mat4 view = ViewAt(step.target);
        const glm::mat4 box = follower.Follow(gameSun, view, projection, 1024);
        EXPECT_EQ(box != before, step.moves) << step.what;
        ExpectSeenInside(box, view, step.what);
        if (&step == &steps[0]) grid = OffGrid(box, 1024);
        EXPECT_NEAR(OffGrid(box, 1024).x, grid.x, 2e-2f) << step.what;
        EXPECT_NEAR(OffGrid(box, 1024).y, grid.y, 2e-2f) << step.what;
        before = box;
    }
    EXPECT_EQ(follower.timesMoved(), 3);
}

// Zooming out the box grows to keep everything in; zooming well in it shrinks again, so the map's
// texels stay about as fine as a box fitted to the view would give.
TEST(SunBox, FollowingTheCameraFitsAgainWhenItZooms) {
    SunBoxFollower follower;
    const glm::mat4 close = ViewAt({0, 0, 0});
    const glm::mat4 far = glm::lookAt(glm::vec3(0, 60, -50), glm::vec3(0), glm::vec3(0, 1, 0));
    auto texel = [](const glm::mat4& box) { return 2 / glm::length(glm::vec3(box[0][0], box[1][0], box[2][0])) / 1024; };
    const float closeTexel = texel(follower.Follow(gameSun, close, projection, 1024));
    ExpectSeenInside(follower.Follow(gameSun, far, projection, 1024), far, "zoomed out");
    const glm::mat4 back = follower.Follow(gameSun, close, projection, 1024);
    ExpectSeenInside(back, close, "zoomed in again");
    EXPECT_NEAR(texel(back), closeTexel, 1e-4f) << "the box shrank back";
    EXPECT_LT(closeTexel, SunBoxFollower::room * 1.1f * texel(SunBoxOverView(gameSun, close, projection, 1024)));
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
