/*
 * Runs one serving counter: goods come in, customers queue, and the front one is served for money.
 * The two RegsiterBottles methods stock currentBottles, and OnFrame calls customers in and drives
 * either the timed serving of GiveInBottle or the sauce animation. A sale goes through HandOver,
 * and a customer who has everything leaves through FrontCustomerServed, which moves the line up.
 * customersLined and isDelivering hold serving back while the line or the stock is moving. Goods
 * above the shown limit exist only as counts, and stock totals are kept in Prefs for Loader.
 */
#include "customers/CustomerManager.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "core/IdleLevelDataManager.h"
#include "core/PoolingManager.h"
#include "customers/CustomerStandart.h"
#include "customers/DiningRoom.h"
#include "customers/ServingSpot.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "presentation/SoundManager.h"
#include "stations/Bottle.h"
#include "stations/MoneyAreaManager.h"
#include "stations/StackCount.h"

using namespace serving;

namespace {

constexpr float playerJumpHeight = 4, workerJumpHeight = 2, jumpTime = 0.2f;
// As long as a bottle's flight (jumpTime), so serving resumes about when the delivered bottles
// have landed.
constexpr float deliveryPause = 0.2f;
constexpr float relineWait = 0.1f;
constexpr float saucedChipsSpacing = 0.3f;
// The "SauceIt" clip is paced for the default serving time; faster counters play it faster.
constexpr float sauceClipPace = 1.8f;
constexpr float fastestSauceSpeed = 10;

void Play(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void Stop(engine::ParticleEffect* effect) {
    if (effect) effect->Stop();
}

void Hide(Bottle* bottle) {
    if (bottle) bottle->gameObject()->SetActive(false);
}

// Builds a separate list, so what a customer does to it leaves currentBottles alone. Entries must
// not be null.
std::vector<engine::SceneObject*> ObjectsOf(const std::vector<Bottle*>& bottles) {
    std::vector<engine::SceneObject*> objects;
    objects.reserve(bottles.size());
    for (Bottle* bottle : bottles) objects.push_back(bottle->gameObject());
    return objects;
}

}  // namespace

// Carriers

bool CustomerManager::isNotFull() const {
    // An automat has one fixed place per bottle and never counts bottles beyond the shown ones.
    if (isAutomat) return currentBottles.size() < emptytransformList.size();
    return stackcount::HasRoom(currentBottles.size(), bottlesBeyondShown);
}

int CustomerManager::BottleCount() const { return stackcount::Total(currentBottles.size(), bottlesBeyondShown); }

int CustomerManager::SaucedChipsCount() const { return stackcount::Total(saucedChips.size(), saucedChipsBeyondShown); }

// A bottle above what the counter shows is counted instead of flown in: it leaves the giver and is kept.
bool CustomerManager::PlaceBottle(Bottle* given, float jumpHeight) {
    if (!isAutomat && currentBottles.size() >= size_t(maxShownBottles)) {
        Hide(given);
        ++bottlesBeyondShown;
        return true;
    }
    PoolingManager* pools = PoolingManager::Instance();
    // Taken while the given bottle is still shown, so the pool cannot lend out that same bottle.
    Bottle* placed = pools ? pools->GetBottle() : nullptr;
    if (!placed) return false;
    placed->transform()->SetPosition(given->transform()->position());
    // bottleCount is the automat's next free slot. A stack uses its size before the push, so with
    // 3 bottles standing the new one goes to index 3.
    glm::vec3 target = isAutomat ? emptytransformList[size_t(bottleCount++)]->position() : BottleStackPoint(currentBottles.size());
    // Hidden at once, not when the flight starts: by then the giver may have shown that slot again.
    Hide(given);
    engine::Tweens::Jump(placed->transform(), target, jumpHeight, 1, jumpTime);
    currentBottles.push_back(placed);
    return true;
}

void CustomerManager::RegsiterBottles(Bottle* bottle) {
    if (!bottle || !isNotFull()) return;
    if (isAutomat && size_t(bottleCount) >= emptytransformList.size()) return;   // every slot taken
    if (bottleInAnim) bottleInAnim->Play("BottleInAnim");
    if (PlaceBottle(bottle, playerJumpHeight)) SaveBottleCount();
}

// False means the counter is full and the worker may still hold bottles; true means the list was
// worked through or the pool had nothing to lend. With 6 slots, 4 of them taken, and 3 bottles
// brought, two are placed, the slots are full, and false comes back with one bottle left.
bool CustomerManager::RegsiterBottles(const std::vector<Bottle*>& bottles) {
    if (bottleInAnim) bottleInAnim->Play("BottleInAnim");
    isDelivering = true;
    // Scheduled before the early returns, so isDelivering is cleared whichever way the method
    // ends.
    EndDeliveryLater();
    const size_t slots = emptytransformList.size();
    if (isAutomat && size_t(bottleCount) >= slots) return false;
    // Last to first, so the end of the carried list empties first. Hidden entries are places the
    // worker is not using.
    for (size_t i = bottles.size(); i-- > 0;) {
        Bottle* bottle = bottles[i];
        if (!bottle || !bottle->gameObject()->activeSelf()) continue;
        if (!isNotFull()) return false;
        if (!PlaceBottle(bottle, workerJumpHeight)) return true;
        // Saved after each bottle, so every return below leaves the stored count right.
        SaveBottleCount();
        if (isAutomat && size_t(bottleCount) >= slots) return false;
    }
    return true;
}

// Player and cashier

void CustomerManager::PlayerIn() {
    SetSelling(playerInAnim, true);
    Colour(playerInUI, mannedColor);
    isPlayerIn = true;
    Stop(tutorialParticleRed);
    // Stepping in serves at once instead of after a full wait; the timer restarts so that the next
    // sale comes workSpeed seconds later.
    if (!currentBottles.empty() && customersLined) {
        timer = 0;
        ServeFront();
    }
}

void CustomerManager::PlayerOut() {
    SetSelling(playerInAnim, false);
    isPlayerIn = false;
    Colour(playerInUI, unmannedColor);
}

void CustomerManager::WorkerBought() {
    Play(unlockParticle);
    Stop(tutorialParticleRed);
    if (playerInCollider) playerInCollider->SetEnabled(false);
    if (customerStandWorker) customerStandWorker->SetActive(true);
    SetSelling(playerInAnim, true);
    isWorkerBought = true;
    Colour(playerInUI, mannedColor);
}

void CustomerManager::UpgradeBucketMachine(float v) {
    prepareTimer -= v;
    workSpeed -= v;
    // The clip speed is derived from workSpeed, so it must be worked out again after the change.
    ApplySauceSpeed();
    Play(upgradeParticle);
}

// Line

void CustomerManager::CustomerStandInLine(CustomerStandart* customerStandart) {
    // Any arrival marks the line as ready, but only the front customer's arrival shows the text
    // and tries to serve.
    customersLined = true;
    if (customerStandartPool.empty() || customerStandartPool.front() != customerStandart) return;
    customerStandart->EnableText();
    GiveInBottle();
}

void CustomerManager::RelineCustomers() { StartRoutine(Reline()); }

engine::Routine CustomerManager::Reline() {
    // Stops GiveInBottle and SauceStep until a customer reports in again through
    // CustomerStandInLine.
    customersLined = false;
    co_await engine::Seconds(relineWait);
    // Places are read after the wait, so they fit the line as it is then. Each customer takes the
    // position of its own index.
    const size_t places = std::min(customerStandartPool.size(), CustomerPositions.size());
    for (size_t i = 0; i < places; ++i) customerStandartPool[i]->SetDestination(CustomerPositions[i]);
}

void CustomerManager::GetCustomer() {
    // customerPool holds all customers of this counter and customerStandartPool those in line. A
    // served customer has left the line but is free again only once hidden.
    auto free = std::find_if(customerPool.begin(), customerPool.end(),
                             [](CustomerStandart* customer) { return !customer->gameObject()->activeSelf(); });
    if (free != customerPool.end() && customerStandartPool.size() < CustomerPositions.size()) {
        CustomerStandart* customer = *free;
        customer->gameObject()->SetActive(true);
        if (exitPoint) customer->transform()->SetPosition(exitPoint->position());
        // customerIndex and the line's length change together, here and in FrontCustomerServed;
        // code that changes one must change the other.
        assert(size_t(customerIndex) == customerStandartPool.size());
        // Must run before the push: with 2 customers waiting, the new one heads for position 2.
        customer->SetDestination(CustomerPositions[customerStandartPool.size()]);
        customerStandartPool.push_back(customer);
        customer->GetPerson();
        customer->eatsIn = ChoosesToEatIn();
        ++customerIndex;
        // Paired with the Unsubscribe in FrontCustomerServed, so a reused customer is not
        // subscribed twice.
        customer->OnCatchedDestination.Subscribe(this, &CustomerManager::OnCustomerCatchedDestination);
    }
    // Counted per scene: with build index 2 the key is TotalCustomer2. The count rises on each
    // call, whether or not a customer was free.
    const std::string key = "TotalCustomer" + std::to_string(engine::Runtime::Current().activeScene().buildIndex());
    // A saved count at the largest int stays there instead of wrapping negative.
    const int total = engine::Prefs::GetInt(key, 0);
    engine::Prefs::SetInt(key, total < INT_MAX ? total + 1 : total);
}

void CustomerManager::GiveInBottle() {
    // Any missing condition also resets the timer, so a full workSpeed passes after the obstacle
    // is gone.
    if ((!IsManned() && !isAutomat) || currentBottles.empty() || !customersLined || isDelivering) {
        timer = 0;
        return;
    }
    timer += engine::Time::Delta();
    if (timer < workSpeed) return;
    timer = 0;
    // An automat's timer runs while unmanned, but the sale itself still needs someone at the
    // counter.
    if (!IsManned()) return;
    ServeFront();
}

void CustomerManager::ServeFront() {
    // HandOver reads the front of the line and the pop below needs a bottle, so both must be
    // there.
    if (currentBottles.empty() || customerStandartPool.empty()) return;
    if (anim) anim->SetTrigger("Work");
    if (moneyAreaManager) moneyAreaManager->GiveMoney(moneyAmount);
    if (isAutomat) --bottleCount;
    std::vector<engine::SceneObject*> items = ObjectsOf(currentBottles);
    HandOver(items);
    // The customer was given a copy of the list, so the sold bottle is removed here. This comes
    // before the refill, which places its bottle at the index just freed.
    currentBottles.pop_back();
    RefillTopBottle();
}

void CustomerManager::HandOver(std::vector<engine::SceneObject*>& items) {
    CustomerStandart* front = customerStandartPool.front();
    // True means the front customer has all it wanted; otherwise it stays in front for the next
    // sale.
    if (front->GetBottle(items)) FrontCustomerServed();
}

void CustomerManager::FrontCustomerServed() {
    CustomerStandart* front = customerStandartPool.front();
    --customerIndex;
    // From here on the customer's arrivals, such as at the exit, no longer concern this counter.
    front->OnCatchedDestination.Unsubscribe(this, &CustomerManager::OnCustomerCatchedDestination);
    if (!front->eatsIn) front->SwitchCommand(&front->exitCommand);   // a guest who eats in chose its way when served
    customerStandartPool.erase(customerStandartPool.begin());
    RelineCustomers();
}

// No draw while the level has no table: a counter without guests who eat in plays as it always did.
bool CustomerManager::ChoosesToEatIn() const {
    if (eatInShare <= 0 || !dining::HasTables()) return false;
    // With a share of 0.25 a draw of 0.1 eats in and one of 0.6 does not. A share of 1 or more
    // needs no draw.
    return eatInShare >= 1 || engine::Random::Value() < eatInShare;
}

// Sauce machine steps

// A bottle counted above the shown ones goes first: the stack looks the same.
void CustomerManager::DisableLastElement() {
    if (bottlesBeyondShown > 0) {
        --bottlesBeyondShown;
        return;
    }
    if (currentBottles.empty()) return;
    Hide(currentBottles.back());
    currentBottles.pop_back();
}

void CustomerManager::GetSaucedChips() {
    if (!stackcount::HasRoom(saucedChips.size(), saucedChipsBeyondShown)) return;
    // Above the shown limit the item is only a number, and no object is taken from the pool.
    if (saucedChips.size() >= size_t(maxShownSaucedChips)) {
        ++saucedChipsBeyondShown;
        SaveSaucedChipsCount();
        return;
    }
    PoolingManager* pools = PoolingManager::Instance();
    engine::SceneObject* item = pools ? pools->GetSaucedChips() : nullptr;
    if (!item) return;
    glm::vec3 base = bottleSaucePosition ? bottleSaucePosition->position() : transform()->position();
    // The stack's size gives the height: the third item, with two below it, lies 0.6 above the
    // base.
    item->transform()->SetPosition(base + glm::vec3(0, saucedChipsSpacing * float(saucedChips.size()), 0));
    saucedChips.push_back(item);
    SaveSaucedChipsCount();
}

void CustomerManager::SellSaucedChips() {
    if (saucedChips.empty() || customerStandartPool.empty()) return;
    if (moneyAreaManager) moneyAreaManager->GiveMoney(moneyAmount);
    if (anim) anim->SetTrigger("Work");
    // Passes the stack itself, not a copy as ServeFront does, so whatever the customer takes out
    // of the list is gone from the stack. Nothing is popped here.
    HandOver(saucedChips);
    RefillTopSaucedChips();
    SaveSaucedChipsCount();
}

// The customer flies the top item itself away, so a counted one is shown in its place.
void CustomerManager::RefillTopBottle() {
    // An automat has no counted bottles to bring up, and its slots are not a stack.
    if (isAutomat) return;
    stackcount::RefillTop(bottlesBeyondShown, &PoolingManager::GetBottle, [this](Bottle* bottle) {
        bottle->transform()->SetPosition(BottleStackPoint(currentBottles.size()));
        currentBottles.push_back(bottle);
    });
}

void CustomerManager::RefillTopSaucedChips() {
    stackcount::RefillTop(saucedChipsBeyondShown, &PoolingManager::GetSaucedChips, [this](engine::SceneObject* item) {
        glm::vec3 base = bottleSaucePosition ? bottleSaucePosition->position() : transform()->position();
        item->transform()->SetPosition(base + glm::vec3(0, saucedChipsSpacing * float(saucedChips.size()), 0));
        saucedChips.push_back(item);
    });
}

// Moments

void CustomerManager::OnActivate() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEnvironmentSound();
    // If serving is possible at once, the first sale waits one extra second; a blocked frame sets
    // the timer to 0 instead.
    timer = -1;
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Join(level->currentCustomerManagers, this);
}

void CustomerManager::OnDeactivate() {
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance()) LevelRegistries::Leave(level->currentCustomerManagers, this);
}

void CustomerManager::OnStart() {
    customerIndex = 0;
    FillCustomerPool();
    // Set before ApplySauceSpeed, which reads it.
    if (isAutomat) workSpeed = 1;
    ApplySauceSpeed();
    Loader();
}

void CustomerManager::OnFrame() {
    customerCallTimer += engine::Time::Delta();
    if (customerCallTimer >= prepareTimer) {
        GetCustomer();
        customerCallTimer = 0;
    }
    if (isSauceMachine)
        SauceStep();
    else
        GiveInBottle();
}

// Private

void CustomerManager::FillCustomerPool() {
    // A pool that already has customers is left alone, so a second call adds none.
    if (customerTemplate.empty() || !customerPool.empty()) return;
    for (int i = 0; i < customerPoolSize; ++i) {
        // Made hidden, because GetCustomer takes a hidden customer as free.
        engine::SceneObject* object = engine::Instantiate(customerTemplate, nullptr, false);
        CustomerStandart* customer = object ? object->GetComponent<CustomerStandart>() : nullptr;
        if (!customer) return;
        customer->currentCustomerManager = this;
        customerPool.push_back(customer);
    }
}

// Saved counts come back whole; an automat keeps no more than its slots.
void CustomerManager::Loader() {
    // Without the pools nothing is read or written, so the saved counts stay as they were.
    if (!PoolingManager::Instance()) return;
    const int savedBottles = engine::Prefs::GetInt(prefKey + bottle_key, 0);
    // With 9 bottles saved and 6 slots an automat gets 6. INT_MAX as its shown limit keeps any of
    // them from being merely counted.
    const stackcount::Split bottles = isAutomat ? stackcount::SplitSaved(std::min(savedBottles, int(emptytransformList.size())), INT_MAX)
                                                : stackcount::SplitSaved(savedBottles, maxShownBottles);
    stackcount::ShowSaved(bottles, &PoolingManager::GetBottle, [this](Bottle* bottle) {
        glm::vec3 place = isAutomat ? emptytransformList[size_t(bottleCount++)]->position() : BottleStackPoint(currentBottles.size());
        bottle->transform()->SetPosition(place);
        currentBottles.push_back(bottle);
    });
    if (!isAutomat) bottlesBeyondShown = stackcount::BeyondShown(bottles, currentBottles.size());
    // Read and split before the loop, because GetSaucedChips writes the same key on each call.
    const stackcount::Split chips = stackcount::SplitSaved(engine::Prefs::GetInt(prefKey + sauced_chips_key, 0), maxShownSaucedChips);
    for (int i = 0; i < chips.shown; ++i) GetSaucedChips();
    saucedChipsBeyondShown = stackcount::BeyondShown(chips, saucedChips.size());
}

void CustomerManager::SauceStep() {
    if (currentBottles.empty() || !customersLined || isDelivering || !sauceAnimator) return;
    // Started only when another state is current; playing it every frame would keep sending the
    // clip back to its start.
    if (sauceAnimator->GetCurrentStateName(0) != "SauceIt") sauceAnimator->Play("SauceIt");
}

void CustomerManager::ApplySauceSpeed() {
    if (!sauceAnimator) return;
    // A workSpeed of 1.8 gives speed 1 and 0.9 gives 2. At 0.18 or less, zero and negative values
    // included, the speed is held at 10, which also avoids dividing by zero.
    sauceAnimator->speed = workSpeed > sauceClipPace / fastestSauceSpeed ? sauceClipPace / workSpeed : fastestSauceSpeed;
}

// Stores shown and counted bottles as one sum, which Loader splits again. Counters with the same
// prefKey would overwrite each other.
void CustomerManager::SaveBottleCount() const { engine::Prefs::SetInt(prefKey + bottle_key, BottleCount()); }

void CustomerManager::SaveSaucedChipsCount() const { engine::Prefs::SetInt(prefKey + sauced_chips_key, SaucedChipsCount()); }

void CustomerManager::EndDeliveryLater() {
    engine::Tweens::DelayedCall(*this, deliveryPause, [this] { isDelivering = false; }, true);
}

// Index 0 lies on the base itself; with an offset of 0.5, index 3 lies 1.5 above it. Without
// bottleStackPos the counter's own position is the base.
glm::vec3 CustomerManager::BottleStackPoint(size_t index) const {
    glm::vec3 base = bottleStackPos ? bottleStackPos->position() : transform()->position();
    return base + glm::vec3(0, stackableOffset * float(index), 0);
}
