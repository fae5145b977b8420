/*
 * Draws a frame in two passes: the world, at full size or through a scaled offscreen target, and
 * then the interface on top at window size. Draw picks the view, has the drawer collect the
 * runtime's scene into list, and hands over to DrawWorld and DrawInterface. The list survives
 * between frames, so its ground from the last frame is at hand before the new view is chosen, and
 * the captions are painted from the same list as the world.
 */
#include "client/FramePainter.h"

#include <algorithm>
#include <cmath>

#include "client/AdOverlay.h"
#include "client/JoystickOverlay.h"
#include "client/PanelKeys.h"
#include "client/SceneView.h"
#include "client/ViewBounds.h"
#include "client/WorldCaptions.h"
#include "platform/Runtime.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace client {

bool FramePainter::Init(SDL_Window* window, void* glContext, std::string* problem) {
    // If the renderer fails, the interface is not initialized at all; Shutdown still runs over
    // every part, so each must accept being shut down without having started.
    if (!renderer.Init(problem) || !ui.Init(window, glContext, problem)) {
        Shutdown();
        return false;
    }
    list.items.reserve(4096);
    return true;
}

void FramePainter::Shutdown() {
    ui.Shutdown();
    sceneTarget.Shutdown();
    renderer.Shutdown();
}

void FramePainter::Draw(engine::Runtime& runtime, int width, int height, const ClientCamera& fallback, float delta) {
    // An empty window has nothing to show, and a zero height would break the aspect ratio below.
    if (width <= 0 || height <= 0) return;
    glm::vec2 screen{float(width), float(height)};
    if (auto* display = runtime.Get<engine::DisplaySettings>(); display && display->screenSize() != screen)
        display->SetScreenSize(screen);
    // Must be constructed before the view is chosen; as a named local it lasts until Draw returns.
    CameraHeldInside onTheGround(list.ground);   // last frame's ground: it does not move
    SceneView view = SceneView::Choose(fallback, screen.x / screen.y);
    gameCamera = view.fromGameCamera;
    drawer.clock = engine::Time::UnscaledNow();
    drawer.Collect(runtime, view.view, view.projection, list);
    list.clearColor = view.background;
    DrawWorld(width, height);
    if (ui.ready()) DrawInterface(runtime, screen, delta);
}

// The interface is always drawn at the window's own size, so words stay sharp at any scale.
void FramePainter::DrawWorld(int width, int height) {
    const RenderQuality& quality = renderer.quality();
    // 1280 pixels at a scale of 0.5 give 640; the lower bound of 1 keeps a tiny window from asking
    // for an empty target.
    const int sceneWidth = std::max(1, int(std::lround(float(width) * quality.renderScale)));
    const int sceneHeight = std::max(1, int(std::lround(float(height) * quality.renderScale)));
    const bool direct = (sceneWidth == width && sceneHeight == height) && !quality.smoothEdges;
    // When the target cannot be bound, control falls through to drawing at window size, so a frame
    // still appears without scaling or smoothing.
    if (!direct && sceneTarget.Bind(sceneWidth, sceneHeight)) {
        renderer.Draw(list, sceneWidth, sceneHeight);
        sceneTarget.Present(width, height, quality.smoothEdges);
        return;
    }
    renderer.Draw(list, width, height);
}

void FramePainter::DrawInterface(engine::Runtime& runtime, glm::vec2 screen, float delta) {
    ImDrawList& layer = ui.Begin(screen, delta);
    auto* system = showInterface ? runtime.Get<engine::UISystem>() : nullptr;
    if (!system) {
        PaintWorldCaptions(list, layer, ui.fonts(), screen);   // words on things belong to the world
    } else {
        // The world's labels keep clear of the HUD and of each other before any of them is drawn.
        const std::vector<engine::UIWidget>& all = system->Widgets();
        // Obstacles and label sizes must all be in placement before Place runs, and the paint
        // calls after it read the result; captionSlots links the measured captions to the painted
        // ones.
        placement.Begin(screen);
        AddHudObstacles(all, ui.fonts(), placement);
        labels.Measure(all, ui.fonts(), placement);
        MeasureWorldCaptions(list, ui.fonts(), screen, placement, captionSlots);
        placement.Place();
        PaintWorldCaptions(list, layer, ui.fonts(), screen, &placement, captionSlots);
        labels.Paint(all, layer, ui.fonts(), screen, delta, &placement);   // under the HUD, so it never hides a button
        pointer.Paint(runtime, layer, screen, drawer.clock);
        widgets.Paint(all, layer, ui.fonts(), screen);
    }
    if (!showInterface) {
        // Begin was already called, so this early way out needs its own End.
        ui.End();
        return;
    }
    PanelKeys::Paint(layer, screen);
    JoystickOverlay::Paint(runtime, layer, screen);
    if (AdOverlay::Showing()) AdOverlay::Paint(layer, ui.fonts(), screen);
    ui.End();
}

}  // namespace client
