// Packages and the package preparation stand: places and release, the first package of an
// installation, packing pace, drops by the player and by workers, and what a restart brings back.
#include <gtest/gtest.h>

#include <climits>

#include "CustomersWorld.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/effects/ParticleEffect.h"

namespace {

using customers_test::CustomersWorld;
using nlohmann::json;

// Packages

struct Packages : ::testing::Test {
    CustomersWorld world;
};

TEST_F(Packages, TheFourthBottleFillsAPackage) {
    Package* package = world.pools->GetPackage();
    for (int i = 1; i <= Package::capacity; ++i) {
        Bottle* bottle = world.pools->GetBottle();
        // The return value tells whether the package is full now: false for bottles 1 to 3, true
        // for the fourth. The bottle is made a child of the package within the call, although it
        // still has to travel to its place.
        EXPECT_EQ(package->RegsiterBottle(bottle), i == Package::capacity) << i;
        EXPECT_EQ(bottle->transform()->parent(), package->transform());
        EXPECT_EQ(package->bottles[size_t(i - 1)], bottle->gameObject());
    }
    // Gives the bottles time to reach their places, which they do after the call and not during
    // it.
    world.Seconds(0.15f);
    for (int i = 0; i < Package::capacity; ++i)
        EXPECT_NEAR(glm::distance(package->bottles[size_t(i)]->transform()->localPosition(), package->JuicePositions[size_t(i)]->localPosition()), 0,
                    1e-4f);
    // True here means that the package is full, not that the bottle was taken: the counter stays
    // at 4.
    EXPECT_TRUE(package->RegsiterBottle(world.pools->GetBottle()));   // a full package takes no fifth
    EXPECT_EQ(package->bottleCounter, Package::capacity);
}

TEST_F(Packages, FillPlacesPooledBottlesAtOnce) {
    Package* package = world.pools->GetPackage();
    package->Fill(2);
    // No time passes between Fill and these checks. Unlike RegsiterBottle, it sets place and scale
    // immediately, with no movement to wait for.
    EXPECT_EQ(package->bottleCounter, 2);
    for (int i = 0; i < 2; ++i) {
        engine::Transform* bottle = package->bottles[size_t(i)]->transform();
        EXPECT_EQ(bottle->localPosition(), package->JuicePositions[size_t(i)]->localPosition());
        EXPECT_EQ(bottle->localScale(), glm::vec3(1));
    }
    package->Fill(5);
    // Two bottles plus five more would be 7, but Fill stops at the capacity of 4.
    EXPECT_EQ(package->bottleCounter, Package::capacity);
}

TEST_F(Packages, ReleasingGivesBottlesAndPackageBackToTheirPools) {
    Package* package = world.pools->GetPackage();
    package->Fill(3);
    // The bottles are copied out before the release so that the checks do not depend on what the
    // package keeps in its list afterwards. Three are copied because Fill(3) leaves the fourth
    // place without a bottle.
    std::vector<engine::SceneObject*> inside(package->bottles.begin(), package->bottles.begin() + 3);
    package->ReleaseChildBottles();
    EXPECT_FALSE(package->gameObject()->activeSelf());
    for (engine::SceneObject* bottle : inside) {
        EXPECT_FALSE(bottle->activeSelf());
        // A bottle that stayed a child of the package would be moved and hidden along with it the
        // next time the package is used.
        EXPECT_EQ(bottle->transform()->parent(), nullptr);
    }
}

TEST_F(Packages, AReusedPackageDoesNotReleaseBottlesItNoLongerHolds) {
    Package* package = world.pools->GetPackage();
    package->Fill(2);
    engine::SceneObject* movedOn = package->bottles[0];
    package->gameObject()->SetActive(false);   // put away without a release
    movedOn->transform()->SetParent(nullptr);   // and its bottle went on elsewhere
    Package* again = world.pools->GetPackage();
    // The case depends on the pool handing out the same package again; with another one, the stale
    // reference to the first bottle would not be put to the test.
    ASSERT_EQ(again, package);
    EXPECT_EQ(again->bottleCounter, 0);
    // The package comes back with its counter at 0, so releasing it has to leave the old bottle
    // alone. Otherwise a bottle now in use elsewhere would vanish.
    again->ReleaseChildBottles();
    EXPECT_TRUE(movedOn->activeSelf());
}

// The stand

struct Stand : ::testing::Test {
    CustomersWorld world;

    // Marks the first-package steps as done, so the stand begins with an empty package in place of
    // one holding two bottles. It has to run before the stand is created.
    void NotAFreshInstall() {
        engine::Prefs::SetInt(PackageServicePrepareStand::tutorialKey, 1);
        engine::Prefs::SetInt(PackageServicePrepareStand::tutorialkey2, 1);
    }

    // Returns once the first package is there. The timings in the tests that use it count from
    // this point or from the drop that follows, not from the activation of the stand.
    PackageServicePrepareStand* Started(json params = json::object()) {
        PackageServicePrepareStand* stand = world.Stand(std::move(params));
        world.Seconds(0.55f);   // the first package pops up 0.51 s after activation
        return stand;
    }

    // Every bottle goes through the single-bottle drop of the player, with a newly made carried
    // bottle each time, so the stand's waiting count grows by count.
    void DropBottles(PackageServicePrepareStand* stand, int count) {
        for (int i = 0; i < count; ++i) stand->BottleIn(world.CarriedBottle());
    }
};

TEST_F(Stand, TheFirstPackageOfAnInstallationStartsWithTwoBottles) {
    PackageServicePrepareStand* stand = Started();
    ASSERT_NE(stand->currentPackage, nullptr);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 2);
    EXPECT_EQ(engine::Prefs::GetInt("PackageInFirstTimeP", 0), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("PackageInFirstTimeP2"));
    Package* first = stand->currentPackage;
    // Two bottles are already inside, so two more fill the package. At 2 seconds per bottle it is
    // finished after 4 seconds, which the checks at 3.9 and 4.1 seconds enclose.
    DropBottles(stand, 2);
    world.Seconds(3.9f);
    EXPECT_TRUE(stand->packageList.empty());
    world.Seconds(0.2f);
    ASSERT_EQ(stand->packageList.size(), 1u);
    EXPECT_EQ(stand->packageList[0], first);
    EXPECT_EQ(engine::Prefs::GetInt("packagePackage", -1), 1);
    // The second key is written when the first package is finished, not when it appears. The
    // package that follows starts at 0 bottles, so the head start is given once.
    EXPECT_EQ(engine::Prefs::GetInt("PackageInFirstTimeP2", 0), 1);
    EXPECT_NE(stand->currentPackage, first);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 0);
}

TEST_F(Stand, APackageIsFinishedEightSecondsAfterFourBottlesStartWaiting) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    EXPECT_EQ(stand->currentPackage->bottleCounter, 0);
    DropBottles(stand, 4);
    EXPECT_EQ(engine::Prefs::GetInt("packageBottle", -1), 4);
    // Packing takes 2 seconds per bottle, so four need 8. At 7.9 seconds three have gone in, at 2,
    // 4 and 6 seconds, and one is still waiting.
    world.Seconds(7.9f);
    EXPECT_TRUE(stand->packageList.empty());
    EXPECT_EQ(stand->bottles.size(), 1u);
    world.Seconds(0.2f);
    EXPECT_EQ(stand->packageList.size(), 1u);
    EXPECT_TRUE(stand->bottles.empty());
    EXPECT_EQ(stand->PackageCount(), 1);
    // Packing leaves the waiting count as the last drop wrote it.
    EXPECT_EQ(engine::Prefs::GetInt("packageBottle", -1), 4);
    // The package is counted and listed the moment it is finished, but it needs this time to move
    // to the place for prepared packages.
    world.Seconds(0.6f);
    EXPECT_NEAR(glm::distance(stand->packageList[0]->transform()->position(), stand->preparedPackagePos->position()), 0, 1e-3f);
}

TEST_F(Stand, PackingRunsWithOrWithoutThePlayer) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    ASSERT_FALSE(stand->isPlayerIn);
    DropBottles(stand, 1);
    world.Seconds(2.1f);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 1);
}

TEST_F(Stand, BottlesRestoredAtStartTakeAThirdOfASecondLongerForTheFirst) {
    NotAFreshInstall();
    engine::Prefs::SetInt("packageBottle", 2);
    // Uses world.Stand and not Started, because the time is measured from activation here and
    // Started would already have used up 0.55 seconds. The saved count has to be written before
    // this line.
    PackageServicePrepareStand* stand = world.Stand();
    world.Frames(1);
    ASSERT_EQ(stand->bottles.size(), 2u);
    // The first restored bottle needs about 2.33 seconds where a dropped one needs 2, so nothing
    // is packed at 2.2 seconds and one bottle is at 2.4.
    world.Seconds(2.2f);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 0);
    world.Seconds(0.2f);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 1);
}

TEST_F(Stand, AWorkerDropPausesPackingAndRestartsTheTimer) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    DropBottles(stand, 1);
    world.Seconds(1.5f);
    // The drop comes 1.5 seconds into the first bottle's 2 seconds. If the timer merely paused,
    // the remaining half second would be over well before the check at 2.05 seconds after the
    // drop, which still expects an empty package.
    stand->BottlesAIin(world.CarriedBottles(3));
    EXPECT_TRUE(stand->isDelivering);
    EXPECT_EQ(stand->bottles.size(), 4u);
    EXPECT_EQ(engine::Prefs::GetInt("packageBottle", -1), 4);
    world.Seconds(0.25f);
    EXPECT_FALSE(stand->isDelivering);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 0);
    world.Seconds(1.8f);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 0);
    // Now 2.35 seconds after the drop: the short delivery pause and then a full 2 seconds have
    // passed, so the first bottle is in.
    world.Seconds(0.3f);
    EXPECT_EQ(stand->currentPackage->bottleCounter, 1);
}

TEST_F(Stand, AWorkerDropSkipsHiddenBottlesAndHidesWhatItTakes) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    std::vector<Bottle*> carried = world.CarriedBottles(3);
    carried[0]->gameObject()->SetActive(false);
    stand->BottlesAIin(carried);
    // Of three carried bottles one is hidden and counts as not carried, so two arrive. Afterwards
    // the carrier shows none of them.
    EXPECT_EQ(stand->bottles.size(), 2u);
    for (Bottle* bottle : carried) EXPECT_FALSE(bottle->gameObject()->activeSelf());
    world.Seconds(0.3f);
    for (size_t i = 0; i < stand->bottles.size(); ++i) {
        // Bottles stack straight up in world space, bottle i lying i times bottleOffsetY above the
        // stack position, so the skipped bottle leaves no gap.
        glm::vec3 expected = stand->bottleStackPos->position() + glm::vec3(0, stand->bottleOffsetY * float(i), 0);
        EXPECT_NEAR(glm::distance(stand->bottles[i]->transform()->position(), expected), 0, 1e-3f) << i;
    }
}

TEST_F(Stand, APlayerDropStacksAPooledBottleOnTheStand) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    Bottle* carried = world.CarriedBottle();
    stand->BottleIn(carried);
    ASSERT_EQ(stand->bottles.size(), 1u);
    EXPECT_EQ(stand->bottles[0]->transform()->parent(), stand->transform());
    EXPECT_FALSE(carried->gameObject()->activeSelf());
    // The carrier's slot shown again by a bottle landing there stays shown.
    carried->gameObject()->SetActive(true);
    // Covers the flight onto the stack. If the carried bottle were hidden at the end of that
    // flight and not at the drop, the slot shown again above would go dark here.
    world.Seconds(0.15f);
    EXPECT_TRUE(carried->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(stand->bottles[0]->transform()->position(), stand->bottleStackPos->position()), 0, 1e-3f);
}

TEST_F(Stand, AListDropSendsTheBottlesOneTenthOfASecondApart) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    std::vector<Bottle*> carried = world.CarriedBottles(3);
    stand->BottleIn(carried);
    // The stand counts and saves the whole list at once, before the bottles have visibly left the
    // carrier, so a restart in the middle of the drop would still find 3.
    EXPECT_EQ(stand->bottles.size(), 3u);
    EXPECT_EQ(engine::Prefs::GetInt("packageBottle", -1), 3);
    // The carried bottles disappear at about 0, 0.1 and 0.2 seconds. The checks at 0.05, 0.15 and
    // 0.25 seconds fall between those moments, clear of the frame in which each one goes.
    world.Seconds(0.05f);
    EXPECT_FALSE(carried[0]->gameObject()->activeSelf());
    EXPECT_TRUE(carried[1]->gameObject()->activeSelf());
    EXPECT_TRUE(carried[2]->gameObject()->activeSelf());
    world.Seconds(0.1f);
    EXPECT_FALSE(carried[1]->gameObject()->activeSelf());
    EXPECT_TRUE(carried[2]->gameObject()->activeSelf());
    world.Seconds(0.1f);
    EXPECT_FALSE(carried[2]->gameObject()->activeSelf());
}

TEST_F(Stand, ARestartBringsBackWaitingBottlesAndFinishedPackagesWhole) {
    struct Case {
        const char* name;
        int bottles, packages;
        // The totals expected after the restart. They equal the saved values except for negative
        // ones, which become 0; even INT_MAX must come back unchanged, so restoring may not add to
        // it.
        int restoredBottles, restoredPackages;
    };
    const Case cases[] = {
        {"plain", 3, 2, 3, 2},
        {"negative", -4, -1, 0, 0},
        {"one beyond the shown", PackageServicePrepareStand::maxShownBottles + 1, PackageServicePrepareStand::maxShownPackages + 1,
         PackageServicePrepareStand::maxShownBottles + 1, PackageServicePrepareStand::maxShownPackages + 1},
        {"huge", 1 << 30, 1 << 30, 1 << 30, 1 << 30},
        {"largest int", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewLevel();
        NotAFreshInstall();
        engine::Prefs::SetInt("packageBottle", c.bottles);
        engine::Prefs::SetInt("packagePackage", c.packages);
        PackageServicePrepareStand* stand = world.Stand();
        world.Frames(1);
        EXPECT_EQ(stand->WaitingBottleCount(), c.restoredBottles);
        EXPECT_EQ(stand->PackageCount(), c.restoredPackages);
        // The total is kept as a number while the objects on the stand stop at the shown maximum.
        // A saved count of 1 << 30 therefore creates maxShownBottles bottles and not a billion.
        EXPECT_EQ(stand->bottles.size(), size_t(std::min(c.restoredBottles, PackageServicePrepareStand::maxShownBottles)));
        EXPECT_EQ(stand->packageList.size(), size_t(std::min(c.restoredPackages, PackageServicePrepareStand::maxShownPackages)));
        // Checks at most the first three places, and two for the plain case. Reading index 2
        // requires maxShownPackages to be at least 3.
        for (size_t i = 0; i < std::min<size_t>(size_t(c.restoredPackages), 3); ++i) {
            glm::vec3 expected = stand->preparedPackagePos->position() + glm::vec3(0, stand->packageOffsetY * float(i), 0);
            EXPECT_NEAR(glm::distance(stand->packageList[i]->transform()->position(), expected), 0, 1e-4f);
        }
    }
}

TEST_F(Stand, BottlesOfAHalfFilledPackageComeBackAsWaitingBottles) {
    NotAFreshInstall();
    PackageServicePrepareStand* stand = Started();
    DropBottles(stand, 3);
    // After 4.1 seconds two of the three bottles are in the package and one is waiting. The saved
    // count is still 3, since packing does not lower it, and that is how the two packed ones
    // return as waiting bottles.
    world.Seconds(4.1f);
    ASSERT_EQ(stand->currentPackage->bottleCounter, 2);
    world.NewLevel();
    PackageServicePrepareStand* restarted = world.Stand();
    world.Frames(1);
    EXPECT_EQ(restarted->bottles.size(), 3u);
}

TEST_F(Stand, UpgradesShortenThePackingTime) {
    PackageServicePrepareStand* stand = Started();
    stand->UpgradeBucketMachine(0.5f);
    // The packing time starts at 2 seconds, and an upgrade of 0.5 brings it to 1.5.
    EXPECT_NEAR(stand->prepareTime, 1.5f, 1e-6f);
    EXPECT_TRUE(stand->upgradeParticle->isPlaying());
}

TEST_F(Stand, TheStandIsTheLevelsPackageStandAndTheSpotMarksThePlayer) {
    // The level data has to exist before the stand starts, as the stand enters itself there.
    auto* level = world.Object("Level")->AddComponent<IdleLevelDataManager>();
    level->gameObject()->AddComponent<FranchiseProgress>();
    PackageServicePrepareStand* stand = Started();
    EXPECT_EQ(level->currentPackageServicePrepareStand, stand);
    EXPECT_EQ(PackageServicePrepareStand::Instance(), stand);
    engine::Transform* spot = stand->transform()->Find("Spot");
    engine::SceneObject* player = world.PlayerBody(spot->position() + glm::vec3(0, 1, 0));
    // Entering and leaving the spot are noticed by its volume while frames run, so isPlayerIn is
    // read a few frames after the player was placed or moved.
    world.Frames(3);
    EXPECT_TRUE(stand->isPlayerIn);
    player->transform()->SetPosition({20, 1, 20});
    world.Frames(3);
    EXPECT_FALSE(stand->isPlayerIn);
}

}  // namespace
