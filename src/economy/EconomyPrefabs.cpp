// The economy's prefabs: every payment pad kind, FirstTableOn, the unlock particle, the six upgrade buttons, an upgrade
// panel and the panel owner.
//
// A pad is a floor square on layer "Unlock" with a trigger volume the player stands in, its standard
// and ad shapes, a price label and a radial bar above it, the point paid money flies to, and an
// animator whose "isBuyable" flag shows affordability. Keyed pads hide themselves when created and are
// shown by the level data or by the pad before them, so scenes place them active.
//
// A button is a row of a screen-space panel: its title, five level bars, the buy button with its
// price and the ad button. Panels start hidden ("active": false); ButtonParent shows them.
//
// Index: shared params | pad body | pad kinds | buttons | panels and owner | registration
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "customers/CustomerManager.h"
#include "customers/DriveTruManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "economy/BucketMachineUnlocker.h"
#include "economy/BucketMachineUpgrader.h"
#include "economy/ButtonParent.h"
#include "economy/CardClearOfCharacter.h"
#include "economy/CustomerStandUnlocker.h"
#include "economy/CustomerStandUpgrader.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/DoorUnlocker.h"
#include "economy/DriveTruUnlocker.h"
#include "economy/DriveTruUpgrader.h"
#include "economy/FirstTableOn.h"
#include "economy/HRandUpgrade.h"
#include "economy/OnCapacityBought.h"
#include "economy/OnHireWorker.h"
#include "economy/OnPlayerCapacity.h"
#include "economy/OnPlayerSpeed.h"
#include "economy/OnProfitMultiplier.h"
#include "economy/OnSpeedBought.h"
#include "economy/PatatoCreatorUpgrader.h"
#include "economy/PlayerUpgrade.h"
#include "economy/PrepareStandUnlocker.h"
#include "economy/PrepareStandUpgrader.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "economy/TableUnlockOthers.h"
#include "economy/TableUnlockerFirst.h"
#include "economy/TableUnlockerSecond.h"
#include "economy/Unlocker.h"
#include "monetization/AdButton.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "stations/ChipsCreator.h"
#include "stations/StandManager.h"

using namespace engine::prefab;

namespace {

// Shared params.

ParamDescription IntParam(std::string name, int fallback = 0) { return ParamDescription(std::move(name), ParamType::Int, fallback); }
ParamDescription FloatParam(std::string name, float fallback = 0) { return ParamDescription(std::move(name), ParamType::Float, fallback); }
ParamDescription BoolParam(std::string name, bool fallback = false) { return ParamDescription(std::move(name), ParamType::Bool, fallback); }
// The fallback is written into the description as its default. A parameter that has to come from
// the scene is described without one, as PadParams does for a required key.
ParamDescription StringParam(std::string name, std::string fallback = "") { return ParamDescription(std::move(name), ParamType::String, fallback); }


// Names an object in log messages: its scene id where it has one, otherwise its plain name.
std::string Where(const SceneObject& object) { return object.sceneId.empty() ? object.name : object.sceneId; }

// A price below zero pays the player; a table shorter than the levels leaves steps unpriced.
std::vector<int> CheckedCosts(const SceneObject& object, const PrefabParams& p, size_t levels) {
    // The steps below depend on their order. Prices are clamped first, then counted, then padded;
    // padding before clamping would turn the -1 of a missing level into 0 and give that level
    // away. With levels = 5, the list 100, -5, 300 becomes 100, 0, 300, is reported as 3 prices
    // for 5 levels, and leaves as 100, 0, 300, -1, -1.
    std::vector<int> costs = p.Ints("costs");
    for (int& cost : costs) {
        if (cost >= 0) continue;
        spdlog::error("{}: costs: a price below zero ({}) is read as 0", Where(object), cost);
        cost = 0;
    }
    // Counted before the padding, so the message shows the number of prices the scene wrote.
    if (costs.size() < levels) {
        spdlog::error("{}: costs: {} prices for {} levels; the missing ones cannot be bought", Where(object), costs.size(), levels);
    }
    // Callers can index entries 0 to 4 without a size check, even for an empty list. A longer list
    // is kept whole.
    if (costs.size() < 5) costs.resize(5, -1);   // created with 5 entries; -1 never reads as affordable
    return costs;
}

// Pad body.

constexpr float padSize = 2.0f;
// Height above the pad's origin, in the pad's local space, of the point the money flies to.
constexpr float payPosHeight = 1.5f;

std::shared_ptr<const engine::AnimatorController> Controller(const char* name) {
    return engine::AnimatorControllers::Instance().Load(name);
}

// Pads that complete for good need a key of their own; the repeatable ones default to Upgrader.
enum class PadKey { Required, Upgrader };

// Joins the parameters shared by the pad kinds with the kind's own, shared ones first. A Required
// key is described without a default, while an Upgrader pad may leave it out and get the key named
// Upgrader. Whatever a kind's configure function reads must be in its own list or among the shared
// ones here.
std::vector<ParamDescription> PadParams(std::vector<ParamDescription> own, PadKey padKey) {
    ParamDescription key = padKey == PadKey::Required ? ParamDescription("key", ParamType::String) : StringParam("key", "Upgrader");
    std::vector<ParamDescription> params{IntParam("changableCost"), key, RefList("unlockList"),
                                  RefList("disableList"), BoolParam("isAdvertisementUnlocker")};
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

// Fills the fields that pads have in common and builds their child objects, keeping pointers to
// the parts the pad works with later. RegisterPad calls it before the kind's configure function,
// which may therefore read or replace what is set here, as the two unlockers with a cost of their
// own do with changableCost.
void BuildPadBody(PayableBaseClass& pad, SceneObject& object, const PrefabParams& p, BuildContext& context) {
    pad.changableCost = p.Int("changableCost");
    const std::string keyName = p.String("key");
    // The key arrives as text and is matched by name. An unknown name is logged and pad.key keeps
    // the value the component was constructed with, so the pad is still built.
    if (auto key = StringKeysFromName(keyName))
        pad.key = *key;
    else
        spdlog::error("{}: key: '{}' is not a pad key; the pad is kept as an upgrader", Where(object), keyName);
    pad.unlockList = p.Refs("unlockList");
    pad.disableList = p.Refs("disableList");
    pad.isAdvertisementUnlocker = p.Bool("isAdvertisementUnlocker");

    // The layer is looked up by name and set on the pad object itself, which also carries the
    // collider; the children made below are not assigned a layer here.
    object.layer = engine::Layers::ToIndex("Unlock");
    auto* volume = object.AddComponent<engine::BoxCollider>();
    // A trigger reports overlap without blocking movement, so the player can walk onto the pad and
    // stand inside the volume.
    volume->isTrigger = true;
    volume->size = {padSize, 1.0f, padSize};
    // Raising the centre by half the height of 1 puts the bottom of the box at the pad's origin:
    // it reaches from 0 to 1 upwards and from -1 to 1 along x and z.
    volume->center = {0, 0.5f, 0};

    engine::Scene& scene = context.scene;
    pad.StandartShape = scene.CreateObject("StandartShape", object.transform());
    engine::LookTable::Attach(*pad.StandartShape, std::string_view("economy.pad"));
    pad.AdShape = scene.CreateObject("AdShape", object.transform(), false);
    engine::LookTable::Attach(*pad.AdShape, std::string_view("economy.pad.ad"));

    SceneObject* payPos = scene.CreateObject("PayPos", object.transform());
    // An object without components; its transform is the target point, and being a child it moves
    // with the pad.
    payPos->transform()->SetLocalPosition({0, payPosHeight, 0});
    pad.payPos = payPos->transform();

    SceneObject* ui = scene.CreateObject("Ui", object.transform());
    // Lifted slightly off the pad's origin, so the bar and the price do not lie in the plane of
    // the floor.
    ui->transform()->SetLocalPosition({0, 0.1f, 0});
    auto* canvas = ui->AddComponent<engine::Canvas>();
    // World space puts the canvas in the scene at the pad. The sizes given to the bar and the
    // price below are in the units of this canvas.
    canvas->renderMode = engine::CanvasMode::WorldSpace;
    SceneObject* bar = scene.CreateObject("RadialBar", ui->transform());
    bar->AddComponent<engine::UIRect>()->SetSize({180, 180});
    pad.RadialBar = bar->AddComponent<engine::Image>();
    pad.RadialBar->fillMethod = engine::FillMethod::Radial;
    pad.RadialBar->fillOrigin = 2;
    pad.RadialBar->color = {1.0f, 0.85f, 0.2f, 1};
    // The bar starts empty; a radial image shows a share of its circle between 0 and 1.
    pad.RadialBar->SetFillAmount(0);
    SceneObject* label = scene.CreateObject("Price", ui->transform());
    label->AddComponent<engine::UIRect>()->SetSize({220, 80});
    pad.tmpro = label->AddComponent<engine::Text>();
    pad.tmpro->fontSize = 48;
    pad.tmpro->bold = true;
    pad.tmpro->text = "$" + std::to_string(pad.changableCost);
    // A child of AdShape and not of the Ui canvas, so the text appears and disappears together
    // with the ad shape.
    SceneObject* adLabel = scene.CreateObject("AdLabel", pad.AdShape->transform());
    adLabel->AddComponent<engine::UIRect>()->SetSize({120, 60});
    adLabel->AddComponent<engine::Text>()->text = "AD";

    // The animator sits on the pad object, so it can drive the pad and the children built above.
    pad.anim = object.AddComponent<engine::Animator>();
    pad.anim->SetController(Controller("economy.Pad"));
}

// Registers one pad kind under its prefab name. For each instance the stored builder adds the
// component T, runs the shared body and then the kind's own configure step. T has to derive from
// PayableBaseClass, because BuildPadBody takes it by that type.
template <class T> void RegisterPad(std::string name, PadKey padKey, std::vector<ParamDescription> own,
                                    std::function<void(T&, const PrefabParams&, BuildContext&)> configure) {
    engine::PrefabRegistry::Instance().Register(
        {std::move(name), PadParams(std::move(own), padKey),
         [configure](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             // The component comes first because the shared body writes straight into its fields.
             // The builder captures configure by copy, since it runs long after RegisterPad has
             // returned.
             T* pad = object.AddComponent<T>();
             BuildPadBody(*pad, object, p, context);
             // Comes after the shared body, so that configure can use changableCost and the other
             // shared values. An empty function is skipped, as calling one would throw.
             if (configure) configure(*pad, p, context);
         }});
}

// Pad kinds.

void RegisterUnlockers() {
    // The price may be written as cost or as changableCost, and the one given fills the other.
    // With only changableCost 300, cost becomes 300; with only cost 500, changableCost becomes
    // 500; with both, each keeps its own number; with neither, both are 0.
    RegisterPad<BucketMachineUnlocker>(
        "BucketMachineUnlocker", PadKey::Required, {OptionalRef("standUnlocker"), IntParam("cost"), BoolParam("isFirst"), IntParam("process")},
        [](BucketMachineUnlocker& pad, const PrefabParams& p, BuildContext&) {
            pad.standUnlocker = p.Ref("standUnlocker");
            // The bar is measured against cost while loading defaults to changableCost: one price for both.
            pad.cost = p.Has("cost") ? p.Int("cost") : pad.changableCost;
            // Has must be asked here instead of testing for 0, because a price of 0 written in the
            // scene is a valid value and has to be told apart from a missing one.
            if (!p.Has("changableCost")) pad.changableCost = pad.cost;
            pad.isFirst = p.Bool("isFirst");
            pad.process = p.Int("process");
        });
    RegisterPad<CustomerStandUnlocker>(
        "CustomerStandUnlocker", PadKey::Required, {IntParam("Cost"), IntParam("process")},
                                       [](CustomerStandUnlocker& pad, const PrefabParams& p, BuildContext&) {
                                           // Fills the two prices from one another in the same way
                                           // as BucketMachineUnlocker, but the parameter and the
                                           // field are spelled Cost with a capital.
                                           pad.Cost = p.Has("Cost") ? p.Int("Cost") : pad.changableCost;
                                           if (!p.Has("changableCost")) pad.changableCost = pad.Cost;
                                           pad.process = p.Int("process");
                                       });
    // The parameter is spelled Process with a capital here, like the field, where the other pads
    // in this function use process.
    RegisterPad<DriveTruUnlocker>(
        "DriveTruUnlocker", PadKey::Required, {IntParam("Process")},
                                  [](DriveTruUnlocker& pad, const PrefabParams& p, BuildContext&) { pad.Process = p.Int("Process"); });
    RegisterPad<HRandUpgrade>(
        "HRandUpgrade", PadKey::Required, {IntParam("process")},
                              [](HRandUpgrade& pad, const PrefabParams& p, BuildContext&) { pad.process = p.Int("process"); });
    RegisterPad<PlayerUpgrade>(
        "PlayerUpgrade", PadKey::Required, {IntParam("process")},
                               [](PlayerUpgrade& pad, const PrefabParams& p, BuildContext&) { pad.process = p.Int("process"); });
    RegisterPad<PrepareStandUnlocker>(
        "PrepareStandUnlocker", PadKey::Required, {IntParam("process")},
                                      [](PrepareStandUnlocker& pad, const PrefabParams& p, BuildContext&) { pad.process = p.Int("process"); });
}

// Builds the parameter list of an upgrader kind. The flags have to agree with what that kind's
// configure function reads: withSpeed goes with speedUpgradeAmount and withStack with
// stackAmountUpgradeAmount. The default key belongs to the kind and not to the instance, so two
// pads of one kind that both leave PlayerprefKey out end up with the same key; scenes with several
// such pads must name one for each.
std::vector<ParamDescription> UpgraderParams(std::string defaultKey, bool withStack, bool withSpeed = true) {
    std::vector<ParamDescription> params{OptionalRef("standManager"), {"costs", ParamType::IntList}, StringParam("PlayerprefKey", std::move(defaultKey))};
    if (withSpeed) params.push_back(FloatParam("speedUpgradeAmount"));
    if (withStack) params.push_back(IntParam("stackAmountUpgradeAmount"));
    return params;
}

// The station is a component of another object: it exists once the whole build is done.
template <class Pad, class Station> void LinkStation(Pad& pad, const PrefabParams& p, BuildContext& context) {
    // The reference is resolved now, while p is at hand; looking for the component on it has to
    // wait.
    SceneObject* station = p.Ref("standManager");
    Pad* target = &pad;
    // The closure runs after this function has returned, so it holds plain pointers by value and
    // nothing from p or the local variables. Until it runs, standManager has only its initial
    // value, so configure code must not read it. The pad component has to stay at the same address
    // until then.
    context.Later([target, station] { target->standManager = ComponentOf<Station>(station); });
}

// Reads what the five upgraders have in common. It is a template because it sets costs and
// PlayerprefKey through the concrete pad type; a new upgrader needs members with these names.
template <class Pad> void ReadUpgrader(Pad& pad, const PrefabParams& p) {
    // The checked list has at least five entries, and a negative one can only be padding for a
    // level without a price.
    pad.costs = CheckedCosts(*pad.gameObject(), p, PayableBaseClass::upgraderTopLevel);
    pad.PlayerprefKey = p.String("PlayerprefKey");
    // An empty key is reported but does not stop the build. The defaults passed to UpgraderParams
    // are not empty, so this points at the scene's own value.
    if (pad.PlayerprefKey.empty()) spdlog::error("{}: PlayerprefKey: an upgrader needs a key for its level", Where(*pad.gameObject()));
}

// The five upgraders follow one pattern and differ in two ways: which upgrade amounts they read
// and which station type they are linked to. To add one, keep three places in step: the flags
// given to UpgraderParams, the fields read in the configure function and the station type given to
// LinkStation.
void RegisterUpgraders() {
    RegisterPad<BucketMachineUpgrader>(
        "BucketMachineUpgrader", PadKey::Upgrader, UpgraderParams("BucketMachineUpgrade", true),
                                       [](BucketMachineUpgrader& pad, const PrefabParams& p, BuildContext& context) {
                                           ReadUpgrader(pad, p);
                                           pad.speedUpgradeAmount = p.Float("speedUpgradeAmount");
                                           pad.stackAmountUpgradeAmount = p.Int("stackAmountUpgradeAmount");
                                           // Station appears in no argument, so it cannot be
                                           // deduced, and Pad has to be spelled out as well
                                           // because it comes first in the template list.
                                           LinkStation<BucketMachineUpgrader, StandManager>(pad, p, context);
                                       });
    // Registered without the stack parameter, so the configure function reads the speed amount
    // alone. DriveTruUpgrader does the same.
    RegisterPad<CustomerStandUpgrader>(
        "CustomerStandUpgrader", PadKey::Upgrader, UpgraderParams("CustomerStandUpgrader", false),
                                       [](CustomerStandUpgrader& pad, const PrefabParams& p, BuildContext& context) {
                                           ReadUpgrader(pad, p);
                                           pad.speedUpgradeAmount = p.Float("speedUpgradeAmount");
                                           LinkStation<CustomerStandUpgrader, CustomerManager>(pad, p, context);
                                       });
    RegisterPad<DriveTruUpgrader>(
        "DriveTruUpgrader", PadKey::Upgrader, UpgraderParams("DriveTruUpgrader", false),
                                  [](DriveTruUpgrader& pad, const PrefabParams& p, BuildContext& context) {
                                      ReadUpgrader(pad, p);
                                      pad.speedUpgradeAmount = p.Float("speedUpgradeAmount");
                                      LinkStation<DriveTruUpgrader, DriveTruManager>(pad, p, context);
                                  });
    RegisterPad<PatatoCreatorUpgrader>(
        "PatatoCreatorUpgrader", PadKey::Upgrader, UpgraderParams("PatatoCreatorUpgrader", true),
                                       [](PatatoCreatorUpgrader& pad, const PrefabParams& p, BuildContext& context) {
                                           ReadUpgrader(pad, p);
                                           pad.speedUpgradeAmount = p.Float("speedUpgradeAmount");
                                           pad.stackAmountUpgradeAmount = p.Int("stackAmountUpgradeAmount");
                                           LinkStation<PatatoCreatorUpgrader, ChipsCreator>(pad, p, context);
                                       });
    // Both flags are off: this kind declares no upgrade amounts, and its configure function reads
    // just the prices, the key and the station.
    RegisterPad<PrepareStandUpgrader>(
        "PrepareStandUpgrader", PadKey::Upgrader, UpgraderParams("PrepareStandUpgrader", false, false),
                                      [](PrepareStandUpgrader& pad, const PrefabParams& p, BuildContext& context) {
                                          ReadUpgrader(pad, p);
                                          LinkStation<PrepareStandUpgrader, PackageServicePrepareStand>(pad, p, context);
                                      });
}

// The worker pads take no price list; they are paid for through the shared changableCost. They
// store one reference as a plain object straight away and look up the other as a component once
// the build is done, for the same reason as LinkStation.
void RegisterWorkerPads() {
    RegisterPad<CustomerStandWorkerUnlocker>(
        "CustomerStandWorkerUnlocker", PadKey::Upgrader, {OptionalRef("customerManager"), OptionalRef("customerUpgrader"), StringParam("PlayerprefKey", "CustomerStandWorker")},
        [](CustomerStandWorkerUnlocker& pad, const PrefabParams& p, BuildContext& context) {
            // Kept as an object, not as a component, so it can be stored at once without waiting
            // for the rest of the build.
            pad.customerUpgrader = p.Ref("customerUpgrader");
            pad.PlayerprefKey = p.String("PlayerprefKey");
            SceneObject* station = p.Ref("customerManager");
            CustomerStandWorkerUnlocker* target = &pad;
            // LinkStation does not fit here, as it reads the parameter standManager and writes a
            // field of that name, while this pad uses customerManager for both.
            context.Later([target, station] { target->customerManager = ComponentOf<CustomerManager>(station); });
        });
    // The station linked here is a DriveTruManager, not the PackageServicePrepareStand that
    // PrepareStandUpgrader is linked to.
    RegisterPad<PrepareStandWorkerUnlock>(
        "PrepareStandWorkerUnlock", PadKey::Upgrader, {OptionalRef("driveTruManager"), OptionalRef("upgrader"), StringParam("PlayerprefKey", "PrepareStandWorker")},
        [](PrepareStandWorkerUnlock& pad, const PrefabParams& p, BuildContext& context) {
            pad.upgrader = p.Ref("upgrader");
            pad.PlayerprefKey = p.String("PlayerprefKey");
            SceneObject* station = p.Ref("driveTruManager");
            PrepareStandWorkerUnlock* target = &pad;
            context.Later([target, station] { target->driveTruManager = ComponentOf<DriveTruManager>(station); });
        });
}

// The general pad and the second-table pad may both hand out a chest and move the progress bar.
template <class Pad> void ReadChestAndProgress(Pad& pad, const PrefabParams& p) {
    // Works for a pad type that has these five fields and whose parameter list declares all five
    // names. TableUnlockerSecond and Unlocker do both; a change to this set has to be made in
    // their two lists as well.
    pad.remoteConfigKey = p.String("remoteConfigKey");
    pad.isGivingChest = p.Bool("isGivingChest");
    pad.isProcessUnlock = p.Bool("isProcessUnlock");
    pad.processAmount = p.Int("processAmount");
    pad.ChestMoneyAmount = p.Int("ChestMoneyAmount");
}

// Registers the five table, door and general pads, which all require a key, followed by two
// prefabs that are not pads and so go to the registry directly, without the shared pad body.
void RegisterTablePads() {
    // One description copied into the lists of all five pads below, so the name and the default
    // stay the same among them.
    const ParamDescription remoteKey = StringParam("remoteConfigKey");
    RegisterPad<TableUnlockerFirst>(
        "TableUnlockerFirst", PadKey::Required, {remoteKey},
                                    [](TableUnlockerFirst& pad, const PrefabParams& p, BuildContext&) { pad.remoteConfigKey = p.String("remoteConfigKey"); });
    RegisterPad<TableUnlockerSecond>(
        "TableUnlockerSecond", PadKey::Required,
        {remoteKey, BoolParam("isGivingChest"), BoolParam("isProcessUnlock"), IntParam("processAmount"), IntParam("ChestMoneyAmount")},
        [](TableUnlockerSecond& pad, const PrefabParams& p, BuildContext&) { ReadChestAndProgress(pad, p); });
    RegisterPad<DoorUnlocker>(
        "DoorUnlocker", PadKey::Required, {remoteKey},
                              [](DoorUnlocker& pad, const PrefabParams& p, BuildContext&) { pad.remoteConfigKey = p.String("remoteConfigKey"); });
    // Hands out a chest but has no progress parameters, so it reads its three fields itself;
    // ReadChestAndProgress would ask for isProcessUnlock and processAmount, which are not declared
    // here.
    RegisterPad<TableUnlockOthers>(
        "TableUnlockOthers", PadKey::Required, {remoteKey, BoolParam("isGivingChest"), IntParam("ChestMoneyAmount")},
                                   [](TableUnlockOthers& pad, const PrefabParams& p, BuildContext&) {
                                       pad.remoteConfigKey = p.String("remoteConfigKey");
                                       pad.isGivingChest = p.Bool("isGivingChest");
                                       pad.ChestMoneyAmount = p.Int("ChestMoneyAmount");
                                   });
    RegisterPad<Unlocker>(
        "Unlocker", PadKey::Required,
                          {remoteKey, BoolParam("isGivingChest"), BoolParam("isProcessUnlock"), IntParam("processAmount"),
                           IntParam("ChestMoneyAmount"), BoolParam("isTutorialObject"), IntParam("TutorialIndex")},
                          [](Unlocker& pad, const PrefabParams& p, BuildContext&) {
                              ReadChestAndProgress(pad, p);
                              // Both tutorial values are read whatever the flag says, so
                              // TutorialIndex holds a number, 0 by default, even on a pad outside
                              // the tutorial.
                              pad.isTutorialObject = p.Bool("isTutorialObject");
                              pad.TutorialIndex = p.Int("TutorialIndex");
                          });
    // The burst the pools lend out when a pad reveals a station (PoolingManager's particleTemplate).
    engine::PrefabRegistry::Instance().Register({"economy.UnlockParticle", {FloatParam("duration", 1.0f)},
                                                 [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                                                     // Duration is the one value a scene can set, 1 by
                                                     // default; colour and size are fixed here.
                                                     auto* burst = object.AddComponent<engine::ParticleEffect>();
                                                     burst->duration = p.Float("duration");
                                                     burst->color = {1.0f, 0.85f, 0.3f, 1};
                                                     burst->size = 0.4f;
                                                 }});
    engine::PrefabRegistry::Instance().Register({"FirstTableOn", {OptionalRef("unlockPlatform")},
                                                 [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                                                     // The reference is optional. Without it the
                                                     // component is still added and simply hides nothing
                                                     // when its object is shown.
                                                     object.AddComponent<FirstTableOn>()->unlockPlatform = p.Ref("unlockPlatform");
                                                 }});
}

// Buttons.

engine::Text* Label(BuildContext& context, SceneObject& parent, std::string name, std::string text, float fontSize) {
    // Creates a bold text as a child of parent. Position and size are not set here, and the
    // returned component leads back to the new object through gameObject().
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    auto* label = object->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->bold = true;
    return label;
}

// Builds a coloured button with a text on it, placed from the middle of the parent's right edge,
// so a negative x moves it inwards. The text component comes back through label, a reference to
// the caller's pointer, which lets BuildButtonRow fill textCost and textAdvertisement directly.
// Click handlers are left to the caller.
engine::Button* ClickButton(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec4 color,
                            engine::Text*& label, std::string text) {
    SceneObject* object = Widget(context, parent, std::move(name), {1, 0.5f}, position, {200, 104});
    object->AddComponent<engine::Image>()->color = color;
    auto* button = object->AddComponent<engine::Button>();
    label = Label(context, *object, "Text", std::move(text), 40);
    return button;
}

// Number of level bars drawn on a row. It matches the five entries CheckedCosts guarantees, but
// the two are separate numbers and have to be changed together.
constexpr int barCount = 5;
// Used for a row's default size, for the width of the card and for the step between rows, so the
// three stay in agreement.
constexpr glm::vec2 upgradeRowSize{800, 160};
constexpr float upgradeRowGap = 16, upgradeTitleHeight = 90, upgradeCardMargin = 20;

// Joins the parameters shared by the six buttons with a kind's own. The placement, the level key
// and the title are defaults that differ by kind, and a scene may override them; the colours
// default to yellow for a selected bar and near black for an unselected one.
std::vector<ParamDescription> ButtonParams(std::string placement, std::string prefKey, std::string title, std::vector<ParamDescription> own = {}) {
    std::vector<ParamDescription> params{StringParam("AdStringKey", std::move(placement)), {"costs", ParamType::IntList},
                                  {"selectedBlackBarColor", ParamType::Color, json::array({1.0, 0.8, 0.1, 1.0})},
                                  {"unSelectedBlackBarColor", ParamType::Color, json::array({0.1, 0.1, 0.1, 1.0})},
                                  StringParam("playerPrefKey", std::move(prefKey)), FloatParam("incrementAmountUpgrade"),
                                  StringParam("event_name"), StringParam("title", std::move(title))};
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

// The picture on an upgrade row, by the key its level is saved under (names the client draws).
std::string UpgradeIcon(std::string_view levelKey) {
    // Built once and searched in order. The lookup goes by level key and not by button type, so a
    // button whose scene sets another playerPrefKey gets the general icon unless that key is
    // listed here too.
    static const std::pair<std::string_view, const char*> icons[] = {
        {"PlayerSpeedLevel", "icon.speed"}, {"PlayerCapacityLevel", "icon.stack"}, {"ProfitLevel", "icon.profit"},
        {"HireWorkerLevel", "icon.hire"},   {"WorkerSpeedLevel", "icon.wspeed"},   {"WorkerCapacityLevel", "icon.wstack"}};
    for (const auto& [key, icon] : icons)
        if (key == levelKey) return icon;
    return "icon.upgrade";
}

// Reads the shared fields, builds the row's children and wires the clicks. The fields come first
// because the children depend on them: the icon is chosen by playerPrefKey and the bars take
// unSelectedBlackBarColor.
void BuildButtonRow(ButtonBaseClass& button, SceneObject& object, const PrefabParams& p, BuildContext& context) {
    button.AdStringKey = p.String("AdStringKey");
    button.costs = CheckedCosts(object, p, ButtonBaseClass::maxLevel);
    button.selectedBlackBarColor = p.Color("selectedBlackBarColor");
    button.unSelectedBlackBarColor = p.Color("unSelectedBlackBarColor");
    button.playerPrefKey = p.String("playerPrefKey");
    // Reported only; the row is still built, and its picture falls back to the general icon.
    if (button.playerPrefKey.empty()) spdlog::error("{}: playerPrefKey: a button needs a key for its level", Where(object));
    button.incrementAmountUpgrade = p.Float("incrementAmountUpgrade");
    button.event_name = p.String("event_name");

    // A rectangle already on the object keeps its size; otherwise the row gets 800 by 160. Under
    // an upgrade panel StackRows sets the standard size later in either case.
    if (!object.GetComponent<engine::UIRect>()) object.AddComponent<engine::UIRect>()->SetSize(upgradeRowSize);
    object.AddComponent<engine::Image>()->color = {0.98f, 0.95f, 0.88f, 1};
    SceneObject* icon = Widget(context, object, "Icon", {0, 0.5f}, {20, 0}, {110, 110});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->sprite = UpgradeIcon(button.playerPrefKey);
    iconImage->color = {1.0f, 0.72f, 0.25f, 1};
    SceneObject* title = Widget(context, object, "Title", {0, 1}, {150, -16}, {220, 56});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = p.String("title");
    titleText->color = {0.25f, 0.18f, 0.12f, 1};
    titleText->alignment = engine::TextAlignment::Left;
    // The button keeps the container, and the bars are its children in level order, Bar0 to Bar4.
    button.blackBars = Widget(context, object, "BlackBars", {0, 0}, {150, 24}, {216, 40});
    for (int i = 0; i < barCount; ++i) {
        // Bars start 44 apart and are 36 wide, which leaves 8 between them. The fifth starts at 4
        // * 44 = 176 and ends at 212, inside the container's 216.
        SceneObject* bar = Widget(context, *button.blackBars, "Bar" + std::to_string(i), {0, 0.5f}, {float(i) * 44, 0}, {36, 28});
        // Bars start in the unselected colour, whatever level has been saved.
        bar->AddComponent<engine::Image>()->color = button.unSelectedBlackBarColor;
    }
    // The two buttons are 200 wide and their offsets, -230 and -20, lie 210 apart, which leaves a
    // gap of 10. A wider button needs new offsets.
    button.buyButton = ClickButton(context, object, "BuyButton", {-230, 0}, {0.3f, 0.75f, 0.3f, 1}, button.textCost, "");
    button.adButton = ClickButton(context, object, "AdButton", {-20, 0}, {0.95f, 0.6f, 0.1f, 1}, button.textAdvertisement, "FREE");
    // With a ticket in the wallet the free level costs the ticket instead of an advertisement.
    auto* labels = button.adButton->gameObject()->AddComponent<AdButton>();
    labels->freeTextObj = button.textAdvertisement->gameObject();
    // The ticket text is a second label on the same button, beside the FREE text, and AdButton is
    // given the objects of both.
    labels->ticketObj = Label(context, *button.adButton->gameObject(), "TicketText", "1 TICKET", 40)->gameObject();
    // The listeners outlive this call, so they capture the button as a pointer.
    ButtonBaseClass* target = &button;
    button.buyButton->onClick.AddListener([target] { target->OnBuyButton(); }, target);
    button.adButton->onClick.AddListener([target] { target->OnAdButton(); }, target);
}

// A first level that costs nothing shows a hint behind the row and a pulsing "isFree" state.
SceneObject* FreeHint(SceneObject& object, BuildContext& context, engine::Animator*& anim) {
    // Centred on the row and larger than it: 940 by 240 against 800 by 160, so the yellow shows 70
    // at either side and 40 above and below.
    SceneObject* hint = Widget(context, object, "FreeHint", {0.5f, 0.5f}, {0, 0}, {940, 240});
    hint->AddComponent<engine::Image>()->color = {1.0f, 0.9f, 0.3f, 0.6f};
    // Hidden from the start, so a row does not look free before its button has decided.
    hint->SetActive(false);
    // The animator goes on the row object and is handed back through the reference, while the hint
    // is the return value; the callers store both in the button's fields.
    anim = object.AddComponent<engine::Animator>();
    anim->SetController(Controller("economy.FreeButton"));
    return hint;
}

// Does for buttons what RegisterPad does for pads, with T deriving from ButtonBaseClass. The
// configure function also receives the object, which FreeHint needs to attach its hint and
// animator.
template <class T> void RegisterButton(std::string name, std::vector<ParamDescription> params, std::function<void(T&, SceneObject&, const PrefabParams&, BuildContext&)> configure) {
    engine::PrefabRegistry::Instance().Register(
        {std::move(name), std::move(params), [configure](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             T* button = object.AddComponent<T>();
             BuildButtonRow(*button, object, p, context);
             // OnPlayerSpeed and OnProfitMultiplier register with nullptr, so the check is needed;
             // calling an empty function would throw.
             if (configure) configure(*button, object, p, context);
         }});
}

// Takes the field by reference because the two buttons that use it name it differently,
// hireWorkerButton and onhireworkerbutton, while the scene parameter is hireWorkerButton for both.
void LinkHireButton(OnHireWorker*& field, const PrefabParams& p, BuildContext& context) {
    SceneObject* hire = p.Ref("hireWorkerButton");
    // The address of the field is captured, not its value, since the closure has to write into the
    // button later. The lookup waits because the hire button's component may be built after this
    // one.
    OnHireWorker** target = &field;
    context.Later([target, hire] { *target = ComponentOf<OnHireWorker>(hire); });
}

// The defaults here tie each button to its saved level. The level keys also appear in the table in
// UpgradeIcon, so a key renamed here has to be renamed there or the row loses its own picture.
void RegisterButtons() {
    RegisterButton<OnPlayerSpeed>("OnPlayerSpeed", ButtonParams("PlayerSpeedAd", "PlayerSpeedLevel", "Speed"), nullptr);
    RegisterButton<OnPlayerCapacity>("OnPlayerCapacity", ButtonParams("PlayerCapacityAd", "PlayerCapacityLevel", "Capacity"),
                                     [](OnPlayerCapacity& button, SceneObject& object, const PrefabParams&, BuildContext& context) {
                                         // The hint goes into bgpanel here and into
                                         // backgroundPanel for OnHireWorker: two names for the
                                         // same kind of object.
                                         button.bgpanel = FreeHint(object, context, button.anim);
                                     });
    RegisterButton<OnProfitMultiplier>("OnProfitMultiplier", ButtonParams("ProfitMultiplierAd", "ProfitLevel", "Profit"), nullptr);
    RegisterButton<OnHireWorker>("OnHireWorker", ButtonParams("HireWorkerAd", "HireWorkerLevel", "Hire"),
                                 [](OnHireWorker& button, SceneObject& object, const PrefabParams&, BuildContext& context) {
                                     button.backgroundPanel = FreeHint(object, context, button.anim);
                                 });
    // The two worker buttons add a reference to the hire button to the shared parameters; both
    // pass it through LinkHireButton.
    RegisterButton<OnSpeedBought>("OnSpeedBought", ButtonParams("WorkerSpeedAd", "WorkerSpeedLevel", "Worker speed", {OptionalRef("hireWorkerButton")}),
                                  [](OnSpeedBought& button, SceneObject&, const PrefabParams& p, BuildContext& context) {
                                      LinkHireButton(button.hireWorkerButton, p, context);
                                  });
    RegisterButton<OnCapacityBought>("OnCapacityBought",
                                     ButtonParams("WorkerCapacityAD", "WorkerCapacityLevel", "Worker capacity", {OptionalRef("hireWorkerButton")}),
                                     [](OnCapacityBought& button, SceneObject&, const PrefabParams& p, BuildContext& context) {
                                         LinkHireButton(button.onhireworkerbutton, p, context);
                                     });
}

// Panels and owner.

// The rows (the panel's children that are upgrade buttons) move onto the card, one under the other,
// so that the card, made after them, lies under them; it grows to hold them.
void StackRows(SceneObject& panel, SceneObject& card) {
    // Rows are collected first and moved in a second loop, because giving a row a new parent
    // changes the panel's children while the first loop walks them. Only direct children count, in
    // their order under the panel; the card has no button component and so is not picked up
    // itself.
    std::vector<engine::UIRect*> rows;
    for (engine::Transform* child : panel.transform()->children())
        if (child->gameObject()->GetComponent<ButtonBaseClass>())
            if (auto* rect = child->gameObject()->GetComponent<engine::UIRect>()) rows.push_back(rect);
    // Three rows give 90 + 3 * (160 + 16) + 20 = 638, and a panel without rows gives 110, the
    // title and the margin. The width is 800 + 2 * 20 = 840.
    float height = upgradeTitleHeight + float(rows.size()) * (upgradeRowSize.y + upgradeRowGap) + upgradeCardMargin;
    card.GetComponent<engine::UIRect>()->SetSize({upgradeRowSize.x + 2 * upgradeCardMargin, height});
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->transform()->SetParent(card.transform(), false);
        // Anchor and pivot both sit at the top centre, so the y offset below runs from the card's
        // top edge to the row's top edge.
        rows[i]->SetAnchor({0.5f, 1});
        rows[i]->pivot = {0.5f, 1};
        rows[i]->SetSize(upgradeRowSize);
        // Rows start at -90, -266 and -442. The third ends at 602 on a card of 638, leaving its
        // gap of 16 and the margin of 20.
        rows[i]->SetAnchoredPosition({0, -upgradeTitleHeight - float(i) * (upgradeRowSize.y + upgradeRowGap)});
    }
}

void RegisterPanels() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"economy.UpgradePanel", {StringParam("title")}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           // Drawn over canvases with a lower sort order.
                           object.AddComponent<engine::Canvas>()->sortOrder = 5;
                           // An opaque card in a bottom corner, on the side away from the character.
                           SceneObject* background = Widget(context, object, "Background", {0, 0}, {30, 30}, {upgradeRowSize.x + 2 * upgradeCardMargin, 300});
                           object.AddComponent<CardClearOfCharacter>()->card = background->GetComponent<engine::UIRect>();
                           background->AddComponent<engine::Image>()->color = {0.2f, 0.25f, 0.36f, 1};
                           SceneObject* title = Widget(context, *background, "Title", {0.5f, 1}, {0, -14}, {700, 70});
                           title->AddComponent<engine::Text>()->text = p.String("title");
                           // Has to wait until the panel's children and their button components
                           // have been built, or StackRows would find no rows. The object is
                           // captured by reference because it lives in the scene; background is a
                           // local pointer and has to be copied.
                           context.Later([&object, background] { StackRows(object, *background); });
                       }});
    // Links the owner to its two panels at once, as they are plain objects, and to its buttons
    // after the build, as those are components.
    registry.Register({"ButtonParent", {RefList("buttons"), OptionalRef("hrUI"), OptionalRef("playerUpgradeUI")},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* parent = object.AddComponent<ButtonParent>();
                           parent->hrUI = p.Ref("hrUI");
                           parent->playerUpgradeUI = p.Ref("playerUpgradeUI");
                           std::vector<SceneObject*> buttons = p.Refs("buttons");
                           // Taken now and copied into the closure, so that the messages written
                           // later can still name this owner.
                           const std::string where = Where(object);
                           context.Later([parent, buttons, where] {
                               for (SceneObject* button : buttons) {
                                   // Entries that are null or not upgrade buttons are logged and
                                   // left out, with the others kept in order. Positions can
                                   // therefore shift: of three entries with a bad second one, the
                                   // third lands at index 1.
                                   if (auto* found = ComponentOf<ButtonBaseClass>(button))
                                       parent->buttons.push_back(found);
                                   else
                                       spdlog::error("{}: buttons: '{}' is not an upgrade button", where, button ? Where(*button) : "null");
                               }
                           });
                       }});
}

}  // namespace

// The one function here visible to other files. It has to run before a scene using these prefabs
// is built. The six calls may come in any order, since they only register builders, and links
// between objects are resolved when a scene is built.
void RegisterEconomyPrefabs() {
    RegisterUnlockers();
    RegisterUpgraders();
    RegisterWorkerPads();
    RegisterTablePads();
    RegisterButtons();
    RegisterPanels();
}
