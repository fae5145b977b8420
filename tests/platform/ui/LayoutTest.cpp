/*
 * Checks where widgets end up on screen, how opaque they are, and which ones are listed at all.
 * Tests build a small tree under one canvas, then read the results from UISystem's widget list, so
 * layout, fading and visibility are all judged by that final output. Expected numbers assume a
 * reference screen of 1080 x 1920 pixels. Screen y grows downwards from the top, while anchors,
 * pivots and anchored positions count y upwards.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace {

class CanvasFixture : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();

    // Builds a widget with an Image, because the graphic is what puts an object into the widget
    // list; a rect alone would leave nothing to look up. The size is a sizeDelta, so it equals the
    // widget's size only while both anchors coincide.
    UIRect* AddWidget(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size) {
        SceneObject* object = scene.CreateObject(name, parent);
        object->AddComponent<Image>();
        auto* rect = object->AddComponent<UIRect>();
        rect->SetAnchor(anchor);
        rect->pivot = pivot;
        rect->sizeDelta = size;
        return rect;
    }

    // Searches the current list anew on each call, so changes made since the last lookup show up.
    // Returns null for an object that is not listed; callers that dereference the result directly
    // depend on the widget being visible.
    const UIWidget* WidgetOf(const SceneObject* object) {
        for (const UIWidget& widget : UISystem::Current().Widgets())
            if (widget.object == object) return &widget;
        return nullptr;
    }

    static void ExpectRect(const ScreenRect& rect, glm::vec2 min, glm::vec2 size) {
        EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
        EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
        EXPECT_NEAR(rect.size.x, size.x, 1e-3f);
        EXPECT_NEAR(rect.size.y, size.y, 1e-3f);
    }
};

TEST_F(CanvasFixture, AnchorsPlaceWidgetsOnTheReferenceScreen) {
    UIRect* topRight = AddWidget("TopRight", canvasObject->transform(), {1, 1}, {1, 1}, {100, 50});
    UIRect* bottomLeft = AddWidget("BottomLeft", canvasObject->transform(), {0, 0}, {0, 0}, {200, 80});
    bottomLeft->SetAnchoredPosition({10, 20});

    ExpectRect(WidgetOf(topRight->gameObject())->screen, {980, 0}, {100, 50});
    // The position (10, 20) moves the bottom-left corner right and up. The top edge is therefore
    // 1920 - 20 - 80 = 1820 pixels from the top.
    ExpectRect(WidgetOf(bottomLeft->gameObject())->screen, {10, 1920 - 20 - 80}, {200, 80});
}

TEST_F(CanvasFixture, StretchedAnchorsFollowTheParent) {
    UIRect* panel = AddWidget("Panel", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    UIRect* bar = AddWidget("Bar", panel->transform(), {0, 0.5f}, {0.5f, 0.5f}, {-20, 0});
    // With the anchors at 0 and 1 across the parent, width is the parent's width plus sizeDelta.x:
    // 400 - 20 = 380. The anchors still coincide vertically, so the height is plainly 30. The
    // panel spans x 340 to 740, which puts the bar's left edge at 350.
    bar->anchorMax = {1, 0.5f};
    bar->sizeDelta = {-20, 30};   // 10 px in from each side

    ExpectRect(WidgetOf(bar->gameObject())->screen, {340 + 10, 960 - 15}, {380, 30});
}

TEST_F(CanvasFixture, ScreensOfOtherShapesScaleByWidthAndHeight) {
    DisplaySettings::Current().SetScreenSize({540, 960});   // half the reference: scale 0.5
    UIRect* topRight = AddWidget("TopRight", canvasObject->transform(), {1, 1}, {1, 1}, {100, 50});
    // At scale 0.5 the 100 x 50 widget covers 50 x 25 pixels, and its right edge stays on the
    // screen's: 540 - 50 = 490.
    ExpectRect(WidgetOf(topRight->gameObject())->screen, {490, 0}, {50, 25});
    EXPECT_FLOAT_EQ(WidgetOf(topRight->gameObject())->pixelScale, 0.5f);

    // Width gives a scale of 1920 / 1080, about 1.78, where height would give 1080 / 1920, about
    // 0.56. At 0 only the width counts, so the widget becomes about 177.8 pixels wide.
    canvas->matchWidthOrHeight = 0;   // follow the width on a wide screen
    DisplaySettings::Current().SetScreenSize({1920, 1080});
    EXPECT_NEAR(canvas->ScaleFactor({1920, 1080}), 1920.0f / 1080, 1e-4f);
    ExpectRect(WidgetOf(topRight->gameObject())->screen, {1920 - 100 * 1920.0f / 1080, 0},
               glm::vec2(100, 50) * (1920.0f / 1080));
}

TEST_F(CanvasFixture, LocalScaleGrowsTheWidgetAndItsChildrenAboutThePivot) {
    UIRect* panel = AddWidget("Panel", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    UIRect* child = AddWidget("Child", panel->transform(), {0, 1}, {0, 1}, {20, 20});
    // The panel doubles about its centre pivot at (540, 960), so 200 x 100 becomes 400 x 200
    // starting at (340, 860). The child hangs on the panel's top-left corner, so it moves out with
    // that corner and doubles as well.
    panel->transform()->SetLocalScale({2, 2, 1});

    ExpectRect(WidgetOf(panel->gameObject())->screen, {340, 860}, {400, 200});
    ExpectRect(WidgetOf(child->gameObject())->screen, {340, 860}, {40, 40});
    EXPECT_FLOAT_EQ(WidgetOf(child->gameObject())->pixelScale, 2);
}

TEST_F(CanvasFixture, PlacingAtAScreenPointPutsThePivotThere) {
    UIRect* panel = AddWidget("Panel", canvasObject->transform(), {0, 1}, {0.5f, 0.5f}, {300, 300});
    // The scaled parent makes the conversion matter. The panel's centre lies on the screen's
    // top-left corner, so reaching x 700 takes an offset of 1400 in the panel's halved units;
    // ignoring the scale would land the star at 350.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    UIRect* star = AddWidget("Star", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});

    star->SetScreenPosition({700, 1500});

    glm::vec2 at = star->ScreenPosition();
    EXPECT_NEAR(at.x, 700, 1e-3f);
    EXPECT_NEAR(at.y, 1500, 1e-3f);
    // The star's pivot is its centre, so the centre of the drawn rectangle must agree with the
    // position read back.
    EXPECT_NEAR(WidgetOf(star->gameObject())->screen.center().x, 700, 1e-3f);
}

// Alphas multiply along the chain of parents: 0.5 * 0.4 = 0.2. A disabled group drops out of the
// product, leaving 0.5.
TEST_F(CanvasFixture, CanvasGroupAlphasMultiplyDownTheHierarchy) {
    SceneObject* outer = scene.CreateObject("Outer", canvasObject->transform());
    SceneObject* inner = scene.CreateObject("Inner", outer->transform());
    UIRect* icon = AddWidget("Icon", inner->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.4f;

    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(WidgetOf(icon->gameObject())->alpha, 0.2f);

    innerGroup->SetEnabled(false);   // a disabled group no longer fades
    EXPECT_FLOAT_EQ(WidgetOf(icon->gameObject())->alpha, 0.5f);
    innerGroup->SetEnabled(true);
    // An alpha of 3 counts as 1, so the outer group's 0.5 remains; unclamped, the product would be
    // 1.5.
    innerGroup->alpha = 3;           // read clamped
    EXPECT_FLOAT_EQ(WidgetOf(icon->gameObject())->alpha, 0.5f);
}

// Two ways of hiding differ in reach. An inactive object takes its whole branch out of the list,
// while a disabled Image removes only its own widget and leaves the children listed.
TEST_F(CanvasFixture, InactiveBranchesAndDisabledGraphicsAreLeftOut) {
    UIRect* panel = AddWidget("Panel", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    UIRect* child = AddWidget("Child", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(WidgetOf(child->gameObject()), nullptr);
    panel->gameObject()->SetActive(true);
    panel->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(WidgetOf(panel->gameObject()), nullptr);
    EXPECT_NE(WidgetOf(child->gameObject()), nullptr);
    canvasObject->SetActive(false);
    EXPECT_TRUE(UISystem::Current().Widgets().empty());
}

// The overlay is created after the canvas yet has to come first, since 5 is below 10. Creation
// order alone would give the opposite result.
TEST_F(CanvasFixture, CanvasesDrawBySortOrder) {
    SceneObject* overlayObject = scene.CreateObject("Overlay");
    overlayObject->AddComponent<Canvas>()->sortOrder = 5;
    overlayObject->AddComponent<Image>();
    canvasObject->AddComponent<Image>();
    canvas->sortOrder = 10;

    const auto& widgets = UISystem::Current().Widgets();
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0].object, overlayObject);
    EXPECT_EQ(widgets[1].object, canvasObject);
}

TEST_F(CanvasFixture, WorldSpaceWidgetsSitAtTheirObjectOnScreen) {
    SceneObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 10;   // 96 pixels per unit on 1920
    // The camera hangs 20 units above the ground and looks straight down, so the label at height 0
    // has a depth of 20.
    cameraObject->transform()->SetPosition({3, 20, 4});
    cameraObject->transform()->SetEulerAngles({90, 0, 0});
    SceneObject* label = scene.CreateObject("Label");
    auto* labelCanvas = label->AddComponent<Canvas>();
    labelCanvas->renderMode = CanvasMode::WorldSpace;
    label->AddComponent<Text>()->text = "MAX";
    auto* rect = label->AddComponent<UIRect>();
    rect->sizeDelta = {200, 100};   // 2 x 1 world units
    // One unit to the right of the camera and level with it in z: 96 pixels right of the screen's
    // centre, and vertically centred. Two units of width make 192 pixels.
    label->transform()->SetPosition({4, 0, 4});

    const UIWidget* widget = WidgetOf(label);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->worldSpace);
    EXPECT_NEAR(widget->screen.center().x, 540 + 96, 1e-2f);
    EXPECT_NEAR(widget->screen.center().y, 960, 1e-2f);
    EXPECT_NEAR(widget->screen.size.x, 192, 1e-2f);
    EXPECT_NEAR(widget->depth, 20, 1e-3f);
}

}  // namespace
