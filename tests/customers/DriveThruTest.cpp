// The drive-thru: car orders, hand-over pace while manned, payment per package, the queue moving up
// after a car leaves, laps of the path, the window stack across restarts.
#include <gtest/gtest.h>

#include "CustomersWorld.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using customers_test::CustomersWorld;
using nlohmann::json;

// gtest builds a new fixture, and so a new world and runtime, for each test, so neither prefs nor
// cars carry over between them. The tests set the manager's public fields or call its methods
// directly, then step 1/60 s frames and check on both sides of the moment a change is due.
struct DriveThru : ::testing::Test {
    CustomersWorld world;

    // A drive-thru whose window holds `packages` from the last run, started, front car wanting `order`.
    DriveTruManager* Started(int cars, int packages, int order) {
        // Has to be written before the first frame, when the manager reads the saved count and
        // fills its window from it.
        engine::Prefs::SetInt("drivethruPackage", packages);
        DriveTruManager* driveThru = world.DriveThru(cars);
        world.Frames(1);
        // The order lives in two places, the car's own amount and the manager's running count, so
        // both are set. This waits for the first frame because start-up copies the front car's
        // random order into the manager and would overwrite an earlier value.
        driveThru->cars.front()->PackageAmount = order;
        driveThru->currentFishAmount = order;
        return driveThru;
    }

    // Compares the station assigned to each queued car, not its position on the path, so true does
    // not mean that a car has finished gliding there. The match is by queue index and exact; an
    // empty queue gives true.
    static bool AtStations(DriveTruManager* driveThru) {
        for (size_t i = 0; i < driveThru->cars.size(); ++i)
            if (driveThru->cars[i]->currentStation != driveThru->ds[i]) return false;
        return true;
    }
};

TEST_F(DriveThru, CarsOrderThreeToSixPackages) {
    DriveTruManager* driveThru = world.DriveThru(1);
    PackageServiceCar* car = driveThru->cars.front();
    // Indexed by the order itself, so 6 needs seven slots. The ASSERTs in the loop end the test
    // before an order outside 3 to 6 could index past the array.
    bool seen[7] = {};
    for (int i = 0; i < 300; ++i) {
        car->ResetCar();
        ASSERT_GE(car->PackageAmount, 3);
        ASSERT_LE(car->PackageAmount, 6);
        ASSERT_EQ(car->text->text, std::to_string(car->PackageAmount));
        seen[car->PackageAmount] = true;
    }
    // With four equally likely orders, the chance that 300 draws miss a given one is 0.75^300,
    // about 3e-38, so this does not fail by bad luck.
    EXPECT_TRUE(seen[3] && seen[4] && seen[5] && seen[6]);
}

TEST_F(DriveThru, CarsStartAtTheirStationsWithTheFrontOrderShown) {
    DriveTruManager* driveThru = world.DriveThru(3);
    world.Frames(1);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(driveThru->cars[i]->splineFollower->fraction(), driveThru->ds[i], 1e-9) << i;
    EXPECT_TRUE(driveThru->cars[0]->imageParent->activeSelf());
    EXPECT_FALSE(driveThru->cars[1]->imageParent->activeSelf());
    EXPECT_EQ(driveThru->currentFishAmount, driveThru->cars[0]->PackageAmount);
}

TEST_F(DriveThru, ACarOrderingFourIsPaidPerPackageAndTheQueueMovesUpHalfASecondAfterTheLast) {
    DriveTruManager* driveThru = Started(3, 6, 4);
    // Both pointers are taken now because the front car leaves the list with its last package,
    // after which index 0 is the second car.
    PackageServiceCar* first = driveThru->cars[0];
    PackageServiceCar* second = driveThru->cars[1];
    const int payment = world.OnePayment(driveThru->MoneyAmount);
    // With a payment of zero, the money checks below would pass even if nothing were paid.
    ASSERT_GT(payment, 0);
    driveThru->isPlayerIn = true;
    driveThru->timer = 0;
    for (int handed = 1; handed <= 3; ++handed) {
        SCOPED_TRACE(handed);
        world.Seconds(1.9f);
        EXPECT_EQ(int(driveThru->packageList.size()), 6 - handed + 1);
        // Completes the 2 s hand-over interval; the extra frame absorbs rounding in the summed
        // frame times. It can shift later rounds by about a frame each, some 0.05 s after three,
        // which still fits the 0.1 s margin left by the 1.9 s check.
        world.Seconds(0.1f + CustomersWorld::frame);
        EXPECT_EQ(int(driveThru->packageList.size()), 6 - handed);
        EXPECT_EQ(world.Money(), payment * handed);
        EXPECT_EQ(first->text->text, std::to_string(4 - handed));
    }
    // Stops on the very frame of the fourth hand-over (6 - 4 = 2 left), so the half second of the
    // move-up can be timed from here: still pending after 0.45 s, done after 0.55 s.
    ASSERT_TRUE(world.StepUntil([&] { return driveThru->packageList.size() == 2; }, 2.1f));
    EXPECT_EQ(world.Money(), payment * 4);
    EXPECT_TRUE(driveThru->isDelivering);
    EXPECT_EQ(driveThru->cars.front(), second);
    EXPECT_EQ(driveThru->currentFishAmount, second->PackageAmount);
    EXPECT_TRUE(second->imageParent->activeSelf());
    EXPECT_TRUE(first->truckAnim->GetBool("isGoing"));
    world.Seconds(0.45f);
    EXPECT_FALSE(AtStations(driveThru));
    world.Seconds(0.1f);
    EXPECT_TRUE(AtStations(driveThru));
    EXPECT_FALSE(driveThru->isDelivering);
    // Handing over to cars leaves the saved window count as the last drop wrote it.
    EXPECT_EQ(engine::Prefs::GetInt("drivethruPackage", -1), 6);
}

TEST_F(DriveThru, NothingIsHandedOverWhileTheQueueMovesUpAndTheTimerKeepsItsValue) {
    DriveTruManager* driveThru = Started(3, 5, 1);
    driveThru->isPlayerIn = true;
    // The order is a single package, so this one call completes it and starts the move-up. The
    // timer is set afterwards to a value that would show any counting during the move.
    driveThru->Deliver();
    ASSERT_TRUE(driveThru->isDelivering);
    driveThru->timer = 1.2f;
    world.Seconds(0.45f);
    EXPECT_EQ(driveThru->packageList.size(), 4u);
    EXPECT_NEAR(driveThru->timer, 1.2f, 1e-6f);
    // The move ends 0.5 s after the hand-over, so about 0.05 s of this step already counts and the
    // timer stands near 1.25 s. The next 0.7 s brings it to about 1.95 s, just short of 2 s, and
    // the 0.15 s after that takes it past.
    world.Seconds(0.1f);
    EXPECT_FALSE(driveThru->isDelivering);
    world.Seconds(0.7f);   // 1.2 s stood on the timer, so the next package goes 0.8 s after the move
    EXPECT_EQ(driveThru->packageList.size(), 4u);
    world.Seconds(0.15f);
    EXPECT_EQ(driveThru->packageList.size(), 3u);
}

TEST_F(DriveThru, SteppingOntoTheSpotHandsOnePackageOverAtOnce) {
    DriveTruManager* driveThru = Started(2, 3, 3);
    // Far enough below the 2 s interval that a package gone within three frames can only come from
    // stepping onto the spot, not from the timer running out.
    driveThru->timer = 0.5f;
    engine::Transform* spot = driveThru->playerInCollider->transform();
    engine::SceneObject* player = world.PlayerBody(spot->position() + glm::vec3(0, 1, 0));
    world.Frames(3);
    EXPECT_TRUE(driveThru->isPlayerIn);
    EXPECT_EQ(driveThru->packageList.size(), 2u);
    EXPECT_EQ(driveThru->playerInUI->color, glm::vec4(0, 1, 0, 1));
    player->transform()->SetPosition({30, 1, -30});
    world.Frames(3);
    EXPECT_FALSE(driveThru->isPlayerIn);
    EXPECT_EQ(driveThru->playerInUI->color, glm::vec4(1, 1, 1, 1));
    // Longer than a full interval, so a window still counting without a player would have handed
    // over another package.
    world.Seconds(3);
    EXPECT_EQ(driveThru->packageList.size(), 2u);   // unmanned: the window waits
}

TEST_F(DriveThru, ABoughtWorkerMansTheWindowForGood) {
    DriveTruManager* driveThru = Started(2, 3, 3);
    driveThru->WorkerBought();
    EXPECT_FALSE(driveThru->playerInCollider->enabled());
    EXPECT_TRUE(driveThru->worker->activeSelf());
    EXPECT_TRUE(driveThru->playerInAnim->GetBool("isSelling"));
    // Just over one interval. The test never sets isPlayerIn or places a player, so the worker
    // alone accounts for the one package handed over.
    world.Seconds(2.1f);
    EXPECT_EQ(driveThru->packageList.size(), 2u);
}

TEST_F(DriveThru, AHandedPackageFliesToTheCarAndGoesBackToItsPool) {
    DriveTruManager* driveThru = Started(2, 1, 3);
    // Kept here because Deliver takes the package off the list, and the test still has to follow
    // it through its flight.
    Package* handed = driveThru->packageList.back();
    driveThru->Deliver();
    EXPECT_EQ(handed->transform()->parent(), nullptr);
    world.Seconds(0.25f);
    EXPECT_FALSE(handed->gameObject()->activeSelf());
}

TEST_F(DriveThru, DropsStackOnTheWindowAndAreSaved) {
    DriveTruManager* driveThru = world.DriveThru(1, {{"packageRotation", -90.0}});
    world.Frames(1);
    Package* carried = world.pools->GetPreparedPackage();
    // The same carried package is passed three times: each call adds one of the window's own
    // packages to the stack, and the carried one never enters the list.
    for (int i = 0; i < 3; ++i) driveThru->PackagesIn(carried);
    EXPECT_EQ(engine::Prefs::GetInt("drivethruPackage", -1), 3);
    // The count is saved at once, but the boxes need this time to reach their places. Box i then
    // rests i * packageOffset above packageInPos, the first one exactly on it.
    world.Seconds(0.35f);
    for (size_t i = 0; i < 3; ++i) {
        engine::Transform* box = driveThru->packageList[i]->transform();
        EXPECT_NE(driveThru->packageList[i], carried);
        glm::vec3 expected = driveThru->packageInPos->position() + glm::vec3(0, driveThru->packageOffset * float(i), 0);
        EXPECT_NEAR(glm::distance(box->position(), expected), 0, 1e-3f) << i;
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(box->localRotation(), engine::Transform::EulerToQuat({-90, 0, 0}))), 1, 1e-4f);
    }
}

TEST_F(DriveThru, ARestartRestoresTheWholeWindowStackShowingAtMostItsBound) {
    struct Case {
        int saved;
        int restored;
    };
    // A negative save counts as empty. Above the bound, the full count is kept while only
    // maxShownPackages boxes exist, so even the largest int is restored without creating that many
    // objects.
    const Case cases[] = {{4, 4}, {-3, 0}, {DriveTruManager::maxShownPackages + 1, DriveTruManager::maxShownPackages + 1},
                          {2147483647, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        world.NewLevel();
        engine::Prefs::SetInt("drivethruPackage", c.saved);
        DriveTruManager* driveThru = world.DriveThru(1);
        world.Frames(1);
        EXPECT_EQ(driveThru->PackageCount(), c.restored);
        EXPECT_EQ(driveThru->packageList.size(), size_t(std::min(c.restored, DriveTruManager::maxShownPackages)));
    }
}

TEST_F(DriveThru, ACarDrivesOffInTenSecondsAndJoinsTheBackOfTheQueueWithANewOrder) {
    DriveTruManager* driveThru = Started(3, 0, 3);
    PackageServiceCar* car = driveThru->cars.front();
    // Takes the car out of the queue by hand, since RegisterCar gives no second place to a car
    // that is still listed.
    driveThru->cars.erase(driveThru->cars.begin());
    car->FinishSpline();
    // 9.8 s here and up to 0.3 s below bracket the ten-second drive: the car must still be away
    // near the end of the path, then be back in the queue by about 10.1 s.
    world.Seconds(9.8f);
    EXPECT_GT(car->splineFollower->fraction(), 0.9);
    EXPECT_EQ(driveThru->cars.size(), 2u);
    ASSERT_TRUE(world.StepUntil([&] { return driveThru->cars.size() == 3; }, 0.3f));
    EXPECT_EQ(driveThru->cars.back(), car);
    EXPECT_EQ(driveThru->currentLastCar, car);
    EXPECT_EQ(car->currentStation, driveThru->ds[2]);
    EXPECT_LT(car->splineFollower->fraction(), 0.05);
    EXPECT_GE(car->PackageAmount, 3);
    EXPECT_LE(car->PackageAmount, 6);
    EXPECT_FALSE(car->truckAnim->GetBool("isGoing"));
    driveThru->RegisterCar(car);   // already queued: no second place
    EXPECT_EQ(driveThru->cars.size(), 3u);
}

TEST_F(DriveThru, ALoneCarComingBackBringsItsOrderToTheWindow) {
    DriveTruManager* driveThru = Started(1, 2, 1);
    driveThru->isPlayerIn = true;
    driveThru->Deliver();
    ASSERT_TRUE(driveThru->cars.empty());
    // The queue is empty by now, so the car has to be found through the runtime; it is the only
    // one in the scene.
    PackageServiceCar* car = world.runtime->FirstOfType<PackageServiceCar>();
    ASSERT_TRUE(world.StepUntil([&] { return !driveThru->cars.empty(); }, 11));
    EXPECT_EQ(driveThru->currentFishAmount, car->PackageAmount);
    EXPECT_TRUE(car->imageParent->activeSelf());
    world.Seconds(2.1f);
    EXPECT_EQ(driveThru->packageList.size(), 0u);
    // PackageAmount keeps the size of the whole order, while currentFishAmount counts down with
    // each package handed over.
    EXPECT_EQ(driveThru->currentFishAmount, car->PackageAmount - 1);
}

TEST_F(DriveThru, AQueuedCarGlidesAShareOfTheRemainingWayEachFrame) {
    DriveTruManager* driveThru = Started(2, 0, 3);
    PackageServiceCar* car = driveThru->cars[1];
    const double from = car->splineFollower->fraction();
    const double to = from + 0.2;
    car->MoveOnNextPercent(to);
    world.Frames(1);
    // One frame covers glideShare of the 0.2 still to go. Every further frame takes the same share
    // of a smaller rest, so the car slows as it nears the target, and the check after 4 s allows a
    // wider tolerance.
    EXPECT_NEAR(car->splineFollower->fraction(), from + 0.2 * PackageServiceCar::glideShare, 1e-5);
    world.Seconds(4);
    EXPECT_NEAR(car->splineFollower->fraction(), to, 1e-3);
}

TEST_F(DriveThru, UpgradesShortenTheHandOverTimeAndTheManagerJoinsTheLevel) {
    // The level object exists before the drive-thru starts, so the manager can enter itself there
    // during its first frame.
    auto* level = world.Object("Level")->AddComponent<IdleLevelDataManager>();
    level->gameObject()->AddComponent<FranchiseProgress>();
    DriveTruManager* driveThru = Started(1, 0, 3);
    EXPECT_EQ(level->currentDriveTruManager, driveThru);
    driveThru->UpgradeDriveThruSpeed(0.4f);
    // The 0.4 s is taken off the 2 s interval, leaving 1.6 s.
    EXPECT_NEAR(driveThru->packageInTimer, 1.6f, 1e-6f);
}

}  // namespace
