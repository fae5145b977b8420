// PackageServiceCar: one car of the drive-thru. It glides along the path toward its queue station,
// waits at the window for its order, drives off to the end of the path in 10 s, is put back at the
// start with a new look and order, and joins the back of the queue.
#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class SceneObject;
class SplineFollower;
class Text;
}  // namespace engine

class PackageServiceCar : public engine::Component {
public:
    void MoveOnNextPercent(double d);
    void SetPercent(double d);
    void FinishSpline();
    void OnSplineEnd();
    void ResetCar();
    void EnableText();
    void DisableText();
    void MinusText(int currentAmount);
    void FirstCar();
    void LowCar();

    // Fields the scene sets (and the car's state), in order.
    engine::Animator* truckAnim = nullptr;
    engine::SplineFollower* splineFollower = nullptr;
    std::vector<engine::SceneObject*> vosvosCars;
    engine::SceneObject* truckModel = nullptr;
    engine::SceneObject* vosvosParent = nullptr;
    engine::Text* text = nullptr;
    bool isVosvos = false;
    int PackageAmount = 0;
    double currentStation = 0;
    engine::SceneObject* imageParent = nullptr;
    double follow = 0;

    static constexpr float glideShare = 0.03f;   // of the remaining way, per frame
    static constexpr float driveOffTime = 10.0f;
    static constexpr double pathStart = 0.001;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Glide();
    void FaceLabelToCamera();
    void ShowAmount(int amount);

    engine::TweenId driveOff;
};
