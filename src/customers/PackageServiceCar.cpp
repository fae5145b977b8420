/*
 * Moves one car along its spline and keeps the order number shown on it. Callers set a target
 * fraction, and Glide closes part of the gap each frame until FinishSpline hands the car to a
 * tween. The end of that tween runs OnSplineEnd, which puts the car back at the start, rolls a new
 * look and order and registers it with the drive-thru again.
 */
#include "customers/PackageServiceCar.h"

#include <string>

#include "customers/DriveTruManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Text.h"

namespace {

constexpr int smallestOrder = 3, largestOrder = 6;
constexpr int smallestLowOrder = 1, largestLowOrder = 2;

}  // namespace

// Sets only the target; Glide brings the car there over the following frames.
void PackageServiceCar::MoveOnNextPercent(double d) { currentStation = d; }

// Places the car at once. Setting the station too keeps Glide from drawing it back to an older
// one.
void PackageServiceCar::SetPercent(double d) {
    currentStation = d;
    if (splineFollower) splineFollower->SetFraction(d);
}

void PackageServiceCar::FinishSpline() {
    if (!splineFollower) return;
    // A repeated call replaces the running drive-off, so two tweens do not move the same follower.
    engine::Tweens::Kill(driveOff);
    engine::SplineFollower* follower = splineFollower;
    float from = float(follower->fraction());
    driveOff = engine::Tweens::Value(gameObject(), from, 1.0f, driveOffTime, [follower](float value) { follower->SetFraction(value); })
                   .OnComplete([this] { OnSplineEnd(); })
                   .id();
    if (truckAnim) truckAnim->SetBool("isGoing", true);
}

void PackageServiceCar::OnSplineEnd() {
    driveOff = {};
    if (splineFollower) splineFollower->SetFraction(pathStart);
    ResetCar();
    if (DriveTruManager* driveThru = DriveTruManager::Instance()) driveThru->RegisterCar(this);
}

void PackageServiceCar::ResetCar() {
    if (isVosvos) {
        Show(truckModel, false);
        for (engine::SceneObject* model : vosvosCars) Show(model, false);
        // The upper bound is exclusive: three models give index 0, 1 or 2. All were hidden just
        // before, so one look remains.
        if (!vosvosCars.empty()) Show(vosvosCars[size_t(engine::Random::Range(0, int(vosvosCars.size())))], true);
    } else {
        Show(vosvosParent, false);
        if (truckAnim) truckAnim->SetBool("isGoing", false);
    }
    PackageAmount = engine::Random::Range(smallestOrder, largestOrder + 1);
    ShowAmount(PackageAmount);
}

void PackageServiceCar::EnableText() { Show(imageParent, true); }

void PackageServiceCar::DisableText() { Show(imageParent, false); }

void PackageServiceCar::MinusText(int currentAmount) { ShowAmount(currentAmount); }

void PackageServiceCar::FirstCar() {
    PackageAmount = 1;
    ShowAmount(PackageAmount);
}

void PackageServiceCar::LowCar() {
    PackageAmount = engine::Random::Range(smallestLowOrder, largestLowOrder + 1);
    ShowAmount(PackageAmount);
}

void PackageServiceCar::OnCreate() { ResetCar(); }

void PackageServiceCar::OnFrame() {
    Glide();
    if (engine::Input::GetKeyDown(engine::Key::A)) FinishSpline();
}

// After the follower and the drive-off have placed and turned the car.
void PackageServiceCar::OnLateFrame() { FaceLabelToCamera(); }

void PackageServiceCar::Glide() {
    if (!splineFollower) return;
    follow = splineFollower->fraction();
    // While driving off the tween places the car; the glide toward the window would only pull it back.
    if (currentStation == 0 || engine::Tweens::IsAlive(driveOff)) return;
    // From 0.2 toward 0.7 one frame moves 0.5 * 0.03 = 0.015, to 0.215; the steps shrink as the
    // car nears its station.
    float next = float(follow) + (float(currentStation) - float(follow)) * glideShare;
    splineFollower->SetFraction(next);
}

void PackageServiceCar::FaceLabelToCamera() {
    if (!imageParent) return;
    if (engine::Camera* camera = engine::Camera::Main()) imageParent->transform()->SetRotation(camera->transform()->rotation());
}

void PackageServiceCar::ShowAmount(int amount) {
    if (text) text->text = std::to_string(amount);
}
