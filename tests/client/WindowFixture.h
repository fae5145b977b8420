// WindowFixture: what the client's window tests share. A suite opens one hidden window with the
// frame painter and an offscreen target of the suite's size; each test draws a runtime into the
// target and reads the picture back. Without a display the suite's tests skip.
//
//     class MapPanelTest : public WindowFixture<> {
//         static void SetUpTestSuite() { OpenWindow(640, 360); }
//         void SetUp() override { if (!WindowReady()) return; ... }
//     };
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "PinnedDrivers.h"
#include "TestDisplay.h"
#include "client/ClientCamera.h"
#include "client/FramePainter.h"
#include "client/OffscreenTarget.h"
#include "client/Screenshot.h"
#include "client/Window.h"

template <class Base = ::testing::Test> class WindowFixture : public Base {
protected:
    static void OpenWindow(int width, int height, glm::ivec2 window = {320, 180}) {
        pictureWidth = width;
        pictureHeight = height;
        skipReason.clear();
        initProblem.clear();
        if (!testing_display::Ensure(&skipReason)) return;
        third_party_leaks::KeepGraphicsDriversLoaded();
        gpu = std::make_unique<Gpu>();
        client::WindowOptions options;
        options.width = window.x;   // the pictures come from the offscreen target, at the suite's size
        options.height = window.y;
        options.hidden = true;
        options.msaaSamples = 0;
        if (!gpu->window.Open(options, &skipReason)) {
            gpu.reset();
            return;
        }
        if (!gpu->painter.Init(gpu->window.handle(), gpu->window.glContext(), &initProblem)) return;
        if (!gpu->target.Create(width, height)) initProblem = "the offscreen target is incomplete";
    }
    static void TearDownTestSuite() { gpu.reset(); }

    // First thing in SetUp: false (the test skipped or failed) when there is nothing to draw with.
    bool WindowReady() {
        if (!gpu) {
            SkipWithoutDisplay();
            return false;
        }
        EXPECT_TRUE(initProblem.empty()) << initProblem;
        gpu->painter.showInterface = true;
        return initProblem.empty();
    }

    client::Picture Draw(engine::Runtime& runtime, const client::ClientCamera& camera, bool withInterface = true) {
        client::Picture picture;
        gpu->painter.showInterface = withInterface;
        gpu->target.Bind();
        gpu->painter.Draw(runtime, pictureWidth, pictureHeight, camera, 1.0f / 60);
        client::ReadPicture(pictureWidth, pictureHeight, picture);
        client::OffscreenTarget::Unbind();
        return picture;
    }
    // Draws into the target without reading it back.
    void DrawOnly(engine::Runtime& runtime, const client::ClientCamera& camera) {
        gpu->painter.showInterface = true;
        gpu->target.Bind();
        gpu->painter.Draw(runtime, pictureWidth, pictureHeight, camera, 1.0f / 60);
        client::OffscreenTarget::Unbind();
    }
    static client::FramePainter& painter() { return gpu->painter; }

private:
    static void SkipWithoutDisplay() { GTEST_SKIP() << "no display: " << skipReason; }

    struct Gpu {
        client::Window window;
        client::FramePainter painter;
        client::OffscreenTarget target;
    };
    static inline std::unique_ptr<Gpu> gpu;
    static inline std::string skipReason;
    static inline std::string initProblem;
    static inline int pictureWidth = 0;
    static inline int pictureHeight = 0;
};
