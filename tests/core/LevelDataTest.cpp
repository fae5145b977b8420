// Level data: what a fresh install shows, the replay of completed pads, franchise progress and its
// completion, the locked objects and workers, the first franchise's doors and the debug key.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "LevelDataWorld.h"
#include "core/StringKeys.h"
#include "economy/PayableBaseClass.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "stations/MoneyAreaManager.h"
#include "workers/WorkerAIManager.h"

namespace {

using core_test::Logged;
using engine::Prefs;

// Puts its object's money area in the level data's registry when it comes alive (once, whether or
// not the area registers itself).
struct AreaRegistrar : engine::Component {
    // Does nothing when there is no level data or no area on the object. The search keeps an area
    // from being listed twice, which would make two areas count as more than two.
    void OnActivate() override {
        auto* data = IdleLevelDataManager::Instance();
        auto* area = GetComponent<MoneyAreaManager>();
        if (!data || !area) return;
        if (std::find(data->moneyAreaManagers.begin(), data->moneyAreaManagers.end(), area) == data->moneyAreaManagers.end())
            data->moneyAreaManagers.push_back(area);
    }
};

// The order matters: the registrar looks for the area on its own object when it comes alive, so
// the area has to be there first.
engine::SceneObject* MakeArea(engine::SceneObject& object) {
    object.AddComponent<MoneyAreaManager>();
    object.AddComponent<AreaRegistrar>();
    return &object;
}

// The prefab registry is shared by the whole test program, so the static flag limits registration
// to the first call, whichever test makes it.
void RegisterTestPrefabs() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::PrefabRegistry::Instance().Register(
        {"test.MoneyArea", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
             // The pile carries the registrar as well, so it tries to join the level's list just
             // as the placed areas do.
             MakeArea(object);
         }});
}

// Level 4 gives "4." followed by the localized word. Asking the table keeps the expected caption
// right in whatever language is active.
std::string LevelCaption(int level) { return std::to_string(level) + "." + engine::Localization::Get("Slider.Level"); }

TEST(LevelDataLoad, FreshInstallShowsAnEmptyWalletAndLevelZero) {
    core_test::LevelDataWorld world;
    IdleLevelDataManager& data = world.Load();
    EXPECT_EQ(data.Money, 0);
    EXPECT_EQ(data.TicketCount, 0);
    EXPECT_EQ(data.moneyText->text, "$0");
    EXPECT_EQ(data.ticketText->text, "0");
    EXPECT_FLOAT_EQ(data.slider->value(), 0);
    EXPECT_EQ(data.sliderValueAmount->text, LevelCaption(0));
    // LevelCaption reads the same table as the code under test, so a missing entry would go
    // unnoticed in the caption check above.
    EXPECT_NE(engine::Localization::Get("Slider.Level"), "Slider.Level");   // the table has the text
    EXPECT_FLOAT_EQ(data.globalMoneyMultiplier, 8);
    EXPECT_EQ(data.shoeCapacityAmount, 2);
    EXPECT_EQ(data.vehicleCapacityAmount, 2);
    EXPECT_EQ(data.shoeSpeedAmount, 6);
    EXPECT_EQ(data.vehicleSpeedAmount, 6);
}

// FirstTimeEnter is not set here, so the load makes the pile from the template. Three areas then
// exist in the scene, but both the saved count and the list must stay at the two that were placed.
TEST(LevelDataLoad, FirstRunPileIsNotCountedAmongTheLevelsMoneyAreas) {
    RegisterTestPrefabs();
    core_test::LevelDataWorld world;
    IdleLevelDataManager& data = world.Build();
    // The template and position must be set before the first frame, because that is when the load
    // uses them.
    data.moneyAreaManagerTemplate = {"test.MoneyArea"};
    engine::SceneObject* position = world.Object("PilePosition");
    position->transform()->SetPosition({3, 0, -2});
    data.moneyAreaPosition = position->transform();
    MakeArea(*world.Object("Area1"));
    MakeArea(*world.Object("Area2"));
    world.Frames(1);
    // The default of -1 tells a count that was never saved apart from a saved zero.
    EXPECT_EQ(Prefs::GetInt("MoneyAreaCount" + data.CurrentSceneName, -1), 2);
    ASSERT_EQ(data.moneyAreaManagers.size(), 2u);
    auto piles = world.runtime->AllOfType<MoneyAreaManager>();
    ASSERT_EQ(piles.size(), 3u);
    // The newest area is expected at the end of the list, so the last one must be the pile,
    // standing where the position object is.
    EXPECT_EQ(piles.back()->transform()->position(), glm::vec3(3, 0, -2));
}

TEST(LevelDataLoad, LaterRunsShowTheFirstPadUntilItIsCompleted) {
    // Each pass gets its own world, so the pad completed in the second pass cannot affect the
    // first.
    for (bool completed : {false, true}) {
        core_test::LevelDataWorld world;
        Prefs::SetInt("FirstTimeEnter", 1);
        if (completed) Prefs::SetInt(SavedPadKey(StringKeys::PringlesCreator1, 1), 1);
        IdleLevelDataManager& data = world.Build();
        // The pad starts hidden, so it can only be visible if the load has shown it.
        data.firstunlocker = world.Object("FirstPad", nullptr, false);
        world.Frames(1);
        EXPECT_EQ(data.firstunlocker->activeSelf(), !completed) << completed;
    }
}

TEST(LevelDataLoad, SavedProgressAndLevelShowOnTheBar) {
    core_test::LevelDataWorld world;
    // Both keys are built from the scene name, but on different sides: progress puts it last, the
    // level puts it first.
    Prefs::SetFloat("ProcessHarbor", 0.35f);
    Prefs::SetInt("HarborLevel", 4);
    IdleLevelDataManager& data = world.Load();
    EXPECT_FLOAT_EQ(data.slider->value(), 0.35f);
    EXPECT_EQ(data.sliderValueAmount->text, LevelCaption(4));
}

// Progress is clamped to the bar's range, so 7.5 shows as 1, and the level of -3 shows as 0. The
// capacity of -4 becomes 0, not the 2 of a fresh install, so a bad value is limited and not
// replaced by the default.
TEST(LevelDataLoad, OutOfRangeSavedProgressLevelAndCapacityLoadAsSaneValues) {
    core_test::LevelDataWorld world;
    Prefs::SetFloat("ProcessHarbor", 7.5f);
    Prefs::SetInt("HarborLevel", -3);
    Prefs::SetInt("TotalCapacityAmount", -4);
    IdleLevelDataManager& data = world.Load();
    EXPECT_FLOAT_EQ(data.slider->value(), 1);
    EXPECT_EQ(data.sliderValueAmount->text, LevelCaption(0));
    EXPECT_EQ(data.shoeCapacityAmount, 0);
}

// The name and the build index are joined without a separator, so PringlesCreator1 in scene 1 ends
// in "11". Progress is stored under these strings, so renaming a value would leave existing saves
// unfound.
TEST(StringKeysNames, SavedPadKeysAreTheValueNameAndBuildIndex) {
    EXPECT_EQ(SavedPadKey(StringKeys::PringlesCreator1, 1), "PringlesCreator11");
    EXPECT_EQ(SavedPadKey(StringKeys::Plant4, 3), "Plant43");
    EXPECT_EQ(StringKeysName(StringKeys::Upgrader), "Upgrader");
    EXPECT_EQ(StringKeysName(StringKeys::PackageServicePrepareStand), "PackageServicePrepareStand");
    // Going from value to name and back must return the same value, which also shows that no two
    // values share a name.
    for (StringKeys key : AllStringKeys()) EXPECT_EQ(StringKeysFromName(StringKeysName(key)), key);
    EXPECT_FALSE(StringKeysFromName("Plant5").has_value());
    // Pins the number of the last value, so inserting or removing one above it without care fails
    // here.
    EXPECT_EQ(int(AllStringKeys().back()), 19);
}

// Two completed pads: A unlocks X and hides Y; B unlocks A again. C is open. D was saved but never
// registered.
struct PadReplay : ::testing::Test {
    core_test::LevelDataWorld world;
    engine::SceneObject *padA, *padB, *padC, *x, *y;
    // These are members, not locals of SetUp, because the level data keeps the address of each
    // list and not a copy; they have to live as long as the test uses it.
    std::vector<engine::SceneObject*> hiddenByA, hiddenByB, hiddenByC;

    void SetUp() override {
        Prefs::SetInt("FirstTimeEnter", 1);
        Prefs::SetInt(SavedPadKey(StringKeys::CustomerStand1, 1), 1);
        Prefs::SetInt(SavedPadKey(StringKeys::Automat1, 1), 1);
        // This key is saved as completed but no pad is registered under it, so the replay must
        // cope with a key it cannot find.
        Prefs::SetInt(SavedPadKey(StringKeys::Plant2, 1), 1);
        IdleLevelDataManager& data = world.Build();
        padA = world.Object("PadA");
        padB = world.Object("PadB");
        padC = world.Object("PadC");
        // X starts hidden and Y visible, the opposite of what the replay should leave behind.
        x = world.Object("X", nullptr, false);
        y = world.Object("Y");
        // The null entries here and in the unlock list stand for unassigned slots, which the
        // replay has to skip.
        hiddenByA = {y, nullptr};
        data.SaveItem(SavedPadKey(StringKeys::CustomerStand1, 1), padA, {x, nullptr}, hiddenByA);
        data.SaveItem(SavedPadKey(StringKeys::Automat1, 1), padB, {padA}, hiddenByB);
        data.SaveItem(SavedPadKey(StringKeys::DriveThru, 1), padC, {y}, hiddenByC);
        // The replay happens in this frame, so the pads had to be registered before it.
        world.Frames(1);
    }
};

// Y is hidden by A and would be unlocked by C, but C is not completed, so its unlock list must not
// be applied.
TEST_F(PadReplay, CompletedPadsShowWhatTheyUnlockedAndHideWhatTheyReplaced) {
    EXPECT_TRUE(x->activeSelf());
    EXPECT_FALSE(y->activeSelf());
}

// B's unlock list contains A, yet A is itself completed. Hiding completed pads must therefore win
// over showing unlocked objects, in whatever order the pads are replayed.
TEST_F(PadReplay, CompletedPadStaysHiddenEvenWhenAnotherCompletedPadUnlocksIt) {
    EXPECT_FALSE(padA->activeSelf());
    EXPECT_FALSE(padB->activeSelf());
    EXPECT_TRUE(padC->activeSelf());
}

// A second save under the same key must change neither table. The list passed here is a local, so
// keeping its address would leave a dangling pointer after the test.
TEST_F(PadReplay, AKeyAlreadySavedKeepsItsFirstPad) {
    std::vector<engine::SceneObject*> none;
    world.data->SaveItem(SavedPadKey(StringKeys::CustomerStand1, 1), padC, {}, none);
    EXPECT_EQ(world.data->savedItemDict.at(SavedPadKey(StringKeys::CustomerStand1, 1)).first, padA);
    // PadC may have an entry of its own from SetUp, so the check is only that the entry does not
    // point to the rejected list.
    EXPECT_FALSE(world.data->disableDict.contains(padC) && world.data->disableDict.at(padC) == &none);
}

// Franchise progress: the bar, the level, completion.
struct Progress : ::testing::Test {
    core_test::LevelDataWorld world;
    IdleLevelDataManager* data = nullptr;
    engine::SceneObject* pad = nullptr;
    void SetUp() override {
        // Marks this as a later run, so the load does not add the first-run pile.
        Prefs::SetInt("FirstTimeEnter", 1);
        data = &world.Load();
        pad = world.Object("Pad");
    }
    int Completions() const { return int(Logged("FranchiseComplete").size()); }
};

// Steps are in percent, so 25 is saved as 0.25, and each call raises the level by one whatever its
// size. The saved values are correct at once, while the bar takes time to slide there.
TEST_F(Progress, EachStepRaisesTheSavedProgressAndLevel) {
    data->Process(25, pad->transform());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("ProcessHarbor"), 0.25f);
    EXPECT_EQ(Prefs::GetInt("HarborLevel"), 1);
    world.Seconds(2.5f);
    EXPECT_NEAR(data->slider->value(), 0.25f, 1e-4);
    EXPECT_EQ(data->sliderValueAmount->text, LevelCaption(1));
    EXPECT_EQ(Completions(), 0);
}

// Two steps of 60 pass 100, so the second completes the franchise. The third comes after
// completion and must not log another record.
TEST_F(Progress, FullBarCompletesTheFranchiseOnceWithItsRecord) {
    Prefs::SetInt("TotalCustomer1", 42);
    data->Process(60, pad->transform());
    world.Seconds(2.5f);
    data->Process(60, pad->transform());
    world.Seconds(2.5f);
    EXPECT_EQ(data->sliderValueAmount->text, "MAX");
    EXPECT_EQ(Prefs::GetInt("Harbor", 0), 1);
    data->Process(60, pad->transform());
    // A long wait gives a delayed second completion time to show up before the records are
    // counted.
    world.Seconds(12);
    auto records = Logged("FranchiseComplete");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(core_test::StringProperty(records[0], "fr_number"), "1");
    EXPECT_EQ(core_test::StringProperty(records[0], "fr_name"), "Harbor");
    EXPECT_EQ(core_test::IntProperty(records[0], "total_customers"), 42);
    // The record holds the plain sum, 60 + 60 = 120, not a value cut to 100.
    EXPECT_EQ(core_test::IntProperty(records[0], "process"), 120);
}

// The second pad's effect cuts the first one short; the bar still ends at the saved progress.
TEST_F(Progress, PadsCompletedInQuickSuccessionStillFillTheBar) {
    data->Process(50, pad->transform());
    // After 0.2 seconds the first step's animation is still running. The second must aim for the
    // saved total of 1, not add its half to wherever the bar happens to be.
    world.Seconds(0.2f);
    data->Process(50, pad->transform());
    world.Seconds(3);
    EXPECT_NEAR(data->slider->value(), 1, 1e-4);
    EXPECT_EQ(Completions(), 1);
}

// Starting from 0 proves that the step itself brings the bar in. The second wait covers both the
// time it stays visible and the fade out.
TEST_F(Progress, TheBarFadesInForAStepAndOutAfterwards) {
    data->sliderCanvasGroup->alpha = 0;
    data->Process(10, pad->transform());
    world.Seconds(0.6f);
    EXPECT_FLOAT_EQ(data->sliderCanvasGroup->alpha, 1);
    world.Seconds(11);
    EXPECT_FLOAT_EQ(data->sliderCanvasGroup->alpha, 0);
}

TEST_F(Progress, LockedObjectsGoAwayFromTheirLevel) {
    engine::SceneObject* early = world.Object("Early");
    engine::SceneObject* late = world.Object("Late");
    // Each object is paired with the level at which it disappears. The null entry has to be
    // skipped without stopping the ones around it.
    data->lockedObjectsByLevel = {{early, 1}, {late, 3}, {nullptr, 1}};
    data->Process(5, pad->transform());
    EXPECT_FALSE(early->activeSelf());
    EXPECT_TRUE(late->activeSelf());
    // Two more calls raise the level from 1 to 3, which is the threshold of the late object.
    data->Process(5, pad->transform());
    data->Process(5, pad->transform());
    EXPECT_FALSE(late->activeSelf());
}

namespace {
// The smallest concrete pad: the marker only needs something registered as an unlocker.
class PlainPad : public PayableBaseClass {
public:
    // The co_return makes this a coroutine that finishes without waiting; with an empty body it
    // would return no routine at all.
    engine::Routine GetLastPos() override { co_return; }
    void GetUnlockCost() override {}
};
}  // namespace

// With maxLevel at 2, a single step brings the level to 1, one before the end. The hidden pad
// comes first in the list but counts as done, so the marker must pass over it and move to the open
// one.
TEST_F(Progress, EndMarkerGoesToTheFirstOpenPadOneLevelBeforeTheEnd) {
    engine::SceneObject* marker = world.Object("Marker", nullptr, false);
    engine::SceneObject* donePad = world.Object("DonePad", nullptr, false);
    engine::SceneObject* openPad = world.Object("OpenPad");
    openPad->transform()->SetPosition({4, 0, 7});
    data->endTutorialMarker = marker;
    data->unlockers = {donePad->AddComponent<PlainPad>(), openPad->AddComponent<PlainPad>()};
    data->maxLevel = 2;
    data->Process(50, pad->transform());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->position(), glm::vec3(4, 0, 7));
}

TEST_F(Progress, DebugKeyCompletesTheFranchiseAtOnce) {
    // The tap is queued before the frame so that the level data sees it during that frame.
    engine::Input::Source().TapKey(engine::Key::C);
    world.Frames(1);
    // The flag read here is "Harbor1", a different key from the "Harbor" that the full bar test
    // checks.
    EXPECT_EQ(Prefs::GetInt("Harbor1", 0), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("ProcessHarbor"), 1);
    world.Seconds(2.5f);
    EXPECT_EQ(Completions(), 1);
}

// A worker is shown when its index is below the count, so 2 shows workers 0 and 1.
TEST(LevelDataWorkers, HiringShowsTheWorkersBelowTheCount) {
    core_test::LevelDataWorld world;
    IdleLevelDataManager& data = world.Build();
    for (int i = 0; i < 4; ++i) data.lockedWorkers.push_back(world.Object("Worker" + std::to_string(i), nullptr, false)->AddComponent<WorkerAIManager>());
    world.Frames(1);
    world.hub->OnUpgradeEmployeeWorkersBought(2);
    std::vector<bool> shown;
    for (WorkerAIManager* worker : data.lockedWorkers) shown.push_back(worker->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    // The count is a float and must not be cut to a whole number: index 3 is below 3.5, so the
    // fourth worker appears, while a count of 3 would leave it hidden.
    world.hub->OnUpgradeEmployeeWorkersBought(3.5f);
    EXPECT_TRUE(data.lockedWorkers[3]->gameObject()->activeSelf());
}

// The upgrade is still announced through the hub, but level data that has been switched off must
// no longer react to it.
TEST(LevelDataWorkers, DeactivatedLevelDataHiresNobody) {
    core_test::LevelDataWorld world;
    IdleLevelDataManager& data = world.Build();
    data.lockedWorkers.push_back(world.Object("Worker", nullptr, false)->AddComponent<WorkerAIManager>());
    world.Frames(1);
    data.gameObject()->SetActive(false);
    world.hub->OnUpgradeEmployeeWorkersBought(1);
    EXPECT_FALSE(data.lockedWorkers[0]->gameObject()->activeSelf());
}

// The first franchise's exit: doors open and the locker goes when the franchise is completed.
struct Doors : ::testing::Test {
    core_test::LevelDataWorld world;
    engine::SceneObject *left = nullptr, *right = nullptr, *locker = nullptr;
    // Returns before the load has run, so the doors are assigned in time for the first frame, and
    // a test can still add more references.
    IdleLevelDataManager& Build(int buildIndex) {
        Prefs::SetInt("FirstTimeEnter", 1);
        IdleLevelDataManager& data = world.Build(buildIndex);
        left = world.Object("DoorLeft");
        right = world.Object("DoorRight");
        locker = world.Object("Locker");
        data.doorLeft = left;
        data.doorRight = right;
        data.doorLocker = locker;
        return data;
    }
    // Open means that the locker is gone and the left door has turned by more than one degree; the
    // absolute value accepts a swing in either direction.
    bool Open() const { return !locker->activeSelf() && std::abs(left->transform()->localEulerAngles().y) > 1; }
};

TEST_F(Doors, CompletedFirstFranchiseLoadsWithOpenDoors) {
    // The completion flag is stored under the scene name alone and has to be in place before the
    // load reads it.
    Prefs::SetInt("Harbor", 1);
    Build(1);
    world.Frames(1);
    EXPECT_TRUE(Open());
}

// Each half changes one condition. The second scene is also named Harbor and its flag is set, so
// only the build index keeps the doors shut; then the index is 1 but the flag is gone.
TEST_F(Doors, OtherFranchisesAndUncompletedOnesKeepTheirDoorsShut) {
    Prefs::SetInt("Harbor", 1);
    Build(2);
    world.Frames(1);
    EXPECT_FALSE(Open());
    Prefs::DeleteKey("Harbor");
    Build(1);
    world.Frames(1);
    EXPECT_FALSE(Open());
}

TEST_F(Doors, CompletingTheFirstFranchiseOpensThemAndShowsTheMapAfterAMoment) {
    IdleLevelDataManager& data = Build(1);
    engine::SceneObject* panel = world.Object("MapPanel", nullptr, false);
    data.mapPanel = panel->AddComponent<engine::Image>();
    world.Frames(1);
    engine::Time::SetScale(0);   // the map's delay ignores the time scale
    // The doors must open within this call, since no frame runs before they are checked. The map
    // panel is still hidden then and appears during the wait that follows.
    data.FranchiseCompleted();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(panel->activeSelf());
    world.Seconds(0.3f);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
