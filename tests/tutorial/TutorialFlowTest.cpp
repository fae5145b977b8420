// The tutorial's sequencing: a request runs 0.1 s later (real time) and only when it names the step
// after the last one shown; progress, analytics records, presentation, timed steps and the end of
// the first franchise's tutorial.
#include <climits>
#include <ostream>

#include <gtest/gtest.h>

#include "TutorialWorld.h"
#include "platform/services/Localization.h"
#include "platform/time/Time.h"

namespace tutorial_test {
namespace {

// One request made after a given saved progress. When the request is refused, savedProgress is
// also the index the tutorial must still hold, which is why "nothing saved" is written as -1.
struct RequestCase {
    const char* name;
    int savedProgress;   // -1: nothing saved
    int request;
    bool shown;
};
// GoogleTest finds this function by the argument's type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, RunOnlyForTheStepAfterTheLastOneShown) {
    const RequestCase& c = GetParam();
    TutorialWorld world(6);
    // The progress goes into the store before the first frame, so that the tutorial starts from
    // it.
    if (c.savedProgress >= 0) TutorialWorld::SaveProgress(c.savedProgress);
    world.Frames(1);
    world.Request(c.request);
    const int expected = c.shown ? c.request : c.savedProgress;
    EXPECT_EQ(world.tutorial->currentTutorialIndex, expected);
    // SavedProgress gives -100 when the key is absent. A refused request on a fresh level must
    // therefore leave the key unwritten, not store -1.
    EXPECT_EQ(TutorialWorld::SavedProgress(), c.shown ? c.request : (c.savedProgress >= 0 ? c.savedProgress : -100));
    EXPECT_EQ(StepRecords().size(), c.shown ? 1u : 0u);
    // Targets are looked up only for steps that were shown, because the request of -1 would turn
    // into a huge index.
    if (c.shown) {
        EXPECT_TRUE(world.targets[size_t(c.request)]->activeSelf());
    }
}

// The list has six steps, 0 to 5. The last case asks for 6, which does follow the saved 5 by
// number but has no step behind it.
INSTANTIATE_TEST_SUITE_P(Steps, Requests,
                         ::testing::Values(RequestCase{"firstStepOnAFreshLevel", -1, 0, true},
                                           RequestCase{"secondStepBeforeTheFirst", -1, 1, false},
                                           RequestCase{"nextAfterSavedThree", 3, 4, true},
                                           RequestCase{"skippingOneAhead", 3, 5, false},
                                           RequestCase{"theCurrentAgain", 3, 3, false},
                                           RequestCase{"anEarlierOne", 3, 1, false},
                                           RequestCase{"negative", -1, -1, false},
                                           RequestCase{"pastTheList", 5, 6, false}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// When none of the three requests is next, shown repeats progress, and the test reads that as "no
// record expected".
struct TogetherCase {
    const char* name;
    int progress;
    int shown;
};
void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

class BottleRequests : public ::testing::TestWithParam<TogetherCase> {};

// Picking up bottles asks for 9, 15 and 23 in one frame; only the one that is next runs.
TEST_P(BottleRequests, MadeTogetherShowOnlyTheNextStep) {
    const TogetherCase& c = GetParam();
    // Thirty steps make 23 a real step, so a refusal comes from the order and not from the end of
    // the list.
    TutorialWorld world(30);
    TutorialWorld::SaveProgress(c.progress);
    world.Frames(1);
    // The requests are made back to back with no time stepped between them, so all three are
    // pending together. After 14, for example, 9 is refused, 15 is shown, and 23 is refused
    // because 16 would now be next.
    for (int step : {9, 15, 23}) world.tutorial->StartTutorial(step);
    world.Seconds(0.3f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, c.shown);
    const auto records = StepRecords();
    ASSERT_EQ(records.size(), c.shown == c.progress ? 0u : 1u);
    if (!records.empty()) {
        EXPECT_EQ(Property(records[0], "tutorial_step_nb", -1), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, BottleRequests,
                         ::testing::Values(TogetherCase{"after8", 8, 9}, TogetherCase{"after14", 14, 15}, TogetherCase{"after22", 22, 23},
                                           TogetherCase{"after10", 10, 10}),
                         [](const ::testing::TestParamInfo<TogetherCase>& info) { return std::string(info.param.name); });

TEST(RequestTiming, RunsATenthOfASecondLaterEvenWithTheGamePaused) {
    TutorialWorld world(4);
    world.Frames(1);
    // A scale of zero stops game time, so only a delay counted in real time can end. The checks
    // fall at 0.05 and 0.15 seconds, on either side of the 0.1.
    engine::Time::SetScale(0);
    world.tutorial->StartTutorial(0);
    world.Seconds(0.05f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, -1);
    world.Seconds(0.1f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 0);
    // The scale is set by a static call and not on this world, so it is put back before the test
    // ends.
    engine::Time::SetScale(1);
}

TEST(RequestTiming, RequestsOfOneFrameRunInTheOrderMade) {
    TutorialWorld world(4);
    world.Frames(1);
    // Each request is valid only once the one before it has run. In reverse order 2 and 1 would be
    // refused and the index would stop at 0.
    for (int step : {0, 1, 2}) world.tutorial->StartTutorial(step);
    world.Seconds(0.2f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 2);
    world.tutorial->StartTutorial(3);
    world.tutorial->StartTutorial(3);
    world.Seconds(0.2f);
    EXPECT_EQ(StepRecords().size(), 4u);   // the second request for 3 finds it already shown
}

TEST(RequestTiming, AnEmptyStepListIgnoresEveryRequest) {
    TutorialWorld world(0);
    world.Frames(1);
    // Step 0 would be next after -1, so only the empty list can turn this request down. Nothing
    // may be saved either, or a later start would find progress that never happened.
    world.Request(0);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, -1);
    EXPECT_FALSE(engine::Prefs::HasKey("TutorialProgress1"));
    EXPECT_TRUE(StepRecords().empty());
}

TEST(StepRecordsSent, CarryTheEndFlagOnlyOnTheLastStepOfTheList) {
    TutorialWorld world(3);
    world.Frames(1);
    for (int step = 0; step < 3; ++step) world.Request(step);
    const auto records = StepRecords();
    ASSERT_EQ(records.size(), 3u);
    for (int step = 0; step < 3; ++step) {
        const engine::AnalyticsEvent& record = records[size_t(step)];
        // The list has three steps, so the flag is expected to be false for 0 and 1 and true for
        // 2.
        EXPECT_EQ(Property(record, "tutorial_end", true), step == 2) << "step " << step;
        EXPECT_EQ(Property(record, "tutorial_step_nb", -1), step);
        EXPECT_EQ(Property<std::string>(record, "tutorial_step_name", ""), "Step" + std::to_string(step));
        EXPECT_EQ(Property<std::string>(record, "tutorial_name", ""), "firstfranchisetutorial");
        EXPECT_EQ(Property(record, "tutorial_nb", -1), 1);
        EXPECT_EQ(Property(record, "level_number", -1), 1);
    }
}

// What showing a step with the given flags must leave behind: the arrow at the target, the saved
// reminder of the arrow's place, and a call to the camera's listener.
struct PresentCase {
    const char* name;
    StepFlags flags;
    bool arrowShown;
    bool reminderSaved;
    bool cameraCalled;
};
void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }

class Presenting : public ::testing::TestWithParam<PresentCase> {};

TEST_P(Presenting, ShowsTheHintAndTheArrowOrCameraTheStepAsksFor) {
    const PresentCase& c = GetParam();
    TutorialWorld world(3, 1, {StepFlags{}, c.flags});
    world.Frames(1);
    world.Request(0);
    // Step 0 is shown only to make step 1 the next one. Its traces are then wiped, with the arrow
    // hidden, the saved position deleted and the recorded calls dropped, so whatever is found
    // later comes from step 1.
    world.arrow->gameObject()->SetActive(false);
    engine::Prefs::DeleteKey("ArrowPosX");
    world.listener->started.clear();
    world.Request(1);
    engine::Transform* target = world.targets[1]->transform();
    EXPECT_TRUE(world.hint->gameObject()->activeInHierarchy());
    EXPECT_EQ(world.hint->text, engine::Localization::Get("Tutorial.1.1"));
    EXPECT_NE(world.hint->text, "Tutorial.1.1");   // the English table has it
    EXPECT_EQ(world.arrow->gameObject()->activeSelf(), c.arrowShown);
    if (c.arrowShown) {
        EXPECT_LT(glm::distance(world.arrow->transform()->position(), target->position()), 1e-4f);
    }
    EXPECT_EQ(engine::Prefs::HasKey("ArrowPosX"), c.reminderSaved);
    if (c.reminderSaved) {
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("ArrowPosX"), target->position().x);
        // The reminder stores the step's name and not the translated hint text.
        EXPECT_EQ(engine::Prefs::GetString("TutorialTextReminder"), "Step1");
    }
    ASSERT_EQ(world.listener->started.size(), c.cameraCalled ? 1u : 0u);
    if (c.cameraCalled) {
        EXPECT_EQ(world.listener->started[0], target);
    }
    // The target is switched on for each kind of step, including the one that shows only text.
    EXPECT_TRUE(world.targets[1]->activeSelf());
}

// A camera step adds the camera call to what an arrow step does, while a text-only step has
// neither arrow nor reminder.
INSTANTIATE_TEST_SUITE_P(Kinds, Presenting,
                         ::testing::Values(PresentCase{"arrow", StepFlags{}, true, true, false},
                                           PresentCase{"camera", StepFlags{.isCamDynamic = true}, true, true, true},
                                           PresentCase{"textOnly", StepFlags{.isOnlyText = true}, false, false, false}),
                         [](const ::testing::TestParamInfo<PresentCase>& info) { return std::string(info.param.name); });

TEST(Presenting, TheHintFollowsALanguageChange) {
    TutorialWorld world(6);
    TutorialWorld::SaveProgress(3);
    world.Frames(1);
    world.Request(4);
    const std::string english = world.hint->text;
    EXPECT_EQ(english, engine::Localization::Get("Tutorial.1.4"));
    engine::Localization::SetLanguage("xx");   // no table: lookups fall back to the keys
    // The key itself appearing as the text shows that the visible hint was looked up again,
    // without a new request. Going back to English must restore the very same sentence.
    EXPECT_EQ(world.hint->text, "Tutorial.1.4");
    engine::Localization::SetLanguage("en");
    EXPECT_EQ(world.hint->text, english);
}

// The middle step forbids collecting and the last allows it again, so the collider has to be set
// at each step and not merely switched off once.
TEST(Presenting, TheArrowCanBeCollectedOnlyInStepsThatAllowIt) {
    TutorialWorld world(3, 1, {StepFlags{}, StepFlags{.isTutorialColliderEnabled = false}, StepFlags{}});
    world.Frames(1);
    auto* volume = world.arrow->GetComponent<engine::BoxCollider>();
    for (int step = 0; step < 3; ++step) {
        world.Request(step);
        EXPECT_EQ(volume->enabled(), step != 1) << "step " << step;
    }
}

TEST(TimedSteps, StartByThemselvesAfterTheirTime) {
    // The time belongs to the step that is waiting to start: step 1 comes two seconds after step 0
    // was shown. The checks come after waits of 1.5 and 2.5 seconds in all, and five more seconds
    // show that the untimed step 2 does not follow.
    TutorialWorld world(3, 1, {StepFlags{}, StepFlags{.isTimedTutorial = true, .timeToShow = 2}});
    world.Frames(1);
    world.Request(0);
    world.Seconds(1.5f);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 0);
    world.Seconds(1);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 1);
    world.Seconds(5);
    EXPECT_EQ(world.tutorial->currentTutorialIndex, 1);   // step 2 is not timed
}

// A hideAfter of 0 means the hint has no time limit. The value in waited is counted from the check
// that the last step is showing, not from its exact start.
struct HintTimeCase {
    const char* name;
    bool onlyText;
    float hideAfter;
    float waited;   // game seconds after the step showed
    bool shown;
};
void PrintTo(const HintTimeCase& c, std::ostream* os) { *os << c.name; }

class HintTime : public ::testing::TestWithParam<HintTimeCase> {};

// The last step of a list has no next one to replace its hint: it must end by its own time.
TEST_P(HintTime, EndsTheHintOfATimedLastStep) {
    const HintTimeCase& c = GetParam();
    TutorialWorld world(3, 1, {StepFlags{}, StepFlags{}, StepFlags{.isOnlyText = c.onlyText, .isTimedTutorial = true, .timeToShow = 4, .hideAfter = c.hideAfter}});
    // With 0 saved, step 1 can be requested at once. Step 2 then starts from its own timer of 4
    // seconds, which the wait of 4.2 just passes.
    TutorialWorld::SaveProgress(0);
    world.Frames(1);
    world.Request(1);
    world.Seconds(4.2f);   // the last step starts by itself
    ASSERT_EQ(world.tutorial->currentTutorialIndex, 2);
    ASSERT_TRUE(world.hint->gameObject()->activeInHierarchy());
    world.Seconds(c.waited);
    EXPECT_EQ(world.hint->gameObject()->activeInHierarchy(), c.shown);
    // The panel around the hint must go with the text, or an empty frame would stay on the screen.
    EXPECT_EQ(world.panel->gameObject()->activeSelf(), c.shown);
}

// The short waits lie half a second on either side of the limit of 5. The waits of 600 seconds
// check that a hidden hint does not come back and that one without a limit stays.
INSTANTIATE_TEST_SUITE_P(Steps, HintTime,
                         ::testing::Values(HintTimeCase{"beforeItsTime", true, 5, 4.5f, true},
                                           HintTimeCase{"afterItsTime", true, 5, 5.5f, false},
                                           HintTimeCase{"longAfterItsTime", true, 5, 600, false},
                                           HintTimeCase{"anArrowStepToo", false, 5, 5.5f, false},
                                           HintTimeCase{"withoutATimeItStays", true, 0, 600, true}),
                         [](const ::testing::TestParamInfo<HintTimeCase>& info) { return std::string(info.param.name); });

// The end is recorded only when both the scene and the step match, so the cases change one of them
// at a time.
struct EndCase {
    const char* name;
    int buildIndex;
    int lastShown;
    bool ended;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class FirstFranchiseEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(FirstFranchiseEnd, ComesWithStepFourteenOfTheFirstScene) {
    const EndCase& c = GetParam();
    TutorialWorld world(20, c.buildIndex);
    // Saving the step before makes the wanted one next, so it can be shown without playing through
    // the earlier steps.
    TutorialWorld::SaveProgress(c.lastShown - 1, c.buildIndex);
    world.Frames(1);
    world.Request(c.lastShown);
    ASSERT_EQ(world.tutorial->currentTutorialIndex, c.lastShown);
    // The list has twenty steps, so step 14 is not its last one: the end key depends on the number
    // 14 and not on the list running out. Showing step 15 does not write it afterwards.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialEnd1", 0), c.ended ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstFranchiseEnd,
                         ::testing::Values(EndCase{"step14Scene1", 1, 14, true}, EndCase{"step13Scene1", 1, 13, false},
                                           EndCase{"step15Scene1", 1, 15, false}, EndCase{"step14Scene2", 2, 14, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The scene index is part of the saved progress, so a step shown in scene 2 must leave scene 1
// with nothing saved.
TEST(Progress, IsKeptPerScene) {
    TutorialWorld world(6, 2);
    world.Frames(1);
    world.Request(0);
    EXPECT_EQ(TutorialWorld::SavedProgress(2), 0);
    EXPECT_EQ(TutorialWorld::SavedProgress(1), -100);
}

// Progress saved beyond the step list (up to the largest int) is a finished tutorial: no step is
// shown, the timed-step check does not overflow, and the saved value is left as it is.
TEST(SavedProgress, BeyondTheLastStepReadsAsFinished) {
    // The last index here is 2. The value 3 is the first one beyond it, and INT_MAX is the one
    // where adding 1 to find the next step would overflow.
    for (int saved : {3, 40, INT_MAX}) {
        TutorialWorld world(3);
        engine::Prefs::SetInt("TutorialProgress1", saved);
        world.Frames(2);
        // The index in memory is held at the last step while the store keeps the larger number,
        // for example 2 against a saved 40.
        EXPECT_EQ(world.tutorial->currentTutorialIndex, 2) << saved;
        // Step 3 is asked for as well, because it would follow the held index of 2 if only the
        // number were compared.
        for (int step = 0; step < 4; ++step) world.Request(step);
        // The extra frames give the timed-step check time to run, so a step started late or a
        // saved value rewritten late would still be caught.
        world.Frames(30);
        EXPECT_TRUE(StepRecords().empty()) << saved;
        EXPECT_EQ(engine::Prefs::GetInt("TutorialProgress1"), saved);
    }
}

}  // namespace
}  // namespace tutorial_test
