/*
 * Plays short constant clips through a Mixer and judges the result from the samples it writes and
 * from the handles it gives out. The fixture registers two clips, and its Mix helper advances the
 * mixer by a number of frames, so time passes only when a test mixes. Because the clips hold one
 * constant value, a sample's level reveals volume and overlap, and the count of non-silent samples
 * reveals duration. Order matters within a test: voices keep their positions from one Mix call to
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/Mixer.h"

using namespace client;

namespace {

// At 1000 frames a second and pitch 1 a clip uses one sample per frame, so the 100-sample "tick"
// lasts 100 frames.
constexpr int rate = 1000;

class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        mixer.AddClip("tick", std::vector<float>(100, 0.5f));
        mixer.AddClip("hum", std::vector<float>(50, 0.25f));
    }

    // Mixes frames and returns the left channel.
    std::vector<float> Mix(int frames) {
        // Each frame is two interleaved floats, left at the even index and right after it.
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        mixer.Mix(stereo.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[size_t(i) * 2], stereo[size_t(i) * 2 + 1]) << "mono clips sound in both ears";
            left[size_t(i)] = stereo[size_t(i) * 2];
        }
        return left;
    }

    // Counts the samples that are not silent, which equals the frames played as long as the volume
    // is above zero.
    static int Sounding(const std::vector<float>& samples) {
        int count = 0;
        for (float sample : samples) count += std::abs(sample) > 1e-6f;
        return count;
    }

    Mixer mixer{rate};
};

}  // namespace

TEST_F(MixerTest, OneShotPlaysOnceAtItsVolumeThenFreesItsVoice) {
    int handle = mixer.Play("tick", 0.5f, 1, false);
    ASSERT_NE(handle, 0);
    std::vector<float> out = Mix(150);
    // Clip level 0.5 times volume 0.5.
    EXPECT_FLOAT_EQ(out[10], 0.25f);
    EXPECT_EQ(Sounding(out), 100);
    EXPECT_FALSE(mixer.IsPlaying(handle));
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(MixerTest, PitchChangesHowLongAClipLasts) {
    struct Case {
        float pitch;
        int frames;
    };
    // The longest case takes 100 / 0.5 = 200 frames, so mixing 400 ends each sound before the next
    // case starts. One frame of tolerance allows for rounding at the clip's end.
    for (Case c : {Case{1, 100}, Case{2, 50}, Case{0.5f, 200}}) {
        mixer.Play("tick", 1, c.pitch, false);
        EXPECT_NEAR(Sounding(Mix(400)), c.frames, 1) << "pitch " << c.pitch;
    }
}

TEST_F(MixerTest, LoopPlaysUntilStoppedThenFadesOut) {
    int loop = mixer.Play("hum", 1, 1, true);
    // 500 frames are ten passes over the 50-sample clip, so a gap at the seam would lower the
    // count.
    EXPECT_EQ(Sounding(Mix(500)), 500);
    mixer.Stop(loop);
    std::vector<float> tail = Mix(100);
    // Frame 5 falls within the fade and frame 99 after it: a stopped loop must neither cut off at
    // once nor linger.
    EXPECT_LT(tail[5], 0.25f) << "fading";
    EXPECT_GT(tail[5], 0.0f);
    EXPECT_EQ(tail[99], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST_F(MixerTest, SoundsAddUpAndTheMasterScalesThemWithinRange) {
    mixer.Play("tick", 1, 1, false);
    mixer.Play("tick", 1, 1, false);
    mixer.Play("tick", 1, 1, false);
    mixer.SetMasterVolume(0.5f);
    std::vector<float> out = Mix(10);
    // Three voices at 0.5 add up to 1.5, and the master halves that to 0.75.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    mixer.SetMasterVolume(2);
    EXPECT_EQ(mixer.masterVolume(), 1);
    // The three ticks are still sounding, with only 10 of their 100 frames used. The master is
    // held at 1, so the sum of 1.5 reaches the limit.
    EXPECT_FLOAT_EQ(Mix(10)[0], 1.0f) << "1.5 is held at full scale";
    mixer.SetMasterVolume(0);
    EXPECT_EQ(Sounding(Mix(10)), 0);
}

TEST_F(MixerTest, UnknownClipsAndStaleHandlesDoNothing) {
    EXPECT_EQ(mixer.Play("nothing", 1, 1, false), 0);
    int handle = mixer.Play("tick", 1, 1, false);
    // 200 frames outlast the 100-frame tick, so its handle is stale before the next sound starts.
    Mix(200);
    int next = mixer.Play("hum", 1, 1, true);
    mixer.Stop(handle);      // already finished: must not touch the new voice
    mixer.SetVolume(handle, 0);
    EXPECT_NE(next, handle);
    // If either stale call had reached the hum, it would have faded or gone silent before 100
    // frames.
    EXPECT_EQ(Sounding(Mix(100)), 100);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    std::vector<int> loops;
    // Loops at volume 0 still occupy their voices. One voice is left for the first tick, so the
    // second has to take it over.
    for (int i = 0; i < Mixer::voiceCount - 1; ++i) loops.push_back(mixer.Play("hum", 0, 1, true));
    int oldest = mixer.Play("tick", 1, 1, false);
    int newest = mixer.Play("tick", 1, 1, false);
    EXPECT_NE(newest, 0);
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    for (int loop : loops) EXPECT_TRUE(mixer.IsPlaying(loop));
    int another = mixer.Play("tick", 1, 1, false);
    EXPECT_FALSE(mixer.IsPlaying(newest));
    EXPECT_TRUE(mixer.IsPlaying(another));
}

TEST_F(MixerTest, ReplacingAClipSilencesItsVoices) {
    int loop = mixer.Play("hum", 1, 1, true);
    // The new clip has 10 samples against the old 50, so a position kept from the old one might
    // not exist in it.
    mixer.AddClip("hum", std::vector<float>(10, 1.0f));
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(Sounding(Mix(20)), 0);
}
