/*
 * Checks that slider values and image fill amounts stay within their limits, including for NaN and
 * infinite input, and that slider listeners hear only of real changes. Each test makes its own
 * runtime and scene, so no value or listener carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace {

// NaN compares false with every number, so a clamp built only on less-than and greater-than can
// let it through. The cases below require 0 instead.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct SliderCase {
    float min, max, set, expected;
};

class SliderClamping : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClamping, KeepsValueInsideRange) {
    Runtime runtime;
    auto& scene = runtime.NewActiveScene("Test", 1);
    auto* slider = scene.CreateObject("Bar")->AddComponent<Slider>();
    const SliderCase& c = GetParam();
    // The range is set before the value, so the value is clamped against the row's limits and not
    // the slider's initial ones.
    slider->SetRange(c.min, c.max);

    slider->SetValue(c.set);

    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Slider, SliderClamping,
                         ::testing::Values(SliderCase{0, 1, 0.4f, 0.4f}, SliderCase{0, 1, 1.3f, 1}, SliderCase{0, 1, -2, 0},
                                           SliderCase{10, 20, 5, 10}, SliderCase{10, 20, 25, 20}, SliderCase{0, 1, nan, 0},
                                           SliderCase{0, 1, std::numeric_limits<float>::infinity(), 1}));

TEST(Slider, NarrowingTheRangeReclampsTheValue) {
    Runtime runtime;
    auto* slider = runtime.NewActiveScene("Test", 1).CreateObject("Bar")->AddComponent<Slider>();
    slider->SetRange(0, 100);
    slider->SetValue(80);
    // The stored 80 must drop to 50 without another SetValue, and 50 of 50 is a normalized value
    // of 1.
    slider->SetRange(0, 50);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST(Slider, ReportsChangesOnlyWhenTheValueMoves) {
    Runtime runtime;
    auto* slider = runtime.NewActiveScene("Test", 1).CreateObject("Bar")->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float value) { seen.push_back(value); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3);      // clamps to 1
    slider->SetValue(2);      // still 1
    slider->SetValueWithoutNotify(0.2f);
    // Comparison happens after clamping: 3 is reported as 1, and the following 2 clamps to the
    // same 1 and stays silent. The last call changes the value to 0.2 without adding an entry.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST(Image, FillAmountStaysBetweenEmptyAndFull) {
    Runtime runtime;
    auto* image = runtime.NewActiveScene("Test", 1).CreateObject("Fill")->AddComponent<Image>();
    // Each pair is the amount set and the amount read back; one image takes them in turn, so each
    // result must depend only on the latest call.
    for (auto [set, expected] : std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {1.5f, 1}, {-1, 0}, {nan, 0}}) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << "set " << set;
    }
}

}  // namespace
