// ClientAudio through SDL's file-writing audio driver: what reaches the device is read back from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "client/ClientAudio.h"

using namespace client;

namespace {

// Bounds the polling in WaitForOutput, so a device that stops writing makes a test fail on its
// sample count instead of hanging.
constexpr auto patience = std::chrono::seconds(10);

class ClientAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests may run side by side, each in its own process.
        path = ::testing::TempDir() + "client_audio_" + std::to_string(getpid()) + ".raw";
        // The variables must be in place before Open, because SDL reads them while it opens the
        // device. The last argument overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        // Shortens the driver's pause between buffers to a millisecond, so the tests need not wait
        // in real time.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        std::string problem;
        // A skip here still runs TearDown, so the environment is restored either way.
        if (!audio.Open(&problem)) GTEST_SKIP() << problem;
    }
    void TearDown() override {
        // Tests that closed the audio themselves come through here too, so Close has to stand a
        // second call.
        audio.Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::remove(path.c_str());
    }

    // The device may still be writing, so a sample cut off at the end is dropped: 10 bytes give 2
    // floats. A missing file gives an empty result.
    std::vector<float> Written() const {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // Waits until the device has written at least seconds of stereo output.
    std::vector<float> WaitForOutput(float seconds) const {
        // Two floats make one stereo frame, so half a second is outputRate floats.
        const size_t wanted = size_t(seconds * ClientAudio::outputRate) * 2;
        auto deadline = std::chrono::steady_clock::now() + patience;
        std::vector<float> samples = Written();
        while (samples.size() < wanted && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            samples = Written();
        }
        // After the deadline this can be shorter than asked for, so callers check the size.
        return samples;
    }

    // Returns 0 for no samples at all, so a test for silence must first check that something was
    // written.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    std::string path;
    ClientAudio audio;
};

}  // namespace

TEST_F(ClientAudioTest, ALoopReachesTheDeviceAsStereoWithinRange) {
    int loop = audio.StartLoop("ambient", 1);
    ASSERT_NE(loop, 0);
    std::vector<float> samples = WaitForOutput(0.5f);
    audio.Close();
    ASSERT_GE(samples.size(), size_t(ClientAudio::outputRate));
    EXPECT_GT(Peak(samples), 0.01f);
    EXPECT_LE(Peak(samples), 1.0f);
    for (size_t i = 0; i + 1 < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]);
}

TEST_F(ClientAudioTest, MutedMasterSendsSilence) {
    audio.SetMasterVolume(0);
    audio.StartLoop("ambient", 1);
    audio.PlayOneShot("cash");
    std::vector<float> samples = WaitForOutput(0.3f);
    audio.Close();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(Peak(samples), 0.0f);
}

TEST(ClientAudioWithoutDevice, LoopsStillStartAndStop) {
    ClientAudio audio;   // never opened
    int loop = audio.StartLoop("ambient");
    EXPECT_NE(loop, 0);
    audio.StopLoop(loop);
    for (int i = 0; i < 100; ++i) audio.StopLoop(audio.StartLoop("ambient"));
    EXPECT_NE(audio.StartLoop("ambient"), 0) << "stopped loops give their voices back";
    EXPECT_EQ(audio.StartLoop("no such clip"), 0);
}
