// Window: the SDL2 window with its OpenGL 3.3 core context. It owns the event pump: F11 toggles
// fullscreen here, resizes and focus changes are reported to the caller, and every event is passed
// to a listener (the UI, the input mapping) before that.
//
// Index: options | lifetime | events | presentation | state
#pragma once
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace client {

struct WindowOptions {
    std::string title = "Tater Harbor";
    int width = 1280;       // at least 64
    int height = 720;       // at least 64
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;    // 0 turns multisampling off; a count the driver refuses falls back to none,
                            // and so does a software rasteriser, where it costs most of the frame
    bool hidden = false;    // a context without a window on screen, for tests
};

// What one PollEvents call saw.
struct WindowEvents {
    bool closeRequested = false;
    bool resized = false;
    bool focusLost = false;
    bool focusGained = false;
};

class Window {
public:
    // Lifetime. Open makes the context current on the calling thread.
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    bool Open(const WindowOptions& options, std::string* problem);
    void Close();
    bool isOpen() const { return window != nullptr; }

    // Events.
    WindowEvents PollEvents();
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { eventListener = std::move(listener); }

    // Presentation.
    void SwapBuffers();
    bool SetVsync(bool on);   // false when the driver cannot change it (the frame loop then runs free)
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!isFullscreen); }

    // State.
    int drawableWidth() const { return pixelWidth; }
    int drawableHeight() const { return pixelHeight; }
    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
    bool fullscreen() const { return isFullscreen; }
    bool focused() const { return hasFocus; }
    bool vsync() const { return vsyncOn; }
    int msaaSamples() const { return samples; }
    const char* videoDriver() const;   // "x11", "wayland"; "offscreen" when SDL found no display
    std::string renderer() const;      // the GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)")
    bool softwareRenderer() const;     // drawn by the processor: every pixel costs
    SDL_Window* handle() const { return window; }
    void* glContext() const { return context; }

private:
    bool CreateWithSamples(const WindowOptions& options, int sampleCount, std::string* problem);
    void HandleWindowEvent(const SDL_Event& event, WindowEvents& seen);
    void RefreshDrawableSize();
    void DestroyWindow();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::function<void(const SDL_Event&)> eventListener;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int samples = 0;
    bool isFullscreen = false;
    bool hasFocus = false;
    bool vsyncOn = false;
    bool videoStarted = false;
};

}  // namespace client
