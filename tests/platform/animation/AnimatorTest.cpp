/*
 * Drives an Animator through a real Runtime and checks which state it is in, how far its clip has
 * played and which clip events have fired. A test typically installs a controller parsed from
 * inline JSON, registers handlers that append event names to a list, and then steps the runtime.
 * Parameters act when the next step evaluates transitions, while Play changes state at once. With
 * steps of 1/64 s a frame count converts directly into clip time: 24 frames are 0.375 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Frame steps and clip times below are binary fractions, so playback time adds up exactly.
constexpr float tick = 1.0f / 64;

// Parse problems become test failures here, so a mistyped machine is reported as such and not as
// odd playback.
std::shared_ptr<const AnimatorController> Controller(const char* text) {
    std::vector<LoadProblem> problems;
    auto controller = AnimatorController::Parse(nlohmann::json::parse(text), "test", problems);
    for (const LoadProblem& problem : problems) ADD_FAILURE() << problem.ToString();
    return controller;
}

// The warehouse machine's shape: idle until the work trigger, then one work cycle back to idle.
constexpr const char* machine = R"({
    "default": "Idle",
    "parameters": [{"name": "isRunning", "type": "bool"}, {"name": "work", "type": "trigger"}],
    "states": [{"name": "Idle", "length": 1.0, "loop": true},
               {"name": "Run", "length": 0.5, "loop": true},
               {"name": "work-anim", "length": 1.25, "next": "Idle",
                "events": [{"time": 1.0, "function": "GetPatatoCreate"}, {"time": 0.375, "function": "GetPatatos"}]}],
    "transitions": [{"from": "Idle", "to": "Run", "when": [{"parameter": "isRunning", "equals": true}]},
                    {"from": "Run", "to": "Idle", "when": [{"parameter": "isRunning", "equals": false}]},
                    {"from": "Any", "to": "work-anim", "when": [{"parameter": "work"}]}]})";

// Members are built in declaration order, and the later ones need the earlier: runtime, scene,
// object, animator. GoogleTest makes a new fixture for each test, so the animator starts fresh.
class AnimatorTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* object = scene.CreateObject("machine");
    Animator* animator = object->AddComponent<Animator>();
    std::vector<std::string> fired;

    void Use(const char* text) { animator->SetController(Controller(text)); }
    // The handler keeps its own copy of the name, since the argument may be gone when the event
    // fires. The returned id is what RemoveEventHandler takes.
    int Record(const std::string& function) {
        return animator->AddEventHandler(function, [this, function] { fired.push_back(function); });
    }
    int Count(const std::string& function) const { return int(std::count(fired.begin(), fired.end(), function)); }
};

// For example 0.625 / 2 / 1 gives 0.3125 s, which is 20 frames of 1/64 s. An event at 0 works out
// to frame 0, but its row says 1 because nothing plays before the first step.
struct EventTiming {
    const char* name;
    float eventTime;
    float speed;
    float timeScale;
    int firstFrame;   // the frame whose playback crosses the event: eventTime / speed / timeScale / tick
};

void PrintTo(const EventTiming& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is used because AnimatorTest already derives from Test; TestWithParam would
// bring in a second Test base.
class AnimatorEventTiming : public AnimatorTest, public ::testing::WithParamInterface<EventTiming> {};

TEST_P(AnimatorEventTiming, FiresWhenPlaybackCrossesTheEventAndNotBefore) {
    const EventTiming& c = GetParam();
    std::string text = R"({"default": "Clip", "states": [{"name": "Clip", "length": 2.0,
        "events": [{"time": )" + std::to_string(c.eventTime) + R"(, "function": "Hit"}]}]})";
    Use(text.c_str());
    Record("Hit");
    animator->speed = c.speed;
    Time::SetScale(c.timeScale);

    // Stopping one frame short and then stepping once pins the event to a single frame. When
    // firstFrame is 1 this runs no frames.
    runtime.StepFrames(c.firstFrame - 1, tick);
    EXPECT_EQ(Count("Hit"), 0) << "fired early";
    runtime.StepFrames(1, tick);
    EXPECT_EQ(Count("Hit"), 1);
    runtime.StepFrames(200, tick);
    EXPECT_EQ(Count("Hit"), 1) << "a clip that does not loop fires its event once";
}

// EventAtClipEnd shows that the end itself counts as crossed: 2.0 / 4 is 0.5 s, or 32 frames.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorEventTiming, ::testing::Values(
    EventTiming{"NormalSpeed", 0.25f, 1, 1, 16},
    EventTiming{"DoubleSpeedHalvesTheWait", 0.625f, 2, 1, 20},
    EventTiming{"HalfSpeedDoublesTheWait", 0.25f, 0.5f, 1, 32},
    EventTiming{"TimeScaleSlowsPlayback", 0.25f, 1, 0.5f, 32},
    EventTiming{"EventAtClipStartFiresOnTheFirstFrame", 0.0f, 1, 1, 1},
    EventTiming{"EventAtClipEnd", 2.0f, 4, 1, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ZeroSpeedFreezesPlayback) {
    Use(machine);
    Record("GetPatatos");
    animator->Play("work-anim");
    animator->speed = 0;
    // At normal speed these 300 frames would last 4.6875 s, far beyond the event at 0.375 s.
    runtime.StepFrames(300, tick);
    EXPECT_EQ(Count("GetPatatos"), 0);
    EXPECT_TRUE(animator->IsInState("work-anim"));
    EXPECT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorTest, WorkCycleFiresItsEventsInClipOrderThenReturnsToIdle) {
    Use(machine);
    Record("GetPatatos");
    Record("GetPatatoCreate");
    animator->Play("work-anim");
    runtime.StepFrames(79, tick);   // 1.234 s, just short of the clip's end
    EXPECT_EQ(fired, (std::vector<std::string>{"GetPatatos", "GetPatatoCreate"}));
    EXPECT_TRUE(animator->IsInState("work-anim"));
    // Frame 80 brings playback to exactly 1.25 s, and reaching the length is enough to follow
    // next.
    runtime.StepFrames(1, tick);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipsFinishedWithinOneBigStepFireEveryEventInOrderAndChainOn) {
    Use(R"({"default": "A", "states": [
        {"name": "A", "length": 0.125, "next": "B", "events": [{"time": 0.0625, "function": "a1"}, {"time": 0.125, "function": "a2"}]},
        {"name": "B", "length": 0.0625, "next": "C", "events": [{"time": 0.03125, "function": "b"}]},
        {"name": "C", "length": 1.0, "loop": true, "events": [{"time": 0.0625, "function": "c"}, {"time": 0.5, "function": "late"}]}]})");
    for (const char* function : {"a1", "a2", "b", "c", "late"}) Record(function);
    // The event a2 sits on A's end and must fire before B begins. The event c lies exactly where
    // the step runs out and still fires, while late at 0.5 s does not.
    runtime.Step(0.25f);   // A and B end inside the step; 0.0625 s of it is left for C
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2", "b", "c"}));
    EXPECT_TRUE(animator->IsInState("C"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0625f);
}

TEST_F(AnimatorTest, ClipWithoutNextHoldsItsLastFrame) {
    Use(R"({"default": "Open", "states": [{"name": "Open", "length": 0.5, "events": [{"time": 0.5, "function": "Opened"}]}]})");
    Record("Opened");
    // These frames cover 1.5625 s of a 0.5 s clip. The event lying on the end must not fire again
    // while the clip rests there.
    runtime.StepFrames(100, tick);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(animator->normalizedTime(), 1);
    EXPECT_EQ(Count("Opened"), 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOncePerPass) {
    Use(R"({"default": "Walk", "states": [{"name": "Walk", "length": 0.125, "loop": true,
        "events": [{"time": 0.0625, "function": "PlayLeftFootParticle"}, {"time": 0.125, "function": "PlayRightFootParticle"}]}]})");
    Record("PlayLeftFootParticle");
    Record("PlayRightFootParticle");
    // An event on the clip's end belongs to the pass that is ending, so four passes of 0.125 s
    // give four of both events.
    runtime.StepFrames(32, tick);   // four passes in small steps
    EXPECT_EQ(Count("PlayLeftFootParticle"), 4);
    EXPECT_EQ(Count("PlayRightFootParticle"), 4);
    fired.clear();
    runtime.Step(0.25f);   // two more passes in one step
    EXPECT_EQ(fired, (std::vector<std::string>{"PlayLeftFootParticle", "PlayRightFootParticle",
                                               "PlayLeftFootParticle", "PlayRightFootParticle"}));
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
    Use(machine);
    Record("GetPatatos");
    animator->SetTrigger("work");
    runtime.StepFrames(1, tick);
    EXPECT_TRUE(animator->IsInState("work-anim"));
    // The cycle ends 80 frames after it began. A trigger left set would satisfy the transition
    // from any state and start the work again, giving a second GetPatatos.
    runtime.StepFrames(200, tick);   // the cycle ends and must not start again by itself
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(Count("GetPatatos"), 1);
}

TEST_F(AnimatorTest, TriggerFromAnyStateRestartsTheStateItLeadsTo) {
    Use(machine);
    Record("GetPatatos");
    animator->Play("work-anim");
    runtime.StepFrames(32, tick);   // half-way, past the first event
    animator->SetTrigger("work");
    runtime.StepFrames(1, tick);
    // A time of one tick shows the order inside a frame: the transition resets the clip to 0
    // first, and the frame's step is then played in the new state.
    EXPECT_FLOAT_EQ(animator->stateTime(), tick);
    runtime.StepFrames(32, tick);
    EXPECT_EQ(Count("GetPatatos"), 2);
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    Use(machine);
    animator->SetTrigger("work");
    // Transitions are evaluated in a step, so a trigger withdrawn before the next one leaves no
    // trace.
    animator->ResetTrigger("work");
    runtime.StepFrames(5, tick);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameter) {
    Use(machine);
    animator->SetBool("isRunning", true);
    runtime.StepFrames(1, tick);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(animator->GetBool("isRunning"));
    runtime.StepFrames(10, tick);
    EXPECT_TRUE(animator->IsInState("Run"));
    animator->SetBool("isRunning", false);
    runtime.StepFrames(1, tick);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolTransitionFromAnyStateDoesNotRestartTheStateItHolds) {
    Use(R"({"default": "Idle", "parameters": [{"name": "isCarrying", "type": "bool"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Carry", "length": 1, "loop": true}],
        "transitions": [{"from": "Any", "to": "Carry", "when": [{"parameter": "isCarrying", "equals": true}]}]})");
    animator->SetBool("isCarrying", true);
    runtime.StepFrames(10, tick);
    EXPECT_TRUE(animator->IsInState("Carry"));
    // The condition stays true in all ten frames. Re-entering Carry in each of them would leave
    // the time at one tick, not at 10/64 s.
    EXPECT_FLOAT_EQ(animator->stateTime(), 10 * tick);
}

TEST_F(AnimatorTest, UndeclaredParametersAreIgnored) {
    Use(machine);
    animator->SetBool("isFlying", true);
    animator->SetTrigger("isRunning");   // a bool, not a trigger
    animator->SetBool("work", true);     // a trigger, not a bool
    runtime.StepFrames(3, tick);
    EXPECT_FALSE(animator->GetBool("isFlying"));
    // A raised isRunning would lead to Run and a raised work to work-anim, so staying in Idle
    // shows that neither call took effect.
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayRestartsTheNamedStateAndRefusesUnknownNames) {
    Use(machine);
    Record("GetPatatos");
    EXPECT_TRUE(animator->Play("work-anim"));
    // 40 frames are 0.625 s, past the event at 0.375 s, so the replay must fire it again. Play
    // resets the time without waiting for a step.
    runtime.StepFrames(40, tick);
    EXPECT_TRUE(animator->Play("work-anim"));
    EXPECT_EQ(animator->normalizedTime(), 0);
    runtime.StepFrames(40, tick);
    EXPECT_EQ(Count("GetPatatos"), 2);
    EXPECT_FALSE(animator->Play("SauceIt"));
    EXPECT_TRUE(animator->IsInState("work-anim"));
}

TEST_F(AnimatorTest, SwappingControllerRestartsAtItsDefaultWithDefaultParameters) {
    constexpr const char* vehicle = R"({"default": "Ride",
        "parameters": [{"name": "isCarrying", "type": "bool"}, {"name": "isWalking", "type": "bool", "default": true}],
        "states": [{"name": "Ride", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]}]})";
    constexpr const char* onFoot = R"({"default": "Stand",
        "parameters": [{"name": "isCarrying", "type": "bool"}],
        "states": [{"name": "Stand", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "Step"}]}]})";
    Use(onFoot);
    Record("Step");
    animator->SetBool("isCarrying", true);
    runtime.StepFrames(16, tick);
    Use(vehicle);
    EXPECT_TRUE(animator->IsInState("Ride"));
    EXPECT_EQ(animator->stateTime(), 0);
    // Both controllers declare isCarrying, yet the value set earlier is not carried over:
    // parameters start again from the new controller's defaults.
    EXPECT_FALSE(animator->GetBool("isCarrying"));
    EXPECT_TRUE(animator->GetBool("isWalking"));
    runtime.StepFrames(16, tick);   // the new clip's event; handlers stay with the animator
    EXPECT_EQ(Count("Step"), 1);
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateEndsTheOldClipsPlaybackThatFrame) {
    Use(R"({"default": "Sauce", "states": [
        {"name": "Sauce", "length": 0.25, "next": "Idle", "events": [{"time": 0.0625, "function": "StartAnimation"}, {"time": 0.125, "function": "EndAnimation"}]},
        {"name": "Idle", "length": 1, "loop": true}, {"name": "Other", "length": 1, "loop": true}]})");
    Record("EndAnimation");
    // The step is as long as the whole Sauce clip, so without the switch EndAnimation would fire
    // and next would lead to Idle. Playing Other here must cancel both.
    animator->AddEventHandler("StartAnimation", [this] {
        fired.push_back("StartAnimation");
        animator->Play("Other");
    });
    runtime.Step(0.25f);
    EXPECT_EQ(fired, std::vector<std::string>{"StartAnimation"});
    EXPECT_TRUE(animator->IsInState("Other"));
}

TEST_F(AnimatorTest, HandlerThatSwapsControllerFromItsEventIsSafe) {
    Use(R"({"default": "A", "states": [{"name": "A", "length": 0.25, "events": [{"time": 0.0625, "function": "Swap"}, {"time": 0.125, "function": "After"}]}]})");
    // Use passes a temporary pointer, so the test holds no reference to the controller being
    // replaced. The animator is still working through that controller's events when this runs, and
    // must not go on to the one at 0.125 s.
    animator->AddEventHandler("Swap", [this] { Use(R"({"default": "B", "states": [{"name": "B", "length": 1}]})"); });
    Record("After");   // looked at after the swap, while the old controller's event is still being dispatched
    runtime.Step(0.25f);
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_EQ(Count("After"), 0);
}

TEST_F(AnimatorTest, RemovedHandlersNoLongerRunEvenWhenRemovedDuringTheirEvent) {
    Use(R"({"default": "Loop", "states": [{"name": "Loop", "length": 0.125, "loop": true, "events": [{"time": 0.0625, "function": "Tick"}]}]})");
    int once = 0;
    // onceId is captured by reference because it has no value until AddEventHandler returns. The
    // handler first runs in a later step.
    int onceId = animator->AddEventHandler("Tick", [&] {
        ++once;
        animator->RemoveEventHandler(onceId);
    });
    int kept = Record("Tick");
    int other = Record("Tick");
    animator->RemoveEventHandler(other);
    runtime.StepFrames(32, tick);
    EXPECT_EQ(once, 1);
    // 32 frames are four passes, so the kept handler also ran in the pass in which the one
    // registered before it removed itself.
    EXPECT_EQ(Count("Tick"), 4);
    animator->RemoveEventHandler(kept);
    runtime.StepFrames(32, tick);
    EXPECT_EQ(Count("Tick"), 4);
}

TEST_F(AnimatorTest, RemoveEventHandlersByFunctionNameDropsEveryOneOfThatName) {
    Use(R"({"default": "Loop", "states": [{"name": "Loop", "length": 0.125, "loop": true,
        "events": [{"time": 0.0625, "function": "Tick"}, {"time": 0.125, "function": "Tock"}]}]})");
    Record("Tick");
    Record("Tick");
    Record("Tock");
    animator->RemoveEventHandlers("Tick");
    runtime.StepFrames(8, tick);
    EXPECT_EQ(fired, std::vector<std::string>{"Tock"});
}

TEST_F(AnimatorTest, InactiveOrDisabledAnimatorsDoNotPlay) {
    Use(machine);
    Record("GetPatatos");
    animator->Play("work-anim");
    runtime.StepFrames(1, tick);
    object->SetActive(false);
    runtime.StepFrames(100, tick);
    EXPECT_EQ(Count("GetPatatos"), 0);
    EXPECT_EQ(runtime.Get<AnimatorSystem>()->activeCount(), 0);
    object->SetActive(true);
    // The object is active again, so the disabled component alone must hold playback still here.
    animator->SetEnabled(false);
    runtime.StepFrames(100, tick);
    EXPECT_EQ(Count("GetPatatos"), 0);
    animator->SetEnabled(true);
    runtime.StepFrames(23, tick);   // 24 frames of playback in all reach the event at 0.375 s
    EXPECT_EQ(Count("GetPatatos"), 1);
}

TEST_F(AnimatorTest, AnimatorWithoutControllerIsQuiet) {
    // Queries must give neutral answers, and stepping or setting a trigger must have no effect,
    // before a controller is set.
    runtime.StepFrames(3, tick);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    EXPECT_FALSE(animator->Play("Idle"));
    EXPECT_FALSE(animator->GetBool("isRunning"));
    animator->SetTrigger("work");
    EXPECT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystem) {
    Use(machine);
    SceneObject* second = scene.CreateObject("second");
    second->AddComponent<Animator>()->SetController(Controller(machine));
    runtime.StepFrames(1, tick);
    EXPECT_EQ(runtime.Get<AnimatorSystem>()->activeCount(), 2);
    runtime.Destroy(second);
    // The count is read two frames after Destroy, so the test does not require the animator to
    // leave within the call itself.
    runtime.StepFrames(2, tick);
    EXPECT_EQ(runtime.Get<AnimatorSystem>()->activeCount(), 1);
}

}  // namespace
