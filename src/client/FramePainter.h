// FramePainter: one frame's picture of a runtime: the scenes through the game's camera (or the
// provisional one), then the interface over them: the labels on things in the world, the tutorial's pointer, the HUD's
// widgets over those, the floating joystick and, while one shows, the advertisement. The window loop draws with it, tests into an offscreen target.
#pragma once
#include <string>

#include <vector>

#include "client/LabelPlacement.h"
#include "client/RenderList.h"
#include "client/Renderer.h"
#include "client/SceneDrawer.h"
#include "client/SceneTarget.h"
#include "client/UiLayer.h"
#include "client/TutorialPointer.h"
#include "client/WidgetPainter.h"
#include "client/WorldLabels.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Runtime;
}

namespace client {

struct ClientCamera;

class FramePainter {
public:
    // Init needs the window's GL context current; Shutdown must run while it still is.
    bool Init(SDL_Window* window, void* glContext, std::string* problem);
    void Shutdown();
    bool fontsFromFiles() const { return ui.fontsFromFiles(); }

    void HandleEvent(const SDL_Event& event) { ui.Handle(event); }
    void SetQuality(const RenderQuality& quality) { renderer.SetQuality(quality); }
    const RenderQuality& quality() const { return renderer.quality(); }

    // Tells the engine the screen is width x height pixels, then draws into the bound framebuffer.
    void Draw(engine::Runtime& runtime, int width, int height, const ClientCamera& fallback, float delta);

    bool showInterface = true;
    bool usedGameCamera() const { return gameCamera; }
    const RenderList& lastScene() const { return list; }
    int stillShadowDraws() const { return renderer.stillMapDraws(); }

private:
    void DrawInterface(engine::Runtime& runtime, glm::vec2 screen, float delta);
    void DrawWorld(int width, int height);

    Renderer renderer;
    SceneTarget sceneTarget;   // the world at a reduced scale, or with its edges smoothed
    SceneDrawer drawer;
    RenderList list;
    UiLayer ui;
    WidgetPainter widgets;
    WorldLabels labels;
    LabelPlacement placement;
    std::vector<size_t> captionSlots;
    TutorialPointer pointer;
    bool gameCamera = false;
};

}  // namespace client
