/*
 * Fills in the frame's matrices from the main camera or, failing that, from the fallback at the
 * given aspect.
 */
#include "client/SceneView.h"

#include "client/ClientCamera.h"
#include "platform/camera/Camera.h"

namespace client {

SceneView SceneView::Choose(const ClientCamera& fallback, float aspect) {
    SceneView chosen;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        chosen.view = camera->ViewMatrix();
        chosen.projection = camera->ProjectionMatrix();
        chosen.background = camera->backgroundColor;
        chosen.fromGameCamera = true;
        return chosen;
    }
    // The background keeps its default colour here and fromGameCamera stays false.
    chosen.view = fallback.View();
    chosen.projection = fallback.Projection(aspect);
    return chosen;
}

}  // namespace client
