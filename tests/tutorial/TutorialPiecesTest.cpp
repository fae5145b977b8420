// The tutorial's scene pieces: collecting the arrow, the reminder that survives a restart, the
// first-run checker, steps requested when an object hides, the money marker and the memory.
#include <ostream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TutorialWorld.h"
#include "platform/data/SceneFile.h"
#include "platform/services/Localization.h"
#include "tutorial/FirstTutorialChecker.h"
#include "tutorial/OnDisableTutorial.h"
#include "tutorial/TutorialMemory.h"
#include "tutorial/TutorialMoneyObject.h"

namespace tutorial_test {
namespace {

// Plays the tutorial in simulated frames and checks what the player would see, what the hub
// announces and what is left in the preferences. The cases other than the last set up a
// TutorialWorld and run a frame, so that the manager starts before they ask for a step. The
// preferences outlive the scene, so a second call of Build stands for a restart, and saved
// progress must be written before the first frame to be picked up. The last case builds its scene
// from a JSON document instead. The point here lies far from the volumes used below.
constexpr glm::vec3 away{-30, 0, -30};

TEST(TutorialArrowCollect, NotWithinATenthOfASecondOfShowingButOnTheNextEntry) {
    TutorialWorld world(3);
    engine::SceneObject* player = world.Player(world.targets[0]->transform()->position());
    world.Frames(1);
    world.tutorial->StartTutorial(0);
    world.Seconds(0.15f);   // shown, and the player was in its volume at once
    ASSERT_TRUE(world.arrow->gameObject()->activeSelf());
    // Staying inside is not a new entry, so another half second without leaving must not collect
    // the arrow either.
    world.Seconds(0.5f);
    EXPECT_TRUE(world.arrow->gameObject()->activeSelf());
    EXPECT_TRUE(engine::Prefs::HasKey("ArrowPosX"));
    player->transform()->SetPosition(away);
    // Frames must run while the player is outside. Without them the position would go from inside
    // to inside and no second entry would be seen.
    world.Frames(2);
    player->transform()->SetPosition(world.targets[0]->transform()->position());
    world.Frames(2);
    EXPECT_FALSE(world.arrow->gameObject()->activeSelf());
    EXPECT_FALSE(world.panel->gameObject()->activeSelf());
    for (const char* key : {"ArrowPosX", "ArrowPosY", "ArrowPosZ", "TutorialTextReminder"}) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    ASSERT_EQ(world.listener->ended.size(), 1u);
    EXPECT_EQ(world.listener->ended[0], world.arrow->transform());
}

TEST(TutorialArrowCollect, OnlyByThePlayer) {
    TutorialWorld world(3);
    world.Frames(1);
    world.Request(0);
    // Request already waited 0.2 s, so the body arrives about 0.4 s after the request, past the
    // time in which entries are ignored. Its layer is then the reason nothing is collected.
    world.Seconds(0.2f);
    engine::SceneObject* customer = world.Player(world.targets[0]->transform()->position());
    customer->layer = engine::Layers::ToIndex("Default");
    world.Frames(3);
    EXPECT_TRUE(world.arrow->gameObject()->activeSelf());
    EXPECT_TRUE(world.listener->ended.empty());
}

TEST(Reminder, APendingArrowComesBackAfterARestartWithTheSavedStepsHint) {
    TutorialWorld world(6);
    world.Frames(1);
    for (int step = 0; step < 3; ++step) world.Request(step);
    // Copied as a value, because Build clears the targets and makes new ones.
    const glm::vec3 pending = world.targets[2]->transform()->position();
    world.Build(6);   // the next run
    EXPECT_FALSE(world.arrow->gameObject()->activeSelf());
    world.Frames(1);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 2);
    EXPECT_TRUE(world.arrow->gameObject()->activeSelf());
    EXPECT_LT(glm::distance(world.arrow->transform()->position(), pending), 1e-4f);
    EXPECT_TRUE(world.hint->gameObject()->activeInHierarchy());
    // The text is looked up by build index and step, here 1 and 2.
    EXPECT_EQ(world.hint->text, engine::Localization::Get("Tutorial.1.2"));
    world.Request(3);   // and the tutorial goes on from there
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 3);
}

TEST(Reminder, ACollectedArrowStaysAwayAfterARestart) {
    TutorialWorld world(6);
    world.Frames(1);
    world.Request(0);
    // Ends the reminder without a player walking in. The saved step stays, so the next run finds
    // step 0 but has no arrow to show.
    world.tutorial->ResetReminder();
    world.Build(6);
    world.Frames(1);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 0);
    EXPECT_FALSE(world.arrow->gameObject()->activeSelf());
    EXPECT_FALSE(world.hint->gameObject()->activeSelf());
}

// A saved step and the full list of targets it should bring up; a target missing from the list
// must be hidden.
struct LoadCase {
    const char* name;
    int progress;
    std::vector<int> shownTargets;
};
// GoogleTest finds this through the type's namespace and prints the name in failures instead of
// raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadingProgress : public ::testing::TestWithParam<LoadCase> {};

// Steps 1 and 5 are loadable; step 12's target stays shown once the tutorial is past it.
TEST_P(LoadingProgress, ShowsTheTargetsTheSavedStepNeeds) {
    const LoadCase& c = GetParam();
    std::vector<StepFlags> stepFlags(16);
    stepFlags[1].isLoadable = true;
    stepFlags[5].isLoadable = true;
    TutorialWorld world(16, 1, stepFlags);
    // Written after the world is built but before the frame in which the manager reads it. The
    // default build index, 1, matches the world's.
    TutorialWorld::SaveProgress(c.progress);
    world.Frames(1);
    for (int i = 0; i < 16; ++i) {
        const bool expected = std::find(c.shownTargets.begin(), c.shownTargets.end(), i) != c.shownTargets.end();
        EXPECT_EQ(world.targets[size_t(i)]->activeSelf(), expected) << "target " << i;
    }
}

// Step 5 is loadable and shows its own target, while plain step 4 shows none, not even that of
// loadable step 1 behind it. Step 12 carries no flag, yet its target is shown both at 12 and at
// 13.
INSTANTIATE_TEST_SUITE_P(Saved, LoadingProgress,
                         ::testing::Values(LoadCase{"atLoadableStep", 5, {5}}, LoadCase{"atPlainStep", 4, {}},
                                           LoadCase{"pastTwelve", 13, {12}}, LoadCase{"atTwelve", 12, {12}}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

struct MoneyCase {
    const char* name;
    int money;
    bool starts;
};
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class FirstMoney : public ::testing::TestWithParam<MoneyCase> {};

// One announced change must do three things together or none of them: move to step 1, show the pad
// and write the key.
TEST_P(FirstMoney, StartsStepOneAndShowsTheFirstPadFromTwentyOn) {
    const MoneyCase& c = GetParam();
    TutorialWorld world(6);
    auto* checker = world.Object("Checker")->AddComponent<FirstTutorialChecker>();
    world.Frames(1);
    engine::SceneObject* firstPad = world.Object("FirstPad", nullptr, false);
    world.level->firstunlocker = firstPad;
    world.Request(0);
    // The amount is in place before the hub announces the change, so the checker judges the new
    // sum.
    world.level->Money = c.money;
    world.hub->MoneyChanged();
    world.Seconds(0.2f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, c.starts ? 1 : 0);
    EXPECT_EQ(firstPad->activeSelf(), c.starts);
    EXPECT_EQ(engine::Prefs::HasKey("FirstTableTutorial"), c.starts);
    // A single change does not remove the checker, even when it has started the step.
    EXPECT_EQ(world.runtime->FirstOfType<FirstTutorialChecker>(), checker);
}

// 19 and 20 sit on either side of the limit; 250 shows that jumping far past it counts too.
INSTANTIATE_TEST_SUITE_P(Wallet, FirstMoney,
                         ::testing::Values(MoneyCase{"nineteen", 19, false}, MoneyCase{"twenty", 20, true},
                                           MoneyCase{"firstPile", 250, true}),
                         [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// With firstRun set, the constructor leaves FirstTimeEnter unwritten, so the level itself makes
// the checker and asks for step 0.
TEST(FirstMoney, OnAFirstRunStepZeroComesFirstAndTheCheckerGoesAwayAfterItsWork) {
    TutorialWorld world(6, 1, {}, true);
    world.level->firstTimeTutorialChecker = {"FirstTutorialChecker"};
    world.Frames(1);
    ASSERT_NE(world.runtime->FirstOfType<FirstTutorialChecker>(), nullptr);
    world.Seconds(1.3f);   // the level's own request of step 0
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 0);
    world.level->MoneyCollected(20);
    world.Seconds(0.2f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstTimeEnter", 0), 1);
    world.level->MoneyCollected(5);
    // The checker is expected to be gone after this second collection and a frame, not right after
    // the step has started.
    world.Frames(1);
    EXPECT_EQ(world.runtime->FirstOfType<FirstTutorialChecker>(), nullptr);
}

TEST(StepOnHide, HidingTheObjectRequestsItsStep) {
    TutorialWorld world(6);
    // Puts the tutorial at step 2, so that step 3 is the next one when the marker asks for it.
    TutorialWorld::SaveProgress(2);
    auto* marker = world.Object("Marker")->AddComponent<OnDisableTutorial>();
    marker->tutorialStepNumber = 3;
    world.Frames(1);
    marker->gameObject()->SetActive(false);
    world.Seconds(0.2f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 3);
}

TEST(MoneyMarker, WritesItsKeyWhenThePlayerWalksIn) {
    TutorialWorld world(1);
    engine::SceneObject* object = world.Object("Marker");
    auto* volume = object->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    object->AddComponent<TutorialMoneyObject>()->SetPlayerPrefKey("FirstMoneyTaken");
    // Starts outside, so the check after two frames shows that the key is not written merely
    // because the marker exists.
    engine::SceneObject* player = world.Player(away);
    world.Frames(2);
    EXPECT_FALSE(engine::Prefs::HasKey("FirstMoneyTaken"));
    player->transform()->SetPosition({0, 0, 0});
    world.Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("FirstMoneyTaken", 0), 1);
}

TEST(Memory, RemembersAPositionAcrossRunsUntilReset) {
    TutorialWorld world(1);
    auto* memory = world.Object("Memory")->AddComponent<TutorialMemory>();
    engine::SceneObject* thing = world.Object("Thing");
    thing->transform()->SetPosition({1, 2, 3});
    world.Frames(1);
    memory->SetTutorialObject(thing->transform(), "Chips");
    EXPECT_EQ(engine::Prefs::GetString("TutorialNameMessage"), "Chips");
    // The old memory and thing belong to the scene being replaced, so the checks below go through
    // a new component.
    world.Build(1);
    auto* restored = world.Object("Memory")->AddComponent<TutorialMemory>();
    world.Frames(1);
    EXPECT_EQ(restored->tutorialMemorySO->rememberedPosition, glm::vec3(1, 2, 3));
    restored->ResetTutorialObject();
    // The fallback of -1 tells a stored 0 from a missing key: the reset writes 0 and does not
    // delete the entry.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialmemoryKey", -1), 0);
}

TEST(TutorialPrefab, ReadsTheStepsAndMakesItsOwnArrowAndHint) {
    RegisterPrefabsOnce();
    engine::Runtime runtime;
    // The third step names an id that no object has and gives text where a flag belongs; the scene
    // must be built all the same.
    const nlohmann::json document = {
        {"name", "Harbor"},
        {"buildIndex", 1},
        {"objects",
         {{{"id", "hub"}, {"prefab", "EventManager"}},
          {{"id", "field"}, {"active", false}, {"position", {4, 0, 2}}},
          {{"id", "tutorial"},
           {"prefab", "TutorialManager"},
           {"params",
            {{"tutorials",
              {{{"target", "@field"}, {"text", "Field"}, {"isCamDynamic", true}},
               {{"text", "Wait"}, {"isOnlyText", true}, {"isTimedTutorial", true}, {"timeToShow", 3}},
               {{"target", "@nowhere"}, {"isLoadable", "yes"}}}}}}}}}};
    std::vector<engine::LoadProblem> problems;
    auto scene = engine::SceneFile::Build(document, "test.json", problems);
    ASSERT_TRUE(scene) << (problems.empty() ? "" : problems[0].ToString());
    // Taken before the move below, after which scene no longer gives access to the object.
    engine::Scene& live = *scene;
    runtime.SetActiveScene(std::move(scene));
    runtime.BringToLife(live);
    auto* tutorial = runtime.FirstOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->tutorials.size(), 3u);
    EXPECT_EQ(tutorial->tutorials[0].tutorialTransform, live.FindById("field")->transform());
    EXPECT_TRUE(tutorial->tutorials[0].isCamDynamic);
    EXPECT_TRUE(tutorial->tutorials[1].isTimedTutorial);
    EXPECT_FLOAT_EQ(tutorial->tutorials[1].timeToShow, 3);
    EXPECT_EQ(tutorial->tutorials[2].tutorialTransform, nullptr);   // reported, left without a target
    EXPECT_FALSE(tutorial->tutorials[2].isLoadable);
    // The document names neither an arrow nor a hint, so both must come from the prefab.
    ASSERT_NE(tutorial->tutorialArrow, nullptr);
    ASSERT_NE(tutorial->tutorialText, nullptr);
    EXPECT_NE(tutorial->tutorialArrow->textPanel, nullptr);
    runtime.StepFrames(1);
    tutorial->StartTutorial(0);
    runtime.StepSeconds(0.2f);
    EXPECT_TRUE(live.FindById("field")->activeSelf());
    EXPECT_TRUE(tutorial->tutorialArrow->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial->tutorialText->gameObject()->activeInHierarchy());
    EXPECT_EQ(tutorial->tutorialText->text, engine::Localization::Get("Tutorial.1.0"));
}

}  // namespace
}  // namespace tutorial_test
