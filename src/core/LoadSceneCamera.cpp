#include "core/LoadSceneCamera.h"

#include "platform/camera/Camera.h"
#include "platform/time/Time.h"

void LoadSceneCamera::OnStart() {
    if (offsetTransform) offset = transform()->position() - offsetTransform->position();
}

void LoadSceneCamera::ZoomOut(engine::Transform* pos) {
    if (!pos) return;
    transform()->SetPosition(pos->position() + offset);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    camera->orthographicSize = zoomStartSize;
    if (widening) StopRoutine(widening);
    widening = StartRoutine(Widen());
}

// One unit a second for as long as the size read is at most the end size.
engine::Routine LoadSceneCamera::Widen() {
    while (true) {
        co_await engine::NextFrame();
        engine::Camera* camera = engine::Camera::Main();
        if (!camera || camera->orthographicSize > zoomEndSize) break;
        camera->orthographicSize += engine::Time::Delta();
    }
    widening = {};
}
