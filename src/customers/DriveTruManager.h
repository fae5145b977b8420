// DriveTruManager: the drive-thru window. Cars queue at stations along one path; carriers drop
// packages onto the window's stack, and while the window is manned (the player on its spot, or the
// bought worker) one package goes to the front car every packageInTimer seconds, each paying
// MoneyAmount into the money area. A car with its whole order drives off, and 0.5 s later the queue
// moves up.
//
// Saved: pref_key + "Package" (packages at the window, after every drop).
//
// Index: carriers | player and worker | cars | scene fields | state | private
#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/SceneSingleton.h"

namespace engine {
class Animator;
class BoxCollider;
class Image;
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace engine

class MoneyAreaManager;
class Package;
class PackageServiceCar;

class DriveTruManager : public engine::SceneSingleton<DriveTruManager> {
public:
    static constexpr int stationCount = 11;

    // Carriers.
    void PackagesIn(Package* packageIn);

    // Player and worker.
    void PlayerIn();
    void PlayerOut();
    void WorkerBought();
    void UpgradeDriveThruSpeed(float speedUpgradeAmount);

    // Cars.
    void RegisterCar(PackageServiceCar* packageServiceCar);
    void Deliver();   // one package to the front car

    // Fields the scene sets (and the state the window keeps), in order.
    engine::ParticleEffect* upgradeParticle = nullptr;
    engine::ParticleEffect* unlockWorkerParticle = nullptr;
    engine::Animator* playerInAnim = nullptr;
    engine::Image* playerInUI = nullptr;
    engine::BoxCollider* playerInCollider = nullptr;
    engine::Transform* packageInPos = nullptr;
    std::array<double, stationCount> ds{};
    std::vector<Package*> packageList;   // at the window and shown, bottom first
    int packagesBeyondShown = 0;         // at the window above them, not shown
    int PackageCount() const;            // shown or not
    std::vector<PackageServiceCar*> cars;
    float packageOffset = 0.5f;
    bool isPlayerIn = false;
    bool isWorkerBought = false;
    int currentFishAmount = 0;
    float timer = 0;
    int MoneyAmount = 0;
    float packageInTimer = 2;
    MoneyAreaManager* moneyAreaManager = nullptr;
    engine::Animator* anim = nullptr;
    PackageServiceCar* currentLastCar = nullptr;
    engine::SceneObject* worker = nullptr;
    float packageRotation = 0;
    bool isDelivering = false;
    std::string pref_key;
    static constexpr const char* package_key = "Package";

    // Most packages the window shows; the rest of its count has no objects.
    static constexpr int maxShownPackages = 100;
    static constexpr float moveUpDelay = 0.5f;

protected:
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void RestoreWindowStack();
    void SavePackageCount() const;
    void ShowPackage(Package* package);
    void RefillTopPackage();
    void ShowFrontOrder();
    void MoveQueueUpLater();
    glm::vec3 StackPoint(size_t index) const;
    bool IsManned() const { return isPlayerIn || isWorkerBought; }
};
