// The window's frame loop on a small scene: it steps the game, writes the last frame, and says goodbye.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <stb/stb_image.h>
#include <unistd.h>

#include "TestDisplay.h"
#include "PinnedDrivers.h"
#include "client/RunWindow.h"
#include "platform/Runtime.h"
#include "platform/render/Look.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace client;

namespace {

class Witness : public engine::Component {
public:
    int frames = 0;
    int quits = 0;

private:
    void OnFrame() override { ++frames; }
    void OnQuit() override { ++quits; }
};

class RunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!testing_display::Ensure(&why)) GTEST_SKIP() << "no display: " << why;
        third_party_leaks::KeepGraphicsDriversLoaded();
        engine::SceneObject* floor = scene.CreateObject("floor");
        floor->AddComponent<engine::MeshLook>()->look = {engine::MeshKind::Quad, {0.3f, 0.75f, 0.3f, 1}, {40, 1, 40}, {}};
        witness = floor->AddComponent<Witness>();
        options.window.width = 320;
        options.window.height = 240;
        options.window.vsync = false;
        options.sound = false;
        options.fixedFrameTime = 1.0f / 60;
        options.camera = ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 5);
        path = ::testing::TempDir() + "run_window_" + std::to_string(getpid()) + ".png";
    }
    void TearDown() override { std::remove(path.c_str()); }

    engine::Runtime runtime;
    engine::Scene& scene = runtime.NewActiveScene("Window", 1);
    Witness* witness = nullptr;
    RunOptions options;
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
