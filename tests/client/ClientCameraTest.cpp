/*
 * Checks the camera's geometry by projecting known world points and reading where they land on the
 * screen. The first tests build a ClientCamera with LookingAt and send points through its view and
 * projection matrices, which pins down distance, direction and scale. The later ones hand the same
 * matrices to GroundSeen and SlideInside, move the camera by the resulting slide and measure the
 * visible ground again.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "client/ClientCamera.h"
#include "client/ViewBounds.h"

using namespace client;

namespace {

// Normalised device position: x right, y up, z into the screen.
glm::vec3 Project(const ClientCamera& camera, glm::vec3 world) {
    glm::vec4 clip = camera.Projection(16.0f / 9) * camera.View() * glm::vec4(world, 1);
    // Dividing by w gives device coordinates, where -1 and 1 are the edges of the picture.
    return glm::vec3(clip) / clip.w;
}

}  // namespace

TEST(ClientCamera, LooksAtItsTargetFromTheGivenDistance) {
    glm::vec3 target{4, 0, -2};
    ClientCamera camera = ClientCamera::LookingAt(target, 30, 50, 25, 8);
    EXPECT_NEAR(glm::distance(camera.position, target), 25, 1e-4f);
    glm::vec3 center = Project(camera, target);
    EXPECT_NEAR(center.x, 0, 1e-5f);
    EXPECT_NEAR(center.y, 0, 1e-5f);
    EXPECT_GT(center.z, -1);
    EXPECT_LT(center.z, 1);
}

// The world is left-handed: at yaw 0 the camera looks along +Z with +X to its right; a positive yaw
// turns it clockwise seen from above.
TEST(ClientCamera, ScreenDirectionsFollowTheYaw) {
    struct Case {
        float yaw;
        glm::vec3 step;
        float right, up;   // signs of the step's screen motion
    };
    // At yaw 90 the camera looks along +X, so a step along +X moves up the screen and a step along
    // +Z moves left.
    const Case cases[] = {
        {0, {1, 0, 0}, 1, 0},  {0, {0, 0, 1}, 0, 1},  {90, {0, 0, 1}, -1, 0},
        {90, {1, 0, 0}, 0, 1}, {180, {1, 0, 0}, -1, 0}, {-90, {0, 0, 1}, 1, 0},
    };
    for (const Case& c : cases)
        for (float pitch : {45.0f, 90.0f}) {
            // Pitch 90 looks straight down, where the viewing direction alone no longer tells
            // which way is up on screen; the yaw still has to decide it.
            ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, c.yaw, pitch, 30, 10);
            glm::vec3 moved = Project(camera, c.step) - Project(camera, {0, 0, 0});
            // Rounding leaves tiny motions on the axis that should stay still, so anything below
            // 1e-4 counts as none.
            auto sign = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
            EXPECT_EQ(sign(moved.x), c.right) << "yaw " << c.yaw << " pitch " << pitch;
            EXPECT_EQ(sign(moved.y), c.up) << "yaw " << c.yaw << " pitch " << pitch;
        }
}

TEST(ClientCamera, SizeIsHalfTheVisibleHeight) {
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 5);
    // With size 5 seen from above, the point 5 units ahead lies on the top edge; the right edge is
    // 5 * 16 / 9, about 8.9 units away.
    EXPECT_NEAR(Project(camera, {0, 0, 5}).y, 1, 1e-5f);
    EXPECT_NEAR(Project(camera, {5 * 16.0f / 9, 0, 0}).x, 1, 1e-5f);
}

// The view slides along the ground, never turning, until what it shows of the ground lies inside the
// level's; a view wider than the level is centred on it.
TEST(ViewBounds, TheViewSlidesBackOntoTheGround) {
    const GroundRect level{{-30, -20}, {30, 20}};
    struct Case {
        const char* name;
        glm::vec3 target;
        float yaw, size;
        bool centredX, centredZ;   // wider than the level along that axis
    };
    // Size 8 shows about 28.4 units across, so at x = 29 the view reaches about 43.2 and must
    // slide back some 13.2 to end at 30. Size 40 shows about 142, more than the level's 60.
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0, 8, false, false},
        {"by the east edge", {29, 0, 0}, 0, 8, false, false},
        {"in the south-west corner", {-29, 0, -19}, 0, 8, false, false},
        {"turned, by the north edge", {5, 0, 19}, 30, 8, false, false},
        {"zoomed out over the whole level", {10, 0, 10}, 0, 40, true, true},
    };
    const float aspect = 16.0f / 9;
    for (const Case& c : cases) {
        ClientCamera camera = ClientCamera::LookingAt(c.target, c.yaw, 50, 30, c.size);
        const glm::mat4 view = camera.View(), projection = camera.Projection(aspect);
        const GroundRect before = GroundSeen(view, projection);
        ASSERT_FALSE(before.empty()) << c.name;
        const glm::vec2 slide = SlideInside(view, projection, level);
        // The slide is in ground coordinates: its second component moves the camera along world Z,
        // and the height stays as it was.
        camera.position += glm::vec3(slide.x, 0, slide.y);
        const GroundRect after = GroundSeen(camera.View(), projection);
        EXPECT_NEAR(after.max.x - after.min.x, before.max.x - before.min.x, 1e-3f) << c.name << ": the view keeps its size";
        const bool centred[] = {c.centredX, c.centredZ};
        for (int axis = 0; axis < 2; ++axis) {
            if (centred[axis]) {
                // Comparing min + max compares twice the centre, so equal sums mean equal centres.
                EXPECT_NEAR(after.min[axis] + after.max[axis], level.min[axis] + level.max[axis], 1e-3f) << c.name;
                continue;
            }
            EXPECT_GE(after.min[axis], level.min[axis] - 1e-3f) << c.name << " axis " << axis;
            EXPECT_LE(after.max[axis], level.max[axis] + 1e-3f) << c.name << " axis " << axis;
            // Judged per axis: by the east edge only X has to move, and the slide along Z must be
            // exactly 0.
            const bool wasInside = before.min[axis] >= level.min[axis] && before.max[axis] <= level.max[axis];
            if (wasInside) {
                EXPECT_EQ(slide[axis], 0) << c.name << ": a view on the ground stays put";
            }
        }
    }
}

TEST(ViewBounds, NoGroundOrNoLookDownMeansNoSlide) {
    ClientCamera camera = ClientCamera::LookingAt({100, 0, 0}, 0, 50, 30, 8);
    EXPECT_EQ(SlideInside(camera.View(), camera.Projection(1), GroundRect{}), glm::vec2(0)) << "a scene without ground";
    ClientCamera level = ClientCamera::LookingAt({100, 0, 0}, 0, 0, 30, 8);
    EXPECT_EQ(SlideInside(level.View(), level.Projection(1), GroundRect{{-5, -5}, {5, 5}}), glm::vec2(0))
        << "a view along the horizon never meets the ground at its top";
}
