#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "client/ClientCamera.h"

using namespace client;

namespace {

// Normalised device position: x right, y up, z into the screen.
glm::vec3 Project(const ClientCamera& camera, glm::vec3 world) {
    glm::vec4 clip = camera.Projection(16.0f / 9) * camera.View() * glm::vec4(world, 1);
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
    const Case cases[] = {
        {0, {1, 0, 0}, 1, 0},  {0, {0, 0, 1}, 0, 1},  {90, {0, 0, 1}, -1, 0},
        {90, {1, 0, 0}, 0, 1}, {180, {1, 0, 0}, -1, 0}, {-90, {0, 0, 1}, 1, 0},
    };
    for (const Case& c : cases)
        for (float pitch : {45.0f, 90.0f}) {
            ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, c.yaw, pitch, 30, 10);
            glm::vec3 moved = Project(camera, c.step) - Project(camera, {0, 0, 0});
            auto sign = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
            EXPECT_EQ(sign(moved.x), c.right) << "yaw " << c.yaw << " pitch " << pitch;
            EXPECT_EQ(sign(moved.y), c.up) << "yaw " << c.yaw << " pitch " << pitch;
        }
}

TEST(ClientCamera, SizeIsHalfTheVisibleHeight) {
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 5);
    EXPECT_NEAR(Project(camera, {0, 0, 5}).y, 1, 1e-5f);
    EXPECT_NEAR(Project(camera, {5 * 16.0f / 9, 0, 0}).x, 1, 1e-5f);
}
