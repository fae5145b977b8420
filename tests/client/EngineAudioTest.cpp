// The engine's sounds as the window plays them: the game's clip names to synthesized voices, and what
// audio sources do reaching the mix (pulled offline, no sound card needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientAudio.h"
#include "client/EngineAudio.h"
#include "client/SoundClips.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

using namespace client;

TEST(ChooseVoice, EveryNameOfTheGameSoundsLikeItsClip) {
    struct Case {
        const char* name;
        const char* clip;
    };
    const Case cases[] = {
        {"stack", "stack"},         {"money_stack", "stack"},          {"tring", "ring"},
        {"payment", "payment"},     {"unlock", "unlock"},              {"garbage", "garbage"},
        {"cash_register", "cash"},  {"restaurant_ambience", "ambient"}, {"Environment", "ambient"},
        {"water_splash", "soft"},   {"", "soft"},
    };
    const auto known = SoundClipNames();
    for (const Case& c : cases) {
        VoiceChoice choice = ChooseVoice(c.name);
        EXPECT_EQ(choice.clip, c.clip) << c.name;
        EXPECT_NE(std::find(known.begin(), known.end(), choice.clip), known.end()) << c.name << ": no such clip";
        EXPECT_GT(choice.gain, 0.0f) << c.name;
        EXPECT_LE(choice.gain, 1.0f) << c.name;
    }
}

namespace {

class EngineAudioTest : public ::testing::Test {
protected:
    EngineAudioTest() {
        engine::SceneObject* object = scene.CreateObject("Speaker");
        source = object->AddComponent<engine::AudioSource>();
        engine::AudioSystem::Current().SetOutput(std::make_unique<EngineAudioOutput>(audio));
    }
    ~EngineAudioTest() override { engine::AudioSystem::Current().SetOutput(nullptr); }

    // The loudest sample of the next stretch of the mix.
    float NextPeak(float seconds = 0.1f) {
        std::vector<float> mix(size_t(seconds * ClientAudio::outputRate) * 2);
        audio.Render(mix.data(), int(mix.size() / 2));
        float peak = 0;
        for (float sample : mix) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    static const engine::AudioClip* Clip(std::string name, float length) {
        return engine::AudioClipLibrary::Instance().Add({std::move(name), length});
    }

    ClientAudio audio;   // never opened: the test pulls the mix itself
    engine::Runtime runtime;
    engine::Scene& scene = runtime.NewActiveScene("Sound", 1);
    engine::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(EngineAudioTest, ALoopSoundsUntilItsSourceStops) {
    source->clip = Clip("restaurant_ambience", 8);
    source->loop = true;
    source->Play();
    runtime.Step(1.0f / 60);

    EXPECT_GT(NextPeak(0.5f), 0.01f);
    source->Stop();
    NextPeak(0.05f);   // the voice fades out over a few milliseconds
    EXPECT_EQ(NextPeak(), 0.0f);
}

TEST_F(EngineAudioTest, MutingASourceSilencesWhatItPlaysAndUnmutingBringsItBack) {
    source->clip = Clip("restaurant_ambience", 8);
    source->loop = true;
    source->Play();
    runtime.Step(1.0f / 60);
    ASSERT_GT(NextPeak(), 0.0f);

    source->mute = true;
    runtime.Step(1.0f / 60);   // volumes go out with the frame
    EXPECT_EQ(NextPeak(), 0.0f);
    source->mute = false;
    runtime.Step(1.0f / 60);
    EXPECT_GT(NextPeak(), 0.0f);
}

TEST_F(EngineAudioTest, TheGamesPauseAndTheWindowsEachHoldTheSound) {
    source->clip = Clip("restaurant_ambience", 8);
    source->loop = true;
    source->Play();

    engine::AudioListener::SetPause(true);
    EXPECT_EQ(NextPeak(), 0.0f);
    audio.SetPaused(PauseBy::Window, true);
    engine::AudioListener::SetPause(false);
    EXPECT_EQ(NextPeak(), 0.0f) << "the window still holds it";
    audio.SetPaused(PauseBy::Window, false);
    EXPECT_GT(NextPeak(), 0.0f);
}

TEST_F(EngineAudioTest, AClipNoVoiceIsMadeForStillSoundsSoftly) {
    source->PlayOneShot(Clip("water_splash", 0.5f));

    float peak = NextPeak(0.2f);
    EXPECT_GT(peak, 0.01f);
    EXPECT_LT(peak, 0.5f) << "softly";
}

// Far more one-shots than the mixer holds voices, then a loop: the loop must still stop, so the
// output keeps track of it among all the ended one-shots.
TEST_F(EngineAudioTest, ALoopStopsAfterManyOneShotsCameAndWent) {
    const engine::AudioClip* stack = Clip("stack", 0.12f);
    for (int i = 0; i < 200; ++i) {
        source->PlayOneShot(stack);
        NextPeak(0.01f);
    }
    NextPeak(0.3f);   // every one-shot has ended
    engine::SceneObject* other = scene.CreateObject("Ambience");
    auto* ambience = other->AddComponent<engine::AudioSource>();
    ambience->clip = Clip("restaurant_ambience", 8);
    ambience->loop = true;
    ambience->Play();
    ASSERT_GT(NextPeak(), 0.0f);

    ambience->Stop();
    NextPeak(0.05f);
    EXPECT_EQ(NextPeak(), 0.0f);
}
