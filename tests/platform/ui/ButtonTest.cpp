/*
 * Checks when a UI button accepts a click and which listeners that click runs. Each test starts
 * from a new Canvas/Panel/Buy tree whose button has one listener counting into clicks, so the
 * returned result can be compared with what really ran. Clicks arrive either straight through
 * Button::Click or by object path through UISystem::Press.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace {

class ButtonFixture : public ::testing::Test {
protected:
    // Members initialise in declaration order, so runtime must stay above scene, and scene above
    // the objects created from it.
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    SceneObject* panel = scene.CreateObject("Panel", canvasObject->transform());
    SceneObject* buttonObject = scene.CreateObject("Buy", panel->transform());
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvasObject->AddComponent<Canvas>();
        group = panel->AddComponent<CanvasGroup>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        runtime.StepFrames(1);
    }
};

struct ClickCase {
    const char* name;
    bool interactable;
    bool objectActive;
    bool componentEnabled;
    bool groupInteractable;
    // The expected outcome, used twice: as the return value of Click and, as 0 or 1, for the
    // listener count.
    bool clicks;
};

class ButtonClickCases : public ButtonFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickCases, RunsBindingsOnlyWhenUsable) {
    const ClickCase& c = GetParam();
    button->interactable = c.interactable;
    buttonObject->SetActive(c.objectActive);
    button->SetEnabled(c.componentEnabled);
    group->interactable = c.groupInteractable;

    bool ran = button->Click();

    EXPECT_EQ(ran, c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

// The first row has every flag on and each later row turns off exactly one, so a failing row
// points at the condition that was ignored. The row's name becomes the test's suffix, so it must
// be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Button, ButtonClickCases,
                         ::testing::Values(ClickCase{"Usable", true, true, true, true, true},
                                           ClickCase{"NotInteractable", false, true, true, true, false},
                                           ClickCase{"ObjectInactive", true, false, true, true, false},
                                           ClickCase{"ComponentDisabled", true, true, false, true, false},
                                           ClickCase{"GroupLocksBranch", true, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonFixture, ParentObjectInactiveIgnoresClick) {
    panel->SetActive(false);
    EXPECT_FALSE(button->Click());
    panel->SetActive(true);
    EXPECT_TRUE(button->Click());
    // The click made while the panel was off is dropped, not kept until the panel comes back, so
    // the total is 1.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PressFindsButtonByPathInEitherScene) {
    EXPECT_EQ(UISystem::FindButtonByPath("Canvas/Panel/Buy"), button);
    EXPECT_EQ(UISystem::FindButtonByPath("Canvas/Panel/Missing"), nullptr);
    EXPECT_EQ(UISystem::FindButtonByPath("Canvas/Panel"), nullptr);   // an object without a button

    EXPECT_TRUE(UISystem::Current().Press("Canvas/Panel/Buy"));
    button->interactable = false;
    EXPECT_FALSE(UISystem::Current().Press("Canvas/Panel/Buy"));
    EXPECT_FALSE(UISystem::Current().Press("Nowhere"));
    EXPECT_EQ(clicks, 1);

    // The canvas and everything below it outlive the scene change, so the lookup must also reach
    // objects kept across scenes.
    runtime.DontDestroyOnLoad(canvasObject);
    runtime.NewActiveScene("Next", 2);
    EXPECT_EQ(UISystem::FindButtonByPath("Canvas/Panel/Buy"), button);
}

TEST_F(ButtonFixture, ClickableButtonsListsOnlyInteractableOnes) {
    SceneObject* other = scene.CreateObject("Close", panel->transform());
    other->AddComponent<Button>()->interactable = false;

    auto clickable = UISystem::Current().ClickableButtons();

    ASSERT_EQ(clickable.size(), 1u);
    EXPECT_EQ(clickable[0].button, button);
    EXPECT_EQ(clickable[0].path, "Canvas/Panel/Buy");
    // The group locks the whole branch: Buy drops out of the list although its own flag is still
    // true.
    group->interactable = false;
    EXPECT_TRUE(UISystem::Current().ClickableButtons().empty());
}

// The first click adds 1 and registers a listener that must not run yet; run at once, it would
// give 101. The second click adds 1 and 100, making 102.
TEST_F(ButtonFixture, BindingsAddedDuringClickRunFromTheNextClick) {
    button->onClick.AddListener([this] { button->onClick.AddListener([this] { clicks += 100; }); });
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->Click();
    EXPECT_EQ(clicks, 102);
}

TEST_F(ButtonFixture, RemovingListenersByOwnerLeavesOthers) {
    int other = 0;
    // The address of other serves as the owner key; the fixture's listener was added without one
    // and must survive the removal.
    button->onClick.AddListener([&other] { ++other; }, &other);
    button->onClick.RemoveListenersOf(&other);
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
}

}  // namespace
