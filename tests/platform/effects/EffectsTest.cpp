/*
 * Checks when particle effects count as playing and which haptic impacts reach the output. The
 * particle tests step one effect through a Runtime and compare its isPlaying() with the shared
 * EffectsSystem, which keeps a bounded log and a separate running count of plays. The haptics
 * tests go through static calls whose output is a recorder until another one is plugged in, so
 * both need a live Runtime first.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/effects/Haptics.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

using ParticleAction = EffectsSystem::ParticleAction;

class ParticleFixture : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* pool = scene.CreateObject("Pool");
    // The effect sits below Pool, which gives the logged path "Pool/Unlock" and lets a test switch
    // it off through its parent.
    SceneObject* burstObject = scene.CreateObject("Unlock", pool->transform());
    ParticleEffect* burst = burstObject->AddComponent<ParticleEffect>();

    void SetUp() override {
        burst->duration = 1;
        runtime.StepFrames(1);
    }
    // Needs at least one logged action, since back() on an empty log is undefined.
    const EffectsSystem::ParticleEntry& last() { return EffectsSystem::Current().particleLog().back(); }
};

TEST_F(ParticleFixture, StopsByItselfAfterItsDuration) {
    burst->Play();
    // 0.9 s is short of the one-second duration, and the next 0.2 s brings the total to 1.1 s.
    runtime.StepSeconds(0.9f);
    EXPECT_TRUE(burst->isPlaying());
    runtime.StepSeconds(0.2f);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(last().action, ParticleAction::Finish);
    EXPECT_EQ(last().object, "Pool/Unlock");
}

TEST_F(ParticleFixture, DurationCountsGameTime) {
    Time::SetScale(0.5f);
    burst->Play();
    runtime.StepSeconds(1.5f);   // 0.75 s of game time
    EXPECT_TRUE(burst->isPlaying());
    // Adds 0.3 s of game time, 1.05 s in all, which is just past the duration.
    runtime.StepSeconds(0.6f);
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(ParticleFixture, LoopingPlaysUntilStopped) {
    burst->loop = true;
    burst->Play();
    runtime.StepSeconds(5);
    EXPECT_TRUE(burst->isPlaying());
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(last().action, ParticleAction::Stop);
}

TEST_F(ParticleFixture, PlayAgainStartsOver) {
    burst->Play();
    runtime.StepSeconds(0.8f);
    burst->Play();
    // 1.6 s have passed since the first Play but only 0.8 s since the second, so the effect still
    // runs only if the second one reset the clock.
    runtime.StepSeconds(0.8f);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(EffectsSystem::Current().particlePlays(), 2);
}

TEST_F(ParticleFixture, DeactivatingStopsAndInactiveEffectsIgnorePlay) {
    burst->loop = true;
    burst->Play();
    // Only the parent is switched off, yet the effect stops at once, and the Play that follows is
    // neither obeyed nor counted.
    pool->SetActive(false);
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(EffectsSystem::Current().particlePlays(), 1);
}

TEST_F(ParticleFixture, PlayOnAwakePlaysWhenShown) {
    SceneObject* steps = scene.CreateObject("Steps");
    // The object is made inactive before the component is added, so playOnAwake can be set before
    // the effect is first shown.
    steps->SetActive(false);
    auto* dust = steps->AddComponent<ParticleEffect>();
    dust->playOnAwake = true;
    EXPECT_FALSE(dust->isPlaying());
    steps->SetActive(true);
    EXPECT_TRUE(dust->isPlaying());
}

TEST_F(ParticleFixture, TheLogKeepsTheLatestEntriesOnly) {
    burst->loop = true;
    // Ten plays more than the log can hold: the log stays at maxEntries while the play counter
    // goes on to the full number.
    for (size_t i = 0; i < EffectsSystem::maxEntries + 10; ++i) burst->Play();
    EXPECT_EQ(EffectsSystem::Current().particleLog().size(), EffectsSystem::maxEntries);
    EXPECT_EQ(EffectsSystem::Current().particlePlays(), long(EffectsSystem::maxEntries + 10));
}

TEST(Haptics, ImpactsReachTheOutputOnlyWhileEnabled) {
    Runtime runtime;
    Haptics::Light();
    Haptics::Light();
    Haptics::Soft();
    Haptics::SetEnabled(false);
    // Dropped while disabled, so Light stays at 2 and the last recorded entry is the Soft one.
    Haptics::Light();

    RecordingHapticsOutput* felt = Haptics::recording();
    ASSERT_NE(felt, nullptr);
    EXPECT_EQ(felt->CountOf(HapticImpact::Light), 2);
    EXPECT_EQ(felt->CountOf(HapticImpact::Soft), 1);
    EXPECT_EQ(felt->entries().back().kind, HapticImpact::Soft);
}

TEST(Haptics, APluggedOutputReplacesTheRecorder) {
    struct Counter : HapticsOutput {
        // Points at the test's own counter, because the output itself is handed over to Haptics
        // and cannot be kept here.
        int* hits;
        explicit Counter(int* target) : hits(target) {}
        void Impact(HapticImpact) override { ++*hits; }
    };
    Runtime runtime;
    int hits = 0;
    Haptics::SetOutput(std::make_unique<Counter>(&hits));
    Haptics::Soft();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Haptics::recording(), nullptr);
    // A null output brings a recorder back instead of leaving none.
    Haptics::SetOutput(nullptr);
    EXPECT_NE(Haptics::recording(), nullptr);
}

}  // namespace
