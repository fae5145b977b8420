// The level-flow menus: what their buttons raise, how the completed panel's animation follows it,
// and that each menu listens only while it is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SoundWorld.h"
#include "platform/animation/Animator.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "presentation/UICompleted.h"
#include "presentation/UIPlayMenu.h"

namespace {

using sound_test::SoundWorld;

// Counts instead of setting a flag, so a button that raises the event twice is caught as well. The
// hub calls it on the object given to Subscribe, so it must live as long as events are raised.
struct PrepareCounter {
    int heard = 0;
    void Heard() { ++heard; }
};

// Walks down by child name. Once a name isn't found the null is carried through the remaining
// steps, so a missing object and an object without a button both give null.
engine::Button* ButtonAt(engine::SceneObject* root, std::initializer_list<const char*> path) {
    engine::Transform* at = root->transform();
    for (const char* name : path) at = at ? at->Find(name) : nullptr;
    return at ? at->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// The order of the members matters: the world has to exist before the panel can be built in its
// scene, and the panel before its component is looked up.
struct CompletedPanel : ::testing::Test {
    SoundWorld world;
    engine::SceneObject* panel = engine::Instantiate({"UICompleted"});
    UICompleted* completed = panel->GetComponent<UICompleted>();

    void SetUp() override { panel->SetActive(true); }
    bool PartsShown() const { return completed->UIClaim->activeSelf() && completed->UIThanks->activeSelf(); }
    // Not the opposite of PartsShown: with only one part visible both are false, so a
    // half-finished change fails either check.
    bool PartsHidden() const { return !completed->UIClaim->activeSelf() && !completed->UIThanks->activeSelf(); }
};

TEST_F(CompletedPanel, TheNextLevelButtonPreparesTheLevelOnceAndHidesBothParts) {
    ASSERT_TRUE(PartsShown());
    PrepareCounter counter;
    EventManager::Instance()->OnPrepareLevel.Subscribe(&counter, &PrepareCounter::Heard);
    ASSERT_TRUE(ButtonAt(panel, {"Card", "UIThanks", "Next"})->Click());
    EXPECT_EQ(counter.heard, 1);
    EXPECT_TRUE(PartsHidden());
    // Clicking is enough to put the game in play; no frame is stepped in between.
    EXPECT_TRUE(world.game->IsPlayGame);
}

TEST_F(CompletedPanel, ClaimingFreezesTheAnimationUntilThePanelIsShownAgain) {
    EXPECT_EQ(completed->originAnim->speed, 1);
    ASSERT_TRUE(ButtonAt(panel, {"Card", "UIClaim", "Claim"})->Click());
    EXPECT_EQ(completed->originAnim->speed, 0);
    EXPECT_TRUE(PartsHidden());
    // Hiding and showing again runs the activation once more, and that is what restores the speed
    // and both parts after a claim.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(completed->originAnim->speed, 1);
    EXPECT_TRUE(PartsShown());
}

TEST(FailedPanel, ItsButtonClosesItAndPreparesTheLevelOnce) {
    SoundWorld world;
    engine::SceneObject* panel = engine::Instantiate({"UIFail"});
    panel->SetActive(true);
    PrepareCounter counter;
    EventManager::Instance()->OnPrepareLevel.Subscribe(&counter, &PrepareCounter::Heard);
    engine::Button* retry = ButtonAt(panel, {"Card", "Retry"});
    ASSERT_NE(retry, nullptr) << "the panel offers a way on";
    ASSERT_TRUE(retry->Click());
    EXPECT_EQ(counter.heard, 1);
    // Here the panel object itself is switched off, while the completed panel's test asks only for
    // its two parts to be hidden.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(world.game->IsPlayGame);
}

TEST(PlayMenu, TheLevelProgressMovesTheLevelSliderOnlyWhenThereIsOne) {
    SoundWorld world;
    engine::SceneObject* object = engine::Instantiate({"UIPlayMenu"});
    auto* menu = object->GetComponent<UIPlayMenu>();
    // Raised first while the menu has no slider, to show that the handler copes with null; the
    // same call then has to set the range 0 to 10 and the value 4.
    EventManager::Instance()->ChangeLevelProgressValue(0, 10, 4);
    EXPECT_EQ(menu->sliderLevelProgress, nullptr);
    menu->sliderLevelProgress = world.runtime->activeScene().CreateObject("Slider")->AddComponent<engine::Slider>();
    EventManager::Instance()->ChangeLevelProgressValue(0, 10, 4);
    EXPECT_EQ(menu->sliderLevelProgress->minValue(), 0);
    EXPECT_EQ(menu->sliderLevelProgress->maxValue(), 10);
    EXPECT_EQ(menu->sliderLevelProgress->value(), 4);
}

TEST(PlayMenu, CompletionOpensTheCompletedPanel) {
    SoundWorld world;
    // Created inactive, so that only the completion event can be what opens it.
    engine::SceneObject* completed = engine::Instantiate({"UICompleted"}, nullptr, false);
    engine::SceneObject* object = engine::Instantiate({"UIPlayMenu"});
    object->GetComponent<UIPlayMenu>()->CompletedPanel = completed;
    ASSERT_FALSE(completed->activeSelf());
    EventManager::Instance()->Level_Complete();
    EXPECT_TRUE(completed->activeSelf());
}

// Each menu's subscriptions, per event, while shown; none once hidden.
struct ListenCase {
    const char* prefab;
    // Number of subscriptions expected per event, in the same order as `counts` and `expected` in
    // the test; a new event has to be added in all three places.
    int completed, failed, prepare, tap, progress, miniGame;
};

class MenuSubscriptions : public ::testing::TestWithParam<ListenCase> {};

TEST_P(MenuSubscriptions, AreMadeOnActivationAndRemovedOnDeactivation) {
    const ListenCase& c = GetParam();
    SoundWorld world;
    EventManager& hub = *EventManager::Instance();
    auto counts = [&hub] {
        return std::vector<size_t>{hub.LevelCompleted.size(), hub.LevelFailed.size(), hub.OnPrepareLevel.size(),
                                   hub.OnTapToPlay.size(), hub.OnLevelProgressValueChanged.size(), hub.OnMiniGame.size()};
    };
    // The world's own objects may listen to the same events, so only the difference from this
    // starting point belongs to the menu. It is taken before the menu is even created, so a
    // subscription made too early and never removed would show up in the last check.
    std::vector<size_t> before = counts();
    engine::SceneObject* menu = engine::Instantiate({c.prefab}, nullptr, false);
    menu->SetActive(true);
    std::vector<size_t> shown = counts();
    std::vector<int> expected{c.completed, c.failed, c.prepare, c.tap, c.progress, c.miniGame};
    // The number in the message is the position in `counts`: 0 is LevelCompleted, 5 is OnMiniGame.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i] - before[i], size_t(expected[i])) << "event " << i;
    menu->SetActive(false);
    EXPECT_EQ(counts(), before);
}

// Only UIPlayMenu listens for progress and the mini game, and UIManager leaves out failure and
// tap. The prefab name doubles as the test's name, so it must be unique and hold only characters
// allowed there.
INSTANTIATE_TEST_SUITE_P(Menus, MenuSubscriptions,
                         ::testing::Values(ListenCase{"UICompleted", 1, 1, 1, 1, 0, 0}, ListenCase{"UIFail", 1, 1, 1, 1, 0, 0},
                                           ListenCase{"UIMainMenu", 1, 1, 1, 1, 0, 0}, ListenCase{"UIPlayMenu", 1, 1, 1, 1, 1, 1},
                                           ListenCase{"UIManager", 1, 0, 1, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ListenCase>& info) { return std::string(info.param.prefab); });

}  // namespace
