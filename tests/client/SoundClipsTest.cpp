/*
 * Synthesizes each name in SoundClipNames at 48000 samples a second and checks length, range,
 * loudness and a quiet end or seam, so a newly listed clip is tested without further code; an
 * unknown name must give an empty clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "client/SoundClips.h"

using namespace client;

namespace {

constexpr int rate = 48000;

float Peak(const std::vector<float>& samples, size_t first, size_t count) {
    float peak = 0;
    for (size_t i = first; i < first + count && i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}  // namespace

class SoundClipsTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(SoundClipsTest, IsAudibleAndWithinRange) {
    std::vector<float> clip = SynthesizeClip(GetParam(), rate);
    ASSERT_FALSE(clip.empty());
    EXPECT_LT(clip.size(), size_t(rate * 10));
    for (float sample : clip) ASSERT_TRUE(std::isfinite(sample) && std::abs(sample) <= 1.0f);
    EXPECT_GT(Peak(clip, 0, clip.size()), 0.05f);
}

// A one-shot that stops while loud clicks; a loop that jumps at its seam clicks on every turn.
TEST_P(SoundClipsTest, EndsWithoutAClick) {
    std::vector<float> clip = SynthesizeClip(GetParam(), rate);
    // A hundredth of a second is 480 samples; a shorter clip would make the unsigned subtraction
    // below wrap round.
    ASSERT_GT(clip.size(), size_t(rate / 100));
    if (GetParam() == "ambient") {
        float largestStep = 0;
        for (size_t i = 1; i < clip.size(); ++i) largestStep = std::max(largestStep, std::abs(clip[i] - clip[i - 1]));
        // The seam may be at most half as large again as the largest step inside the loop, so the
        // limit scales with the clip's own loudness.
        EXPECT_LE(std::abs(clip.front() - clip.back()), largestStep * 1.5f);
        return;
    }
    EXPECT_LT(Peak(clip, clip.size() - rate / 100, rate / 100), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundClipsTest, ::testing::ValuesIn(SoundClipNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(SoundClips, UnknownNameGivesNothing) { EXPECT_TRUE(SynthesizeClip("fanfare", rate).empty()); }
