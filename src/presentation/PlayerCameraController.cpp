/*
 * Places an orthographic camera at an angle and distance from a target point and eases it there
 * step by step. The scripted moves rarely touch the camera's position: they change the two angles,
 * the orthographic size or the target point, and the following step turns these into a position.
 * Following runs on physics steps, but on late frames while a close-up is active. The intro, the
 * tutorial glide and the close-up hold the player through the event hub and release it in the
 * callback that ends them.
 */
#include "presentation/PlayerCameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "analytics/SessionCalculator.h"
#include "core/EventManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {

// The standard critically damped spring: eases `current` toward `target` in about `smoothTime`
// seconds, keeping its velocity between calls.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        // As output now equals target this is zero, so the next call starts from rest.
        velocity = deltaTime > 0 ? (output - target) / deltaTime : glm::vec3(0);
    }
    return output;
}

// Points closer than a millionth of a unit give no usable direction, and normalizing it could
// yield NaN, so the fallback is returned.
glm::quat LookRotation(glm::vec3 from, glm::vec3 to, glm::quat fallback) {
    glm::vec3 direction = to - from;
    if (glm::dot(direction, direction) < 1e-12f) return fallback;
    direction = glm::normalize(direction);
    // World up is almost parallel to a direction within about 2.6 degrees of vertical and cannot
    // fix the roll there, so the z axis takes its place.
    glm::vec3 upAxis = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(direction, upAxis);
}

}  // namespace

// Lifecycle

void PlayerCameraController::OnCreate() {
    if (EventManager* hub = EventManager::Instance()) subscriptions.Add(hub->OnTutorial, this, &PlayerCameraController::OnTutorial);
    SetPaceOfFrames();
    // Touch input is not doubled as mouse input here: only phone builds do that, and this is none.
    cameraTransform = transform();
    PlayIntroOncePerSession();
}

// A target set by the scene is kept. Otherwise an empty object takes the role, so that following
// and the tutorial moves have something to work on.
void PlayerCameraController::OnStart() {
    if (CameraTarget) return;
    engine::SceneObject* target = gameObject()->scene()->CreateObject("Camera Target");
    dummyTarget = target->transform();
    CameraTarget = dummyTarget;
}

// The subscription holds this object, so it must end before the camera is gone.
void PlayerCameraController::OnDestroy() { subscriptions.Clear(); }

void PlayerCameraController::SetPaceOfFrames() {
    engine::DisplaySettings& display = engine::DisplaySettings::Current();
    display.targetFrameRate = display.vSyncCount > 0 ? 120 : 60;
}

// Once per application session, and never in the very first one; the session id marks it played.
void PlayerCameraController::PlayIntroOncePerSession() {
    const std::string& session = SessionCalculator::session_id;
    // Without an id there is no key to mark. The key's presence is what counts, not its value, so
    // a scene reloaded in the same session skips the intro.
    if (session.empty() || SessionCalculator::isFirstSessionEver || engine::Prefs::HasKey(session)) return;
    ZoomOut();
    engine::Prefs::SetInt(session, 1);
}

// Can be null when neither exists; callers check.
engine::Camera* PlayerCameraController::ViewCamera() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::Main();
}

void PlayerCameraController::SetPlayerLocked(bool locked) {
    if (auto* hub = EventManager::Instance()) hub->PlayerHeldByUpgradeView(locked);
}

// Zoom-out intro

void PlayerCameraController::ZoomOut() {
    engine::Camera* view = ViewCamera();
    if (view) {
        view->orthographicSize = introOrthographicSize;
        view->ResetProjectionMatrix();
    }
    SetPlayerLocked(true);
    ElevationAngle = introElevationAngle;
    // A scene angle of 30 starts the intro between 20 and 40 degrees.
    OrbitalAngle = float(SceneOrbitalAngle + engine::Random::Range(-introYawSpread, introYawSpread));
    if (view) engine::Tweens::Float(view->gameObject(), &view->orthographicSize, restOrthographicSize, introSeconds);
    engine::Tweens::Float(gameObject(), &ElevationAngle, restElevationAngle, introSeconds);
    // The release hangs on the yaw tween because that one starts even when no camera was found.
    engine::Tweens::Float(gameObject(), &OrbitalAngle, float(SceneOrbitalAngle), introSeconds)
        .OnComplete([this] { SetPlayerLocked(false); });
}

// Following

void PlayerCameraController::OnPhysicsStep() {
    // Exactly one of this and OnLateFrame follows at a time. The close-up changes angles and
    // target once a frame, so following then runs per frame too.
    if (!isCameraZoomState) FollowTarget();
}

void PlayerCameraController::OnLateFrame() {
    if (isCameraZoomState) FollowTarget();
}

// At elevation 45 and distance 30 the offset is about 21.2 up and 21.2 back. Follow and Isometric
// need a CameraTarget, which FollowTarget checks first.
glm::vec3 PlayerCameraController::DesiredPosition() const {
    glm::quat view = engine::Transform::EulerToQuat({ElevationAngle, OrbitalAngle, 0});
    glm::vec3 back = view * glm::vec3(0, 0, -FollowDistance);
    switch (CameraMode) {
    // Follow turns the offset with the target, Isometric keeps its world direction, and Free keeps
    // the last desired position.
    case CameraModes::Follow: return CameraTarget->position() + CameraTarget->rotation() * back;
    case CameraModes::Isometric: return CameraTarget->position() + back;
    case CameraModes::Free: return desiredPosition;
    }
    return desiredPosition;
}

void PlayerCameraController::FollowTarget() {
    if (!isfollowing || !CameraTarget || !cameraTransform) return;
    float dt = engine::Time::Delta();
    desiredPosition = DesiredPosition();
    if (MovementSmoothing) {
        // The smoothing value counts fixed steps: 25 steps of 0.02 seconds make 0.5 seconds.
        float smoothTime = MovementSmoothingValue * engine::Time::FixedDelta();
        glm::vec3 damped = SmoothDamp(cameraTransform->position(), desiredPosition, currentVelocity, smoothTime, dt);
        // The second stage closes a further share of the gap: speed 5 and a step of 0.02 give a
        // tenth. The clamp stops a long frame from overshooting.
        cameraTransform->SetPosition(glm::mix(damped, desiredPosition, std::clamp(dt * SmoothSpeed, 0.0f, 1.0f)));
    } else {
        cameraTransform->SetPosition(desiredPosition);
    }
    // Rotation comes after position so that the camera aims from its new place.
    glm::vec3 at = CameraTarget->position();
    if (RotationSmoothing) {
        glm::quat current = cameraTransform->rotation();
        glm::quat aim = LookRotation(cameraTransform->position(), at, current);
        cameraTransform->SetRotation(glm::slerp(current, aim, std::clamp(RotationSmoothingValue * dt, 0.0f, 1.0f)));
    } else {
        cameraTransform->LookAt(at);
    }
}

// Tutorial glide

void PlayerCameraController::OnTutorial(engine::Transform* camTarget) {
    // During a close-up CameraAngleLoop moves the target, so a tutorial pointer is ignored.
    if (isCameraZoomState || !camTarget || !CameraTarget) return;
    SetPlayerLocked(true);
    // A new pointer replaces a glide still under way, so the target never has two movers.
    engine::Tweens::Kill(tutorialCamTween);
    // Moves the target, not the camera, which follows by itself. The way out is in world space,
    // the way back in local space, so it ends at the usual point on the parent even if that has
    // moved.
    tutorialCamTween = engine::Tweens::Move(CameraTarget, camTarget->position(), glideSeconds)
                           .OnComplete([this] { TurnBackCam(); })
                           .id();
}

void PlayerCameraController::TurnBackCam() {
    if (!CameraTarget) return;
    // The return tween takes over the id, so a new pointer can cancel either leg. Undisturbed, the
    // player is held for 0.6 + 0.75 + 0.3 = 1.65 seconds.
    tutorialCamTween = engine::Tweens::LocalMove(CameraTarget, localCamStartPosition, glideBackSeconds)
                           .SetDelay(glideHoldSeconds)
                           .OnComplete([this] { SetPlayerLocked(false); })
                           .id();
}

// Close-up transitions

engine::Routine PlayerCameraController::CameraAngleLoop(float targetOrbitalAngle, float targetDistance,
                                                        float targetElevationAngle, glm::vec3 camTargetPos,
                                                        std::function<void()> act) {
    // Starts from the values as they stand, so a move that replaces another does not jump.
    // targetDistance is an orthographic size; FollowDistance is not touched.
    engine::Camera* view = ViewCamera();
    float startOrbital = OrbitalAngle;
    float startSize = view ? view->orthographicSize : targetDistance;
    float startElevation = ElevationAngle;
    glm::vec3 startTarget = CameraTarget ? CameraTarget->localPosition() : camTargetPos;
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::Delta();
        float t = std::clamp(elapsed / transitionSeconds, 0.0f, 1.0f);
        // Angles blend as plain numbers, so 350 to 10 turns back through 180 instead of crossing
        // 0.
        OrbitalAngle = startOrbital + (targetOrbitalAngle - startOrbital) * t;
        if (view) view->orthographicSize = startSize + (targetDistance - startSize) * t;
        ElevationAngle = startElevation + (targetElevationAngle - startElevation) * t;
        if (CameraTarget) CameraTarget->SetLocalPosition(glm::mix(startTarget, camTargetPos, t));
        // By now t has been clamped to 1, so the exact end values are written before the loop
        // ends.
        if (elapsed > transitionSeconds) break;
        co_await engine::NextFrame();
    }
    // Cleared before act runs, so that a move started by act keeps its own handle.
    zoomRoutine = {};
    if (act) act();
}

// Leaves the player held and the zoom state set until OnTutorialOut has finished. The running
// glide is killed so that the target has one mover.
void PlayerCameraController::OnTutorialIn() {
    isCameraZoomState = true;
    SetPlayerLocked(true);
    engine::Tweens::Kill(tutorialCamTween);
    tutorialCamTween = {};
    StopRoutine(zoomRoutine);
    zoomRoutine = StartRoutine(CameraAngleLoop(-31, 3.5f, 16, {-0.6f, 0, 0}, nullptr));
}

void PlayerCameraController::OnTutorialOut() {
    StopRoutine(zoomRoutine);
    // The zoom state stays set for the whole way back, which keeps following on late frames until
    // the blend is done.
    zoomRoutine = StartRoutine(CameraAngleLoop(float(SceneOrbitalAngle), restOrthographicSize, restElevationAngle,
                                               localCamStartPosition, [this] {
                                                   SetPlayerLocked(false);
                                                   isCameraZoomState = false;
                                               }));
}

// Shakes

void PlayerCameraController::ShakeCamera(float fDelay, float fDuration, float fStrength, int nVibrato,
                                         float fRandomness, bool bFadeOut) {
    StartRoutine(Shake(fDelay, fDuration, fStrength, nVibrato, false));
}

void PlayerCameraController::ShakeRotCamera(float fDelay, float fDuration, float fStrength, int nVibrato,
                                            float fRandomness, bool bFadeOut) {
    StartRoutine(Shake(fDelay, fDuration, fStrength, nVibrato, true));
}

// The engine's shake always fades out and picks its own directions, so randomness and fade-out are
// taken as given.
engine::Routine PlayerCameraController::Shake(float fDelay, float fDuration, float fStrength, int nVibrato,
                                              bool rotation) {
    // Even without a delay the shake waits for the next frame.
    if (fDelay > 0)
        co_await engine::Seconds(fDelay);
    else
        co_await engine::NextFrame();
    // Looked up after the wait, so the camera in use at that time is shaken.
    engine::Camera* view = ViewCamera();
    if (!view) co_return;
    if (rotation)
        engine::Tweens::ShakeRotation(view->transform(), fStrength, fDuration, nVibrato);
    else
        engine::Tweens::ShakePosition(view->transform(), fStrength, fDuration, nVibrato);
}
