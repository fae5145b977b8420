// RunWindow: the desktop game's frame loop around the current engine::Runtime: open the window, feed
// keyboard, mouse, touch and gamepad to the engine's input, step the runtime by measured (capped)
// time, draw its scenes and interface, present; sound and rumble go out through the engine's audio
// and haptics outputs while the window runs. Focus loss pauses and saves, closing saves.
// `tater play` calls it with the options of its command line.
//
// Keys: WASD or the arrows walk, F11 toggles fullscreen, F9 toggles the internet connection; with
// debugKeys T, C, K, A, Y, D and Space reach the game (then only the arrows walk).
#pragma once
#include <optional>
#include <string>

#include "client/ClientCamera.h"
#include "client/RenderQuality.h"
#include "client/Window.h"

namespace client {

struct RunOptions {
    WindowOptions window;
    int frames = 0;                // 0 runs until the window closes or the game quits
    std::string screenshotPath;    // when set, the last frame is written there as PNG
    bool reportFps = false;        // prints the frame-time median and 99th percentile at the end;
                                   // frames then run unpaced, to show what the machine can do
    bool debugKeys = false;
    int frameRateLimit = 0;        // frames a second at most without vertical sync; 0: the game's choice
    float maxFrameTime = 0.1f;     // a longer frame (a stall, a breakpoint) steps the game this much
    float fixedFrameTime = 0;      // when above 0, every frame steps exactly this much (captures)
    bool sound = true;
    bool gamepad = true;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);   // without a game camera
    std::optional<RenderQuality> quality;   // none: high, or low on a software rasteriser
    float renderScale = 0;                  // above 0: replaces the quality's
};

// Runs until done; 0 on success, 1 when the window or the screenshot failed (reported on stderr).
// A runtime must be current.
int RunWindow(const RunOptions& options);

}  // namespace client
