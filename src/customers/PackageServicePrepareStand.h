// PackageServicePrepareStand: packs waiting bottles into packages of four for the drive-thru. Carriers
// drop bottles onto its waiting stack; every prepareTime seconds one waiting bottle goes into the
// package being filled; a full package jumps onto the stack of finished packages, which carriers take
// from the top, and a new empty package pops up. The very first package of an installation starts
// with two bottles.
//
// Saved: prefKey + "Bottle" (waiting bottles, after every drop), prefKey + "Package" (finished
// packages, when one is finished), "PackageInFirstTimeP", "PackageInFirstTimeP2".
//
// Index: drops | packages | upgrades and the spot | scene fields | state | private
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/SceneSingleton.h"

namespace engine {
class Animator;
class Image;
class ParticleEffect;
class Transform;
}  // namespace engine

class Bottle;
class Package;

class PackageServicePrepareStand : public engine::SceneSingleton<PackageServicePrepareStand> {
public:
    // Drops.
    void BottleIn(Bottle* bottle);                            // the player's drop of its top bottle
    void BottlesAIin(const std::vector<Bottle*>& bottlesai);  // a worker's drop of its stack
    void BottleInAI(const std::vector<Bottle*>& bottlesAI);
    void BottleIn(const std::vector<Bottle*>& bottles);

    // Packages.
    int PackageCount() const;        // finished, shown or not
    int WaitingBottleCount() const;  // shown or not
    std::vector<Package*>& PackageList() { return packageList; }
    void PopTopPackage();            // after a taker took packageList.back() away
    void PackageIn();   // a new empty package

    // Upgrades and the spot.
    void UpgradeBucketMachine(float speedAmount);
    void PlayerIn() { isPlayerIn = true; }
    void PlayerOut() { isPlayerIn = false; }

    // Fields the scene sets (and the state the stand keeps), in order.
    static constexpr const char* tutorialKey = "PackageInFirstTimeP";
    static constexpr const char* tutorialkey2 = "PackageInFirstTimeP2";
    bool firstTimePackageIn = false;
    engine::ParticleEffect* upgradeParticle = nullptr;
    engine::Animator* bottleInAnimator = nullptr;
    engine::Animator* animImage = nullptr;
    engine::Image* playerInUi = nullptr;
    engine::Animator* anim = nullptr;
    bool isPlayerIn = false;
    engine::Transform* bottleStackPos = nullptr;
    engine::Transform* packageInPos = nullptr;
    engine::Transform* preparedPackagePos = nullptr;
    Package* currentPackage = nullptr;
    float timer = -0.3f;
    engine::Transform* deliverPosition = nullptr;
    std::vector<Package*> packageList;     // finished and shown, bottom first
    int packagesBeyondShown = 0;           // finished above them, not shown
    float bottleOffsetY = 2;
    float packageOffsetY = 0.5f;
    std::vector<Bottle*> bottles;          // waiting and shown, bottom first
    int bottlesBeyondShown = 0;            // waiting above them, not shown
    bool firstTimePackage = false;
    float prepareTime = 2;
    bool isDelivering = false;
    std::string prefKey;
    static constexpr const char* bottle_key = "Bottle";
    static constexpr const char* package_key = "Package";

    // Most waiting bottles and finished packages the stand shows; the rest of its counts have no objects.
    static constexpr int maxShownBottles = 200;
    static constexpr int maxShownPackages = 100;
    static constexpr float firstPackageDelay = 0.51f;

protected:
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Load();
    void PackOne();
    void FinishPackage();
    void ShowFinishedPackage(Package* package);
    void DropOne(Bottle* bottle, float delay);
    void SaveBottleCount() const;
    void SavePackageCount() const;
    glm::vec3 WaitingBottleLocal(size_t index) const;
    glm::vec3 FinishedPackagePoint(size_t index) const;
    engine::Routine PackageInLater();
};
