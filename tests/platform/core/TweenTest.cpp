/*
 * Drives tweens through a real Runtime and checks where they leave their object after a known
 * number of frames. The fixture tests start tweens through the static Tweens calls, step the
 * runtime, then read the transform, captured counters or liveCount(). Time passes only in the
 * steps, so frame count times frame length decides which part of a tween is reached. Callbacks
 * capture locals by reference, so those locals must outlive the stepping. The curve tests call
 * EvaluateEase directly and need no runtime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // InOutFlash is the upper bound, so a curve added after it stays untested until the bound
    // moves.
    for (int i = 0; i <= int(Ease::InOutFlash); ++i) {
        Ease ease = Ease(i);
        // The start may be off by 1e-4, while the end is held to float rounding.
        EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-4) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1), 1) << EaseName(ease);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_FALSE(EaseFromName("Wobbly"));
}

TEST(Ease, OutBackOvershootsAndInExpoStartsSlow) {
    float highest = 0;
    for (float t = 0; t <= 1; t += 0.01f) highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(EvaluateEase(Ease::InExpo, 0.5f), 0.05f);
}

class TweenTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, and each of these is built from the one before it.
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* item = scene.CreateObject("item");
};

TEST_F(TweenTest, JumpRisesToItsHeightHalfwayAndLandsOnTarget) {
    // Thirty frames of 1/60 s are half of the one-second jump: x is half of 4, and y is at the
    // full height of 2.
    Tweens::Jump(item->transform(), {4, 0, 0}, 2, 1, 1.0f).SetEase(Ease::Linear);
    runtime.StepFrames(30, 1.0f / 60);
    glm::vec3 middle = item->transform()->position();
    EXPECT_NEAR(middle.x, 2, 1e-3);
    EXPECT_NEAR(middle.y, 2, 1e-3);
    runtime.StepFrames(30, 1.0f / 60);
    glm::vec3 end = item->transform()->position();
    EXPECT_NEAR(end.x, 4, 1e-5);
    EXPECT_NEAR(end.y, 0, 1e-5);
}

TEST_F(TweenTest, TwoJumpsTouchDownHalfway) {
    // Two jumps share the one second, so the first ends at 0.5 s, back at height 0.
    Tweens::Jump(item->transform(), {4, 0, 0}, 1, 2, 1.0f).SetEase(Ease::Linear);
    runtime.StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(item->transform()->position().y, 0, 1e-3);
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
    int starts = 0, completes = 0;
    // The timeline is 30 frames of delay, 30 out to x = 1 and 30 back, so each block of steps
    // below ends on a boundary.
    Tweens::LocalMove(item->transform(), {1, 0, 0}, 0.5f)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::Linear)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completes; });
    runtime.StepFrames(30, 1.0f / 60);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(item->transform()->localPosition().x, 0, 1e-5);
    runtime.StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(item->transform()->localPosition().x, 1, 1e-4);
    runtime.StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(item->transform()->localPosition().x, 0, 1e-4) << "the yoyo loop comes back";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(runtime.tweens().liveCount(), 0u);
}

TEST_F(TweenTest, IgnoringTimeScaleRunsWhilePaused) {
    bool called = false, scaledCalled = false;
    Time::SetScale(0);
    Tweens::DelayedCall(0.1f, [&] { called = true; }, true);
    Tweens::DelayedCall(0.1f, [&] { scaledCalled = true; });
    // Seven frames make about 0.117 s, just past the 0.1 s delay, but only for the call that
    // ignores the zero scale.
    runtime.StepFrames(7, 1.0f / 60);
    EXPECT_TRUE(called);
    EXPECT_FALSE(scaledCalled);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    bool completed = false;
    Tweens::Scale(item->transform(), 2.0f, 1.0f).OnComplete([&] { completed = true; });
    runtime.Step(1.0f / 60);
    runtime.Destroy(item);
    runtime.StepFrames(120);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runtime.tweens().liveCount(), 0u);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completes = 0;
    TweenId first = Tweens::LocalMove(item->transform(), {5, 0, 0}, 1).OnComplete([&] { ++completes; }).id();
    runtime.Step(1.0f / 60);
    // The true argument moves the object to the end and runs OnComplete at once, without another
    // step.
    Tweens::Kill(first, true);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(item->transform()->localPosition().x, 5, 1e-5) << "killing with completion lands on the end";
    Tweens::LocalMove(item->transform(), {0, 0, 0}, 1).OnComplete([&] { ++completes; });
    // KillAll does not complete anything, so the counter must still be 1 after 90 more frames.
    Tweens::KillAll();
    runtime.StepFrames(90);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PunchReturnsToTheStart) {
    Tweens::PunchScale(item->transform(), glm::vec3(0.5f), 0.4f);
    runtime.StepFrames(5);
    EXPECT_NE(item->transform()->localScale().x, 1.0f);
    runtime.StepFrames(30);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f);
}

TEST_F(TweenTest, RestartLoopsReplayFromTheOriginalStart) {
    Tweens::LocalMove(item->transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3);
    // 45 frames are 0.75 s, or one and a half passes of 0.5 s. A second pass starting from where
    // the first ended would already stand at 2.
    runtime.StepFrames(45, 1.0f / 60);
    EXPECT_NEAR(item->transform()->localPosition().x, 1, 1e-3) << "halfway through the second pass";
}

TEST_F(TweenTest, KilledTweensLeaveTheOthersOnTheirOwnTargets) {
    std::vector<SceneObject*> items;
    std::vector<TweenId> ids;
    for (int i = 0; i < 12; ++i) {
        items.push_back(scene.CreateObject("item"));
        ids.push_back(Tweens::LocalMove(items.back()->transform(), {float(i), 0, 0}, 0.5f).SetEase(Ease::Linear).id());
    }
    runtime.Step(1.0f / 60);
    // Kills tweens 0, 3, 6 and 9, and number 4 loses its target, so seven must carry on with their
    // own ids and objects.
    for (int i = 0; i < 12; i += 3) Tweens::Kill(ids[size_t(i)]);
    runtime.Destroy(items[4]);
    runtime.Step(1.0f / 60);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Tweens::IsAlive(ids[size_t(i)]), i % 3 != 0 && i != 4) << i;
    // With the two earlier steps this makes 42 frames, 0.7 s, which is past the 0.5 s duration.
    runtime.StepFrames(40, 1.0f / 60);
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 0 || i == 4) continue;
        EXPECT_NEAR(items[size_t(i)]->transform()->localPosition().x, float(i), 1e-5) << i;
        EXPECT_FALSE(Tweens::IsAlive(ids[size_t(i)])) << i;
    }
    EXPECT_EQ(runtime.tweens().liveCount(), 0u);
}

TEST_F(TweenTest, CallbacksThatStartManyTweensLeaveTheRestOfTheFrameIntact) {
    SceneObject* later = scene.CreateObject("later");
    std::vector<SceneObject*> spawned;
    // The callback comes due within the first four frames and adds 200 tweens while that frame's
    // update is still running.
    Tweens::DelayedCall(0.05f, [&] {
        for (int i = 0; i < 200; ++i) {
            spawned.push_back(scene.CreateObject("spawned"));
            Tweens::Scale(spawned.back()->transform(), 3.0f, 0.1f);
        }
    });
    int updates = 0;
    Tweens::LocalMove(later->transform(), {2, 0, 0}, 0.2f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    runtime.StepFrames(4, 1.0f / 60);
    EXPECT_EQ(updates, 4) << "the tween after the callback kept its frames";
    // After 24 frames, 0.4 s, the 0.2 s move and the 0.1 s scales begun by the callback have all
    // ended.
    runtime.StepFrames(20, 1.0f / 60);
    EXPECT_NEAR(later->transform()->localPosition().x, 2, 1e-5);
    ASSERT_EQ(spawned.size(), 200u);
    for (SceneObject* object : spawned) EXPECT_FLOAT_EQ(object->transform()->localScale().x, 3);
}
