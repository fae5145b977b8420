/*
 * Checks how a camera maps world points to the screen and back, how it follows the screen size,
 * and how the main camera is chosen. Most projection tests place the camera straight above a known
 * point, where the expected pixels can be worked out by hand; the round trips use a tilted camera
 * in both projections instead. The screen size comes from the current display settings, which
 * start at 1080 by 1920, so tests rely on a new runtime bringing that default back after another
 * test has changed it.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// Away from the origin, so a projection that ignored the camera's position would miss the centre.
constexpr glm::vec3 lookAt{2, 0, 3};
constexpr float height = 10;

class CameraFixture : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();

    // Straight above the look-at point, pitched down, turned by yaw.
    void LookDown(float yaw) {
        cameraObject->transform()->SetPosition(lookAt + glm::vec3(0, height, 0));
        // Pitch 90 points the view down the y axis. At yaw 0 screen right is world +x and screen
        // up is world +z; at yaw 90 they become -z and +x.
        cameraObject->transform()->SetEulerAngles({90, yaw, 0});
    }
    glm::vec2 centre() const { return DisplaySettings::Current().screenSize() * 0.5f; }
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    float yaw;
    glm::vec3 towardScreenRight;   // world direction that shows to the right of the centre
    glm::vec3 towardScreenUp;
};

class LookingDown : public CameraFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(LookingDown, LookAtPointIsTheCentreAndAxesFollowTheYaw) {
    const ProjectionCase& c = GetParam();
    camera->orthographic = c.orthographic;
    LookDown(c.yaw);

    glm::vec3 middle = camera->WorldToScreenPoint(lookAt);
    glm::vec3 right = camera->WorldToScreenPoint(lookAt + c.towardScreenRight);
    glm::vec3 up = camera->WorldToScreenPoint(lookAt + c.towardScreenUp);

    EXPECT_NEAR(middle.x, centre().x, 1e-2f);
    EXPECT_NEAR(middle.y, centre().y, 1e-2f);
    // The z of a screen point is its depth along the view, here the 10 units between camera and
    // point, in both projections.
    EXPECT_NEAR(middle.z, height, 1e-4f);
    // The 10 pixel margin checks the direction alone; the scale is tested separately.
    EXPECT_GT(right.x, middle.x + 10);
    EXPECT_NEAR(right.y, middle.y, 1e-2f);
    EXPECT_LT(up.y, middle.y - 10);   // screen y grows downward
    EXPECT_NEAR(up.x, middle.x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Camera, LookingDown,
                         ::testing::Values(ProjectionCase{"OrthographicYaw0", true, 0, {1, 0, 0}, {0, 0, 1}},
                                           ProjectionCase{"PerspectiveYaw0", false, 0, {1, 0, 0}, {0, 0, 1}},
                                           ProjectionCase{"OrthographicYaw90", true, 90, {0, 0, -1}, {1, 0, 0}},
                                           ProjectionCase{"OrthographicYaw180", true, 180, {-1, 0, 0}, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeight) {
    LookDown(0);
    // A size of 6 shows 12 units over 1920 pixels, or 160 pixels per unit. Half the width is 6 * 9
    // / 16 = 3.375 units, or 540 pixels, which reaches the right edge at 1080. The projection is
    // not set here, so the test relies on a new camera being orthographic.
    camera->orthographicSize = 6;
    glm::vec3 top = camera->WorldToScreenPoint(lookAt + glm::vec3(0, 0, 6));
    glm::vec3 rightEdge = camera->WorldToScreenPoint(lookAt + glm::vec3(6 * camera->aspect(), 0, 0));
    EXPECT_NEAR(top.y, 0, 1e-2f);
    EXPECT_NEAR(rightEdge.x, DisplaySettings::Current().screenSize().x, 1e-2f);
    EXPECT_NEAR(camera->PixelsPerUnitAt(height), 1920.0f / 12, 1e-3f);
}

TEST_F(CameraFixture, AspectFollowsTheScreen) {
    EXPECT_FLOAT_EQ(camera->aspect(), 9.0f / 16);
    DisplaySettings::Current().SetScreenSize({1600, 900});
    EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9);
    LookDown(0);
    EXPECT_NEAR(camera->WorldToScreenPoint(lookAt).x, 800, 1e-2f);
}

TEST_F(CameraFixture, PointsBehindTheCameraHaveNegativeDepth) {
    LookDown(0);
    // The camera is at y 10 and looks down, so a point at y 20 lies 10 units behind it.
    EXPECT_LT(camera->WorldToScreenPoint(lookAt + glm::vec3(0, 2 * height, 0)).z, 0);
}

class CameraRoundTrip : public CameraFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraRoundTrip, ScreenToWorldUndoesWorldToScreen) {
    camera->orthographic = GetParam();
    cameraObject->transform()->SetPosition({-4, 12, -9});
    cameraObject->transform()->SetEulerAngles({45, 30, 0});
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, -2), glm::vec3(-5, 0.5f, 4)}) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The screen point still carries its depth in z; without it a pixel would stand for a
        // whole line of world points.
        glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f) << world.x << " " << world.y << " " << world.z;
    }
}

TEST_P(CameraRoundTrip, ARayThroughAPointOnScreenPassesThroughThatPoint) {
    camera->orthographic = GetParam();
    cameraObject->transform()->SetPosition({-4, 12, -9});
    cameraObject->transform()->SetEulerAngles({45, 30, 0});
    glm::vec3 floorPoint{1, 0, 2};
    Ray ray = camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(floorPoint)));
    // Solves origin.y + t * direction.y = 0, which holds for floorPoint because its y is 0.
    float along = -ray.origin.y / ray.direction.y;   // where the ray meets the floor
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), floorPoint), 0, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Orthographic") : std::string("Perspective"); });

TEST_F(CameraFixture, MainIsTheTaggedActiveCameraElseTheFirstActive) {
    SceneObject* second = scene.CreateObject("Map Camera");
    auto* mapCamera = second->AddComponent<Camera>();
    // Neither camera has been given the tag here, so the one created first wins.
    EXPECT_EQ(Camera::Main(), camera);

    second->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), mapCamera);
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);
    // The other camera is out because its object is inactive, this one because its component is
    // disabled; with none left, Main returns null and callers must expect that.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(DisplaySettings, ScreenSidesStayPositive) {
    Runtime runtime;
    DisplaySettings& display = DisplaySettings::Current();
    EXPECT_EQ(display.screenSize(), DisplaySettings::defaultScreenSize);
    display.SetScreenSize({0, -5});
    // Each side is raised to 1 by itself, which also keeps the division in the aspect ratio away
    // from zero.
    EXPECT_EQ(display.screenSize(), glm::vec2(1, 1));
}

}  // namespace
