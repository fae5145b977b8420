/*
 * Checks how audio sources start, hold, mix and end sounds by reading the entries of a recording
 * output. The fixture builds a runtime, a scene, one source and two clips; a test starts sounds,
 * moves time on through the runtime, then compares isPlaying, the voice count and the recorded
 * entries. Clip lengths of 0.5 s and 2 s decide how far a test has to step. The clip library is a
 * shared instance, so a clip name added by one test matters to the others.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

using Action = RecordingAudioOutput::Action;

class AudioFixture : public ::testing::Test {
protected:
    // Declared first because the members below are initialized from it in order; moving it down
    // would make them use a runtime that does not exist yet.
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* speaker = scene.CreateObject("Speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    const AudioClip* stack = AudioClipLibrary::Instance().Add({"test-stack", 0.5f});
    const AudioClip* ambience = AudioClipLibrary::Instance().Add({"test-ambience", 2.0f});

    // Dereferenced without a check, so the current audio system must be using a recording output.
    RecordingAudioOutput& record() { return *AudioSystem::Current().recording(); }
    // Calling back() on an empty list is undefined, so use this after something has been recorded.
    const RecordingAudioOutput::Entry& last() { return record().entries().back(); }
};

struct OneShotCase {
    float length;
    float pitch;
};

class OneShotLength : public AudioFixture, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotLength, EndsAfterItsLengthOverThePitch) {
    auto [length, pitch] = GetParam();
    const AudioClip* clip = AudioClipLibrary::Instance().Add({"test-shot", length});
    source->pitch = pitch;
    // A clip of 1.2 s at pitch 1.6 lasts 0.75 s, so the two checks fall at 0.70 s and 0.80 s, 0.05
    // s on either side of the end.
    float lasts = length / pitch;

    source->PlayOneShot(clip);
    runtime.StepSeconds(lasts - 0.05f);
    EXPECT_TRUE(source->isPlaying());
    runtime.StepSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(record().CountOf("test-shot"), 1);
    EXPECT_FLOAT_EQ(record().entries().front().pitch, pitch);
}

INSTANTIATE_TEST_SUITE_P(Audio, OneShotLength,
                         ::testing::Values(OneShotCase{0.5f, 1}, OneShotCase{1, 2}, OneShotCase{0.3f, 0.5f}, OneShotCase{1.2f, 1.6f}));

TEST_F(AudioFixture, LoopPlaysUntilStopped) {
    source->clip = ambience;
    source->loop = true;
    source->Play();
    runtime.StepSeconds(ambience->length * 3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(record().entries().front().action, Action::LoopStart);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(last().action, Action::Stop);
}

// The 2 s clip would end at 2.0 s if the second Play did nothing. Restarted at 1.5 s it ends at
// 3.5 s, so it still plays at 3.3 s and is over at 3.6 s.
TEST_F(AudioFixture, PlayRestartsTheClipButKeepsOneShots) {
    source->clip = ambience;
    source->Play();
    source->PlayOneShot(stack);
    runtime.StepSeconds(1.5f);    // the one-shot is over, the clip half way
    source->Play();               // from the start: 2 s more
    runtime.StepSeconds(1.8f);
    EXPECT_TRUE(source->isPlaying());
    runtime.StepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);
}

TEST_F(AudioFixture, StopCutsOneShotsToo) {
    source->PlayOneShot(stack);
    source->PlayOneShot(stack);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Two one-shots of the same clip are separate voices, so one Stop call must record two Stop
    // entries.
    EXPECT_EQ(std::count_if(record().entries().begin(), record().entries().end(),
                            [](const auto& entry) { return entry.action == Action::Stop; }),
              2);
}

TEST_F(AudioFixture, SoundsKeepRealTimeWhateverTheTimeScale) {
    Time::SetScale(0);
    source->PlayOneShot(stack);
    // Stepping 0.6 s outlasts the 0.5 s clip although the scale is 0; a voice driven by scaled
    // time would still be playing.
    runtime.StepSeconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PausingHoldsSoundsWhereTheyAre) {
    source->PlayOneShot(stack);
    AudioListener::SetPause(true);
    // Twice the clip's length passes while paused. None of it may count, so the whole 0.5 s is
    // left after resuming and the 0.55 s step below ends it.
    runtime.StepSeconds(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(record().isPaused());
    AudioListener::SetPause(false);
    runtime.StepSeconds(0.55f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, DisabledSourcePlaysNothingAndDisablingStopsIt) {
    source->clip = ambience;
    source->loop = true;
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(last().action, Action::Stop);

    source->Play();
    source->PlayOneShot(stack);
    EXPECT_FALSE(source->isPlaying());
    // The one start is the loop from before the disabling; the Play and PlayOneShot calls made
    // while disabled must add none.
    EXPECT_EQ(record().totalStarts(), 1);
}

TEST_F(AudioFixture, DestroyingTheObjectStopsItsSounds) {
    source->clip = ambience;
    source->loop = true;
    source->Play();
    runtime.Destroy(speaker);
    // The checks come a frame after Destroy, so they do not demand that the voice ends inside the
    // Destroy call itself.
    runtime.StepFrames(1);
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);
    EXPECT_EQ(last().action, Action::Stop);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnEachActivation) {
    SceneObject* other = scene.CreateObject("Ambience");
    // Deactivated before the component is added, so that playOnAwake is already set when the
    // object is first activated.
    other->SetActive(false);
    auto* ambient = other->AddComponent<AudioSource>();
    ambient->clip = ambience;
    ambient->loop = true;
    ambient->playOnAwake = true;

    other->SetActive(true);
    EXPECT_TRUE(ambient->isPlaying());
    other->SetActive(false);
    EXPECT_FALSE(ambient->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_EQ(record().CountOf("test-ambience"), 2);
}

TEST_F(AudioFixture, VolumeIsSourceTimesScaleTimesMasterAndMuteSilences) {
    AudioListener::SetVolume(0.5f);
    source->volume = 0.8f;
    source->PlayOneShot(stack, 0.5f);
    // 0.8 source volume times 0.5 one-shot scale times 0.5 master gives 0.2. The loop below has no
    // scale of its own and gets 0.8 times 0.5, or 0.4.
    EXPECT_FLOAT_EQ(last().volume, 0.2f);

    source->clip = ambience;
    source->loop = true;
    source->Play();
    EXPECT_FLOAT_EQ(last().volume, 0.4f);
    source->mute = true;
    // Setting mute is a plain field write, so a frame has to run before the new volume reaches the
    // output.
    runtime.StepFrames(1);
    EXPECT_EQ(last().action, Action::Volume);
    EXPECT_FLOAT_EQ(last().volume, 0);

    source->mute = false;
    AudioListener::SetVolume(2);   // clamped to full
    EXPECT_FLOAT_EQ(last().volume, 0.8f);
}

TEST(AudioClipLibrary, LoadsLengthsAndRejectsBadOnesWhole) {
    AudioClipLibrary& library = AudioClipLibrary::Instance();
    std::string problem;
    EXPECT_TRUE(library.Load({{"test-tring", 0.4}, {"test-unlock", 1.1}}, "data/config/audio.json", &problem));
    ASSERT_NE(library.Find("test-tring"), nullptr);
    EXPECT_FLOAT_EQ(library.Find("test-unlock")->length, 1.1f);

    for (const nlohmann::json& bad : {nlohmann::json{{"test-good", 1}, {"test-bad", -1}}, nlohmann::json{{"test-bad", "long"}},
                                      nlohmann::json::array()}) {
        problem.clear();
        EXPECT_FALSE(library.Load(bad, "data/config/audio.json", &problem)) << bad;
        // rfind from position 0 finds the prefix at the very start or not at all, so this requires
        // the message to begin with the file's path.
        EXPECT_EQ(problem.rfind("data/config/audio.json: ", 0), 0u) << problem;
    }
    // This clip has a valid length, but shares its object with a bad one, and a failed Load must
    // leave none of them behind.
    EXPECT_EQ(library.Find("test-good"), nullptr);
    EXPECT_EQ(library.Find("test-bad"), nullptr);
}

}  // namespace
