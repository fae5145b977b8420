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
    if (!object || !PoolItem<T>::mark) return nullptr;
    return PoolItem<T>::mark(object);
}

template <class T> engine::SceneObject* ObjectOf(T* item) { return PoolItem<T>::object(item); }

template <class T> T* FirstHidden(const std::vector<T*>& pool) {
    for (T* item : pool)
        if (!ObjectOf(item)->activeSelf()) return item;
    return nullptr;
}

engine::SceneObject* FirstHidden(const std::vector<engine::SceneObject*>& pool) {
    for (engine::SceneObject* item : pool)
        if (!item->activeSelf()) return item;
    return nullptr;
}

void Show(engine::SceneObject* object) { object->SetActive(true); }

engine::ParticleEffect* ParticleOf(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* effect = object->GetComponent<engine::ParticleEffect>()) return effect;
    return object->AddComponent<engine::ParticleEffect>();
}

}  // namespace

void PoolingManager::OnCreate() { Fill(); }

engine::SceneObject* PoolingManager::Make(const engine::PrefabRef& ref, bool underPool, bool shown) {
    if (ref.empty()) return nullptr;
    return engine::Instantiate(ref, underPool ? transform() : nullptr, shown);
}

void PoolingManager::Fill() {
    for (int k = 0; k < fillRounds; ++k) {
        if (k % particleEvery == 0)
            if (auto* effect = ParticleOf(Make(particleTemplate, true, true))) unlockParticleList.push_back(effect);
        if (auto* plant = Marker<Plant>(Make(plantTemplate, true, false))) plantList.push_back(plant);
        if (auto* sauced = Make(saucedChipsTemplate, true, false)) saucedChipsPool.push_back(sauced);
        if (auto* chips = Marker<Chips>(Make(chipsTemplate, true, false))) chipsPool.push_back(chips);
        if (auto* bottle = Marker<Bottle>(Make(bottleTemplate, true, false))) bottlePool.push_back(bottle);
        if (k % packageEvery == 0)
            if (auto* package = Marker<Package>(Make(packageTemplate, true, false))) packagePool.push_back(package);
    }
    for (int m = 0; m < moneyRounds; ++m) {
        if (auto* money = Make(moneyTemplate, true, false)) moneyPool.push_back(money);
        if (m % preparedPackageEvery == 0)
            if (auto* package = Marker<Package>(Make(preparedPackageTemplate, true, false))) preparedPackagePool.push_back(package);
    }
}

Bottle* PoolingManager::GetBottle() {
    if (Bottle* bottle = FirstHidden(bottlePool)) {
        Show(ObjectOf(bottle));
        ObjectOf(bottle)->transform()->SetLocalScale(glm::vec3(1));
        ObjectOf(bottle)->transform()->SetLocalEulerAngles(standingBottle);
        return bottle;
    }
    Bottle* made = Marker<Bottle>(Make(bottleTemplate, false, true));
    if (!made) return nullptr;
    bottlePool.push_back(made);
    ObjectOf(made)->transform()->SetLocalEulerAngles(standingBottle);
    return made;
}

Bottle* PoolingManager::GetDirtyBottle() {
    if (Bottle* bottle = FirstHidden(dirtyBottlePool)) {
        Show(ObjectOf(bottle));
        ObjectOf(bottle)->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        return bottle;
    }
    Bottle* made = Marker<Bottle>(Make(bottleTemplate, false, true));
    if (made) dirtyBottlePool.push_back(made);
    return made;
}

Package* PoolingManager::GetPackage() {
    if (Package* package = FirstHidden(packagePool)) {
        Show(ObjectOf(package));
        return package;
    }
    Package* made = Marker<Package>(Make(packageTemplate, false, true));
    if (made) packagePool.push_back(made);
    return made;
}

Package* PoolingManager::GetPreparedPackage() {
    if (Package* package = FirstHidden(preparedPackagePool)) {
        Show(ObjectOf(package));
        return package;
    }
    Package* made = Marker<Package>(Make(preparedPackageTemplate, false, true));
    if (made) preparedPackagePool.push_back(made);
    return made;
}

engine::SceneObject* PoolingManager::GetMoneyFromPool() {
    if (engine::SceneObject* money = FirstHidden(moneyPool)) {
        money->transform()->SetLocalScale(glm::vec3(1));
        Show(money);
        return money;
    }
    engine::SceneObject* made = Make(moneyTemplate, true, true);
    if (made) moneyPool.push_back(made);
    return made;
}

Chips* PoolingManager::GetChipsFromPool() {
    if (Chips* chips = FirstHidden(chipsPool)) {
        Show(ObjectOf(chips));
        ObjectOf(chips)->transform()->SetLocalEulerAngles(lyingChips);
        return chips;
    }
    Chips* made = Marker<Chips>(Make(chipsTemplate, true, true));
    if (made) chipsPool.push_back(made);
    return made;
}

engine::SceneObject* PoolingManager::GetSaucedChips() {
    if (engine::SceneObject* sauced = FirstHidden(saucedChipsPool)) {
        Show(sauced);
        sauced->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        return sauced;
    }
    engine::SceneObject* made = Make(saucedChipsTemplate, true, true);
    if (made) saucedChipsPool.push_back(made);
    return made;
}

engine::ParticleEffect* PoolingManager::GetUnlockParticle() {
    for (engine::ParticleEffect* effect : unlockParticleList)
        if (!effect->isPlaying()) return effect;
    engine::ParticleEffect* made = ParticleOf(Make(particleTemplate, true, true));
    if (made) unlockParticleList.push_back(made);
    return made;
}

Plant* PoolingManager::GetPlant() {
    if (Plant* plant = FirstHidden(plantList)) {
        Show(ObjectOf(plant));
        return plant;
    }
    Plant* made = Marker<Plant>(Make(plantTemplate, true, true));
    if (made) plantList.push_back(made);
    return made;
}
