/*
 * Drives buttons and sliders with simulated pointer events and checks which widget reacts. Events
 * go into Input::Source and take effect when the runtime steps a frame, so each test queues
 * events, steps, and then reads the click count or slider value. Whatever lies on top at the
 * pressed point decides whether the press gets through to the button.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace {

// A 200 x 100 button in the middle of the reference screen: pixels (440..640, 910..1010).
class PointerFixture : public ::testing::Test {
protected:
    static constexpr glm::vec2 inside{540, 960};
    static constexpr glm::vec2 outside{100, 100};

    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    SceneObject* buttonObject = scene.CreateObject("Play", canvasObject->transform());
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvasObject->AddComponent<Canvas>();
        buttonObject->AddComponent<Image>();
        buttonObject->AddComponent<UIRect>()->sizeDelta = {200, 100};
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        runtime.StepFrames(1);
    }

    // Being created after the button under the same canvas, the cover lies on top of it, and at
    // 400 x 400 it hides the button fully. It has no graphic yet; the caller adds the one under
    // test.
    SceneObject* AddCover(const char* name) {
        SceneObject* cover = scene.CreateObject(name, canvasObject->transform());
        cover->AddComponent<UIRect>()->sizeDelta = {400, 400};
        return cover;
    }

    // Steps a frame after each event, so the press and the release are seen in different frames.
    void Tap(glm::vec2 down, glm::vec2 up) {
        Input::Source().PointerDown(down);
        runtime.StepFrames(1);
        Input::Source().PointerUp(up);
        runtime.StepFrames(1);
    }
};

TEST_F(PointerFixture, PressAndReleaseOnTheButtonClicksIt) {
    // The release point (590, 980) differs from the press but is still within the button, which is
    // enough for a click.
    Tap(inside, inside + glm::vec2(50, 20));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    Tap(inside, outside);
    Tap(outside, inside);
    EXPECT_EQ(clicks, 0);
}

// Both events wait for the same frame, so looking only at whether the pointer is down at that
// frame would miss the tap.
TEST_F(PointerFixture, ATapBetweenTwoFramesStillClicks) {
    Input::Source().PointerDown(inside);
    Input::Source().PointerUp(inside);
    runtime.StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, PressOnALabelPressesItsButton) {
    SceneObject* label = scene.CreateObject("Label", buttonObject->transform());
    // The label has to catch the pointer itself here, so that the press must pass up from it to
    // the button on its parent.
    label->AddComponent<Text>()->raycastTarget = true;
    Tap(inside, inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, AnImageOnTopBlocksTheButtonUnlessItLetsPointersThrough) {
    SceneObject* cover = AddCover("Cover");
    auto* image = cover->AddComponent<Image>();
    Tap(inside, inside);
    EXPECT_EQ(clicks, 0);

    // The expected count rises by one per opening: 0 while blocked, 1 with the image's own flag
    // off, 2 with that flag back on but the group above it letting pointers pass.
    image->raycastTarget = false;
    Tap(inside, inside);
    EXPECT_EQ(clicks, 1);

    image->raycastTarget = true;
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(inside, inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerFixture, TextsLetPointersThroughByDefault) {
    AddCover("Caption")->AddComponent<Text>()->text = "Tap to play";
    Tap(inside, inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, DraggingAnInteractableSliderFollowsThePointer) {
    SceneObject* bar = scene.CreateObject("Volume", canvasObject->transform());
    auto* rect = bar->AddComponent<UIRect>();
    rect->sizeDelta = {400, 40};
    rect->SetAnchoredPosition({0, 400});   // pixels x 340..740, centre y 560
    auto* slider = bar->AddComponent<Slider>();

    // The press alone sets the value: (440 - 340) / 400 = 0.25.
    Input::Source().PointerDown({440, 560});
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The pointer leaves the bar in both directions, yet the drag goes on and the value stops at
    // 1.
    Input::Source().PointerMove({900, 700});   // beyond the end: full
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Input::Source().PointerUp({900, 700});
    runtime.StepFrames(1);

    slider->interactable = false;
    // The bar's left end would give 0 if the press were accepted, so a value still at 1 shows it
    // was ignored.
    Input::Source().PointerDown({340, 560});
    runtime.StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
