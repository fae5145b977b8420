// The franchise map: each area sets the look of the next one from the save, the menus show their
// timer's figures and grant the map's rewards, the map button hints until the map was opened once,
// and the loading scene's chain map stands at the first franchise not completed.
#include <gtest/gtest.h>

#include "FranchiseWorld.h"
#include "core/LoadSceneCamera.h"
#include "franchise/BlutosButton.h"
#include "franchise/ChickFillaButton.h"
#include "franchise/ChickFillaTimer.h"
#include "franchise/FirstSecondFrienchise.h"
#include "franchise/FrienchiseButton.h"
#include "franchise/FrienchiseChange.h"
#include "franchise/LoadSceneMapManager.h"
#include "franchise/MapAreas.h"
#include "franchise/MapManager.h"
#include "franchise/RFCButton.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Look.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using engine::Prefs;
using engine::SceneObject;
using franchise_test::FranchiseWorld;

// Builds the map's objects in code and checks what they show for a given save. Components are
// mostly added to inactive objects, given their references and only then activated, because
// activation is when they read the save and set their looks. Completion is a key named after the
// franchise, and progress is a float under "Process" plus that name. Rewards arrive as calls on
// the hub, which a menu hears only while it is shown. The menu tests also need a timer that
// outlives the scene change, matched to the menu by build index.
enum class Look { Locked, Partial, Open };

// An area's looks as plain objects, the way the scene sets them.
struct AreaLooks {
    MapAreas* area = nullptr;

    // Pass active = false when the area still needs its nextMapArea: activation works on the link,
    // so it has to be set before.
    AreaLooks(FranchiseWorld& world, const std::string& name, bool active = true) {
        SceneObject* object = world.Object("Area" + name, nullptr, false);
        area = object->AddComponent<MapAreas>();
        area->mapName = name;
        area->lockedMap = world.Object("Locked", object);
        area->unlockedMap = world.Object("Unlocked", object);
        area->lockedButton = world.Object("UnlockButton", area->lockedMap)->AddComponent<engine::Button>();
        area->lockedLogo = world.Object("AdLogo", object);
        area->standartLogo = world.Object("Logo", object);
        area->loactionImage = world.Object("Here", object);
        if (active) object->SetActive(true);
    }
    // Open is tested first and needs the locked object off. Partial is the locked object with its
    // advertisement logo on and its button usable. What is left must be a locked object with a
    // dead button; a mixed state fails the expectation here instead of passing quietly as Locked.
    Look look() const {
        if (area->unlockedMap->activeSelf() && !area->lockedMap->activeSelf()) return Look::Open;
        if (area->lockedMap->activeSelf() && area->lockedLogo->activeSelf() && area->lockedButton->interactable) return Look::Partial;
        EXPECT_TRUE(area->lockedMap->activeSelf() && !area->lockedButton->interactable);
        return Look::Locked;
    }
    // The location image takes the place of the standard logo, so both are checked: showing the
    // two together does not count as marked.
    bool markedHere() const { return area->loactionImage->activeSelf() && !area->standartLogo->activeSelf(); }
};

struct AreaCase {
    const char* name;
    float process;      // NaN: none saved
    bool completed;
    Look next;
};

class NextAreaLook : public ::testing::TestWithParam<AreaCase> {};

TEST_P(NextAreaLook, FollowsTheSavedProgressAndCompletion) {
    const AreaCase& c = GetParam();
    FranchiseWorld world;
    world.Level(1, "Harbor");
    // NaN compares unequal even to itself, so isnan is the test that works. Skipping the write
    // leaves the key absent, which is a different case from a saved 0.
    if (!std::isnan(c.process)) Prefs::SetFloat("ProcessHarbor", c.process);
    if (c.completed) Prefs::SetInt("Harbor", 1);
    AreaLooks second(world, "Bay");
    // The next area is built and activated first. Harbor stays inactive until it is linked, so its
    // activation comes last and decides the look that is read from Bay.
    AreaLooks first(world, "Harbor", false);
    first.area->nextMapArea = second.area;
    first.area->gameObject()->SetActive(true);
    EXPECT_EQ(second.look(), c.next);
}

// 0.8 is the inclusive mark for a partial unlock, with 0.799 just below it. The completion key
// outranks the bar, so 0.3 with the key opens the next area, while a bar of 40 without the key
// gives no more than Partial.
INSTANTIATE_TEST_SUITE_P(Map, NextAreaLook,
                         ::testing::Values(AreaCase{"EightyPercentUnlocksPartly", 0.8f, false, Look::Partial},
                                           AreaCase{"JustBelowEightyStaysLocked", 0.799f, false, Look::Locked},
                                           AreaCase{"CompletedBelowEightyStillOpens", 0.3f, true, Look::Open},
                                           AreaCase{"NothingSavedIsLocked", NAN, false, Look::Locked},
                                           AreaCase{"ANegativeSavedProgressIsLocked", -5, false, Look::Locked},
                                           AreaCase{"ProgressBeyondTheEndReadsAsFull", 40, false, Look::Partial}),
                         [](const auto& info) { return info.param.name; });

TEST(MapAreasMarker, OnlyTheAreaOfTheFranchisePlayedIsMarkedAndTheLastChangesOnlyItself) {
    FranchiseWorld world;
    // This sets the level's CurrentSceneName to "Bay", which matches the mapName of one of the two
    // areas below.
    world.Level(2, "Bay");
    AreaLooks last(world, "Cove");
    last.area->lockedMap->SetActive(false);
    AreaLooks played(world, "Bay");
    EXPECT_TRUE(played.markedHere());
    EXPECT_FALSE(last.markedHere());
    EXPECT_TRUE(last.area->standartLogo->activeSelf());
    EXPECT_FALSE(last.area->lockedMap->activeSelf()) << "an area without a next one leaves its own looks";
}

struct ChainBar : ::testing::Test {
    FranchiseWorld world;
    MapManager* map = nullptr;
    engine::Slider* bar = nullptr;
    engine::Text* caption = nullptr;
    // The Map object is active from the start and mapnames is still empty here, so each test fills
    // the list and then calls RefreshMapSlider itself. Level has to run first, since it creates
    // the hub that the logo event is sent through.
    void SetUp() override {
        world.Level(1, "Harbor");
        SceneObject* object = world.Object("Map");
        map = object->AddComponent<MapManager>();
        bar = world.Object("Bar", object)->AddComponent<engine::Slider>();
        map->processSlider = bar;
        caption = world.Object("Caption", bar->gameObject())->AddComponent<engine::Text>();
        map->processCaption = caption;
    }
};

TEST_F(ChainBar, ShowsTheShareOfCompletedFranchises) {
    map->mapnames = {"Harbor", "Bay", "Cove"};
    // Only the middle franchise is completed. The result of 1/3 shows that completions are counted
    // anywhere in the list, not just up to the first gap.
    Prefs::SetInt("Bay", 1);
    map->RefreshMapSlider();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f / 3);
    EXPECT_EQ(caption->text, "1 of 3 franchises completed");
}

TEST_F(ChainBar, AnEmptyListLeavesTheBarAtZero) {
    // Starting at 0.5 proves that the refresh writes the zero. With no names the share would be 0
    // divided by 0, so the empty list needs its own handling.
    bar->SetValue(0.5f);
    map->RefreshMapSlider();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ChainBar, TheLogoShowsTheWayToTheNextFranchise) {
    SceneObject* arrow = world.Object("NextArrow", nullptr, false);
    SceneObject* panel = world.Object("NextPanel", nullptr, false);
    // The empty entry sits between two real ones: it must be skipped without ending the loop, or
    // the panel after it would stay hidden.
    map->nextFranchiseElements = {arrow, nullptr, panel};
    world.hub->PlayerCollidesFranchiseLogo();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ChainBar, ShowingAMenuHidesTheOthersSoOnlyItHearsTheRewards) {
    SceneObject* panel = world.Object("Panel");
    map->menusParent = panel;
    SceneObject* first = world.Object("Menu1", panel);
    SceneObject* second = world.Object("Menu2", panel, false);
    first->AddComponent<RFCButton>()->tenPlusKey = "TenPlus1";
    second->AddComponent<BlutosButton>()->tenPlusKey = "TenPlus2";
    // The first menu is already showing, so activating the second has to switch it off. The single
    // reward that follows then lands on one key: TenPlus2 goes from nothing to 10 and TenPlus1 is
    // never written.
    second->SetActive(true);
    EXPECT_FALSE(first->activeSelf());
    world.hub->AdWatchTenPlus();
    EXPECT_FALSE(Prefs::HasKey("TenPlus1"));
    EXPECT_EQ(Prefs::GetInt("TenPlus2", 0), 10);
}

// A menu with its figures, on the second franchise, whose timer lives across loads.
struct Menu : ::testing::Test {
    FranchiseWorld world;
    ChickFillaTimer* timer = nullptr;
    MapButtonBaseClass* menu = nullptr;
    std::unique_ptr<AreaLooks> area;

    void SetUp() override {
        franchise_test::UseSceneFiles({1, 2});
        // The timer is made while a scene with index 0 is active and lives in the persistent
        // scene, so building Harbor on the next line leaves it in place.
        world.NewScene("Elsewhere", 0);
        timer = world.Timer<ChickFillaTimer>({.sceneName = "Bay", .buildIndex = 2, .multiplierIncome = 2, .moneyCapacity = 300});
        world.Level(1, "Harbor");
    }
    // Leaves the menu inactive so that a test can write the save before Show. Three values tie it
    // to the rest: scene number 2 finds the timer with build index 2, "Harbor" is the completion
    // key that opens the menu, and "TenPlusBay" is the same key the timer reads. The derived
    // pointer is returned for fields the base lacks, such as the finger.
    template <class T = BlutosButton> T* Build() {
        area = std::make_unique<AreaLooks>(world, "Bay");
        SceneObject* object = world.Object("Menu", nullptr, false);
        T* built = object->AddComponent<T>();
        built->mapArea = area->area;
        built->sceneNumberToLoad = 2;
        built->previousScene = "Harbor";
        built->tenPlusKey = "TenPlusBay";
        built->menuUnlockedPanel = world.Object("Open", object);
        built->menuLockedPanel = world.Object("Closed", object);
        built->capacityOfMoney = world.Object("Capacity", object)->AddComponent<engine::Text>();
        built->workerAmount = world.Object("Workers", object)->AddComponent<engine::Text>();
        built->passiveIncome = world.Object("Income", object)->AddComponent<engine::Text>();
        built->processSlider = world.Object("Progress", object)->AddComponent<engine::Slider>();
        built->sliderText = world.Object("ProgressText", object)->AddComponent<engine::Text>();
        menu = built;
        return built;
    }
    // Activation fills in the figures and picks the panel, so hiding the menu and calling this
    // again refreshes both.
    void Show() { menu->gameObject()->SetActive(true); }
};

TEST_F(Menu, CapacityComesFirstThenTheBank) {
    Build();
    Prefs::SetInt("WorkersBay", 3);
    Prefs::SetInt("MoneyAreaCountBay", 2);
    timer->mapRevenueData->currentRevenue = 45;
    // Capacity grows with the hires: 100 for each of 3 workers gives the 300 shown before the bank
    // of 45. Income is 3 workers times 2 areas times 2, so 12 a minute.
    timer->moneyCapacity = 100;
    Show();
    EXPECT_EQ(menu->capacityOfMoney->text, "300/45");
    EXPECT_EQ(menu->workerAmount->text, "3");
    EXPECT_EQ(menu->passiveIncome->text, "12/min");
}

TEST_F(Menu, ProgressRoundsHalvesToTheEvenPercent) {
    Build();
    struct Case {
        float process;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to
    // 12 and the second up to 38. A saved 7 is held to 1 for both the text and the slider.
    for (Case c : {Case{0.125f, "12/100"}, Case{0.375f, "38/100"}, Case{0.5f, "50/100"}, Case{1, "100/100"}, Case{7, "100/100"}}) {
        Prefs::SetFloat("ProcessBay", c.process);
        // InitData is called directly, so each saved value is read again without hiding and
        // showing the menu.
        menu->InitData();
        EXPECT_EQ(menu->sliderText->text, c.text) << c.process;
        EXPECT_FLOAT_EQ(menu->processSlider->value(), std::min(c.process, 1.0f));
    }
}

TEST_F(Menu, TwoTenPlusRewardsRaiseTheIncomeByTwenty) {
    Build();
    Show();
    EXPECT_EQ(menu->passiveIncome->text, "0/min");
    // No hires are saved, so the base income is 0 and the whole figure comes from the rewards: 0,
    // then 10, then 20. Menu and timer agree because both use the key TenPlusBay.
    world.hub->AdWatchTenPlus();
    world.hub->AdWatchTenPlus();
    EXPECT_EQ(Prefs::GetInt("TenPlusBay", 0), 20);
    EXPECT_EQ(menu->passiveIncome->text, "20/min");
    EXPECT_EQ(timer->GetRevenuePerMinute(), 20);
}

TEST_F(Menu, AHiddenMenuIgnoresTheMapsRewards) {
    Build();
    Show();
    // The menu is shown first so that it has started listening; hiding it must end that, or a
    // hidden menu would still collect the reward.
    menu->gameObject()->SetActive(false);
    world.hub->AdWatchTenPlus();
    EXPECT_FALSE(Prefs::HasKey("TenPlusBay"));
}

TEST_F(Menu, ItOpensOnlyOnceTheFranchiseBeforeIsCompleted) {
    Build();
    Show();
    EXPECT_FALSE(menu->menuUnlockedPanel->activeSelf());
    EXPECT_TRUE(menu->menuLockedPanel->activeSelf());
    menu->gameObject()->SetActive(false);
    // The key is written while the menu is hidden, and the panels are chosen again when it is next
    // shown.
    Prefs::SetInt("Harbor", 1);
    Show();
    EXPECT_TRUE(menu->menuUnlockedPanel->activeSelf());
    EXPECT_FALSE(menu->menuLockedPanel->activeSelf());
}

TEST_F(Menu, UnlockingByAdvertisementCompletesTheFranchiseBeforeAndOpensTheMenu) {
    Build();
    Show();
    // The key written is that of the franchise before, Harbor, and not that of Bay. The panels and
    // the area's look must change at once, as the menu is not shown again here.
    world.hub->AdWatchUnlockFrienchise();
    EXPECT_TRUE(Prefs::HasKey("Harbor"));
    EXPECT_EQ(area->look(), Look::Open);
    EXPECT_TRUE(menu->menuUnlockedPanel->activeSelf());
    EXPECT_FALSE(menu->menuLockedPanel->activeSelf());
}

TEST_F(Menu, TwoXMarksTheTimerAndEntersTheFranchise) {
    Build();
    Show();
    world.hub->AdWatch2XButton();
    EXPECT_TRUE(timer->isDouble);
    // No frame runs after the event, so the load is still pending and can be inspected. The
    // assertion stops the test before a null load is dereferenced.
    ASSERT_NE(engine::SceneManager::Instance().currentLoad(), nullptr);
    EXPECT_EQ(engine::SceneManager::Instance().currentLoad()->buildIndex, 2);
}

TEST_F(Menu, WithoutItsTimerTheMenuShowsNoFigures) {
    Build();
    // No timer has build index 3, so the lookup finds nothing and the text must stay empty.
    menu->sceneNumberToLoad = 3;
    Show();
    EXPECT_EQ(menu->capacityOfMoney->text, "");
}

TEST_F(Menu, TheFingerPointsOnlyTheFirstTimeTheMenuIsShown) {
    auto* chick = Build<ChickFillaButton>();
    // The finger starts hidden, so seeing it on is the work of the first Show. The second Show has
    // to remember the first, although the menu was switched off in between.
    chick->finger = world.Object("Finger", chick->gameObject(), false);
    Show();
    EXPECT_TRUE(chick->finger->activeSelf());
    menu->gameObject()->SetActive(false);
    Show();
    EXPECT_FALSE(chick->finger->activeSelf());
}

struct MapButtonHint : ::testing::Test {
    FranchiseWorld world;
    FrienchiseButton* button = nullptr;
    // The controller is set before activation because the hint is switched through its isFirstTime
    // parameter. The dimmer starts at 0, so a later high alpha can only come from the hint.
    void SetUp() override {
        world.Level(1, "Harbor");
        SceneObject* object = world.Object("MapButton", nullptr, false);
        button = object->AddComponent<FrienchiseButton>();
        button->map = world.Object("MapPanel", nullptr, false);
        button->finger = world.Object("Finger", object, false);
        button->anim = object->AddComponent<engine::Animator>();
        button->anim->SetController(engine::AnimatorControllers::Instance().Load("franchise.MapButton"));
        button->screenDim = world.Object("Dim", object)->AddComponent<engine::CanvasGroup>();
        button->screenDim->alpha = 0;
        object->SetActive(true);
        world.Frames(1);
    }
    // The finger and the animator flag have to agree; if either is off, this is not a hint.
    bool Hinting() const { return button->finger->activeSelf() && button->anim->GetBool("isFirstTime"); }
};

TEST_F(MapButtonHint, ShowsEachTimeUntilTheMapIsOpenedAndNeverAfter) {
    EXPECT_TRUE(Hinting());
    // The dimming is a single pulse: nearly full after about 0.6 seconds and gone by 2.6. The
    // finger hint outlasts it.
    world.Seconds(0.6f);
    EXPECT_GT(button->screenDim->alpha, 0.9f) << "the screen dims";
    world.Seconds(2);
    EXPECT_LT(button->screenDim->alpha, 0.1f) << "and clears again";
    button->GetTutorial();
    EXPECT_TRUE(Hinting());

    // Opening the map ends the running hint and saves the key, so the GetTutorial call below no
    // longer starts one.
    button->OpenMap();
    EXPECT_TRUE(button->map->activeSelf());
    EXPECT_FALSE(Hinting());
    button->GetTutorial();
    EXPECT_FALSE(Hinting());
    EXPECT_TRUE(Prefs::HasKey("FirstTimeFreinchiseImage1"));
}

TEST(FrienchiseChanges, LoadFirstInTheFirstFranchiseDoesNothing) {
    FranchiseWorld world;
    franchise_test::UseSceneFiles({1, 2});
    world.Level(1, "Harbor");
    auto* change = world.Object("Change")->AddComponent<FrienchiseChange>();
    change->LoadFirst();
    EXPECT_EQ(engine::SceneManager::Instance().currentLoad(), nullptr);
    // This half has to come second, since it leaves a load pending and would spoil the null check
    // above. The component is made again because the earlier one belonged to the replaced scene.
    world.Level(0, "Loading");
    change = world.Object("Change")->AddComponent<FrienchiseChange>();
    change->LoadFirst();
    ASSERT_NE(engine::SceneManager::Instance().currentLoad(), nullptr);
    EXPECT_EQ(engine::SceneManager::Instance().currentLoad()->buildIndex, 1);
}

TEST(SecondFranchiseVolume, RecordsThePlayerWalkingInAndNothingElse) {
    FranchiseWorld world;
    world.Level(2, "Bay");
    SceneObject* volume = world.Object("Volume");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports what enters without pushing it out.
    box->isTrigger = true;
    box->size = {4, 2, 4};
    volume->AddComponent<FirstSecondFrienchise>();
    // The layer is set before the body and collider are added, and three frames give the physics
    // time to report the contact.
    auto walkIn = [&](const char* layer) {
        SceneObject* walker = world.Object(std::string("Walker") + layer);
        walker->layer = engine::Layers::ToIndex(layer);
        walker->AddComponent<engine::Body>();
        walker->AddComponent<engine::BoxCollider>()->size = {0.5f, 1, 0.5f};
        world.Frames(3);
    };
    // The customer goes first: once the player has been recorded, the key exists and a wrong
    // record could no longer be noticed.
    walkIn("Customer");
    EXPECT_FALSE(Prefs::HasKey("SecondFrienchiesFirst"));
    walkIn("Player");
    EXPECT_EQ(Prefs::GetInt("SecondFrienchiesFirst", 0), 1);
}

// The loading scene's chain map: three islands joined by two bridges.
struct ChainMap : ::testing::Test {
    FranchiseWorld world;
    LoadSceneMapManager* map = nullptr;
    LoadSceneCamera* camera = nullptr;

    void SetUp() override { world.NewScene("Loading", 0); }
    // Each test calls this after saving its completions, because the map reads them when it is
    // activated. Islands stand at x 0, 10 and 20, so the marker's x divided by 10 is the index of
    // the island. Two bridges and two locks are made even when areaCount is 0.
    void Build(std::vector<std::string> names, int areaCount = 3) {
        SceneObject* object = world.Object("ChainMap", nullptr, false);
        map = object->AddComponent<LoadSceneMapManager>();
        map->sceneNames = std::move(names);
        map->unLockedRenderer = {{"mesh", "box"}, {"color", {0, 1, 0}}};
        for (int i = 0; i < areaCount; ++i) {
            SceneObject* island = world.Object("Island" + std::to_string(i));
            island->transform()->SetPosition({10.0f * float(i), 0, 0});
            map->areas.push_back(island);
        }
        for (int i = 0; i < 2; ++i) {
            SceneObject* bridge = world.Object("Bridge" + std::to_string(i));
            // Bridges start grey with green at 0.3, while the unlocked look has green at exactly
            // 1. BridgeOpen tells the two apart by that value.
            engine::LookTable::Attach(*bridge, nlohmann::json{{"mesh", "box"}, {"color", {0.3, 0.3, 0.3}}});
            map->lockedBridges.push_back(bridge);
            map->lockers.push_back(world.Object("Lock" + std::to_string(i)));
        }
        map->locationObject = world.Object("Marker");
        SceneObject* cameraObject = world.Object("MapCamera");
        camera = cameraObject->AddComponent<LoadSceneCamera>();
        map->loadSceneCamera = camera;
        object->SetActive(true);
        world.Frames(1);
    }
    float MarkerX() const { return map->locationObject->transform()->position().x; }
    bool BridgeOpen(int i) const { return map->lockedBridges[size_t(i)]->GetComponent<engine::MeshLook>()->look.color.g == 1; }
};

TEST_F(ChainMap, StandsAtTheFirstFranchiseNotCompletedWithTheBridgesBeforeItOpen) {
    // Index 0 is completed, so the first open index is 1 and the marker stands at 10. Bridge 0
    // leads there and is unlocked; bridge 1 leads onward and keeps its lock.
    Prefs::SetInt("Harbor", 1);
    Build({"Harbor", "Bay", "Cove"});
    EXPECT_FLOAT_EQ(MarkerX(), 10);
    EXPECT_TRUE(BridgeOpen(0));
    EXPECT_FALSE(map->lockers[0]->activeSelf());
    EXPECT_FALSE(BridgeOpen(1));
    EXPECT_TRUE(map->lockers[1]->activeSelf());
}

TEST_F(ChainMap, WithEveryFranchiseCompletedItStandsAtTheLast) {
    // With all three completed there is no open index left, and 3 would be past the end of the
    // areas. The position is held to index 2, at x 20.
    for (const char* name : {"Harbor", "Bay", "Cove"}) Prefs::SetInt(name, 1);
    Build({"Harbor", "Bay", "Cove"});
    EXPECT_FLOAT_EQ(MarkerX(), 20);
    EXPECT_TRUE(BridgeOpen(0));
    EXPECT_TRUE(BridgeOpen(1));
}

TEST_F(ChainMap, AnEmptyListStandsAtTheFirstAndNoAreasShowNothing) {
    Build({});
    EXPECT_FLOAT_EQ(MarkerX(), 0);
    EXPECT_FALSE(BridgeOpen(0));
    world.NewScene("Loading", 0);
    // With a name but no islands there is nothing to index, so the marker must stay where it was
    // created.
    Build({"Harbor"}, 0);
    EXPECT_FLOAT_EQ(MarkerX(), 0);
}

}  // namespace
