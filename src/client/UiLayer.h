// UiLayer: the 2D layer over the scene, drawn with Dear ImGui's draw lists (no ImGui windows): the
// context, the DejaVu fonts baked at a few sizes, and the SDL and OpenGL 3 backends. Everything is
// in drawable pixels, the engine's screen points.
//
// Index: fonts | the layer
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace client {

// Fonts. Each weight is baked at a few pixel sizes; text takes the smallest one at least as big as
// it is drawn (or the biggest) and is scaled from there, so it stays sharp at any window size.
struct UiFonts {
    static constexpr std::array<float, 3> bakedSizes{22, 44, 88};

    std::array<ImFont*, bakedSizes.size()> regular{};
    std::array<ImFont*, bakedSizes.size()> bold{};

    ImFont* Pick(float pixels, bool wantBold) const;
    // The width of bold text at this size; without fonts (nothing baked), noFont.
    float BoldWidth(std::string_view text, float pixels, float noFont = 0) const;
};

class UiLayer {
public:
    // The layer. Init needs the window's GL context current; Shutdown must run while it still is.
    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;
    bool Init(SDL_Window* window, void* glContext, std::string* problem);
    void Shutdown();
    bool ready() const { return context != nullptr; }
    bool fontsFromFiles() const { return ownFonts; }   // false: the DejaVu files were missing

    void Handle(const SDL_Event& event);   // keeps the backend's view of the window current

    // One frame: Begin gives the list to draw on, End draws it into the bound framebuffer.
    ImDrawList& Begin(glm::vec2 screen, float delta);
    void End();
    const UiFonts& fonts() const { return fontSet; }

private:
    bool LoadFonts();

    ImGuiContext* context = nullptr;
    UiFonts fontSet;
    bool ownFonts = false;
    bool sdlBackend = false;
    bool glBackend = false;
};

}  // namespace client
