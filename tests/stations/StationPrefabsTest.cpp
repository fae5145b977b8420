// The stations as a scene file builds them: the layers carriers recognise, trigger volumes on the
// station's own object, solid blocks with navigation obstacles for walkers, the pieces each station
// is wired to, and the work animations the machines play.
#include <gtest/gtest.h>

#include "StationsWorld.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/SceneFile.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Look.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/ChipsCreator.h"
#include "stations/MoneyAreaManager.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"

namespace {

using stations_test::StationsWorld;

// A value such as "@cash" names another object by its id. The table refers to chairs that are its
// own children and come later in the text, so references can be resolved only once the objects
// they name exist.
const char* const harbor = R"({"name": "Harbor", "buildIndex": 1, "objects": [
    {"id": "field", "prefab": "stations.PlantField", "position": [0, 0, 6], "params": {"columns": 3, "rows": 2}},
    {"id": "warehouse", "prefab": "stations.ChipsCreator", "position": [6, 0, 6], "params": {"pref_key": "W1"}},
    {"id": "stand", "prefab": "stations.SauceStand", "position": [6, 0, 0], "params": {"prefKey": "S1"}},
    {"id": "cash", "prefab": "stations.MoneyArea", "position": [-6, 0, 0], "params": {"prefKey": "M1"}},
    {"id": "table", "prefab": "stations.Table", "position": [0, 0, -6], "params": {"moneyAreaManager": "@cash", "chairs": ["@c1", "@c2", "@c3"]},
     "children": [{"id": "c1", "prefab": "stations.Chair", "position": [-1.1, 0, 0]},
                  {"id": "c2", "prefab": "stations.Chair", "position": [1.1, 0, 0]},
                  {"id": "c3", "prefab": "stations.Chair", "position": [0, 0, 1]}]}
]})";

struct StationPrefabs : ::testing::Test {
    StationsWorld world{false};
    // Does not own the scene; the runtime does, once SetUp has handed it over.
    engine::Scene* scene = nullptr;

    // Loading problems are reported one by one and do not stop the set-up, but a missing scene
    // does, and GoogleTest then skips the test body. The plain pointer is taken before the move,
    // which empties the unique_ptr. The scene is made active before it is brought to life, and one
    // frame then lets the stations start.
    void SetUp() override {
        std::vector<engine::LoadProblem> problems;
        std::unique_ptr<engine::Scene> built = engine::SceneFile::Build(nlohmann::json::parse(harbor), "harbor", problems);
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
        ASSERT_NE(built, nullptr);
        scene = built.get();
        world.runtime->SetActiveScene(std::move(built));
        world.runtime->BringToLife(*scene);
        world.Frames(1);
    }

    // The id must be one from the scene text above, because the object found is used without a
    // null check.
    template <class T> T* Find(const char* id) { return scene->FindById(id)->GetComponent<T>(); }

    // Goes through the object's own components and not its children, since the volume has to lie
    // on the same object as the layer and the station. Checking every box means that a solid one
    // listed first does not hide the trigger.
    static engine::BoxCollider* Volume(engine::SceneObject* object) {
        for (const auto& component : object->components())
            if (auto* box = dynamic_cast<engine::BoxCollider*>(component.get()); box && box->isTrigger) return box;
        return nullptr;
    }

    // Looks one level down, at the direct children. The solid box and the obstacle have to be on
    // the same child: a box alone would not steer walkers around it, and a trigger box does not
    // count as solid.
    static bool HasSolidObstacle(engine::SceneObject* object) {
        for (engine::Transform* child : object->transform()->children()) {
            auto* solid = child->gameObject()->GetComponent<engine::BoxCollider>();
            if (solid && !solid->isTrigger && child->gameObject()->GetComponent<engine::NavObstacle>()) return true;
        }
        return false;
    }
};

TEST_F(StationPrefabs, EachStationLiesOnItsLayerWithItsVolumeOnItsOwnObject) {
    struct Case {
        const char* id;
        const char* layer;
        bool solid;
    };
    // The field and the money area must not have a solid block, because walkers have to be able to
    // step onto them; the comparison below fails on an unwanted block as well as on a missing one.
    const Case cases[] = {{"field", "PlantManager", false}, {"warehouse", "ChipsManager", true}, {"stand", "StandManager", true},
                          {"table", "TableManager", true}, {"cash", "Money", false}};
    for (const Case& c : cases) {
        engine::SceneObject* object = scene->FindById(c.id);
        EXPECT_EQ(object->layer, engine::Layers::ToIndex(c.layer)) << c.id;
        EXPECT_NE(Volume(object), nullptr) << c.id;
        EXPECT_EQ(HasSolidObstacle(object), c.solid) << c.id;
    }
    BottleManager* shelf = Find<StandManager>("stand")->bottleManager;
    ASSERT_NE(shelf, nullptr);
    // The shelf is an object of its own with its own layer, which is how carriers tell taking
    // bottles from dropping chips at the same station.
    EXPECT_EQ(shelf->gameObject()->layer, engine::Layers::ToIndex("BottleManager"));
    EXPECT_NE(Volume(shelf->gameObject()), nullptr);
}

TEST_F(StationPrefabs, ACarrierIsNeverInTheStandsAndTheShelfsVolumeAtOnce) {
    auto* stand = Find<StandManager>("stand");
    engine::Bounds dropping = Volume(stand->gameObject())->bounds();
    engine::Bounds taking = Volume(stand->bottleManager->gameObject())->bounds();
    const glm::vec3 carrierHalfWidth{0.4f, 0, 0.4f};   // a carrier is about 0.8 m across
    dropping.min -= carrierHalfWidth;
    dropping.max += carrierHalfWidth;
    EXPECT_FALSE(dropping.Intersects(taking));
}

TEST_F(StationPrefabs, StationsAreWiredToTheirPieces) {
    // 3 columns times 2 rows.
    EXPECT_EQ(Find<PlantCreator>("field")->emptyPoints.size(), 6u);

    auto* creator = Find<ChipsCreator>("warehouse");
    EXPECT_EQ(creator->pref_key, "W1");
    EXPECT_NE(creator->startPos, nullptr);
    EXPECT_NE(creator->patatoText, nullptr);
    EXPECT_NE(creator->maxText, nullptr);
    EXPECT_FALSE(creator->colliders.empty());
    ASSERT_NE(creator->anim, nullptr);
    // The machine has to rest until there is work; a controller that began in its work state would
    // fire that state's events with nothing to work on.
    EXPECT_TRUE(creator->anim->IsInState("Idle"));

    auto* stand = Find<StandManager>("stand");
    // A cycle may start with one bottle less than the capacity and then adds three, so the shelf
    // can end two above it. With fewer slots the last bottles of such a cycle would find no place.
    EXPECT_GE(int(stand->emptyBottleStacks.size()), stand->maxBucketCapacity + 2);
    EXPECT_NE(stand->chipsStackPos, nullptr);
    EXPECT_NE(stand->tileMaterial, nullptr);
    ASSERT_NE(stand->machineAnimator, nullptr);

    auto* table = Find<TableManager>("table");
    EXPECT_EQ(table->chairs.size(), 3u);
    EXPECT_EQ(table->moneyAreaManager, Find<MoneyAreaManager>("cash"));
    // The link runs both ways: the scene text names the chairs on the table, and each chair has to
    // end up knowing that table.
    for (ChairManager* chair : table->chairs) EXPECT_EQ(chair->currentTableManager, table);
    EXPECT_NE(table->getInPosition, nullptr);
    // Trash is part of the table from the start but stays hidden at first.
    EXPECT_FALSE(table->trashObject->activeSelf());
}

TEST_F(StationPrefabs, ArrangedShelfSlotsAreAllAboveTheShelfAndApart) {
    world.Seconds(0.6f);   // a new stand arranges its slots half a second in
    auto* stand = Find<StandManager>("stand");
    const auto& slots = stand->emptyBottleStacks;
    // An empty list would pass these loops unnoticed; the slot count is checked with the wiring
    // above.
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_GT(slots[i]->localPosition().y, 0.2f) << i;
        // j stays below i, so each pair is measured once and no slot is compared with itself. The
        // distance is in world space, so slots may share a height if they lie apart sideways.
        for (size_t j = 0; j < i; ++j) EXPECT_GT(glm::distance(slots[i]->position(), slots[j]->position()), 0.3f) << i << " " << j;
    }
}

// Needs no scene: the controllers are loaded by name and read as data.
TEST(StationAnimations, WorkAnimationsCarryTheirEventsInOrderWithinTheClip) {
    struct Case {
        const char* controller;
        std::vector<std::string> events;
    };
    // The order matters: the stand has to take its chip away before the bottles appear. The work
    // state has one GetBottle event, while a cycle fills three bottles, so that single event
    // stands for all three.
    const Case cases[] = {{"stations.warehouse", {"GetPatatos", "GetPatatoCreate"}}, {"stations.sauce_stand", {"RemoveLastElement", "GetBottle"}}};
    for (const Case& c : cases) {
        std::vector<engine::LoadProblem> problems;
        auto controller = engine::AnimatorControllers::Instance().Load(c.controller, &problems);
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
        ASSERT_NE(controller, nullptr) << c.controller;
        auto work = controller->FindState("work-anim");
        ASSERT_TRUE(work.has_value()) << c.controller;
        const engine::AnimatorState& state = controller->states()[size_t(*work)];
        EXPECT_FALSE(state.loop);
        // If the state led back to itself, the next cycle would begin without the test for chips
        // and capacity.
        EXPECT_NE(state.next, *work);   // the cycle ends, so the machine can decide to run again
        std::vector<std::string> names;
        for (const auto& event : state.events) {
            names.push_back(event.function);
            // Strictly before the end, because the state may already have been left when an event
            // at its full length comes due.
            EXPECT_LT(event.time, state.length) << event.function;
        }
        // Comparing the whole list catches a missing, doubled or swapped event, not just a wrong
        // name.
        EXPECT_EQ(names, c.events) << c.controller;
    }
}

TEST(StationLooks, EveryStationsLookIsInTheTable) {
    // The names are written out by hand, so a look added for a station is checked here only after
    // it has been added to this list.
    const char* looks[] = {"stations.plant", "stations.chips", "stations.bottle", "stations.money_note", "stations.money_bundle",
                           "stations.field", "stations.chips_creator", "stations.sauce_stand", "stations.belt", "stations.shelf",
                           "stations.table", "stations.chair", "stations.trash", "stations.money_area", "stations.automat"};
    // EXPECT lets the loop go on after a miss, so one run names all the looks that are absent.
    for (const char* look : looks) EXPECT_NE(engine::LookTable::Instance().Find(look), nullptr) << look;
}

}  // namespace
