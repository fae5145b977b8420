// The fixed picture set, drawn in windows as `tater screenshots` draws it: every picture is written and
// shows the game, every panel picture shows its panel over the restaurant, and a second run draws the
// same picture again, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "PinnedDrivers.h"
#include "TestDisplay.h"
#include "app/AppOptions.h"
#include "app/PictureSet.h"
#include "client/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using client::Picture;

// Serves twice as the reference: the panel pictures are compared with it, and the second run draws
// it again.
constexpr const char* plainRestaurant = "01_first_frame";
// Fresh saves a little after the first frame, each with one panel open.
constexpr const char* panels[] = {"10_settings", "11_free_rewards", "12_daily_bonus", "13_welcome_back",
                                  "14_no_connection", "16_level_failed"};

// Returns the share of pixels whose red, green and blue differences add up to more than 40; alpha
// is ignored. Differences of 20, 10 and 10 do not count, 20, 11 and 10 do. Picture b is read at
// the indices of a, so it must be at least as large, and a must not be empty.
double ChangedShare(const Picture& a, const Picture& b) {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        changed += std::abs(int(a.pixels[i]) - int(b.pixels[i])) + std::abs(int(a.pixels[i + 1]) - int(b.pixels[i + 1])) +
                       std::abs(int(a.pixels[i + 2]) - int(b.pixels[i + 2])) > 40;
    return double(changed) / double(a.pixels.size() / 4);
}

// Counts distinct colours after cutting each channel to 5 bits, so tiny shade differences hardly
// raise the count. The key fits the 32768 flags: (255, 128, 8) becomes 31, 16 and 1, which gives
// 31744 + 512 + 1 = 32257.
size_t Colours(const Picture& picture) {
    std::vector<bool> seen(1 << 15);
    size_t count = 0;
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        size_t key = (picture.pixels[i] >> 3) << 10 | (picture.pixels[i + 1] >> 3) << 5 | picture.pixels[i + 2] >> 3;
        count += !seen[key];
        seen[key] = true;
    }
    return count;
}

class PictureSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping in SetUp also skips the test body, so a machine without a display reports a
        // skip and not a failure.
        if (!testing_display::Ensure(&why)) GTEST_SKIP() << "no display: " << why;
        third_party_leaks::KeepGraphicsDriversLoaded();
        folder = fs::path(::testing::TempDir()) / ("picture_set_" + std::to_string(::getpid()));
        // Clears leftovers from an earlier process with the same id, so a picture found later was
        // written by this run.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Picture Read(const fs::path& file) {
        Picture picture;
        std::string problem;
        // A read failure is recorded but does not stop the test, so the loop still goes on to the
        // other pictures.
        EXPECT_TRUE(client::ReadPng(file.string(), picture, &problem)) << problem;
        return picture;
    }

    fs::path folder;
};

TEST_F(PictureSetTest, EveryPictureShowsTheGameAndARunRepeatsItself) {
    ASSERT_EQ(RunPictureSet(AppOptions{}, (folder / "first").string()), 0);
    for (const std::string& name : PictureNames()) {
        Picture picture = Read(folder / "first" / (name + ".png"));
        EXPECT_EQ(picture.width, 1280) << name;
        EXPECT_EQ(picture.height, 720) << name;
        EXPECT_GT(Colours(picture), 40u) << name << " shows more than a blank screen";
    }
    Picture restaurant = Read(folder / "first" / (std::string(plainRestaurant) + ".png"));
    // A tenth of 1280 x 720 is 92160 pixels, so small movements in the scene alone are not enough
    // to pass.
    for (const char* name : panels)
        EXPECT_GT(ChangedShare(restaurant, Read(folder / "first" / (std::string(name) + ".png"))), 0.1)
            << name << " shows its panel over the restaurant";

    // Goes to its own folder, so the first run's file cannot be taken for the repeat.
    ASSERT_EQ(RunPictureSet(AppOptions{}, (folder / "again").string(), plainRestaurant), 0);
    Picture again = Read(folder / "again" / (std::string(plainRestaurant) + ".png"));
    // Compares every byte without the tolerance that ChangedShare allows.
    EXPECT_EQ(again.pixels, restaurant.pixels) << "the same picture on every run";
}

}  // namespace
