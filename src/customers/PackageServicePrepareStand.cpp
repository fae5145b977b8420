/*
 * Takes bottles from carriers onto a waiting stack and packs them one at a time into boxes. A drop
 * swaps the giver's bottle for a pooled one in bottles, or just raises bottlesBeyondShown once the
 * shown stack is full. OnFrame times the work and calls PackOne, which moves the top bottle into
 * currentPackage; a full box goes through FinishPackage to packageList or packagesBeyondShown, and
 * PackageIn brings the next. The true size of a stack is its list plus its counter, so a change to
 * one must allow for the other.
 */
#include "customers/PackageServicePrepareStand.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "stations/Bottle.h"
#include "stations/StackCount.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr glm::vec4 markerColor{0, 1, 0, 1};
constexpr float playerDropJumpHeight = 2, playerDropTime = 0.1f;
constexpr float workerDropJumpHeight = 2, workerDropTime = 0.2f;
constexpr float dropStagger = 0.1f;
constexpr float deliveryPause = 0.2f;
constexpr float startTimer = -0.3f;
constexpr float popTime = 0.3f;
constexpr float finishedJumpHeight = 2, finishedJumpTime = 0.3f, finishedJumpDelay = 0.2f;
// Leaves two of the four places open, so the first package is full after two packing steps.
constexpr int firstPackageBottles = 2;
constexpr int packageFinishedStep = 24;
const glm::vec3 lyingPackage{-90, 0, 0};

void Hide(Bottle* bottle) {
    if (bottle) bottle->gameObject()->SetActive(false);
}

}  // namespace

// Drops

void PackageServicePrepareStand::BottleIn(Bottle* bottle) {
    if (bottleInAnimator) bottleInAnimator->Play("BottleInAnim");
    DropOne(bottle, 0);
}

// A bottle above what the stand shows is counted instead of flown in: it leaves the giver and is kept.
void PackageServicePrepareStand::DropOne(Bottle* bottle, float delay) {
    // A refused bottle stays with its giver: nothing has been hidden or counted yet.
    if (!bottle || !stackcount::HasRoom(bottles.size(), bottlesBeyondShown)) return;
    if (bottles.size() >= size_t(maxShownBottles)) {
        Hide(bottle);
        ++bottlesBeyondShown;
        SaveBottleCount();
        return;
    }
    PoolingManager* pools = PoolingManager::Instance();
    Bottle* placed = bottle && pools ? pools->GetBottle() : nullptr;
    if (!placed) return;
    // The pooled bottle starts where the giver's bottle is, so the swap looks like one bottle
    // flying over.
    placed->transform()->SetPosition(bottle->transform()->position());
    placed->transform()->SetParent(transform());
    // The slot index is the size before push_back: with three bottles shown and an offset of 2,
    // the new one lands 6 above the base.
    engine::Tween& flight =
        engine::Tweens::LocalJump(placed->transform(), WaitingBottleLocal(bottles.size()), playerDropJumpHeight, 1, playerDropTime)
            .SetDelay(delay);
    // A single drop leaves the giver's stack at once: its slot may be shown again before the flight starts.
    if (delay > 0) flight.OnStart([bottle] { Hide(bottle); });
    else Hide(bottle);
    bottles.push_back(placed);
    SaveBottleCount();
}

void PackageServicePrepareStand::BottlesAIin(const std::vector<Bottle*>& bottlesai) {
    // OnFrame holds its timer at zero while this is set, so packing resumes a full prepareTime
    // after the pause ends.
    isDelivering = true;
    engine::Tweens::DelayedCall(*this, deliveryPause, [this] { isDelivering = false; }, true);
    PoolingManager* pools = PoolingManager::Instance();
    // Goes from the end of the worker's list to its start. Testing the unsigned index before
    // lowering it keeps it from wrapping, and an empty list skips the loop.
    for (size_t i = bottlesai.size(); i-- > 0;) {
        Bottle* bottle = bottlesai[i];
        if (!bottle || !bottle->gameObject()->activeSelf()) continue;
        if (!stackcount::HasRoom(bottles.size(), bottlesBeyondShown)) break;
        if (bottles.size() >= size_t(maxShownBottles)) {
            Hide(bottle);
            ++bottlesBeyondShown;
            continue;
        }
        Bottle* placed = pools ? pools->GetBottle() : nullptr;
        // The worker's bottle is still visible here, so whatever the pool cannot supply stays with
        // the worker.
        if (!placed) break;
        placed->transform()->SetPosition(bottle->transform()->position());
        // Jump gets a world point, unlike the LocalJump in DropOne, so the slot is worked out from
        // world positions.
        glm::vec3 base = bottleStackPos ? bottleStackPos->position() : transform()->position();
        glm::vec3 target = base + glm::vec3(0, bottleOffsetY * float(bottles.size()), 0);
        // Hidden at once, not when the flight starts: by then the giver may have shown that slot again.
        Hide(bottle);
        engine::Tweens::Jump(placed->transform(), target, workerDropJumpHeight, 1, workerDropTime);
        bottles.push_back(placed);
    }
    // One save covers the whole delivery, since the loop changes the counts without saving.
    SaveBottleCount();
}

void PackageServicePrepareStand::BottleInAI(const std::vector<Bottle*>& bottlesAI) {
    for (Bottle* bottle : bottlesAI) BottleIn(bottle);
}

void PackageServicePrepareStand::BottleIn(const std::vector<Bottle*>& dropped) {
    if (bottleInAnimator) bottleInAnimator->Play("BottleInAnim");
    // The delay follows the index, not the number dropped: entry 3 starts after 0.3 s even if
    // entry 1 was skipped.
    for (size_t i = 0; i < dropped.size(); ++i)
        if (dropped[i] && dropped[i]->gameObject()->activeSelf()) DropOne(dropped[i], dropStagger * float(i));
}

// Packages

void PackageServicePrepareStand::PackageIn() {
    PoolingManager* pools = PoolingManager::Instance();
    Package* package = pools ? pools->GetPackage() : nullptr;
    if (!package) return;
    engine::Transform* box = package->transform();
    box->SetPosition(packageInPos ? packageInPos->position() : transform()->position());
    // Starts at zero size so the tween can pop it up; OutBack overshoots full size a little before
    // settling.
    box->SetLocalScale(glm::vec3(0));
    engine::Tweens::Scale(box, 1.0f, popTime).SetEase(engine::Ease::OutBack);
    box->SetLocalRotation(glm::quat(1, 0, 0, 0));
    currentPackage = package;
    // The saved key makes the starting bottles a one-time matter, as OnActivate sets this flag
    // from it.
    if (!firstTimePackageIn) {
        firstTimePackageIn = true;
        engine::Prefs::SetInt(tutorialKey, 1);
        package->Fill(firstPackageBottles);
    }
}

engine::Routine PackageServicePrepareStand::PackageInLater() {
    co_await engine::Seconds(firstPackageDelay);
    PackageIn();
}

int PackageServicePrepareStand::PackageCount() const { return stackcount::Total(packageList.size(), packagesBeyondShown); }

int PackageServicePrepareStand::WaitingBottleCount() const { return stackcount::Total(bottles.size(), bottlesBeyondShown); }

// The taker flew the top package away, so a counted one is shown in its place.
void PackageServicePrepareStand::PopTopPackage() {
    if (packageList.empty()) return;
    // The list shrinks before the refill, so the replacement gets the freed slot: 100 shown and 3
    // counted become 100 and 2.
    packageList.pop_back();
    stackcount::RefillTop(packagesBeyondShown, &PoolingManager::GetPreparedPackage,
                          [this](Package* package) { ShowFinishedPackage(package); });
}

void PackageServicePrepareStand::ShowFinishedPackage(Package* package) {
    package->transform()->SetPosition(FinishedPackagePoint(packageList.size()));
    package->transform()->SetLocalEulerAngles(lyingPackage);
    // Added only after placing, because the size before the push is the new package's slot index.
    packageList.push_back(package);
}

// The packing bottle flies from the top of the shown ones; one counted above them takes its place.
void PackageServicePrepareStand::PackOne() {
    if (anim) anim->SetTrigger("Work");
    // OnFrame has already checked that a bottle waits and a package is present; back() on an empty
    // list would be undefined.
    bool full = currentPackage->RegsiterBottle(bottles.back());
    bottles.pop_back();
    if (bottlesBeyondShown > 0) {
        PoolingManager* pools = PoolingManager::Instance();
        if (Bottle* bottle = pools ? pools->GetBottle() : nullptr) {
            // Lowered only with a pooled bottle in hand, so a failed request loses no count. With
            // 200 shown and 5 counted, a step leaves 200 and 4.
            --bottlesBeyondShown;
            bottle->transform()->SetParent(transform());
            bottle->transform()->SetLocalPosition(WaitingBottleLocal(bottles.size()));
            bottles.push_back(bottle);
        }
    }
    if (full) FinishPackage();
}

// A finished package above what the stand shows is counted; its box goes back to the pool.
void PackageServicePrepareStand::FinishPackage() {
    Package* finished = currentPackage;
    if (!stackcount::HasRoom(packageList.size(), packagesBeyondShown)) return;   // keeps filling the one it has
    if (packageList.size() >= size_t(maxShownPackages)) {
        // Its bottles are released before the box is switched off; from here on the package exists
        // only as a number.
        finished->ReleaseChildBottles();
        finished->gameObject()->SetActive(false);
        ++packagesBeyondShown;
    } else {
        // With two packages shown and an offset of 0.5, the third lands 1 above the base.
        engine::Tweens::Jump(finished->transform(), FinishedPackagePoint(packageList.size()), finishedJumpHeight, 1, finishedJumpTime)
            .SetDelay(finishedJumpDelay);
        packageList.push_back(finished);
    }
    SavePackageCount();
    // This points currentPackage at a new box, so the finished one has to be stored or released
    // first.
    PackageIn();
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(packageFinishedStep);
    if (!firstTimePackage) {
        firstTimePackage = true;
        engine::Prefs::SetInt(tutorialkey2, 1);
    }
}

// Upgrades

void PackageServicePrepareStand::UpgradeBucketMachine(float speedAmount) {
    // The amount is in seconds per bottle: 2 less 0.5 packs one every 1.5 s.
    prepareTime -= speedAmount;
    if (upgradeParticle) upgradeParticle->Play();
}

// Moments

void PackageServicePrepareStand::OnActivate() {
    // The presence of the key decides, not its value.
    firstTimePackageIn = engine::Prefs::HasKey(tutorialKey);
    // A stand switched off and on keeps the package it was filling.
    if (!currentPackage || !currentPackage->gameObject()->activeSelf()) StartRoutine(PackageInLater());
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Join(level->currentPackageServicePrepareStand, this);
}

void PackageServicePrepareStand::OnStart() {
    if (playerInUi) playerInUi->color = markerColor;
    if (animImage) animImage->SetTrigger("isSelling");
    firstTimePackage = engine::Prefs::HasKey(tutorialkey2);
    Load();
    // With restored bottles and a prepareTime of 2, the first packing comes after 2.3 s; with an
    // empty stack OnFrame sets the timer to 0 instead.
    timer = startTimer;
}

void PackageServicePrepareStand::OnFrame() {
    if (bottles.empty() || isDelivering) {
        timer = 0;
        return;
    }
    timer += engine::Time::Delta();
    if (timer < prepareTime) return;
    if (!currentPackage) return;   // the first package is not there yet; pack as soon as it is
    PackOne();
    // Time beyond prepareTime is dropped, not carried into the next interval.
    timer = 0;
}

void PackageServicePrepareStand::OnDestroy() {
    // OnActivate joins this list and only destruction leaves it, so a stand that is switched off
    // stays listed.
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->currentPackageServicePrepareStand, this);
}

// Private

// Saved counts come back whole; what is not shown is counted above the shown items.
void PackageServicePrepareStand::Load() {
    if (!PoolingManager::Instance()) return;
    const stackcount::Split savedBottles = stackcount::SplitSaved(engine::Prefs::GetInt(prefKey + bottle_key, 0), maxShownBottles);
    stackcount::ShowSaved(savedBottles, &PoolingManager::GetBottle, [this](Bottle* bottle) {
        // Parented first, because WaitingBottleLocal gives a point in the stand's own space.
        bottle->transform()->SetParent(transform());
        bottle->transform()->SetLocalPosition(WaitingBottleLocal(bottles.size()));
        bottles.push_back(bottle);
    });
    // Worked out from what was really shown: 230 saved with 200 shown leaves 30 counted.
    bottlesBeyondShown = stackcount::BeyondShown(savedBottles, bottles.size());
    const stackcount::Split savedPackages = stackcount::SplitSaved(engine::Prefs::GetInt(prefKey + package_key, 0), maxShownPackages);
    stackcount::ShowSaved(savedPackages, &PoolingManager::GetPreparedPackage, [this](Package* package) { ShowFinishedPackage(package); });
    packagesBeyondShown = stackcount::BeyondShown(savedPackages, packageList.size());
}

void PackageServicePrepareStand::SaveBottleCount() const { engine::Prefs::SetInt(prefKey + bottle_key, WaitingBottleCount()); }

void PackageServicePrepareStand::SavePackageCount() const { engine::Prefs::SetInt(prefKey + package_key, PackageCount()); }

glm::vec3 PackageServicePrepareStand::WaitingBottleLocal(size_t index) const {
    // The marker's world point is brought into the stand's space before the offset is added, so
    // the spacing follows the stand's scale and rotation.
    glm::vec3 base = bottleStackPos ? transform()->InverseTransformPoint(bottleStackPos->position()) : glm::vec3(0);
    return base + glm::vec3(0, bottleOffsetY * float(index), 0);
}

glm::vec3 PackageServicePrepareStand::FinishedPackagePoint(size_t index) const {
    // Stays in world space, as Jump and SetPosition need for finished packages; without a marker
    // the stack rises from the stand itself.
    glm::vec3 base = preparedPackagePos ? preparedPackagePos->position() : transform()->position();
    return base + glm::vec3(0, packageOffsetY * float(index), 0);
}
