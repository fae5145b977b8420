/*
 * Opens and tears down one SDL window with its OpenGL context, and boils SDL's event queue down to
 * the few flags a frame loop needs. Open tries a multisampled window first and a plain one second;
 * each try ends with window and context both set or both null, so the next step starts from a
 * known state. Drawable size, focus, vsync and fullscreen are cached in members that the events
 * and the setters refresh. Close undoes however much of Open was reached, which is why Open's
 * failure path and the destructor both use it.
 */
#include "client/Window.h"

#include <algorithm>
#include <string_view>

#include <SDL2/SDL.h>

#include "client/Gl.h"

namespace client {

namespace {

// Lower bound for each side of a requested window: a request of 0 by 720 opens as 64 by 720.
constexpr int smallestSide = 64;

// Rasterisers that run on the processor, where every extra sample costs a full pass of shading.
constexpr std::string_view softwareRenderers[] = {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"};

bool IsSoftwareRenderer(std::string_view renderer) {
    // Searched as a substring, because drivers add details round the name: "llvmpipe (LLVM 15.0.6,
    // 256 bits)" still matches. Case matters, and the empty name given without a context matches
    // nothing.
    for (std::string_view name : softwareRenderers)
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

// SDL reads these when the window and context are created, and they stay set afterwards. Each try
// must therefore set the sample values again, or the plain try would still ask for multisampling.
void RequestContext(int sampleCount) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, sampleCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, sampleCount);
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string* problem) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (problem) *problem = std::string("window: cannot start video: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps can fail, so that Close gives the video subsystem back on those
    // exits too.
    videoStarted = true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // No problem string goes in here: a failure of this try is not final, and the plain try below
    // reports its own.
    bool made = options.msaaSamples > 0 && CreateWithSamples(options, options.msaaSamples, nullptr);
    if (made && IsSoftwareRenderer(renderer())) {   // smooth edges would cost most of the frame
        DestroyWindow();
        made = false;
    }
    if (!made && !CreateWithSamples(options, 0, problem)) {
        Close();
        return false;
    }
    SetVsync(options.vsync);
    RefreshDrawableSize();
    hasFocus = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return true;
}

// Expects window and context to be null on entry, since a null context is what marks failure
// below. On failure both are null again, so the caller may retry with another count.
bool Window::CreateWithSamples(const WindowOptions& options, int sampleCount, std::string* problem) {
    RequestContext(sampleCount);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(options.width, smallestSide), height = std::max(options.height, smallestSide);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) {
        if (problem) *problem = std::string("window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    samples = 0;
    // The driver may grant another count than the one asked for, so the granted one is read back.
    if (sampleCount > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    isFullscreen = options.fullscreen;
    return true;
}

void Window::DestroyWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void Window::Close() {
    DestroyWindow();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    if (SDL_WasInit(0) == 0) SDL_Quit();   // the last one out frees SDL's own globals (its D-Bus link)
}

WindowEvents Window::PollEvents() {
    WindowEvents seen;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (eventListener) eventListener(event);
        if (event.type == SDL_QUIT) seen.closeRequested = true;
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event, seen);
        // A held key sends repeats, which would flip the mode back and forth.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
    }
    return seen;
}

void Window::HandleWindowEvent(const SDL_Event& event, WindowEvents& seen) {
    if (event.window.windowID != SDL_GetWindowID(window)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: seen.closeRequested = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshDrawableSize();
            seen.resized = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            hasFocus = false;
            seen.focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hasFocus = true;
            seen.focusGained = true;
            break;
        default: break;
    }
}

bool Window::softwareRenderer() const { return IsSoftwareRenderer(renderer()); }

std::string Window::renderer() const {
    if (!context) return "";
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString gives null on an error, and a std::string must not be built from null.
    return name ? reinterpret_cast<const char*>(name) : "";
}

const char* Window::videoDriver() const {
    const char* driver = videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

// Measured in pixels, which can outnumber the window's own units because it is created with high
// DPI allowed.
void Window::RefreshDrawableSize() { SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window); }

bool Window::SetVsync(bool on) {
    bool changed = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // On a refusal the interval in force is asked for, so vsync() tells what happens and not what
    // was wished.
    vsyncOn = changed ? on : SDL_GL_GetSwapInterval() != 0;
    return changed;
}

void Window::SetFullscreen(bool on) {
    if (!window || on == isFullscreen) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    isFullscreen = on;
    RefreshDrawableSize();
}

}  // namespace client
