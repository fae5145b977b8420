// PlayerCameraController: the orthographic main camera trained on the player from a bird's-eye
// angle. It follows its target with two-stage smoothing, plays a short zoom-out when a scene opens
// (once per application session, never in the very first session), glides over to what the tutorial
// points at and back, and offers close-up transitions and shakes for scene bindings. Its
// OrbitalAngle is what "up" on the joystick means.
//
// Index: modes | scripted moves | following | fields the scene sets | state | private
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"
#include "platform/tween/Tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class EventManager;

class PlayerCameraController : public engine::SceneSingleton<PlayerCameraController> {
public:
    enum class CameraModes { Follow = 0, Isometric = 1, Free = 2 };

    // The resting view and the scripted moves' figures.
    static constexpr float restOrthographicSize = 16;
    static constexpr float restElevationAngle = 45;
    static constexpr float introOrthographicSize = 6;
    static constexpr float introElevationAngle = 36;
    static constexpr int introYawSpread = 10;          // the intro starts up to this many degrees off
    static constexpr float introSeconds = 2;
    static constexpr float glideSeconds = 0.6f;
    static constexpr float glideHoldSeconds = 0.75f;
    static constexpr float glideBackSeconds = 0.3f;
    static constexpr float transitionSeconds = 2;

    // Scripted moves.
    void ZoomOut();
    void OnTutorial(engine::Transform* camTarget);   // hub: the tutorial points at camTarget
    void TurnBackCam();
    void OnTutorialIn();
    void OnTutorialOut();
    engine::Routine CameraAngleLoop(float targetOrbitalAngle, float targetDistance, float targetElevationAngle,
                                    glm::vec3 camTargetPos, std::function<void()> act);
    void ShakeCamera(float fDelay, float fDuration, float fStrength, int nVibrato, float fRandomness, bool bFadeOut);
    void ShakeRotCamera(float fDelay, float fDuration, float fStrength, int nVibrato, float fRandomness, bool bFadeOut);

    // One step of following: where the camera heads for, then position and rotation.
    void FollowTarget();
    glm::vec3 DesiredPosition() const;

    // Fields the scene sets.
    int SceneOrbitalAngle = 0;
    engine::Transform* CameraTarget = nullptr;
    glm::vec3 localCamStartPosition{0, 2.44f, 0};
    float FollowDistance = 30;
    float ElevationAngle = 30;
    float SmoothSpeed = 5;
    float OrbitalAngle = 0;
    CameraModes CameraMode = CameraModes::Follow;
    bool MovementSmoothing = true;
    bool RotationSmoothing = false;
    float MovementSmoothingValue = 25;
    float RotationSmoothingValue = 5;
    bool isfollowing = true;

    static constexpr const char* event_SmoothingValue = "Slider - Smoothing Value";
    static constexpr const char* event_FollowDistance = "Slider - Camera Zoom";

    // State.
    bool isCameraZoomState = false;
    engine::Transform* cameraTransform = nullptr;
    engine::Transform* dummyTarget = nullptr;
    engine::RoutineHandle zoomRoutine;
    glm::vec3 currentVelocity{0};
    glm::vec3 desiredPosition{0};
    engine::TweenId tutorialCamTween;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    engine::Camera* ViewCamera() const;
    void SetPlayerLocked(bool locked);
    void SetPaceOfFrames();
    void PlayIntroOncePerSession();
    engine::Routine Shake(float fDelay, float fDuration, float fStrength, int nVibrato, bool rotation);

    engine::Subscriptions subscriptions;
};
