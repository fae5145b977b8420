// RunWindow: the desktop game's frame loop around the current engine::Runtime: open the window, step
// the runtime by measured (capped) time, draw its scenes, present; pause and save on focus loss, save
// on close. `tater play` calls it with the options of its command line.
#pragma once
#include <string>

#include "client/ClientCamera.h"
#include "client/Window.h"

namespace client {

struct RunOptions {
    WindowOptions window;
    int frames = 0;                // 0 runs until the window closes or the game quits
    std::string screenshotPath;    // when set, the last frame is written there as PNG
    bool reportFps = false;        // prints the frame-time median and 99th percentile at the end
    bool debugKeys = false;
    int frameRateLimit = 0;        // frames a second at most; 0 leaves it to vertical sync
    float maxFrameTime = 0.1f;     // a longer frame (a stall, a breakpoint) steps the game this much
    float fixedFrameTime = 0;      // when above 0, every frame steps exactly this much (captures)
    bool sound = true;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);
};

// Runs until done; 0 on success, 1 when the window or the screenshot failed (reported on stderr).
// A runtime must be current.
int RunWindow(const RunOptions& options);

}  // namespace client
