#include "client/RunWindow.h"

#include <algorithm>
#include <cstdio>

#include <SDL2/SDL.h>

#include "client/ClientAudio.h"
#include "client/FrameStats.h"
#include "client/RenderList.h"
#include "client/Renderer.h"
#include "client/SceneDrawer.h"
#include "client/Screenshot.h"
#include "platform/Runtime.h"

namespace client {

namespace {

constexpr int pausedWaitMilliseconds = 100;

class WindowLoop {
public:
    WindowLoop(const RunOptions& options, engine::Runtime& runtime) : options(options), runtime(runtime) {}
    int Run();

private:
    bool Open();
    bool Loop();
    bool HandleEvents();   // false once the loop should end
    void SetPaused(bool paused);
    void StepGame();
    void DrawFrame();
    bool Capture();
    void LimitFrameRate();
    bool FramesDone() const { return options.frames > 0 && framesDrawn >= options.frames; }

    const RunOptions& options;
    engine::Runtime& runtime;
    Window window;
    Renderer renderer;
    SceneDrawer drawer;
    RenderList list;
    ClientAudio audio;
    FrameStats stats;
    Picture picture;
    uint64_t lastFrameStart = 0;
    int framesDrawn = 0;
    bool paused = false;
    bool captured = false;
};

bool WindowLoop::Open() {
    std::string problem;
    if (!window.Open(options.window, &problem) || !renderer.Init(&problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    if (options.sound && !audio.Open(&problem)) std::fprintf(stderr, "%s (playing without sound)\n", problem.c_str());
    list.items.reserve(4096);
    return true;
}

int WindowLoop::Run() {
    if (!Open()) return 1;
    bool pictureWritten = Loop();
    if (!captured && !options.screenshotPath.empty()) {
        DrawFrame();   // closed before the last frame: the picture shows the state it closed in
        pictureWritten = Capture();
    }
    runtime.Quit();
    if (options.reportFps) std::printf("%s\n", stats.Summary().c_str());
    return pictureWritten ? 0 : 1;
}

// Returns false when the screenshot could not be written.
bool WindowLoop::Loop() {
    lastFrameStart = SDL_GetPerformanceCounter();
    while (!FramesDone() && HandleEvents()) {
        if (paused) {
            SDL_WaitEventTimeout(nullptr, pausedWaitMilliseconds);
            continue;
        }
        StepGame();
        DrawFrame();
        if (FramesDone() && !options.screenshotPath.empty() && !Capture()) return false;
        window.SwapBuffers();
        LimitFrameRate();
    }
    return true;
}

bool WindowLoop::HandleEvents() {
    WindowEvents seen = window.PollEvents();
    if (seen.closeRequested || runtime.quitRequested()) return false;
    // A capture run keeps going whatever the focus does; without a window manager it comes and goes.
    if (options.frames == 0) {
        if (seen.focusLost) SetPaused(true);
        if (seen.focusGained) SetPaused(false);
    }
    return true;
}

void WindowLoop::SetPaused(bool nowPaused) {
    if (nowPaused == paused) return;
    paused = nowPaused;
    runtime.Pause(paused);   // the game saves on pause
    audio.SetPaused(paused);
    lastFrameStart = SDL_GetPerformanceCounter();   // the pause is not a frame
}

void WindowLoop::StepGame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double measured = double(now - lastFrameStart) / double(SDL_GetPerformanceFrequency());
    lastFrameStart = now;
    if (framesDrawn > 0) stats.Add(measured);
    float delta = options.fixedFrameTime > 0 ? options.fixedFrameTime
                  : framesDrawn == 0        ? 1.0f / 60
                                            : std::min(float(measured), options.maxFrameTime);
    runtime.Step(delta);
}

void WindowLoop::DrawFrame() {
    if (window.drawableWidth() <= 0 || window.drawableHeight() <= 0) return;   // minimised
    drawer.Collect(runtime, options.camera, window.aspect(), list);
    renderer.Draw(list, window.drawableWidth(), window.drawableHeight());
    ++framesDrawn;
}

bool WindowLoop::Capture() {
    ReadPicture(window.drawableWidth(), window.drawableHeight(), picture);
    captured = true;
    std::string problem;
    if (WritePng(options.screenshotPath, picture, &problem)) return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

void WindowLoop::LimitFrameRate() {
    if (options.frameRateLimit <= 0) return;
    double frameSeconds = 1.0 / options.frameRateLimit;
    double spent = double(SDL_GetPerformanceCounter() - lastFrameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < frameSeconds) SDL_Delay(Uint32((frameSeconds - spent) * 1000));
}

}  // namespace

int RunWindow(const RunOptions& options) {
    if (!engine::Runtime::HasCurrent()) {
        std::fprintf(stderr, "play: no game is loaded\n");
        return 1;
    }
    WindowLoop loop(options, engine::Runtime::Current());
    return loop.Run();
}

}  // namespace client
