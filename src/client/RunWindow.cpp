/*
 * Opens the window and its devices, then repeats one cycle until the frame count is reached, the
 * window closes or the game quits: take events, step the runtime, draw, swap, pace. The window's
 * event listener hands each SDL event to the painter, input, gamepad and key handlers.
 * lastFrameStart ties the cycle together: StepGame measures from it, PaceFrame waits relative to
 * it and SetPaused restarts it. On the way out the runtime quits first and the outputs are put
 * back after that.
 */
#include "client/RunWindow.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <SDL2/SDL.h>

#include "client/AdOverlay.h"
#include "client/ClientAudio.h"
#include "client/EngineAudio.h"
#include "client/FramePainter.h"
#include "client/FrameStats.h"
#include "client/Gamepad.h"
#include "client/InputMapper.h"
#include "client/MapKeys.h"
#include "client/PanelKeys.h"
#include "client/Screenshot.h"
#include "client/ThirdPartyLeaks.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/effects/Haptics.h"
#include "platform/services/Reachability.h"

namespace client {

namespace {

constexpr int pausedWaitMilliseconds = 100;

// The engine's audio and haptics go to the window's devices while it runs, and back to recorders
// before those devices go away (the game still plays sounds as it shuts down).
class OutputsInstalled {
public:
    // A null audio leaves the runtime's sound output as it is, so a run without sound still gets
    // rumble.
    OutputsInstalled(engine::Runtime& runtime, ClientAudio* audio, Gamepad& pad) : runtime(runtime) {
        if (auto* sound = runtime.Get<engine::AudioSystem>(); sound && audio)
            sound->SetOutput(std::make_unique<EngineAudioOutput>(*audio));
        if (runtime.Get<engine::EffectsSystem>()) engine::Haptics::SetOutput(std::make_unique<GamepadHaptics>(pad));
    }
    // The systems are looked up again rather than remembered, so one that is gone by now is simply
    // skipped.
    ~OutputsInstalled() {
        if (auto* sound = runtime.Get<engine::AudioSystem>()) sound->SetOutput(nullptr);
        if (runtime.Get<engine::EffectsSystem>()) engine::Haptics::SetOutput(nullptr);
    }
    // A copy's destructor would take the outputs away while the first object still counts on them.
    OutputsInstalled(const OutputsInstalled&) = delete;
    OutputsInstalled& operator=(const OutputsInstalled&) = delete;

private:
    engine::Runtime& runtime;
};

class WindowLoop {
public:
    WindowLoop(const RunOptions& options, engine::Runtime& runtime)
        : options(options), runtime(runtime), input(options.debugKeys) {}
    int Run();

private:
    bool Open();
    bool Loop();
    bool HandleEvents();   // false once the loop should end
    void HandleEvent(const SDL_Event& event);
    void OnResized();
    void SetPaused(bool paused);
    void StepGame();
    void DrawFrame();
    bool Capture();
    void PaceFrame();
    // Counts frames really drawn: DrawFrame skips a minimised window without counting, so a
    // capture run still gets its full number. With frames at 0 this is never true.
    bool FramesDone() const { return options.frames > 0 && framesDrawn >= options.frames; }
    bool Unpaced() const { return options.reportFps || !options.window.vsync; }
    glm::vec2 ScreenSize() const { return {float(window.drawableWidth()), float(window.drawableHeight())}; }

    // Held by reference, so the caller's options must outlive the loop.
    const RunOptions& options;
    engine::Runtime& runtime;
    Window window;
    FramePainter painter;
    ClientAudio audio;
    Gamepad pad;
    InputMapper input;
    MapKeys mapKeys;
    std::unique_ptr<OutputsInstalled> outputs;   // declared after the devices: gone before them
    FrameStats stats;
    Picture picture;
    uint64_t lastFrameStart = 0;
    // The length of the latest step, which the painter gets as well; the extra draw in Run reuses
    // it without stepping the game.
    float lastDelta = 1.0f / 60;
    int framesDrawn = 0;
    bool paused = false;
    bool captured = false;
    // True matches how the window was opened in every run that PaceFrame paces: without vertical
    // sync in the options, or with an fps report, it returns before reading this.
    bool askedSync = true;
};

bool WindowLoop::Open() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // fingers arrive as fingers only, never twice
    QuietGraphicsThreads();
    std::string problem;
    WindowOptions windowOptions = options.window;
    // A frame-time report would otherwise measure the wait for the display.
    windowOptions.vsync = options.window.vsync && !options.reportFps;
    // The quality can lower the window's samples but not raise them: 4 asked with a quality of 2
    // opens with 2, and 2 asked with a quality of 4 stays 2.
    if (options.quality) windowOptions.msaaSamples = std::min(windowOptions.msaaSamples, options.quality->msaaSamples);
    if (!window.Open(windowOptions, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    KeepGraphicsDriversLoaded();
    if (!painter.Init(window.handle(), window.glContext(), &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    // Settled only after the window is open, because the default depends on whether it got a
    // software renderer. An explicit quality wins over that default, and a renderScale above 0 is
    // applied last.
    RenderQuality quality = options.quality.value_or(window.softwareRenderer() ? RenderQuality::Low() : RenderQuality::High());
    if (window.msaaSamples() > 0) quality.smoothEdges = false;   // the window's samples smooth them already
    if (options.renderScale > 0) quality.renderScale = options.renderScale;
    painter.SetQuality(quality);
    if (!painter.fontsFromFiles())
        std::fprintf(stderr, "interface: the DejaVu fonts are not installed (fonts-dejavu-core); using a plain font\n");
    bool sound = options.sound && audio.Open(&problem);
    if (options.sound && !sound) std::fprintf(stderr, "%s (playing without sound)\n", problem.c_str());
    if (options.gamepad) pad.Start();
    outputs = std::make_unique<OutputsInstalled>(runtime, sound ? &audio : nullptr, pad);
    // This callback and the press filter below hold this, so the loop must stay at one address
    // while they can be called.
    window.SetEventListener([this](const SDL_Event& event) { HandleEvent(event); });
    input.SetPressFilter([this](glm::vec2 point) { return AdOverlay::TakePress(point, ScreenSize()); });
    // Sets the first geometry by hand, so that input and game do not depend on a resize event to
    // learn it.
    OnResized();
    return true;
}

int WindowLoop::Run() {
    if (!Open()) {
        outputs.reset();
        return 1;
    }
    bool pictureWritten = Loop();
    if (!captured && !options.screenshotPath.empty()) {
        DrawFrame();   // closed before the last frame: the picture shows the state it closed in
        pictureWritten = Capture();
    }
    runtime.Quit();
    outputs.reset();
    if (options.reportFps) std::printf("%s\n", stats.Summary().c_str());
    if (options.reportFps && painter.quality().shadowMapSize > 0)
        std::printf("shadow map of still things drawn %d times\n", painter.stillShadowDraws());
    return pictureWritten ? 0 : 1;
}

// Returns false when the screenshot could not be written.
bool WindowLoop::Loop() {
    lastFrameStart = SDL_GetPerformanceCounter();
    while (!FramesDone() && HandleEvents()) {
        if (paused) {
            // With a null pointer SDL leaves the event in the queue for the next HandleEvents. The
            // timeout makes the loop look at the runtime's quit request about ten times a second
            // even when no event comes.
            SDL_WaitEventTimeout(nullptr, pausedWaitMilliseconds);
            continue;
        }
        // Set anew each frame before the step, since the overlay may come or go between frames.
        input.SetBlocked(AdOverlay::Showing());
        input.Apply(pad.Direction());
        StepGame();
        DrawFrame();
        // The picture is taken before the swap, because the back buffer's content is undefined
        // afterwards.
        if (FramesDone() && !options.screenshotPath.empty() && !Capture()) return false;
        window.SwapBuffers();
        PaceFrame();
    }
    return true;
}

// A quit the game asks for during a step is noticed here at the start of the next cycle, so the
// frame of that step is still drawn and shown.
bool WindowLoop::HandleEvents() {
    WindowEvents seen = window.PollEvents();
    if (seen.closeRequested || runtime.quitRequested()) return false;
    if (seen.resized) OnResized();
    // A capture run keeps going whatever the focus does; without a window manager it comes and goes.
    if (options.frames == 0) {
        if (seen.focusLost) SetPaused(true);
        if (seen.focusGained) SetPaused(false);
    }
    return true;
}

void WindowLoop::HandleEvent(const SDL_Event& event) {
    painter.HandleEvent(event);
    input.Handle(event);
    pad.Handle(event);
    // Panel keys are dropped while the ad overlay shows; the other handlers get every event
    // whether or not an earlier one used it.
    if (auto key = PanelKeys::FromEvent(event, options.debugKeys); key && !AdOverlay::Showing()) PanelKeys::Apply(*key);
    mapKeys.Handle(event);
    // Key repeats are left out, or holding F9 down would keep flipping the connection.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F9 && !event.key.repeat) {
        engine::Reachability::SetReachable(!engine::Reachability::IsReachable());
        std::printf("connection %s\n", engine::Reachability::IsReachable() ? "on" : "off");
    }
}

// SDL's window size is in screen units and the drawable size in pixels; on a high-density display
// 800x600 units may be 1600x1200 pixels. Input gets both, the game only pixels. A minimised window
// keeps the last geometry.
void WindowLoop::OnResized() {
    glm::vec2 pixels = ScreenSize();
    if (pixels.x <= 0 || pixels.y <= 0) return;   // minimised
    int width = 0, height = 0;
    SDL_GetWindowSize(window.handle(), &width, &height);
    input.SetWindowGeometry({float(width), float(height)}, pixels);
    if (auto* display = runtime.Get<engine::DisplaySettings>()) display->SetScreenSize(pixels);
}

void WindowLoop::SetPaused(bool nowPaused) {
    // A second focus event of the same kind changes nothing, so the game does not pause and save
    // twice.
    if (nowPaused == paused) return;
    paused = nowPaused;
    if (paused) input.ReleaseAll();   // their key-up events go to another window
    runtime.Pause(paused);            // the game saves on pause
    audio.SetPaused(PauseBy::Window, paused);
    lastFrameStart = SDL_GetPerformanceCounter();   // the pause is not a frame
}

void WindowLoop::StepGame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double measured = double(now - lastFrameStart) / double(SDL_GetPerformanceFrequency());
    lastFrameStart = now;
    // The first measurement is just the short gap since Loop began, not a frame, so it stays out
    // of the statistics and the first step falls back to 1/60 second.
    if (framesDrawn > 0) stats.Add(measured);
    // A fixed frame time beats everything, the first frame included. Otherwise a stall of 2 s with
    // maxFrameTime 0.1 steps the game 0.1 s, while the statistics still record 2 s.
    lastDelta = options.fixedFrameTime > 0 ? options.fixedFrameTime
                : framesDrawn == 0        ? 1.0f / 60
                                          : std::min(float(measured), options.maxFrameTime);
    runtime.Step(lastDelta);
}

void WindowLoop::DrawFrame() {
    if (window.drawableWidth() <= 0 || window.drawableHeight() <= 0) return;   // minimised
    painter.Draw(runtime, window.drawableWidth(), window.drawableHeight(), options.camera, lastDelta);
    ++framesDrawn;
}

bool WindowLoop::Capture() {
    ReadPicture(window.drawableWidth(), window.drawableHeight(), picture);
    // Set even if writing then fails, so Run does not try the same picture again.
    captured = true;
    std::string problem;
    if (WritePng(options.screenshotPath, picture, &problem)) return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

// Vertical sync as the game asks for it (DisplaySettings), else a cap at its frame rate.
void WindowLoop::PaceFrame() {
    if (Unpaced()) return;
    auto* display = runtime.Get<engine::DisplaySettings>();
    // A runtime without display settings counts as wanting vertical sync.
    bool wantsSync = !display || display->vSyncCount > 0;
    if (wantsSync != askedSync) window.SetVsync(wantsSync);   // once per change: a driver may refuse
    askedSync = wantsSync;
    // Returns only if sync is really on; when the window could not get it, the sleep below holds
    // the rate instead.
    if (wantsSync && window.vsync()) return;
    // The command's limit comes before the game's target rate; zero or a negative rate means no
    // cap.
    int limit = options.frameRateLimit > 0 ? options.frameRateLimit : display ? display->targetFrameRate : 0;
    if (limit <= 0) return;
    double frameSeconds = 1.0 / limit;
    double spent = double(SDL_GetPerformanceCounter() - lastFrameStart) / double(SDL_GetPerformanceFrequency());
    // At a limit of 60 a frame has 16.67 ms; after 10 ms of work 6.67 remain, cut to a delay of 6
    // whole milliseconds.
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
