// The customers folder's prefabs: counters (manned, automat, sauce machine) with their queue, slots,
// volumes and helpers; the customer; doors; packages and sauced chips for the pools; the package
// preparation stand; the drive-thru window, its cars and their path.
//
// Every station faces +Z: customers and cars come from the front, the player and workers serve from
// behind (-Z). Positions are local to the prefab's object, in metres.
//
// Index: helpers | counter | customer | door | pooled items | package stand | drive-thru | registration
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandWaitArea.h"
#include "customers/CustomerStandart.h"
#include "customers/DoorInCol.h"
#include "customers/DoorOutCol.h"
#include "customers/DriveThruPlayerIn.h"
#include "customers/DriveTruManager.h"
#include "core/PoolingManager.h"
#include "customers/Package.h"
#include "customers/PackagePlayerInPosition.h"
#include "customers/PackageServiceCar.h"
#include "customers/PackageServicePrepareStand.h"
#include "customers/RichManPrefab.h"
#include "customers/SauceMachineAnimator.h"
#include "customers/TriggerBodies.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "stations/MoneyAreaManager.h"

using namespace engine::prefab;
using engine::Transform;


namespace {

// Helpers

SceneObject* Child(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 localPosition, bool active = true) {
    // The parent is given at creation and the offset set afterwards, so localPosition is measured
    // from the parent wherever the parent stands in the scene.
    SceneObject* child = context.scene.CreateObject(std::move(name), parent.transform(), active);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

// The scene's layer wins; a prefab left on the default layer gets the one carriers look for.
void OnLayer(SceneObject& object, const char* layer) {
    if (object.layer == 0) object.layer = engine::Layers::ToIndex(layer);
}

// The volume goes on the object passed in, not on a new child, so a component added to that same
// object shares its object with the trigger.
engine::BoxCollider* TriggerVolume(SceneObject& object, glm::vec3 size, glm::vec3 center) {
    auto* volume = object.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = size;
    volume->center = center;
    return volume;
}

// Adds a new animator on each call. Callers give each animator an object of its own, which is why
// several children below have no look and exist only to be animated.
engine::Animator* AnimatorOf(SceneObject& object, const std::string& controller) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorControllers::Instance().Load(controller));
    return animator;
}

engine::ParticleEffect* Effect(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 at, glm::vec4 color) {
    auto* effect = Child(context, parent, std::move(name), at)->AddComponent<engine::ParticleEffect>();
    effect->color = color;
    return effect;
}

// Here the position is in the parent's space, in metres. Elements put on the canvas by WorldText
// and WorldImage use anchored positions on its 120 by 80 rectangle instead.
SceneObject* WorldCanvas(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 at, bool active = true) {
    SceneObject* root = Child(context, parent, std::move(name), at, active);
    root->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    root->AddComponent<engine::UIRect>()->SetSize({120, 80});
    return root;
}

// The parent should be an object from WorldCanvas, since the text is placed by a UIRect inside it.
// The component is returned so that the caller can store it and change the text later.
engine::Text* WorldText(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 at, float fontSize, std::string text) {
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    auto* rect = object->AddComponent<engine::UIRect>();
    rect->SetAnchoredPosition(at);
    rect->SetSize({120, 60});
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->bold = true;
    label->text = std::move(text);
    return label;
}

// No sprite is set here, only size and tint; callers that need an icon assign it on the returned
// image.
engine::Image* WorldImage(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    auto* rect = object->AddComponent<engine::UIRect>();
    rect->SetAnchoredPosition(at);
    rect->SetSize(size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A floor marker where the player stands to man a station: its image and its animator.
struct SpotMarker {
    engine::Image* image;
    engine::Animator* animator;
};

SpotMarker Marker(BuildContext& context, SceneObject& spot, const std::string& controller) {
    // Raised 2 cm so that the marker does not lie in the same plane as the floor and flicker
    // against it.
    SceneObject* canvas = WorldCanvas(context, spot, "Marker", {0, 0.02f, 0});
    // A canvas stands upright by default; a quarter turn about X lays it flat on the ground.
    canvas->transform()->SetLocalEulerAngles({90, 0, 0});
    // The image is a child of the canvas while the animator sits on the canvas itself, so
    // animating the canvas object carries the image along.
    return {WorldImage(context, *canvas, "Image", {0, 0}, {120, 120}, {1, 1, 1, 1}), AnimatorOf(*canvas, controller)};
}

// The spot where the player stands to serve at a counter or the drive-thru: its trigger volume, the
// component that tells the station, and its marker.
template <class Area, class Station, class Link>
SceneObject* ServingSpot(BuildContext& context, SceneObject& object, Station& station, std::string name, glm::vec3 at, Link link) {
    // Station can be any type with playerInCollider, playerInUI and playerInAnim, and Area any
    // component that link knows how to connect. A new station type that lacks one of those three
    // fields does not compile here.
    SceneObject* spot = Child(context, object, std::move(name), at);
    station.playerInCollider = TriggerVolume(*spot, {1.4f, 2, 1.2f}, {0, 1, 0});
    // The area components name their pointer to the station differently (manager,
    // driveThruPrepareStand), so the caller passes a function that fills in the right one.
    link(*spot->AddComponent<Area>());
    SpotMarker marker = Marker(context, *spot, "customers.Counter");
    station.playerInUI = marker.image;
    station.playerInAnim = marker.animator;
    return spot;
}

// Gives the transforms the scene lists under this name, in order and without null entries. It
// creates nothing itself: an empty result is the caller's sign to build default places.
std::vector<Transform*> TransformsOrChildren(const PrefabParams& p, const std::string& name) {
    std::vector<Transform*> given;
    for (Transform* t : p.RefTransforms(name))
        if (t) given.push_back(t);
    return given;
}

// A transform given by the scene wins and no child is made. Otherwise a child named after the
// parameter is created at the default position, so the result can be used without a null check.
Transform* RefOrChild(const PrefabParams& p, const std::string& name, BuildContext& context, SceneObject& object, glm::vec3 at) {
    if (Transform* given = p.RefTransform(name)) return given;
    return Child(context, object, name, at)->transform();
}

// Counter

constexpr glm::vec4 upgradeColor{0.3f, 0.8f, 1, 1}, unlockColor{1, 0.85f, 0.2f, 1}, hintColor{1, 0.2f, 0.2f, 1};
constexpr glm::vec4 ketchupColor{0.85f, 0.08f, 0.05f, 1};
// Place i stands at z = 1.5 + 1.1 * i in front of the counter, so with the default length of 5 the
// last place is at 5.9.
constexpr float queueStart = 1.5f, queueSpacing = 1.1f;
constexpr int automatColumns = 4;
constexpr float slotSpacingX = 0.45f, slotSpacingZ = 0.4f, counterTop = 1.0f;

// The list runs from the counter outwards: index 0 is the place nearest to it. A length of zero or
// less adds no places at all.
void AddQueue(CustomerManager& counter, SceneObject& object, BuildContext& context, int length) {
    SceneObject* queue = Child(context, object, "Queue", {0, 0, 0});
    for (int i = 0; i < length; ++i)
        counter.CustomerPositions.push_back(Child(context, *queue, "Place" + std::to_string(i), {0, 0, queueStart + queueSpacing * float(i)})->transform());
}

void AddAutomatSlots(CustomerManager& counter, SceneObject& object, BuildContext& context, int count) {
    SceneObject* slots = Child(context, object, "Slots", {0, counterTop, 0});
    // Rounds up so that a partly filled row still counts: 12 slots give 15 / 4 = 3 rows, 13 slots
    // give 16 / 4 = 4. Rounding down would push the grid off centre.
    const int rows = (count + automatColumns - 1) / automatColumns;
    for (int i = 0; i < count; ++i) {
        // Centres the four columns on the counter: column 0 lands at -1.5 * 0.45 = -0.675 and
        // column 3 at +0.675. A short last row fills from the negative side and is not centred by
        // itself.
        float x = (float(i % automatColumns) - float(automatColumns - 1) / 2) * slotSpacingX;
        // Rows are centred in the same way, so three rows lie at z = -0.4, 0 and 0.4.
        float z = (float(i / automatColumns) - float(rows - 1) / 2) * slotSpacingZ;
        counter.emptytransformList.push_back(Child(context, *slots, "Slot" + std::to_string(i), {x, 0, z})->transform());
    }
}

// Called only for a counter with isSauceMachine set; on others sauceAnimator and
// bottleSaucePosition are not assigned by this builder.
void AddSauceMachine(CustomerManager& counter, SceneObject& object, BuildContext& context) {
    SceneObject* machine = Child(context, object, "SauceMachine", {-0.7f, counterTop, -0.1f});
    engine::LookTable::Attach(*machine, std::string_view("customers.sauceMachine"));
    counter.sauceAnimator = AnimatorOf(*machine, "SauceIt");
    // Placed on the same object as the animator just added, and given the counter so that its
    // steps can reach it.
    auto* steps = machine->AddComponent<SauceMachineAnimator>();
    steps->cstmermanager = &counter;
    steps->splashKetchup = Effect(context, *machine, "SplashKetchup", {0, 0.6f, 0}, ketchupColor);
    // Hangs from the counter and not from the machine, so the stack stays put when the machine's
    // animator moves the machine.
    counter.bottleSaucePosition = Child(context, object, "SaucedChipsStack", {-0.7f, counterTop, 0.35f})->transform();
}

// The component is added first because the volumes, markers and helpers built afterwards are
// stored in it or point back to it. The two kind flags are read before the branches that depend on
// them.
void BuildCounter(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    auto* counter = object.AddComponent<CustomerManager>();
    counter->isAutomat = p.Bool("isAutomat");
    // An automat is never a sauce machine as well: when the scene sets both flags, isAutomat wins.
    counter->isSauceMachine = p.Bool("isSauceMachine") && !counter->isAutomat;
    counter->moneyAmount = p.Int("moneyAmount");
    counter->prefKey = p.String("prefKey");
    counter->stackableOffset = p.Float("stackableOffset");
    counter->prepareTimer = p.Float("prepareTimer");
    counter->workSpeed = p.Float("workSpeed");
    counter->customerTemplate = p.Prefab("customerTemplate");
    // Scene values are brought into range here: a share of 1.5 becomes 1, and a negative tip or
    // patience becomes 0.
    counter->eatInShare = std::clamp(p.Float("eatInShare"), 0.0f, 1.0f);
    counter->eatInTip = std::max(p.Int("eatInTip"), 0);
    counter->eatInPatience = std::max(p.Float("eatInPatience"), 0.0f);
    // Stays null when the scene gives no point. Unlike exitPoint and outPos below, no default
    // child is made, so users of this field must allow for null.
    counter->eatInWaitPoint = p.RefTransform("eatInWaitPoint");

    OnLayer(object, "CustomerStand");
    engine::LookTable::Attach(object, std::string_view(counter->isAutomat ? "customers.automat" : "customers.counter"));
    TriggerVolume(object, {3.2f, 2, 3.8f}, {0, 1, -0.7f});   // the counter and the space behind it

    counter->CustomerPositions = TransformsOrChildren(p, "CustomerPositions");
    // queueLength counts only when the scene lists no places of its own; otherwise the number of
    // listed places is the length of the queue.
    if (counter->CustomerPositions.empty()) AddQueue(*counter, object, context, p.Int("queueLength"));
    counter->emptytransformList = TransformsOrChildren(p, "emptytransformList");
    // Default slots are made for automats only. On a manned counter the list holds just what the
    // scene gave, which may be nothing.
    if (counter->isAutomat && counter->emptytransformList.empty()) AddAutomatSlots(*counter, object, context, p.Int("slotCount"));
    // By default the two ways out lie 9 m in front, 3 m to either side, beyond the last place of a
    // default queue at 5.9. A longer queue may need its own points.
    counter->exitPoint = RefOrChild(p, "exitPoint", context, object, {3, 0, 9});
    // CustomerStandarExitCommand walks the customer to this point and switches it off within 2 m
    // of it, so it belongs where a disappearing customer does no harm to the view.
    counter->outPos = RefOrChild(p, "outPos", context, object, {-3, 0, 9});
    counter->WorkerDeliverPosition = RefOrChild(p, "WorkerDeliverPosition", context, object, {1.9f, 0, -0.8f});
    counter->bottleStackPos = Child(context, object, "BottleStack", {0.6f, counterTop, 0})->transform();
    if (counter->isSauceMachine) AddSauceMachine(*counter, object, context);

    // At the same spot as BottleStack but a separate object, so the animation does not move or
    // scale the transform that holds the stack.
    SceneObject* dropSpot = Child(context, object, "DropSpot", {0.6f, counterTop, 0});
    counter->bottleInAnim = AnimatorOf(*dropSpot, "customers.Counter");

    // Behind the counter at z = -1.5, the serving side. The object is kept because the tutorial
    // hint is attached to it below.
    SceneObject* waitArea = ServingSpot<CustomerStandWaitArea>(context, object, *counter, "WaitArea", {0, 0, -1.5f},
                                                               [counter](CustomerStandWaitArea& area) { area.manager = counter; });

    // Created inactive at the same place as the wait area: the cashier has its look ready but
    // stays hidden until customerStandWorker is activated.
    SceneObject* cashier = Child(context, object, "Cashier", {0, 0, -1.5f}, false);
    engine::LookTable::Attach(*cashier, std::string_view("customers.cashier"));
    counter->customerStandWorker = cashier;
    // Has no look of its own; it only carries the animator stored in anim.
    SceneObject* seller = Child(context, object, "Seller", {0, counterTop, -0.3f});
    counter->anim = AnimatorOf(*seller, "customers.Counter");

    counter->upgradeParticle = Effect(context, object, "UpgradeParticle", {0, 1.5f, 0}, upgradeColor);
    counter->unlockParticle = Effect(context, object, "UnlockParticle", {0, 1.5f, -1.5f}, unlockColor);
    // Its offset is measured from the wait area, so moving that spot takes the hint along.
    counter->tutorialParticleRed = Effect(context, *waitArea, "TutorialParticle", {0, 0.1f, 0}, hintColor);
    // This hint repeats and starts with its object, while the upgrade and unlock effects keep the
    // component's own settings.
    counter->tutorialParticleRed->loop = true;
    counter->tutorialParticleRed->playOnAwake = true;

    // The object is fetched now, but its component is looked up in the deferred step, since the
    // money area's own builder may not have run yet. The lambda copies the two pointers and does
    // not hold on to the parameters.
    SceneObject* moneyArea = p.Ref("moneyAreaManager");
    context.Later([counter, moneyArea] { counter->moneyAreaManager = ComponentOf<MoneyAreaManager>(moneyArea); });
}

// Each entry gives a parameter's name, its type and the value used when the scene leaves it out.
// The names must match the strings BuildCounter reads, so rename both together.
void RegisterCounter(engine::PrefabRegistry& registry) {
    registry.Register({"CustomerManager",
                       {{"isAutomat", ParamType::Bool, false},
                        {"isSauceMachine", ParamType::Bool, false},
                        {"moneyAmount", ParamType::Int, 5},
                        {"prefKey", ParamType::String, "counter"},
                        {"stackableOffset", ParamType::Float, 0.4},
                        {"prepareTimer", ParamType::Float, 3.0},
                        {"workSpeed", ParamType::Float, 1.8},
                        {"customerTemplate", ParamType::Prefab, json{{"prefab", "CustomerStandart"}}},
                        RefList("CustomerPositions"),
                        {"queueLength", ParamType::Int, 5},
                        RefList("emptytransformList"),
                        {"slotCount", ParamType::Int, 12},
                        OptionalRef("exitPoint"),
                        OptionalRef("outPos"),
                        OptionalRef("WorkerDeliverPosition"),
                        OptionalRef("moneyAreaManager"),
                        {"eatInShare", ParamType::Float, 0.0},
                        {"eatInTip", ParamType::Int, 0},
                        {"eatInPatience", ParamType::Float, 20.0},
                        OptionalRef("eatInWaitPoint")},
                       BuildCounter});
}

// Customer

void BuildCustomer(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    // Set outright, unlike OnLayer: a layer chosen in the scene is replaced for customers.
    object.layer = CustomerStandartLayer();
    engine::LookTable::Attach(object, std::string_view("customers.customer"));
    auto* customer = object.AddComponent<CustomerStandart>();
    customer->bottleOffset = p.Float("bottleOffset");

    auto* agent = object.AddComponent<engine::NavAgent>();
    agent->speed = p.Float("speed");
    // Must stay below the 0.8 m arrival distance of the customer's walking states. If the agent
    // halted farther out than that, they would never see the customer arrive.
    agent->stoppingDistance = 0.1f;
    customer->agent = agent;
    // Kinematic, so gravity and collisions do not move the customer and its position is left to
    // the agent and its states.
    object.AddComponent<engine::Body>()->isKinematic = true;
    auto* shape = object.AddComponent<engine::CapsuleCollider>();
    shape->radius = 0.3f;
    shape->height = 1.8f;
    // Half the height, which puts the foot of the capsule at the object's origin on the floor.
    shape->center = {0, 0.9f, 0};
    customer->anim = AnimatorOf(object, "customers.Customer");
    // In front of the body at z = 0.4, so that carried items stack ahead of the customer.
    customer->stackPosition = Child(context, object, "StackPosition", {0, 1.0f, 0.4f})->transform();

    // Starts hidden. The customer keeps the parent to switch the whole label, and the parts inside
    // to switch them one by one.
    SceneObject* label = WorldCanvas(context, object, "OrderLabel", {0, 2.4f, 0}, false);
    customer->textParent = label;
    customer->text = WorldText(context, *label, "Count", {-20, 0}, 48, "1");
    engine::Image* product = WorldImage(context, *label, "ProductImage", {30, 0}, {50, 50}, {0.9f, 0.2f, 0.1f, 1});
    product->sprite = "icon.bottle";
    customer->productImage = product->gameObject();
    engine::Text* noSeat = WorldText(context, *label, "NoSeat", {0, 0}, 32, "No seat!");
    customer->tmProNoSeat = noSeat->gameObject();
    // Switched off on its own as well, since the label around it may be shown for an order and the
    // two would then overlap.
    noSeat->gameObject()->SetActive(false);

    SceneObject* stateLabel = WorldCanvas(context, object, "StateName", {0, 2.9f, 0}, false);   // a debugging aid
    customer->tmpro = WorldText(context, *stateLabel, "Text", {0, 0}, 20, "");
}

void RegisterCustomer(engine::PrefabRegistry& registry) {
    registry.Register({"CustomerStandart",
                       {{"bottleOffset", ParamType::Float, 0.4}, {"speed", ParamType::Float, 3.5}},
                       BuildCustomer});
}

// Door

void BuildDoor(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    const float width = p.Float("width");
    OnLayer(object, "Door");
    // The hinge sits at one edge of the opening and is what the volumes turn. With the default
    // width of 1.6 it stands at x = -0.8.
    SceneObject* hinge = Child(context, object, "Leaf", {-width / 2, 0, 0});
    engine::MeshLook* leafLook = engine::LookTable::Attach(*hinge, std::string_view("customers.door"));
    // Set after attaching because the width differs from door to door. The offset of half the
    // width brings the leaf's middle back to x = 0, so the leaf fills the opening yet swings about
    // its edge.
    leafLook->look.size = {width, 2.2f, 0.08f};
    leafLook->look.offset = {width / 2, 1.1f, 0};

    SceneObject* inside = Child(context, object, "InVolume", {0, 0, 0});
    auto* in = inside->AddComponent<DoorInCol>();
    // Both volumes drive this same hinge. Only this one is given the axis and direction flags, so
    // the way a door opens is set here.
    in->door = hinge->transform();
    in->isZaxis = p.Bool("isZaxis");
    in->isInverse = p.Bool("isInverse");
    in->col = TriggerVolume(*inside, {width, 2, 2.4f}, {0, 1, 0});

    // Centred 1.8 m in front of the doorway, whereas the other volume is centred on the doorway
    // itself.
    SceneObject* outside = Child(context, object, "OutVolume", {0, 0, 1.8f});
    auto* out = outside->AddComponent<DoorOutCol>();
    out->door = hinge->transform();
    out->col = TriggerVolume(*outside, {width, 2, 1.0f}, {0, 1, 0});
}

void RegisterDoor(engine::PrefabRegistry& registry) {
    registry.Register({"Door",
                       {{"width", ParamType::Float, 1.6}, {"isZaxis", ParamType::Bool, true}, {"isInverse", ParamType::Bool, false}},
                       BuildDoor});
}

// Pooled items

constexpr float packagePlace = 0.13f, packageFloor = 0.12f;

void BuildPackage(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    engine::LookTable::Attach(object, std::string_view("customers.package"));
    auto* package = object.AddComponent<Package>();
    package->stackRotation = p.Vec3("stackRotation");
    // One place for each corner of a square, in the order they are added to JuicePositions.
    // Raising Package::capacity calls for more entries here, and lowering it below four stops this
    // from compiling.
    const glm::vec3 places[Package::capacity] = {{-packagePlace, packageFloor, -packagePlace},
                                                 {packagePlace, packageFloor, -packagePlace},
                                                 {-packagePlace, packageFloor, packagePlace},
                                                 {packagePlace, packageFloor, packagePlace}};
    for (int i = 0; i < Package::capacity; ++i)
        package->JuicePositions.push_back(Child(context, object, "Place" + std::to_string(i), places[i])->transform());
}

void RegisterPooledItems(engine::PrefabRegistry& registry) {
    registry.Register({"Package", {{"stackRotation", ParamType::Vec3, json::array({-90, 0, 0})}}, BuildPackage});
    // Carries a Package component like the open package, but its JuicePositions get no entries
    // here and stackRotation keeps the class's default.
    registry.Register({"customers.PreparedPackage", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           engine::LookTable::Attach(object, std::string_view("customers.preparedPackage"));
                           object.AddComponent<Package>();
                       }});
    // Only a look: no component is added, so code cannot recognise sauced chips by a component of
    // their own.
    registry.Register({"customers.SaucedChips", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           engine::LookTable::Attach(object, std::string_view("customers.saucedChips"));
                       }});
}

// Package stand

void BuildPackageStand(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    auto* stand = object.AddComponent<PackageServicePrepareStand>();
    stand->prefKey = p.String("prefKey");
    stand->prepareTime = p.Float("prepareTime");
    stand->bottleOffsetY = p.Float("bottleOffsetY");
    stand->packageOffsetY = p.Float("packageOffsetY");

    OnLayer(object, "PackageServiceStand");
    engine::LookTable::Attach(object, std::string_view("customers.prepareStand"));
    TriggerVolume(object, {3.2f, 2, 3.4f}, {0, 1, -0.6f});

    // The work runs from left to right along the top: loose bottles at x = -0.9, the package being
    // filled at 0, finished packages at 0.9.
    stand->bottleStackPos = Child(context, object, "BottleStack", {-0.9f, counterTop, 0})->transform();
    stand->packageInPos = Child(context, object, "PackageIn", {0, counterTop, 0})->transform();
    stand->preparedPackagePos = Child(context, object, "PreparedPackages", {0.9f, counterTop, 0})->transform();
    stand->deliverPosition = RefOrChild(p, "deliverPosition", context, object, {0, 0, -2.0f});

    // Shares the position of BottleStack but not its object, for the same reason as at the
    // counter: the animation must leave the stack alone.
    SceneObject* dropSpot = Child(context, object, "DropSpot", {-0.9f, counterTop, 0});
    stand->bottleInAnimator = AnimatorOf(*dropSpot, "customers.PackageStand");
    SceneObject* packer = Child(context, object, "Packer", {0, counterTop, -0.4f});
    stand->anim = AnimatorOf(*packer, "customers.PackageStand");

    // Built step by step instead of through ServingSpot, because the stand's marker fields have
    // other names and it is not handed the trigger volume.
    SceneObject* spot = Child(context, object, "Spot", {0, 0, -1.4f});
    TriggerVolume(*spot, {1.4f, 2, 1.2f}, {0, 1, 0});
    spot->AddComponent<PackagePlayerInPosition>()->packageServicePrepareStand = stand;
    SpotMarker marker = Marker(context, *spot, "customers.PackageStand");
    stand->playerInUi = marker.image;
    // Despite its name this is the marker's animator; the image itself is in playerInUi.
    stand->animImage = marker.animator;
    stand->upgradeParticle = Effect(context, object, "UpgradeParticle", {0, 1.5f, 0}, upgradeColor);
}

void RegisterPackageStand(engine::PrefabRegistry& registry) {
    registry.Register({"PackageServicePrepareStand",
                       {{"prefKey", ParamType::String, "package"},
                        {"prepareTime", ParamType::Float, 2.0},
                        {"bottleOffsetY", ParamType::Float, 0.4},
                        {"packageOffsetY", ParamType::Float, 0.4},
                        OptionalRef("deliverPosition")},
                       BuildPackageStand});
}

// Drive-thru

constexpr float windowStation = 0.5f, stationSpacing = 0.04f;

void BuildDriveThru(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    auto* driveThru = object.AddComponent<DriveTruManager>();
    driveThru->pref_key = p.String("pref_key");
    driveThru->MoneyAmount = p.Int("MoneyAmount");
    driveThru->packageInTimer = p.Float("packageInTimer");
    driveThru->packageOffset = p.Float("packageOffset");
    driveThru->packageRotation = p.Float("packageRotation");
    std::vector<float> stations = p.Floats("ds");
    // Every station gets a value, from the scene's list where it reaches and otherwise 0.5 - 0.04
    // * i. A list holding only 0.6 gives 0.6, 0.46, 0.42 and so on, and surplus entries are
    // ignored.
    for (size_t i = 0; i < driveThru->ds.size(); ++i)
        driveThru->ds[i] = i < stations.size() ? double(stations[i]) : double(windowStation - stationSpacing * float(i));

    OnLayer(object, "DriveThru");
    engine::LookTable::Attach(object, std::string_view("customers.driveThru"));
    TriggerVolume(object, {2.6f, 2, 3.2f}, {0, 1, -0.4f});
    driveThru->packageInPos = Child(context, object, "PackageStack", {0, counterTop, 0.3f})->transform();

    ServingSpot<DriveThruPlayerIn>(context, object, *driveThru, "Spot", {0, 0, -1.3f},
                                   [driveThru](DriveThruPlayerIn& in) { in.driveThruPrepareStand = driveThru; });

    SceneObject* clerk = Child(context, object, "Clerk", {0, counterTop, -0.3f});
    driveThru->anim = AnimatorOf(*clerk, "customers.Counter");
    // Hidden at the spot where the player serves until it is activated, like the counter's
    // cashier.
    SceneObject* worker = Child(context, object, "Worker", {0, 0, -1.3f}, false);
    engine::LookTable::Attach(*worker, std::string_view("customers.cashier"));
    driveThru->worker = worker;
    driveThru->upgradeParticle = Effect(context, object, "UpgradeParticle", {0, 1.5f, 0}, upgradeColor);
    driveThru->unlockWorkerParticle = Effect(context, object, "UnlockParticle", {0, 1.5f, -1.3f}, unlockColor);

    SceneObject* moneyArea = p.Ref("moneyAreaManager");
    std::vector<SceneObject*> cars = p.Refs("cars");
    // Deferred because the cars and the money area may be built after this object. The list is
    // captured by value, as the local one is gone by the time the step runs.
    context.Later([driveThru, moneyArea, cars] {
        driveThru->moneyAreaManager = ComponentOf<MoneyAreaManager>(moneyArea);
        // Cars keep the scene's order. Objects without the car component are skipped, and once
        // there are as many cars as stations the rest are left out, so each index in cars has a
        // matching one in ds.
        for (SceneObject* car : cars)
            if (auto* found = ComponentOf<PackageServiceCar>(car); found && driveThru->cars.size() < driveThru->ds.size())
                driveThru->cars.push_back(found);
    });
}

void BuildCar(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    OnLayer(object, "Car");
    auto* car = object.AddComponent<PackageServiceCar>();
    car->isVosvos = p.Bool("isVosvos");
    auto* follower = object.AddComponent<engine::SplineFollower>();
    car->splineFollower = follower;
    car->truckAnim = AnimatorOf(object, "customers.Car");

    // The truck starts active and the alternatives below start inactive, so a new car appears as
    // the truck until other code changes the models.
    car->truckModel = Child(context, object, "Truck", {0, 0, 0});
    engine::LookTable::Attach(*car->truckModel, std::string_view("customers.car"));
    car->vosvosParent = Child(context, object, "Alternatives", {0, 0, 0});
    static const char* alternatives[] = {"customers.carRed", "customers.carGreen", "customers.carBlue"};
    for (const char* look : alternatives) {
        // The look's key also serves as the child's name. All three stay inactive; vosvosCars
        // keeps them in the order of the table above.
        SceneObject* model = Child(context, *car->vosvosParent, look, {0, 0, 0}, false);
        engine::LookTable::Attach(*model, std::string_view(look));
        car->vosvosCars.push_back(model);
    }

    SceneObject* label = WorldCanvas(context, object, "OrderLabel", {0, 2.4f, 0}, false);
    car->imageParent = label;
    car->text = WorldText(context, *label, "Count", {-20, 0}, 48, "");
    // No pointer to this image is kept: it shows and hides together with the label through
    // imageParent.
    WorldImage(context, *label, "ProductImage", {30, 0}, {50, 50}, {0.75f, 0.55f, 0.3f, 1})->sprite = "icon.package";

    SceneObject* path = p.Ref("path");
    // The path object may be built after the car, so its component is looked up later. Place comes
    // after the path is assigned, because the car's position is taken from it.
    context.Later([follower, path] {
        follower->path = ComponentOf<engine::SplinePath>(path);
        follower->Place();
    });
}

void BuildPath(SceneObject& object, const PrefabParams& p, BuildContext&) {
    auto* path = object.AddComponent<engine::SplinePath>();
    std::vector<glm::vec3> points;
    // An entry that is not an array of exactly three numbers is skipped without a message, and the
    // rest keep their order. One bad entry therefore shortens the path and does not stop the
    // build.
    for (const json& point : p.Json("points"))
        if (point.is_array() && point.size() == 3 && point[0].is_number() && point[1].is_number() && point[2].is_number())
            points.emplace_back(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
    // Points are in the object's own space, so moving or turning the path object carries the whole
    // line with it.
    path->SetSpace(engine::SplineSpace::Local);
    path->SetPoints(points);
}

void RegisterDriveThru(engine::PrefabRegistry& registry) {
    registry.Register({"DriveTruManager",
                       {{"pref_key", ParamType::String, "drivethru"},
                        {"MoneyAmount", ParamType::Int, 20},
                        {"packageInTimer", ParamType::Float, 2.0},
                        {"packageOffset", ParamType::Float, 0.5},
                        {"packageRotation", ParamType::Float, 0.0},
                        {"ds", ParamType::FloatList, json::array()},
                        RefList("cars"),
                        OptionalRef("moneyAreaManager")},
                       BuildDriveThru});
    registry.Register({"PackageServiceCar", {{"isVosvos", ParamType::Bool, false}, OptionalRef("path")}, BuildCar});
    // The default path is a straight line along X from -12 to 12, 6 m in front of its object, with
    // a point at the middle.
    registry.Register({"customers.DriveThruPath",
                       {{"points", ParamType::Json, json::array({json::array({-12, 0, 6}), json::array({-4, 0, 6}), json::array({0, 0, 6}),
                                                                 json::array({4, 0, 6}), json::array({12, 0, 6})})}},
                       BuildPath});
}

}  // namespace

// Has to run before a scene that uses these prefabs is built, since the registry must already know
// a builder for each name. The names given here are what scenes refer to, so changing one breaks
// the scenes that use it.
void RegisterCustomersPrefabs() {
    auto& registry = engine::PrefabRegistry::Instance();
    PoolingManager::RegisterItem<Package>();
    RegisterCounter(registry);
    RegisterCustomer(registry);
    RegisterDoor(registry);
    RegisterPooledItems(registry);
    RegisterPackageStand(registry);
    RegisterDriveThru(registry);
    RegisterRichManPrefab();
}
