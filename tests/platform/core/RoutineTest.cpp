/*
 * Checks when routines started on a component resume while a Runtime is stepped by hand: after
 * game time, real time, a condition, the next frame or the end of the frame. Worker's coroutines
 * record their progress in its fields or through pointers handed in by the test, and whatever
 * those point to must outlive the last resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

class Worker : public Component {
public:
    std::vector<long> ticks;
    bool finished = false;

    Routine EveryHalfSecond() {
        while (true) {
            co_await Seconds(0.5f);
            ticks.push_back(Time::FrameCount());
        }
    }
    Routine AfterRealTenth() {
        co_await RealSeconds(0.1f);
        finished = true;
    }
    // Takes a pointer because the handle exists only once StartRoutine has returned. The first
    // wait gives the caller time to assign it before it is read.
    Routine StopsItself(RoutineHandle* own) {
        co_await NextFrame();
        StopRoutine(*own);
        ticks.push_back(-1);   // the body still runs to its next wait
        co_await NextFrame();
        ticks.push_back(-2);
    }
    Routine WaitsForFlag(const bool* flag) {
        co_await Until([flag] { return *flag; });
        finished = true;
    }
    Routine EndOfFrameMarker(std::vector<int>* order) {
        co_await EndOfFrame();
        order->push_back(2);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* object = scene.CreateObject("worker");
    Worker* worker = object->AddComponent<Worker>();
};

}  // namespace

TEST_F(RoutineTest, SecondsCountGameTime) {
    worker->StartRoutine(worker->EveryHalfSecond());
    runtime.StepFrames(60, 1.0f / 60);
    // Sixty steps of 1/60 s make one second, so the half-second waits end in frames 30 and 60.
    EXPECT_EQ(worker->ticks, (std::vector<long>{30, 60}));
}

TEST_F(RoutineTest, RealSecondsRunAtTimeScaleZero) {
    Time::SetScale(0);
    worker->StartRoutine(worker->EveryHalfSecond());
    worker->StartRoutine(worker->AfterRealTenth());
    runtime.StepFrames(6, 1.0f / 60);
    EXPECT_TRUE(worker->finished);
    EXPECT_TRUE(worker->ticks.empty()) << "game-time waits stand still at time scale 0";
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    worker->StartRoutine(worker->EveryHalfSecond());
    runtime.StepFrames(20);
    object->SetActive(false);
    runtime.StepFrames(40);
    object->SetActive(true);
    runtime.StepFrames(60);
    // Deactivation drops the routine instead of pausing it: active again for 60 frames, the object
    // yields no tick.
    EXPECT_TRUE(worker->ticks.empty());
    EXPECT_EQ(runtime.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StopFromInsideFinishesAtTheNextWait) {
    RoutineHandle handle;
    handle = worker->StartRoutine(worker->StopsItself(&handle));
    runtime.StepFrames(5);
    EXPECT_EQ(worker->ticks, (std::vector<long>{-1}));
    EXPECT_EQ(runtime.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, UntilChecksOncePerFrame) {
    bool flag = false;
    worker->StartRoutine(worker->WaitsForFlag(&flag));
    runtime.StepFrames(3);
    EXPECT_FALSE(worker->finished);
    flag = true;
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(worker->finished);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    std::vector<int> order;
    worker->StartRoutine(worker->EndOfFrameMarker(&order));
    // Pushed after the start but before the step, so the order 1, 2 shows that EndOfFrame did not
    // resume at once.
    order.push_back(1);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, InactiveComponentRunsNoRoutine) {
    object->SetActive(false);
    EXPECT_FALSE(worker->StartRoutine(worker->EveryHalfSecond()));
}
