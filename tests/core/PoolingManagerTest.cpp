// Pools: initial sizes, the lowest free object first, what a reused object looks like, and growth
// by one when everything is lent out.
#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "platform/effects/ParticleEffect.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"

namespace {

// The registry outlives each test, so the static flag keeps later fixtures from registering the
// same names again.
void RegisterItemPrefabs() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = engine::PrefabRegistry::Instance();
    // Builds a prefab function that adds one component of the given type. The type travels in an
    // empty std::type_identity value, so no component has to be constructed just to name it.
    auto marker = [](auto tag) {
        using T = typename decltype(tag)::type;
        return [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) { object.AddComponent<T>(); };
    };
    registry.Register({"test.Bottle", {}, marker(std::type_identity<Bottle>{})});
    registry.Register({"test.Package", {}, marker(std::type_identity<Package>{})});
    registry.Register({"test.Chips", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
                           object.AddComponent<Chips>();
                           // The 45 degree turn makes the template's own rotation recognizable, so
                           // tests can tell it from the rotation set on reuse.
                           object.transform()->SetLocalEulerAngles({0, 45, 0});
                       }});
    registry.Register({"test.Plant", {}, marker(std::type_identity<Plant>{})});
    registry.Register({"test.Particle", {}, marker(std::type_identity<engine::ParticleEffect>{})});
    // Money and sauced chips are pooled as bare scene objects, so their prefab needs no component.
    registry.Register({"test.Plain", {}, [](engine::SceneObject&, const engine::PrefabParams&, engine::BuildContext&) {}});
}

glm::vec3 Euler(engine::Transform* transform) { return engine::Transform::QuatToEuler(transform->localRotation()); }

// Compares rotations as quaternions, since different Euler angles can describe the same rotation,
// notably at a pitch of -90. A quaternion and its negative are also the same rotation, hence the
// absolute value. The tolerance of 1e-4 allows a difference of about 1.6 degrees.
void ExpectRotation(engine::Transform* transform, glm::vec3 degrees) {
    glm::quat expected = engine::Transform::EulerToQuat(degrees);
    EXPECT_NEAR(std::abs(glm::dot(transform->localRotation(), expected)), 1.0f, 1e-4) << Euler(transform).x << " " << Euler(transform).y;
}

struct Pools : ::testing::Test {
    core_test::CoreWorld world;
    PoolingManager* pools = nullptr;
    engine::SceneObject* poolObject = nullptr;

    void SetUp() override {
        RegisterItemPrefabs();
        world.NewScene();
        // The object is created inactive to hold back the filling until the templates are
        // assigned. Activated earlier, the pools would find no templates and stay empty.
        poolObject = world.Object("Pools", nullptr, false);
        pools = poolObject->AddComponent<PoolingManager>();
        pools->bottleTemplate = {"test.Bottle"};
        pools->packageTemplate = {"test.Package"};
        // Packages and prepared packages share a prefab here but are kept in separate pools with
        // their own sizes.
        pools->preparedPackageTemplate = {"test.Package"};
        pools->moneyTemplate = {"test.Plain"};
        pools->chipsTemplate = {"test.Chips"};
        pools->saucedChipsTemplate = {"test.Plain"};
        pools->particleTemplate = {"test.Particle"};
        pools->plantTemplate = {"test.Plant"};
        poolObject->SetActive(true);   // fills on creation
    }
};

// Most pools treat a hidden object as free, so their stock starts hidden. Particles can stay
// active because playing, not visibility, marks them as taken.
TEST_F(Pools, FillingMakesTheStatedSizesAllHiddenButTheParticles) {
    EXPECT_EQ(pools->unlockParticleList.size(), 20u);
    EXPECT_EQ(pools->plantList.size(), 500u);
    EXPECT_EQ(pools->saucedChipsPool.size(), 500u);
    EXPECT_EQ(pools->chipsPool.size(), 500u);
    EXPECT_EQ(pools->bottlePool.size(), 500u);
    EXPECT_EQ(pools->packagePool.size(), 100u);
    EXPECT_EQ(pools->moneyPool.size(), 2500u);
    EXPECT_EQ(pools->preparedPackagePool.size(), 50u);
    // Dirty bottles have no initial stock; the first request makes one.
    EXPECT_TRUE(pools->dirtyBottlePool.empty());
    EXPECT_FALSE(pools->bottlePool.front()->gameObject()->activeSelf());
    EXPECT_FALSE(pools->moneyPool.back()->activeSelf());
    EXPECT_TRUE(pools->unlockParticleList.front()->gameObject()->activeSelf());
    EXPECT_EQ(pools->plantList.front()->transform()->parent(), poolObject->transform());
}

// Objects are given back just by hiding them, with no call to the pool. Each request searches from
// the start, so after index 0 is returned it is lent again before index 2 is touched.
TEST_F(Pools, TheLowestFreeObjectIsLentFirst) {
    Bottle* first = pools->GetBottle();
    Bottle* second = pools->GetBottle();
    EXPECT_EQ(first, pools->bottlePool[0]);
    EXPECT_EQ(second, pools->bottlePool[1]);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    first->gameObject()->SetActive(false);   // given back
    EXPECT_EQ(pools->GetBottle(), first);
}

TEST_F(Pools, ABottleComesBackUprightAtFullSize) {
    Bottle* bottle = pools->GetBottle();
    // A taker may shrink or turn a bottle before hiding it. Without the reset on lending, the next
    // taker would get one of zero size that cannot be seen.
    bottle->transform()->SetLocalScale(glm::vec3(0));
    bottle->transform()->SetLocalEulerAngles({10, 20, 30});
    bottle->gameObject()->SetActive(false);
    ASSERT_EQ(pools->GetBottle(), bottle);
    EXPECT_EQ(bottle->transform()->localScale(), glm::vec3(1));
    ExpectRotation(bottle->transform(), {-90, 0, 0});
}

// Each kind has its own reset: chips are turned to (-90, 90, 0) in place of the template's 45
// degrees, sauced chips go back to no rotation, and money gets its full scale.
TEST_F(Pools, ReusedItemsAreSetUpForTheirTakers) {
    Chips* chips = pools->GetChipsFromPool();
    ExpectRotation(chips->transform(), {-90, 90, 0});
    engine::SceneObject* sauced = pools->GetSaucedChips();
    sauced->transform()->SetLocalEulerAngles({0, 30, 0});
    sauced->SetActive(false);
    // Getting the same object back shows that the reset was applied to a used one and not to a
    // fresh copy.
    ASSERT_EQ(pools->GetSaucedChips(), sauced);
    ExpectRotation(sauced->transform(), {0, 0, 0});
    engine::SceneObject* money = pools->GetMoneyFromPool();
    money->transform()->SetLocalScale(glm::vec3(0.2f));
    money->SetActive(false);
    ASSERT_EQ(pools->GetMoneyFromPool(), money);
    EXPECT_EQ(money->transform()->localScale(), glm::vec3(1));
}

// The pool starts empty, so the first request has to create a bottle and keep it. The second finds
// that bottle hidden and must lend it again, with its rotation cleared, instead of adding another.
TEST_F(Pools, TheFirstDirtyBottleIsMadeThenReused) {
    Bottle* dirty = pools->GetDirtyBottle();
    ASSERT_NE(dirty, nullptr);
    EXPECT_EQ(pools->dirtyBottlePool.size(), 1u);
    EXPECT_EQ(dirty->transform()->parent(), nullptr);   // at the top level of the scene
    dirty->transform()->SetLocalEulerAngles({0, 0, 90});
    dirty->gameObject()->SetActive(false);
    EXPECT_EQ(pools->GetDirtyBottle(), dirty);
    EXPECT_EQ(pools->dirtyBottlePool.size(), 1u);
    ExpectRotation(dirty->transform(), {0, 0, 0});
}

// Taking everything, then one more: each pool grows by exactly one, made where its table says.
TEST_F(Pools, ExhaustedPoolsGrowByOne) {
    // Nothing is hidden again in these loops, so each call takes one more object until none is
    // free, and the next call has to create one.
    for (size_t i = 0; i < 2500; ++i) pools->GetMoneyFromPool();
    engine::SceneObject* extraMoney = pools->GetMoneyFromPool();
    EXPECT_EQ(pools->moneyPool.size(), 2501u);
    // New objects are appended, which keeps the earlier ones first in the search order.
    EXPECT_EQ(extraMoney, pools->moneyPool.back());
    EXPECT_TRUE(extraMoney->activeSelf());
    EXPECT_EQ(extraMoney->transform()->parent(), poolObject->transform());

    for (size_t i = 0; i < 500; ++i) pools->GetBottle();
    Bottle* extraBottle = pools->GetBottle();
    EXPECT_EQ(pools->bottlePool.size(), 501u);
    // Extra bottles are made at the top level of the scene, unlike extra money, which goes under
    // the pool object. Both rotation and visibility still have to suit the taker.
    EXPECT_EQ(extraBottle->transform()->parent(), nullptr);
    ExpectRotation(extraBottle->transform(), {-90, 0, 0});

    for (size_t i = 0; i < 500; ++i) pools->GetChipsFromPool();
    Chips* extraChips = pools->GetChipsFromPool();
    EXPECT_EQ(pools->chipsPool.size(), 501u);
    // Chips taken from stock are turned to (-90, 90, 0), but a newly made one is handed over as
    // the prefab built it.
    ExpectRotation(extraChips->transform(), {0, 45, 0});   // keeps the template's rotation

    for (size_t i = 0; i < 100; ++i) pools->GetPackage();
    pools->GetPackage();
    EXPECT_EQ(pools->packagePool.size(), 101u);
    // The prepared pool grows on its own count, from 50 to 51, although its prefab is the same as
    // the package pool's.
    for (size_t i = 0; i < 50; ++i) pools->GetPreparedPackage();
    pools->GetPreparedPackage();
    EXPECT_EQ(pools->preparedPackagePool.size(), 51u);
    for (size_t i = 0; i < 500; ++i) pools->GetPlant();
    pools->GetPlant();
    EXPECT_EQ(pools->plantList.size(), 501u);
}

TEST_F(Pools, TheTwentyFirstPlayingUnlockEffectIsNew) {
    for (int i = 0; i < 20; ++i) {
        engine::ParticleEffect* effect = pools->GetUnlockParticle();
        EXPECT_EQ(effect, pools->unlockParticleList[size_t(i)]);
        // Playing is what marks the effect as taken, so each one is started before the next
        // request. The 20 in stock are then all busy and the next request must make a new one.
        effect->Play();
    }
    engine::ParticleEffect* extra = pools->GetUnlockParticle();
    EXPECT_EQ(pools->unlockParticleList.size(), 21u);
    EXPECT_EQ(extra, pools->unlockParticleList.back());
    // The pool hands the effect over stopped; starting it is up to the caller.
    EXPECT_FALSE(extra->isPlaying());
}

// Here the object is active from the start and has no templates, so filling finds nothing to copy.
// A request then returns null instead of failing, so callers have to allow for that.
TEST(PoolsWithoutTemplates, LendNothingAndStayEmpty) {
    core_test::CoreWorld world;
    world.NewScene();
    auto* pools = world.Object("Pools")->AddComponent<PoolingManager>();
    EXPECT_TRUE(pools->bottlePool.empty());
    EXPECT_EQ(pools->GetBottle(), nullptr);
    EXPECT_EQ(pools->GetMoneyFromPool(), nullptr);
}

}  // namespace
