/*
 * Runs the drive-thru window as a meeting of two queues, packages and cars. Dropped packages pile
 * up in packageList, with any above the shown limit kept as a bare number, and Deliver hands the
 * top one to the front car. Deliver is reached from the frame timer or directly when the player
 * steps in. Once an order is complete, isDelivering holds back both of these until the delayed
 * move of the queue clears it.
 */
#include "customers/DriveTruManager.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "customers/PackageServiceCar.h"
#include "customers/ServingSpot.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "stations/StackCount.h"
#include "platform/spline/SplineFollower.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "stations/MoneyAreaManager.h"

using namespace serving;

namespace {

constexpr float dropJumpHeight = 2, dropJumpTime = 0.3f;
constexpr float handJumpHeight = 2, handJumpTime = 0.2f;

}  // namespace

// Carriers

// A package above what the window shows is counted, not placed.
void DriveTruManager::PackagesIn(Package* packageIn) {
    // packageIn is only tested for null. The package that lands on the stack is taken from the
    // pool, and nothing is done to packageIn itself.
    if (!packageIn || !stackcount::HasRoom(packageList.size(), packagesBeyondShown)) return;
    // With 100 packages shown, the next drop only raises packagesBeyondShown from 0 to 1.
    if (packageList.size() >= size_t(maxShownPackages)) {
        ++packagesBeyondShown;
        SavePackageCount();
        return;
    }
    PoolingManager* pools = PoolingManager::Instance();
    Package* placed = pools ? pools->GetPreparedPackage() : nullptr;
    if (!placed) return;
    engine::Transform* box = placed->transform();
    box->SetPosition(packageInPos ? packageInPos->position() : transform()->position());
    box->SetLocalEulerAngles({packageRotation, 0, 0});
    // The landing point is worked out before push_back, while the list size is still the index of
    // the new package.
    engine::Tweens::Jump(box, StackPoint(packageList.size()), dropJumpHeight, 1, dropJumpTime);
    packageList.push_back(placed);
    SavePackageCount();
}

// Player and worker

void DriveTruManager::PlayerIn() {
    isPlayerIn = true;
    Colour(playerInUI, mannedColor);
    SetSelling(playerInAnim, true);
    // The first package goes out at once, without waiting for the timer.
    if (!packageList.empty() && !isDelivering) Deliver();
}

void DriveTruManager::PlayerOut() {
    SetSelling(playerInAnim, false);
    Colour(playerInUI, unmannedColor);
    // The timer is left as it is, so a part-counted interval carries on when the window is next
    // manned.
    isPlayerIn = false;
}

void DriveTruManager::WorkerBought() {
    if (playerInCollider) playerInCollider->SetEnabled(false);
    Colour(playerInUI, mannedColor);
    SetSelling(playerInAnim, true);
    // Nothing in this class clears this flag, so the window stays manned from here on, whether or
    // not the player is in.
    isWorkerBought = true;
    if (worker) worker->SetActive(true);
    if (unlockWorkerParticle) unlockWorkerParticle->Play();
}

void DriveTruManager::UpgradeDriveThruSpeed(float speedUpgradeAmount) {
    // The amount is in seconds: 0.25 turns the default interval of 2 into 1.75.
    packageInTimer -= speedUpgradeAmount;
    if (upgradeParticle) upgradeParticle->Play();
}

// Cars

void DriveTruManager::RegisterCar(PackageServiceCar* packageServiceCar) {
    // A car already in the queue is ignored, so registering it twice does not give it two places.
    if (!packageServiceCar || std::find(cars.begin(), cars.end(), packageServiceCar) != cars.end()) return;
    cars.push_back(packageServiceCar);
    // Cars beyond the 11 stations share the last one: the twelfth car gets min(11, 10) = 10.
    size_t station = std::min(cars.size() - 1, ds.size() - 1);
    packageServiceCar->MoveOnNextPercent(ds[station]);
    currentLastCar = packageServiceCar;
    // A car that comes back to an empty queue is the front at once; it must bring its order along.
    if (cars.size() == 1) ShowFrontOrder();
}

void DriveTruManager::Deliver() {
    // Callers may come here with no car waiting, so both lists are tested before front() and
    // back() are used.
    if (packageList.empty() || cars.empty()) return;
    PackageServiceCar* front = cars.front();
    if (anim) anim->SetTrigger("Work");
    Package* handed = packageList.back();
    engine::Tweens::KillTarget(handed->gameObject());   // it may still be landing on the window's stack
    handed->transform()->SetParent(nullptr);
    // The bottles are released and the package switched off only when the jump ends, so it stays
    // visible in flight.
    engine::Tweens::Jump(handed->transform(), front->transform()->position(), handJumpHeight, 1, handJumpTime).OnComplete([handed] {
        handed->ReleaseChildBottles();
    });
    --currentFishAmount;
    front->MinusText(currentFishAmount);
    packageList.pop_back();
    // Has to follow pop_back, because ShowPackage takes the height of the new top from the list
    // size.
    RefillTopPackage();
    if (moneyAreaManager) moneyAreaManager->GiveMoney(MoneyAmount);
    // For an order of 3, the first two calls stop here with 2 and 1 left; the third reaches 0 and
    // sends the car off.
    if (currentFishAmount > 0) return;
    isDelivering = true;
    front->FinishSpline();
    cars.erase(cars.begin());
    // The next car's order is read at once, though the car itself moves up only after moveUpDelay.
    if (!cars.empty()) ShowFrontOrder();
    MoveQueueUpLater();
}

// Moments

void DriveTruManager::OnActivate() {
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Join(level->currentDriveTruManager, this);
}

void DriveTruManager::OnStart() {
    const size_t placed = std::min(cars.size(), ds.size());
    // Cars present at the start are set straight onto their stations instead of driving there; any
    // beyond the last station stay where they are.
    for (size_t i = 0; i < placed; ++i)
        if (cars[i] && cars[i]->splineFollower) cars[i]->splineFollower->SetFraction(ds[i]);
    if (!cars.empty()) ShowFrontOrder();
    RestoreWindowStack();
}

void DriveTruManager::OnFrame() {
    // While one of these conditions fails the timer pauses; it is not set back.
    if (!IsManned() || packageList.empty() || isDelivering) return;
    timer += engine::Time::Delta();
    if (timer < packageInTimer) return;
    Deliver();
    // The overshoot is dropped, so the next interval counts from 0. This also happens when Deliver
    // found no car.
    timer = 0;
}

void DriveTruManager::OnDestroy() {
    // Undoes the Join in OnActivate, so the level's list does not keep a pointer to a destroyed
    // window.
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->currentDriveTruManager, this);
}

// Private

int DriveTruManager::PackageCount() const { return stackcount::Total(packageList.size(), packagesBeyondShown); }

// The saved count comes back whole; what is not shown is counted above the shown packages.
void DriveTruManager::RestoreWindowStack() {
    if (!PoolingManager::Instance()) return;
    const stackcount::Split saved = stackcount::SplitSaved(engine::Prefs::GetInt(pref_key + package_key, 0), maxShownPackages);
    stackcount::ShowSaved(saved, &PoolingManager::GetPreparedPackage, [this](Package* package) { ShowPackage(package); });
    // Read after ShowSaved has filled packageList, so it goes by the packages really placed.
    packagesBeyondShown = stackcount::BeyondShown(saved, packageList.size());
}

void DriveTruManager::ShowPackage(Package* package) {
    package->transform()->SetLocalEulerAngles({packageRotation, 0, 0});
    package->transform()->SetPosition(StackPoint(packageList.size()));
    packageList.push_back(package);
}

// The car took the top package away, so a counted one is shown in its place.
void DriveTruManager::RefillTopPackage() {
    stackcount::RefillTop(packagesBeyondShown, &PoolingManager::GetPreparedPackage, [this](Package* package) { ShowPackage(package); });
}

void DriveTruManager::SavePackageCount() const { engine::Prefs::SetInt(pref_key + package_key, PackageCount()); }

void DriveTruManager::ShowFrontOrder() {
    // Needs at least one car in the queue; the callers make sure of that.
    PackageServiceCar* front = cars.front();
    front->EnableText();
    currentFishAmount = front->PackageAmount;
}

void DriveTruManager::MoveQueueUpLater() {
    engine::Tweens::DelayedCall(
        *this, moveUpDelay,
        [this] {
            // The queue is measured when the delay ends, so a car that registered in the meantime
            // is moved too.
            const size_t moving = std::min(cars.size(), ds.size());
            for (size_t i = 0; i < moving; ++i) cars[i]->MoveOnNextPercent(ds[i]);
            isDelivering = false;
        },
        true);
}

// Index 0 lies on the base point itself; with the default offset of 0.5, index 3 lies 1.5 above
// it.
glm::vec3 DriveTruManager::StackPoint(size_t index) const {
    glm::vec3 base = packageInPos ? packageInPos->position() : transform()->position();
    return base + glm::vec3(0, packageOffset * float(index), 0);
}
