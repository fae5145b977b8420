/*
 * Recycles scene objects so that play seldom has to create them. OnCreate runs Fill, which builds
 * the pools from the templates; a getter then takes the first free object and resets its pose
 * where needed, or makes one more through Make and Keep. Lent objects stay in their vector: being
 * hidden (for particles, not playing) is the only sign that they are free, so whoever hides an
 * object gives it up at once. Bottle, Chips, Package and Plant must be registered before OnCreate,
 * since Marker and ObjectOf work through PoolItem.
 */
#include "core/PoolingManager.h"

#include "platform/effects/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr int particleEvery = 25;
constexpr int packageEvery = 5;
constexpr int preparedPackageEvery = 50;
const glm::vec3 standingBottle{-90, 0, 0};
const glm::vec3 lyingChips{-90, 90, 0};

// The marker component of a pooled item; a template without one gets one, so the pool can lend it.
template <class T> T* Marker(engine::SceneObject* object) {
    // An unregistered type gives null here, so its pool stays empty and its getters return null.
    if (!object || !PoolItem<T>::mark) return nullptr;
    return PoolItem<T>::mark(object);
}

template <class T> engine::SceneObject* ObjectOf(T* item) { return PoolItem<T>::object(item); }
// For plain objects this overload wins over the template, so money and sauced chips need no
// PoolItem entry.
engine::SceneObject* ObjectOf(engine::SceneObject* object) { return object; }

template <class T> T* FirstHidden(const std::vector<T*>& pool) {
    // activeSelf is the object's own switch: an item hidden only through its parent still counts
    // as lent.
    for (T* item : pool)
        if (!ObjectOf(item)->activeSelf()) return item;
    return nullptr;
}

void Show(engine::SceneObject* object) { object->SetActive(true); }

// The first hidden item of a pool, shown again; null when every item is out.
template <class T> T* Reuse(const std::vector<T*>& pool) {
    T* item = FirstHidden(pool);
    if (item) Show(ObjectOf(item));
    return item;
}

// A newly made item joins its pool; a template that made nothing adds nothing.
template <class T> T* Keep(std::vector<T*>& pool, T* made) {
    if (made) pool.push_back(made);
    return made;
}

engine::ParticleEffect* ParticleOf(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* effect = object->GetComponent<engine::ParticleEffect>()) return effect;
    return object->AddComponent<engine::ParticleEffect>();
}

}  // namespace

void PoolingManager::OnCreate() { Fill(); }

// An unset template gives null, which Marker, ParticleOf and Keep pass on. Without underPool the
// object is made with no parent.
engine::SceneObject* PoolingManager::Make(const engine::PrefabRef& ref, bool underPool, bool shown) {
    if (ref.empty()) return nullptr;
    return engine::Instantiate(ref, underPool ? transform() : nullptr, shown);
}

void PoolingManager::Fill() {
    for (int k = 0; k < fillRounds; ++k) {
        // Rounds 0, 25, 50 up to 475 match, so 500 rounds give 20 effects. They are made shown,
        // because playing and not visibility decides whether one is free.
        if (k % particleEvery == 0) Keep(unlockParticleList, ParticleOf(Make(particleTemplate, true, true)));
        Keep(plantList, Marker<Plant>(Make(plantTemplate, true, false)));
        Keep(saucedChipsPool, Make(saucedChipsTemplate, true, false));
        Keep(chipsPool, Marker<Chips>(Make(chipsTemplate, true, false)));
        Keep(bottlePool, Marker<Bottle>(Make(bottleTemplate, true, false)));
        if (k % packageEvery == 0) Keep(packagePool, Marker<Package>(Make(packageTemplate, true, false)));
    }
    for (int m = 0; m < moneyRounds; ++m) {
        Keep(moneyPool, Make(moneyTemplate, true, false));
        // One in 50 of the 2500 rounds: 50 prepared packages.
        if (m % preparedPackageEvery == 0) Keep(preparedPackagePool, Marker<Package>(Make(preparedPackageTemplate, true, false)));
    }
}

Bottle* PoolingManager::GetBottle() {
    if (Bottle* bottle = Reuse(bottlePool)) {
        // The last taker may have scaled or turned the bottle, so both are reset; a new one needs
        // only the rotation.
        ObjectOf(bottle)->transform()->SetLocalScale(glm::vec3(1));
        ObjectOf(bottle)->transform()->SetLocalEulerAngles(standingBottle);
        return bottle;
    }
    Bottle* made = Keep(bottlePool, Marker<Bottle>(Make(bottleTemplate, false, true)));
    if (made) ObjectOf(made)->transform()->SetLocalEulerAngles(standingBottle);
    return made;
}

// Uses the clean bottle's template but a pool of its own, which Fill leaves empty, so the first
// call makes a bottle.
Bottle* PoolingManager::GetDirtyBottle() {
    if (Bottle* bottle = Reuse(dirtyBottlePool)) {
        ObjectOf(bottle)->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        return bottle;
    }
    return Keep(dirtyBottlePool, Marker<Bottle>(Make(bottleTemplate, false, true)));
}

Package* PoolingManager::GetPackage() {
    if (Package* package = Reuse(packagePool)) return package;
    return Keep(packagePool, Marker<Package>(Make(packageTemplate, false, true)));
}

Package* PoolingManager::GetPreparedPackage() {
    if (Package* package = Reuse(preparedPackagePool)) return package;
    return Keep(preparedPackagePool, Marker<Package>(Make(preparedPackageTemplate, false, true)));
}

engine::SceneObject* PoolingManager::GetMoneyFromPool() {
    if (engine::SceneObject* money = FirstHidden(moneyPool)) {
        money->transform()->SetLocalScale(glm::vec3(1));   // before it shows
        Show(money);
        return money;
    }
    return Keep(moneyPool, Make(moneyTemplate, true, true));
}

Chips* PoolingManager::GetChipsFromPool() {
    if (Chips* chips = Reuse(chipsPool)) {
        ObjectOf(chips)->transform()->SetLocalEulerAngles(lyingChips);
        return chips;
    }
    return Keep(chipsPool, Marker<Chips>(Make(chipsTemplate, true, true)));
}

engine::SceneObject* PoolingManager::GetSaucedChips() {
    if (engine::SceneObject* sauced = Reuse(saucedChipsPool)) {
        // The quaternion takes w first, so this is no rotation.
        sauced->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        return sauced;
    }
    return Keep(saucedChipsPool, Make(saucedChipsTemplate, true, true));
}

// The caller must play a reused effect before the next call, or the same one is handed out again.
engine::ParticleEffect* PoolingManager::GetUnlockParticle() {
    for (engine::ParticleEffect* effect : unlockParticleList)
        if (!effect->isPlaying()) return effect;
    return Keep(unlockParticleList, ParticleOf(Make(particleTemplate, true, true)));
}

Plant* PoolingManager::GetPlant() {
    if (Plant* plant = Reuse(plantList)) return plant;
    return Keep(plantList, Marker<Plant>(Make(plantTemplate, true, true)));
}
