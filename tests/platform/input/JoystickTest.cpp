/*
 * Checks the on-screen joystick through both of its inputs: a direction set directly on the input
 * source, and a pointer that is pressed, dragged and released. Either way the source is only read
 * when a frame runs, so tests step once after each event before reading the axes. The shared rules
 * are that the push never exceeds length 1 and that an inactive stick reads zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Runtime.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

using namespace engine;

namespace {

class JoystickFixture : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    SceneObject* stickObject = scene.CreateObject("Joystick", canvasObject->transform());
    Joystick* joystick = nullptr;

    void SetUp() override {
        canvasObject->AddComponent<Canvas>();
        joystick = stickObject->AddComponent<Joystick>();
        // With the canvas at its reference size, a drag of 100 pixels is a full push, which the
        // pixel positions in the tests rely on.
        joystick->handleRange = 100;
        runtime.StepFrames(1);
    }
};

// One direction as set on the source, and the axes the joystick should then report.
struct ClampCase {
    glm::vec2 set;
    glm::vec2 expected;
};

class JoystickClamp : public JoystickFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(JoystickClamp, MagnitudeNeverExceedsOne) {
    auto [set, expected] = GetParam();
    Input::Source().SetJoystick(set.x, set.y, true);
    runtime.StepFrames(1);
    EXPECT_TRUE(joystick->isActive());
    EXPECT_NEAR(joystick->Horizontal(), expected.x, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), expected.y, 1e-5f);
    // The small slack covers float rounding, as a scaled vector can come out a hair longer than 1.
    EXPECT_LE(std::hypot(joystick->Horizontal(), joystick->Vertical()), 1 + 1e-6f);
}

// Short vectors pass unchanged, and longer ones keep their direction: (-3, 4) has length 5 and
// becomes (-0.6, 0.8). The zero case must stay zero and still count as active.
INSTANTIATE_TEST_SUITE_P(Joystick, JoystickClamp,
                         ::testing::Values(ClampCase{{0.3f, -0.4f}, {0.3f, -0.4f}}, ClampCase{{1, 1}, {0.70710678f, 0.70710678f}},
                                           ClampCase{{-3, 4}, {-0.6f, 0.8f}}, ClampCase{{0, -7}, {0, -1}},
                                           ClampCase{{0, 0}, {0, 0}}));

TEST_F(JoystickFixture, ReleasedInactiveOrDisabledReadsZero) {
    Input::Source().SetJoystick(1, 0, true);
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);

    // Disabling takes effect at once, without a frame in between.
    joystick->SetEnabled(false);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
    joystick->SetEnabled(true);

    // The last argument decides: a released stick reads zero even though x is still given as 1.
    Input::Source().SetJoystick(1, 0, false);
    runtime.StepFrames(1);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
}

TEST_F(JoystickFixture, FloatsWhereThePointerGoesDownAndReadsTheDrag) {
    Input::Source().PointerDown({300, 1500});
    runtime.StepFrames(1);
    EXPECT_TRUE(joystick->isActive());
    // The place of the press becomes the origin, so the stick reads zero until the pointer moves
    // away from it.
    EXPECT_FLOAT_EQ(joystick->origin().x, 300);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);

    Input::Source().PointerMove({350, 1500});   // half a push right
    runtime.StepFrames(1);
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);

    // The pointer is 300 pixels from the origin but the knob stops at the range: 1500 - 100 =
    // 1400. Screen y falls going up, while Vertical() rises.
    Input::Source().PointerMove({300, 1200});   // far up the screen: full push up
    runtime.StepFrames(1);
    EXPECT_NEAR(joystick->Horizontal(), 0, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), 1, 1e-5f);
    EXPECT_NEAR(joystick->knob().y, 1400, 1e-3f);

    Input::Source().PointerUp({300, 1200});
    runtime.StepFrames(1);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_FLOAT_EQ(joystick->Vertical(), 0);
}

TEST_F(JoystickFixture, TheRangeScalesWithTheCanvas) {
    DisplaySettings::Current().SetScreenSize({540, 960});   // half the reference: 50 pixels for a full push
    Input::Source().PointerDown({300, 700});
    runtime.StepFrames(1);
    // 25 of the 50 pixels are half a push. Without the scaling this drag would read 0.25.
    Input::Source().PointerMove({325, 700});
    runtime.StepFrames(1);
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);
}

TEST_F(JoystickFixture, PressesOnWidgetsDoNotGrabTheJoystick) {
    SceneObject* buttonObject = scene.CreateObject("Map", canvasObject->transform());
    buttonObject->AddComponent<UIRect>()->sizeDelta = {200, 200};   // screen centre
    buttonObject->AddComponent<Image>();
    buttonObject->AddComponent<Button>();

    Input::Source().PointerDown({540, 960});
    runtime.StepFrames(1);
    // Had the press grabbed the joystick, this drag of 100 pixels would read as a full push to the
    // right.
    Input::Source().PointerMove({640, 960});
    runtime.StepFrames(1);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
}

TEST_F(JoystickFixture, ADeadZoneReadsSmallPushesAsZero) {
    joystick->deadZone = 0.2f;
    // The length of (0.1, 0.1) is about 0.14, below the 0.2 dead zone. Only the axes go to zero,
    // and the stick still counts as held.
    Input::Source().SetJoystick(0.1f, 0.1f, true);
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);
    EXPECT_TRUE(joystick->isActive());
}

}  // namespace
