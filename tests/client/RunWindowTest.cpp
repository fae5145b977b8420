// The window's frame loop on a small scene: it steps the game, writes the last frame, and says goodbye.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>
#include <unistd.h>

#include "TestDisplay.h"
#include "PinnedDrivers.h"
#include "client/RunWindow.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/effects/Haptics.h"
#include "platform/render/Look.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace client;

namespace {

// Counts frames and quits, and notes whether sound and haptics went to the window while it ran.
class Witness : public engine::Component {
public:
    int frames = 0;
    int quits = 0;
    // Both flags are overwritten on each frame, so after a run they describe its last frame. They
    // start false, so a run that never stepped the component could not pass for one that did.
    bool heardByWindow = false;
    bool feltByWindow = false;

private:
    void OnFrame() override {
        ++frames;
        heardByWindow = engine::AudioSystem::Current().recording() == nullptr;
        feltByWindow = engine::Haptics::recording() == nullptr;
    }
    void OnQuit() override {
        ++quits;
        // The game still makes sounds as it shuts down.
        engine::Haptics::Light();
        // In the tests without sound the floor has no AudioSource, so this branch is skipped; the
        // sound test adds one, so that a clip is played during shutdown as well.
        if (auto* source = gameObject()->GetComponent<engine::AudioSource>())
            source->PlayOneShot(engine::AudioClipLibrary::Instance().Add({"stack", 0.12f}));
    }
};

class RunWindowTest : public ::testing::Test {
protected:
    // The display comes first because pinning the drivers opens a window of its own. When there is
    // none, the skip leaves witness null and path empty; the test body does not run, and TearDown
    // tries to remove an empty path and ignores the result.
    void SetUp() override {
        std::string why;
        if (!testing_display::Ensure(&why)) GTEST_SKIP() << "no display: " << why;
        third_party_leaks::KeepGraphicsDriversLoaded();
        engine::SceneObject* floor = scene.CreateObject("floor");
        // Green at 0.75 against 0.3 for red and blue is what the screenshot test looks for at the
        // centre of the picture.
        floor->AddComponent<engine::MeshLook>()->look = {engine::MeshKind::Quad, {0.3f, 0.75f, 0.3f, 1}, {40, 1, 40}, {}};
        witness = floor->AddComponent<Witness>();
        options.window.width = 320;
        options.window.height = 240;
        options.window.vsync = false;
        options.sound = false;
        options.fixedFrameTime = 1.0f / 60;
        options.camera = ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 5);
        // The process id keeps test programs running side by side from overwriting each other's
        // picture.
        path = ::testing::TempDir() + "run_window_" + std::to_string(getpid()) + ".png";
    }
    void TearDown() override { std::remove(path.c_str()); }

    // Declared before scene, whose initialiser calls it; members are built in declaration order.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.NewActiveScene("Window", 1);
    Witness* witness = nullptr;
    client::RunOptions options;
    std::string path;
};

}  // namespace

TEST_F(RunWindowTest, StepsTheGivenFramesThenWritesTheLastOneAndQuits) {
    options.frames = 5;
    options.screenshotPath = path;

    ASSERT_EQ(RunWindow(options), 0);

    EXPECT_EQ(witness->frames, 5);
    EXPECT_EQ(runtime.clock().frameCount, 5);
    EXPECT_EQ(witness->quits, 1) << "closing saves through OnQuit";
    int width = 0, height = 0, channels = 0;
    uint8_t* picture = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(picture, nullptr) << "no screenshot at " << path;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // The 3 passed to stbi_load forces three bytes a pixel, whatever the file holds. For 320 by
    // 240 the middle pixel is 120 * 320 + 160 = 38560, so its red byte is at 115680.
    const uint8_t* center = picture + (size_t(height / 2) * size_t(width) + size_t(width / 2)) * 3;
    EXPECT_GT(center[1], center[0]) << "the floor fills the middle of the picture";
    EXPECT_GT(center[1], center[2]);
    stbi_image_free(picture);
}

TEST_F(RunWindowTest, AScreenshotThatCannotBeWrittenFailsTheRunButStillSaves) {
    options.frames = 2;
    options.screenshotPath = "no-such-folder/shot.png";

    EXPECT_EQ(RunWindow(options), 1);

    EXPECT_EQ(witness->quits, 1);
}

TEST_F(RunWindowTest, SoundAndRumbleGoThroughTheWindowWhileItRunsAndBackToRecordersAfter) {
    // Set before RunWindow, since SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);   // a device that plays into nothing
    scene.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    witness->gameObject()->AddComponent<engine::AudioSource>();
    options.sound = true;
    options.frames = 3;

    EXPECT_EQ(RunWindow(options), 0);
    unsetenv("SDL_AUDIODRIVER");

    EXPECT_TRUE(witness->heardByWindow);
    EXPECT_TRUE(witness->feltByWindow);
    EXPECT_NE(engine::AudioSystem::Current().recording(), nullptr) << "the window's output outlived its device";
    EXPECT_NE(engine::Haptics::recording(), nullptr) << "the window's rumble outlived its pad";
    runtime.StepFrames(2);   // the game goes on without the window, and makes no use of what it left
}
