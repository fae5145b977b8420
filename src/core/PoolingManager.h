// PoolingManager: lends out the level's goods and money. Every pool is filled once on creation and
// grows by one object when all of its objects are in use; it never shrinks. A lent object is shown;
// its taker gives it back by hiding it (an unlock particle: when it stops playing). The lowest-index
// free object goes first.
//
// Index: taking | templates and pools (set in the scene) | filling
#pragma once
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class ParticleEffect;
class SceneObject;
}  // namespace engine

class Bottle;
class Chips;
class Package;
class Plant;

// How the pools handle an item type they only know by name: the folder that owns the type registers
// it (PoolingManager::RegisterItem<T>() from its prefab registration), so the pools need not include it.
template <class T> struct PoolItem {
    static inline T* (*mark)(engine::SceneObject*) = nullptr;   // the item's marker, added when missing
    static inline engine::SceneObject* (*object)(T*) = nullptr;
};

class PoolingManager : public engine::SceneSingleton<PoolingManager> {
public:
    template <class T> static void RegisterItem() {
        PoolItem<T>::mark = [](engine::SceneObject* object) -> T* {
            if (T* marker = object->GetComponent<T>()) return marker;
            return object->AddComponent<T>();
        };
        PoolItem<T>::object = [](T* item) { return item->gameObject(); };
    }

    // Taking: each returns a shown object and makes a new one when none is free.
    Bottle* GetBottle();
    Bottle* GetDirtyBottle();
    Package* GetPackage();
    Package* GetPreparedPackage();
    engine::SceneObject* GetMoneyFromPool();
    Chips* GetChipsFromPool();
    engine::SceneObject* GetSaucedChips();
    engine::ParticleEffect* GetUnlockParticle();
    Plant* GetPlant();

    // Initial sizes of the filling pass.
    static constexpr int fillRounds = 500;
    static constexpr int moneyRounds = 2500;

    // Templates (set in the scene) and pools, in declared order.
    engine::PrefabRef packageTemplate;
    engine::PrefabRef bottleTemplate;
    std::vector<Bottle*> bottlePool;
    std::vector<Package*> packagePool;
    std::vector<Bottle*> dirtyBottlePool;
    std::vector<Package*> preparedPackagePool;
    engine::PrefabRef preparedPackageTemplate;
    engine::PrefabRef moneyTemplate;
    std::vector<engine::SceneObject*> moneyPool;
    engine::PrefabRef chipsTemplate;
    std::vector<Chips*> chipsPool;
    engine::PrefabRef saucedChipsTemplate;
    std::vector<engine::SceneObject*> saucedChipsPool;
    engine::PrefabRef particleTemplate;
    std::vector<engine::ParticleEffect*> unlockParticleList;
    engine::PrefabRef plantTemplate;
    std::vector<Plant*> plantList;

protected:
    void OnCreate() override;

private:
    void Fill();
    engine::SceneObject* Make(const engine::PrefabRef& ref, bool underPool, bool shown);
};
