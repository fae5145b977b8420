/*
 * Runs Dear ImGui without windows of its own: Init creates the context, loads the fonts and starts
 * the SDL and then the OpenGL backend, and Shutdown undoes this in reverse. In a frame, events go
 * through Handle, Begin returns the background draw list, and End renders what was put on it. Two
 * flags record which backends started, so a half-finished Init can be undone.
 */
#include "client/UiLayer.h"

#include <cfloat>
#include <filesystem>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace client {

namespace {

constexpr const char* regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin-1, typographic punctuation, the euro, arrows, and check and cross marks.
constexpr ImWchar glyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x2713, 0x2717, 0};

}  // namespace

float UiFonts::BoldWidth(std::string_view text, float pixels, float noFont) const {
    ImFont* font = Pick(pixels, true);
    return font ? font->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x : noFont;
}

// Relies on the baked sizes ascending: 30 picks 44, 22 picks 22, and 100 falls back to the
// biggest, 88. The result is null while no fonts are loaded.
ImFont* UiFonts::Pick(float pixels, bool wantBold) const {
    const auto& set = wantBold ? bold : regular;
    for (size_t i = 0; i < bakedSizes.size(); ++i)
        if (bakedSizes[i] >= pixels) return set[i];
    return set.back();
}

UiLayer::~UiLayer() { Shutdown(); }

bool UiLayer::Init(SDL_Window* window, void* glContext, std::string* problem) {
    // Makes a repeated Init start afresh instead of leaking the earlier context.
    Shutdown();
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the layer has no windows whose places would need keeping
    io.LogFilename = nullptr;
    ownFonts = LoadFonts();
    sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    // OpenGL is tried only once SDL has started, so this flag alone tells whether both did.
    glBackend = sdlBackend && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glBackend) {
        if (problem) *problem = "interface: cannot start the drawing of panels and text";
        Shutdown();
        return false;
    }
    return true;
}

bool UiLayer::LoadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Both files must exist; otherwise each slot, regular and bold alike, gets ImGui's built-in
    // font.
    bool found = std::filesystem::exists(regularFontPath) && std::filesystem::exists(boldFontPath);
    for (size_t i = 0; i < UiFonts::bakedSizes.size(); ++i) {
        if (!found) {
            fontSet.regular[i] = fontSet.bold[i] = atlas.AddFontDefault();
            continue;
        }
        ImFontConfig config;
        config.OversampleH = UiFonts::bakedSizes[i] < 40 ? 2 : 1;   // large glyphs gain nothing from it
        config.OversampleV = 1;
        fontSet.regular[i] = atlas.AddFontFromFileTTF(regularFontPath, UiFonts::bakedSizes[i], &config, glyphRanges);
        fontSet.bold[i] = atlas.AddFontFromFileTTF(boldFontPath, UiFonts::bakedSizes[i], &config, glyphRanges);
    }
    return found;
}

void UiLayer::Shutdown() {
    if (!context) return;
    // The backends keep their data in the context, so they stop before it is destroyed. The fonts
    // die with it, hence the cleared pointers below.
    if (glBackend) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    context = nullptr;
    glBackend = sdlBackend = false;
    fontSet = {};
}

void UiLayer::Handle(const SDL_Event& event) {
    if (!sdlBackend) return;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

ImDrawList& UiLayer::Begin(glm::vec2 screen, float delta) {
    ImGui::SetCurrentContext(context);
    // The backends go first because SDL's writes its own display size and time step, which the
    // lines below replace before ImGui::NewFrame reads them.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend measures the window in points; the engine lays out in drawable pixels.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui needs a positive time step, so a zero or negative delta counts as a sixtieth of a
    // second.
    io.DeltaTime = delta > 0 ? delta : 1.0f / 60;
    ImGui::NewFrame();
    return *ImGui::GetBackgroundDrawList();
}

void UiLayer::End() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace client
