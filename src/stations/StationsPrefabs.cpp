// The stations' prefabs: the goods (plant, chips, bottle, notes and bundles), the plant field, the
// chips creator, the sauce stand with its shelf, the automat, tables and chairs, money areas, the
// cash sound player and the fruit tree.
//
// Each station lies on the layer carriers recognise it by, with a trigger volume on its own object
// (the volume carriers walk into) and, for the solid ones, a solid block and a navigation obstacle
// on a child so walkers go round it while the volume stays reachable.
//
// Index: helpers | goods | plant field and fruit tree | chips creator | sauce stand and automat |
//        tables and chairs | money | registration
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "stations/AutomatManager.h"
#include "core/PoolingManager.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/ChipsCreatorAnimationController.h"
#include "stations/Fruit.h"
#include "stations/MoneyAreaManager.h"
#include "presentation/MoneyCashPlayer.h"
#include "stations/MoneyCollectAreaManager.h"
#include "stations/MoneySound.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/SauceStandManager.h"
#include "stations/StandManager.h"
#include "stations/SurfaceMaterial.h"
#include "stations/TableManager.h"
#include "stations/TreeManager.h"
#include "stations/WarehouseAnimController.h"

using namespace engine::prefab;

namespace {

// Helpers

ParamDescription Template(std::string name, const char* prefab) {
    // The default is a JSON object naming a prefab, so a scene that leaves the parameter out still
    // gets a usable reference from p.Prefab.
    return ParamDescription(std::move(name), ParamType::Prefab, json{{"prefab", prefab}});
}

void OnLayer(SceneObject& object, std::string_view layer) { object.layer = engine::Layers::ToIndex(layer); }

// The position is set after the object has its parent and is therefore measured from the parent.
// Passing false for active creates the child hidden, as the MAX labels and the table's trash are
// until their station shows them.
SceneObject* Child(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 localPosition, bool active = true) {
    SceneObject* child = context.scene.CreateObject(std::move(name), parent.transform(), active);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

SceneObject* LookedChild(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 localPosition,
                         std::string_view look, bool active = true) {
    SceneObject* child = Child(context, parent, std::move(name), localPosition, active);
    // Gives the child its visible model from the look table. Callers that need to change it, as
    // the field does for its soil, fetch the MeshLook component afterwards.
    engine::LookTable::Attach(*child, look);
    return child;
}

// The default centre suits a volume one unit high standing on the ground. Taller volumes must pass
// half their own height, or they would sink into the floor: a height of 2 needs a centre of 1.
engine::BoxCollider* TriggerVolume(SceneObject& object, glm::vec3 size, glm::vec3 center = {0, 0.5f, 0}) {
    auto* volume = object.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = size;
    volume->center = center;
    return volume;
}

// A solid block walkers go round and the character slides along.
void SolidBlock(BuildContext& context, SceneObject& parent, glm::vec3 size, std::string_view look) {
    SceneObject* block = LookedChild(context, parent, "Block", {0, 0, 0}, look);
    auto* solid = block->AddComponent<engine::BoxCollider>();
    solid->size = size;
    // Raised by half its height so that the block stands on the ground: a height of 1.8 spans 0 to
    // 1.8. The obstacle below repeats the same size and centre, so walkers are steered round
    // exactly what the character bumps into.
    solid->center = {0, size.y / 2, 0};
    auto* obstacle = block->AddComponent<engine::NavObstacle>();
    obstacle->size = size;
    obstacle->center = {0, size.y / 2, 0};
}

// A label drawn in the world above a station, facing the camera.
engine::Text* WorldLabel(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 localPosition, std::string text,
                         glm::vec4 color, bool active = true) {
    // The label gets an object of its own, so it can be hidden without touching the station.
    // Callers that switch it on and off keep its object, and callers that change its words keep
    // the Text.
    SceneObject* object = Child(context, parent, std::move(name), localPosition, active);
    object->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    object->AddComponent<engine::UIRect>()->SetSize({220, 90});
    auto* label = object->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = 56;
    label->bold = true;
    label->color = color;
    return label;
}

engine::ParticleEffect* UpgradeEffect(BuildContext& context, SceneObject& parent, glm::vec3 localPosition) {
    // Only sets the effect up; the station plays it when an upgrade arrives, as
    // StandManager::UpgradeBucketMachine does.
    auto* effect = Child(context, parent, "UpgradeParticle", localPosition)->AddComponent<engine::ParticleEffect>();
    effect->duration = 1;
    effect->color = {1.0f, 0.85f, 0.2f, 1};
    effect->size = 0.4f;
    return effect;
}

// The machine that plays a work animation; null when the controller does not load.
engine::Animator* Machine(SceneObject& machine, const std::string& controller, float speed) {
    auto* animator = machine.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorControllers::Instance().Load(controller));
    // This is the base speed. StandManager::UpgradeBucketMachine adds its steps to it, so a
    // scene's value carries through all later upgrades.
    animator->speed = speed;
    return animator;
}

const glm::vec4 maxRed{0.95f, 0.2f, 0.15f, 1};
const glm::vec4 labelWhite{1, 1, 1, 1};
const glm::vec4 paidGreen{0.4f, 1, 0.4f, 1};

// Goods

template <class Marker> void RegisterGood(const char* prefab, std::string_view look) {
    // A registration consists of the prefab's name, its parameters with their defaults and the
    // function that builds one instance. The function keeps the look as a view, not a copy, so the
    // text must outlive the registry; the string literals passed in RegisterGoods do. The marker
    // component is what tells one kind of good from another.
    engine::PrefabRegistry::Instance().Register({prefab, {}, [look](SceneObject& object, const PrefabParams&, BuildContext&) {
                                                     object.AddComponent<Marker>();
                                                     engine::LookTable::Attach(object, look);
                                                 }});
}

void RegisterLooked(const char* prefab, std::string_view look) {
    // As for RegisterGood, but without a marker component: notes and bundles are plain scene
    // objects, and MoneyAreaManager holds them as such. The look must again be a string that lives
    // as long as the registry.
    engine::PrefabRegistry::Instance().Register(
        {prefab, {}, [look](SceneObject& object, const PrefabParams&, BuildContext&) { engine::LookTable::Attach(object, look); }});
}

void RegisterGoods() {
    RegisterGood<Plant>("stations.Plant", "stations.plant");
    RegisterGood<Chips>("stations.Chips", "stations.chips");
    RegisterGood<Bottle>("stations.Bottle", "stations.bottle");
    // RegisterMoneyArea names this prefab and the next one as its template defaults, so a renaming
    // has to be made in both places.
    RegisterLooked("stations.MoneyNote", "stations.money_note");
    RegisterLooked("stations.MoneyBundle", "stations.money_bundle");
}

// Plant field and fruit tree

// Slots in a grid of columns along x and rows along z, centred on the field, unless the scene names
// its own slot objects.
void RegisterPlantField() {
    engine::PrefabRegistry::Instance().Register(
        {"stations.PlantField",
         {RefList("emptyPoints"), {"columns", ParamType::Int, 4}, {"rows", ParamType::Int, 2}, {"spacing", ParamType::Float, 1.0},
          {"plantRotation", ParamType::Vec3, json::array({0, 0, 0})}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             OnLayer(object, "PlantManager");
             auto* field = object.AddComponent<PlantCreator>();
             field->plantRotation = p.Vec3("plantRotation");
             field->emptyPoints = p.RefTransforms("emptyPoints");
             // Negative counts read as zero. A field with no columns or no rows gets no slots of
             // its own, and PlantCreator grows nothing when there are no slots.
             int columns = std::max(p.Int("columns"), 0), rows = std::max(p.Int("rows"), 0);
             float spacing = p.Float("spacing");
             // The extent counts a whole cell per slot, so there is half a spacing of ground
             // outside the outermost slots.
             glm::vec2 extent{float(columns) * spacing, float(rows) * spacing};
             if (field->emptyPoints.empty())
                 for (int row = 0; row < rows; ++row)
                     for (int column = 0; column < columns; ++column) {
                         // Each slot stands in the middle of its cell, shifted so that the grid is
                         // centred. With 4 columns and 2 rows at spacing 1, x runs -1.5, -0.5,
                         // 0.5, 1.5 and z is -0.5 or 0.5.
                         glm::vec3 place{(float(column) + 0.5f) * spacing - extent.x / 2, 0, (float(row) + 0.5f) * spacing - extent.y / 2};
                         // The order matters, since PlantCreator fills the slots by index: one row
                         // along x is filled before the next one begins.
                         field->emptyPoints.push_back(Child(context, object, "Slot", place)->transform());
                     }
             SceneObject* soil = LookedChild(context, object, "Soil", {0, 0, 0}, "stations.field");
             // The soil reaches 0.2 past the grid on each side. Its size comes from columns, rows
             // and spacing even when the scene names its own slots, so those parameters should
             // then describe the area the slots cover.
             soil->GetComponent<engine::MeshLook>()->look.size = {extent.x + 0.4f, 0.1f, extent.y + 0.4f};
             // Goes 0.1 further out than the soil on each side, so a carrier counts as in the
             // field just before stepping onto it.
             TriggerVolume(object, {extent.x + 0.6f, 1.5f, extent.y + 0.6f}, {0, 0.75f, 0});
         }});
}

void RegisterFruitTree() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"stations.Fruit",
                       {{"FruitType", ParamType::Int, 0}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* fruit = object.AddComponent<Fruit>();
                           // The number is cast to the enum as it stands, so a scene must give a
                           // value the enum defines.
                           fruit->FruitType = ::FruitType(p.Int("FruitType"));
                           // All three models are built for every fruit, whatever its type, and
                           // handed to the component, which can then switch between them without
                           // creating objects.
                           fruit->orange = LookedChild(context, object, "Orange", {0, 0, 0}, "stations.orange");
                           fruit->lemon = LookedChild(context, object, "Lemon", {0, 0, 0}, "stations.lemon");
                           fruit->pineapple = LookedChild(context, object, "Pineapple", {0, 0, 0}, "stations.pineapple");
                       }});
    // Fruits hang around the crown; the scene may list its own fruit objects instead.
    registry.Register({"stations.FruitTree",
                       {RefList("currentFruits"), {"fruitCount", ParamType::Int, 6}, {"FruitType", ParamType::Int, 0},
                        {"orangeGrowTime", ParamType::Float, 20.0}, {"groundYposition", ParamType::Float, 1.0}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           OnLayer(object, "Obstacle");
                           auto* tree = object.AddComponent<TreeManager>();
                           tree->orangeGrowTime = p.Float("orangeGrowTime");
                           tree->groundYposition = p.Float("groundYposition");
                           // The trunk is the only part with a collider here; the crown is just a
                           // look, so nothing bumps into the foliage.
                           SolidBlock(context, object, {0.6f, 2.2f, 0.6f}, "stations.tree_trunk");
                           LookedChild(context, object, "Crown", {0, 2.8f, 0}, "stations.tree_crown");
                           std::vector<SceneObject*> listed = p.Refs("currentFruits");
                           // The tree makes its own fruits only when the scene lists none; the two
                           // sources are never mixed.
                           int count = listed.empty() ? std::max(p.Int("fruitCount"), 0) : 0;
                           for (int i = 0; i < count; ++i) {
                               float angle = 6.2831853f * float(i) / float(std::max(count, 1));
                               // Spreads the fruits evenly round a circle of radius 1.1, at
                               // heights alternating between 2.5 and 2.8. With six fruits the step
                               // is 60 degrees, so fruit 1 hangs at about x 0.55, y 2.8, z 0.95.
                               glm::vec3 place{1.1f * std::cos(angle), 2.5f + 0.3f * float(i % 2), 1.1f * std::sin(angle)};
                               // Built by name through the registry, so stations.Fruit must be
                               // registered by the time a tree is built. The tree's FruitType is
                               // passed on, which makes all fruits grown here the same kind.
                               SceneObject* hanging =
                                   engine::Instantiate({"stations.Fruit", {{"FruitType", p.Int("FruitType")}}}, object.transform(), true);
                               // A fruit that could not be built is left out and the others still
                               // hang; the list therefore holds no null from this loop, but may be
                               // shorter than fruitCount.
                               if (!hanging) continue;
                               hanging->transform()->SetLocalPosition(place);
                               tree->currentFruits.push_back(hanging->GetComponent<Fruit>());
                           }
                           // The components of listed fruits are looked up later because those
                           // objects may not be complete while the tree is being built. The list
                           // is captured by value, since the local one is gone by then. Entries
                           // that are null or carry no Fruit are passed over.
                           context.Later([tree, listed] {
                               for (SceneObject* fruit : listed)
                                   if (auto* found = fruit ? fruit->GetComponent<Fruit>() : nullptr) tree->currentFruits.push_back(found);
                           });
                       }});
}

// Chips creator

// The machine in the middle, the potato count above it, the output column on its right and the
// volume around both.
void RegisterChipsCreator() {
    engine::PrefabRegistry::Instance().Register(
        {"stations.ChipsCreator",
         {{"pref_key", ParamType::String}, {"chipsCount", ParamType::Int, 5}, {"maxStackAmount", ParamType::Int, 5},
          {"plantCountToStart", ParamType::Int, 2}, {"maxPatatoStackAmount", ParamType::Int, 8},
          {"chipsOffset", ParamType::Float, 0.6}, {"controller", ParamType::String, "stations.warehouse"},
          {"speed", ParamType::Float, 1.0}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             OnLayer(object, "ChipsManager");
             auto* creator = object.AddComponent<ChipsCreator>();
             creator->pref_key = p.String("pref_key");
             creator->chipsCount = p.Int("chipsCount");
             creator->maxStackAmount = p.Int("maxStackAmount");
             creator->plantCountToStart = p.Int("plantCountToStart");
             creator->maxPatatoStackAmount = p.Int("maxPatatoStackAmount");
             creator->chipsOffset = p.Float("chipsOffset");
             // Spans x -1.8 to 2.6 and z -1.6 to 1.6. The solid block ends at 1.1, so a carrier
             // can stand inside the volume on every side, and the output column at x 1.6 lies
             // within it too.
             TriggerVolume(object, {4.4f, 2, 3.2f}, {0.4f, 1, 0});
             SolidBlock(context, object, {2.2f, 1.8f, 2.2f}, "stations.chips_creator");

             SceneObject* machine = Child(context, object, "Machine", {0, 0, 0});
             // The animator and the controller component share the machine object, apart from the
             // station's own components. The controller gets a pointer back to the creator so that
             // the animation can drive it.
             creator->anim = Machine(*machine, p.String("controller"), p.Float("speed"));
             machine->AddComponent<WarehouseAnimController>()->manager = creator;

             creator->startPos = Child(context, object, "StackBase", {1.6f, 0, 0})->transform();
             // A fixed starting text that agrees with the default maxPatatoStackAmount of 8; it is
             // not worked out from the parameter.
             creator->patatoText = WorldLabel(context, object, "PotatoText", {0, 2.4f, 0}, "0/8", labelWhite);
             // Hangs over the output column rather than the machine, and starts hidden.
             creator->maxText = WorldLabel(context, object, "MaxText", {1.6f, 3.4f, 0}, "MAX", maxRed, false)->gameObject();
             creator->upgradeParticle = UpgradeEffect(context, object, {0, 1, 0});
         }});
}

// Sauce stand and automat

// Shelf slots stand in pairs (left, right). The stand raises pair k by bottleOffset * 2k when it
// arranges them, so pair k starts that much lower than its place in a grid of `rowsPerLayer` pairs
// deep and layers 0.6 m apart.
glm::vec3 ShelfSlotBase(int index, float bottleOffset, int rowsPerLayer) {
    // Slot 7 with an offset of 0.5 and 3 rows: pair 3, right side, row 0, layer 1. Its arranged
    // height is 0.95, so it starts at 0.95 - 3.0 = -2.05, and StandManager later raises it by 0.5
    // * 6 = 3.0.
    int pair = index / 2, side = index % 2;
    int row = pair % rowsPerLayer, layer = pair / rowsPerLayer;
    float arrangedHeight = 0.35f + 0.6f * float(layer);
    // The subtraction must mirror the rise in StandManager::ArrangeBottleSlots. If one of the two
    // formulas changes alone, the upper pairs end up off the shelf.
    return {side == 0 ? -0.22f : 0.22f, arrangedHeight - bottleOffset * float(pair * 2), 0.45f * float(row) - 0.45f};
}

void RegisterSauceStand() {
    engine::PrefabRegistry::Instance().Register(
        {"stations.SauceStand",
         {{"prefKey", ParamType::String}, {"slotCount", ParamType::Int, 18}, {"chipsOffset", ParamType::Float, 0.6},
          {"bottleOffset", ParamType::Float, 0.5}, {"offsetRotation", ParamType::Vec3, json::array({-90, 0, 0})},
          {"controller", ParamType::String, "stations.sauce_stand"}, {"speed", ParamType::Float, 1.0}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             OnLayer(object, "StandManager");
             auto* stand = object.AddComponent<StandManager>();
             stand->prefKey = p.String("prefKey");
             stand->chipsOffset = p.Float("chipsOffset");
             // Set before the slots are made, because ShelfSlotBase is given this same value
             // further down.
             stand->bottleOffset = p.Float("bottleOffset");
             stand->offsetRotation = p.Vec3("offsetRotation");
             TriggerVolume(object, {3.0f, 2, 3.0f}, {-0.4f, 1, 0});
             SolidBlock(context, object, {1.8f, 1.4f, 1.8f}, "stations.sauce_stand");

             SceneObject* machine = Child(context, object, "Machine", {0, 0, 0});
             stand->machineAnimator = Machine(*machine, p.String("controller"), p.Float("speed"));
             machine->AddComponent<ChipsCreatorAnimationController>()->creator = stand;
             // A child of the machine, so it follows whatever the work animation does to the
             // machine object as a whole.
             SceneObject* belt = LookedChild(context, *machine, "Belt", {0, 1.45f, 0}, "stations.belt");
             stand->materialRenderer = belt->GetComponent<engine::MeshLook>();
             // Added in advance, so StandManager::StartSurfaceScroll finds this component and need
             // not add its own.
             belt->AddComponent<SurfaceMaterial>();

             stand->chipsStackPos = Child(context, object, "ChipsStack", {-1.3f, 0, 0})->transform();
             stand->upgradeParticle = UpgradeEffect(context, object, {0, 1, 0});

             // The shelf: its own volume on the layer carriers take bottles from, far enough from
             // the stand's volume that a carrier is in one or the other.
             SceneObject* shelf = LookedChild(context, object, "Shelf", {2.9f, 0, 0}, "stations.shelf");
             OnLayer(*shelf, "BottleManager");
             stand->bottleManager = shelf->AddComponent<BottleManager>();
             // In the stand's space this volume covers x 2.0 to 3.8, while the stand's own ends at
             // 1.1. The gap of 0.9 is what keeps the two apart; widening either volume or moving
             // the shelf uses it up.
             TriggerVolume(*shelf, {1.8f, 2, 2.4f}, {0, 1, 0});
             // The default of 18 makes nine pairs: three layers of three. This is the hard limit
             // for GetBottleIn, while the capacity starts at 8, so upgrades have ten more slots to
             // grow into.
             int slots = std::max(p.Int("slotCount"), 0);
             // Pushed in index order, which both the pairing by even and odd index and the filling
             // from the bottom layer upwards depend on.
             for (int i = 0; i < slots; ++i)
                 stand->emptyBottleStacks.push_back(Child(context, *shelf, "Slot", ShelfSlotBase(i, stand->bottleOffset, 3))->transform());
             // Belongs to the shelf, above the bottles it speaks of. StandManager shows it at full
             // capacity and hides it as soon as one bottle is taken.
             stand->maxTextBottles = WorldLabel(context, *shelf, "MaxText", {0, 2.6f, 0}, "MAX", maxRed, false)->gameObject();
         }});
}

void RegisterAutomat() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"stations.Automat", {{"slotCount", ParamType::Int, 8}}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           OnLayer(object, "Obstacle");
                           auto* automat = object.AddComponent<AutomatManager>();
                           SolidBlock(context, object, {1.2f, 2.0f, 0.8f}, "stations.automat");
                           int slots = std::max(p.Int("slotCount"), 0);
                           for (int i = 0; i < slots; ++i) {
                               // Four slots to a row, 0.23 apart, with rows 0.5 apart in height:
                               // slot 5 is at x -0.12, y 1.1. The block's face is at z -0.4, so
                               // the slots stand slightly in front of it and stay visible.
                               glm::vec3 place{-0.35f + 0.23f * float(i % 4), 0.6f + 0.5f * float(i / 4), -0.45f};
                               // Unlike the sauce stand's bare slots, these carry the bottle model
                               // themselves, so a slot shows a bottle without borrowing one from
                               // the pool.
                               automat->emptyBottleStacks.push_back(LookedChild(context, object, "Slot", place, "stations.bottle")->transform());
                           }
                       }});
    registry.Register({"stations.SauceStandManager", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<SauceStandManager>();
                       }});
}

// Tables and chairs

// A chair: its model (pushed askew while the table is dirty) and a capsule the size of a sitter.
void BuildChair(SceneObject& object, BuildContext& context) {
    auto* chair = object.AddComponent<ChairManager>();
    // The model is a child so that it can be pushed askew on its own: the capsule sits on the
    // chair object and stays where it is.
    chair->ChairModel = LookedChild(context, object, "Model", {0, 0, 0}, "stations.chair");
    auto* capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.35f;
    capsule->height = 1.6f;
    // Half the height of 1.6, so the capsule stands on the ground.
    capsule->center = {0, 0.8f, 0};
}

// Chairs stand on either side of the table along x, each with its landing spot on the table; the
// cleaning spot is in front of the table.
void RegisterTables() {
    auto& registry = engine::PrefabRegistry::Instance();
    // Uses the same builder as the chairs a table makes, so a chair placed by the scene has the
    // same model and capsule.
    registry.Register({"stations.Chair", {}, [](SceneObject& object, const PrefabParams&, BuildContext& context) { BuildChair(object, context); }});
    registry.Register(
        {"stations.Table",
         {RefList("chairs"), {"chairCount", ParamType::Int, 2}, OptionalRef("moneyAreaManager"), {"moneyAmount", ParamType::Int, 5},
          {"bottleOffset", ParamType::Float, 0.65}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             OnLayer(object, "TableManager");
             auto* table = object.AddComponent<TableManager>();
             table->moneyAmount = p.Int("moneyAmount");
             table->bottleOffset = p.Float("bottleOffset");
             TriggerVolume(object, {3.0f, 1.6f, 3.0f}, {0, 0.8f, 0});
             SolidBlock(context, object, {1.4f, 0.8f, 1.0f}, "stations.table");
             table->bottleStackPosition = Child(context, object, "StackBase", {0, 0.6f, 0})->transform();
             // Lies on the table from the start but hidden.
             table->trashObject = LookedChild(context, object, "Trash", {0.2f, 0.95f, 0.1f}, "stations.trash", false);
             // Well clear of the solid block, whose front is at z -0.5, so a walker can reach the
             // spot; it lies right on the front edge of the table's volume.
             table->getInPosition = Child(context, object, "GetIn", {0, 0, -1.5f})->transform();

             std::vector<SceneObject*> listed = p.Refs("chairs");
             // As with the fruit tree, listed chairs replace the made ones entirely, and a
             // negative count reads as none.
             int made = listed.empty() ? std::max(p.Int("chairCount"), 0) : 0;
             for (int i = 0; i < made; ++i) {
                 // Chairs alternate between the sides, so two in a row face each other across the
                 // table and an odd last one sits alone on the left.
                 float side = i % 2 == 0 ? -1.0f : 1.0f;
                 // The integer division gives two chairs the same place along the table. Pairs are
                 // 0.45 apart and centred: two chairs both get 0, while four get -0.225, -0.225,
                 // 0.225 and 0.225.
                 float along = 0.45f * float(i / 2) - 0.225f * float((made - 1) / 2);
                 SceneObject* chairObject = Child(context, object, "Chair", {side * 1.1f, 0, along});
                 BuildChair(*chairObject, context);
                 auto* chair = chairObject->GetComponent<ChairManager>();
                 // The landing spot is level with its chair and 0.05 above the table top. Only
                 // chairs made here get one from the table; BuildChair leaves TablePos alone.
                 chair->TablePos = Child(context, object, "Place", {side * 0.35f, 0.85f, along})->transform();
                 table->chairs.push_back(chair);
             }
             SceneObject* area = p.Ref("moneyAreaManager");
             // Chairs and money area are other scene objects that may still be unbuilt at this
             // point, so their components are fetched later. The money area is optional: without
             // one, the table's pointer is left as it was.
             context.Later([table, listed, area] {
                 for (SceneObject* chairObject : listed)
                     if (auto* chair = chairObject ? chairObject->GetComponent<ChairManager>() : nullptr) table->chairs.push_back(chair);
                 if (area) table->moneyAreaManager = area->GetComponent<MoneyAreaManager>();
             });
         }});
}

// Money

// The volume covers the note block (x 0 .. 1.01, z 0 .. 1.56) and the bundle column at x = -0.5.
void RegisterMoneyArea() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"stations.MoneyArea",
                       {{"prefKey", ParamType::String}, {"isTutorialMoney", ParamType::Bool, false},
                        Template("moneyTemplate", "stations.MoneyNote"), Template("moneyBlockTemplate", "stations.MoneyBundle")},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           OnLayer(object, "Money");
                           // Centred under the whole pile: z 0.78 is half of the note block's
                           // 1.56, and x 0.25 is about midway between the bundles at -0.5 and the
                           // last notes at 1.01.
                           LookedChild(context, object, "Plate", {0.25f, 0, 0.78f}, "stations.money_area");
                           auto* area = object.AddComponent<MoneyAreaManager>();
                           area->prefKey = p.String("prefKey");
                           area->isTutorialMoney = p.Bool("isTutorialMoney");
                           // Starts empty and hidden, since MoneyAreaManager writes the amount
                           // into it when a payment arrives. That is why the Text itself is kept
                           // here, not just its object.
                           area->paidText = WorldLabel(context, object, "PaidText", {0.25f, 2.2f, 0.78f}, "", paidGreen, false);
                           area->moneyTemplate = p.Prefab("moneyTemplate");
                           area->moneyBlockTemplate = p.Prefab("moneyBlockTemplate");
                           // Shares the plate's centre and spans x -1.05 to 1.55 and z -0.52 to
                           // 2.08, so about half a unit is left around the pile for the player to
                           // step into.
                           TriggerVolume(object, {2.6f, 1.2f, 2.6f}, {0.25f, 0.6f, 0.78f});
                       }});
    registry.Register({"stations.MoneyCollectArea", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<MoneyCollectAreaManager>();
                           // The volume must be on the same object as the component, because
                           // MoneyCollectAreaManager::OnStart looks for its collider there.
                           TriggerVolume(object, {2, 1, 2});
                       }});
    registry.Register({"stations.MoneySound", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<MoneySound>();
                           TriggerVolume(object, {2, 1, 2});
                       }});
}

void RegisterCashPlayer() {
    engine::PrefabRegistry::Instance().Register(
        {"stations.MoneyCashPlayer",
         {{"StackClip", ParamType::String, "money_stack"}, {"CashRegister", ParamType::String, "cash_register"}},
         [](SceneObject& object, const PrefabParams& p, BuildContext&) {
             // Added ahead of MoneyCashPlayer, so the object already has an audio source when that
             // component arrives.
             object.AddComponent<engine::AudioSource>();
             auto* cash = object.AddComponent<MoneyCashPlayer>();
             cash->StackClip = engine::NamedClip(p.String("StackClip"), 0.12f);
             cash->CashRegister = engine::NamedClip(p.String("CashRegister"), 0.8f);
         }});
}

}  // namespace

// Registration

void RegisterStationsPrefabs() {
    // The three goods that stations borrow from the pool are made known to it by type. Notes and
    // bundles are absent because each money area holds its own templates for them.
    PoolingManager::RegisterItem<Bottle>();
    PoolingManager::RegisterItem<Chips>();
    PoolingManager::RegisterItem<Plant>();
    // The order of these calls is free: each one only stores descriptions, and prefabs that use
    // others, such as the tree with its fruits, look them up by name when built. All must have run
    // before the first scene that uses a station is built.
    RegisterGoods();
    RegisterPlantField();
    RegisterFruitTree();
    RegisterChipsCreator();
    RegisterSauceStand();
    RegisterAutomat();
    RegisterTables();
    RegisterMoneyArea();
    RegisterCashPlayer();
}
