// The game core's prefabs: the level's managers and the loading scene's initializer and loader. The
// HUD pieces the level data writes to (money, tickets, progress bar) are built here unless the scene
// names its own.
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "core/Initializer.h"
#include "core/InternetChecker.h"
#include "core/LevelSpawner.h"
#include "core/LoadSceneCamera.h"
#include "core/PoolingManager.h"
#include "core/SceneLoader.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/navigation/NavFloor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "core/LevelHud.h"

using namespace engine::prefab;

namespace {

// Widget creates and places the object, then the text component is added to it. The pointer
// returned is that component, so callers set the words or the alignment on it afterwards.
engine::Text* Label(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, float fontSize) {
    auto* text = Widget(context, parent, std::move(name), anchor, position, size)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = true;
    return text;
}

void RegisterEventManager() {
    engine::PrefabRegistry::Instance().Register(
        {"EventManager", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) { object.AddComponent<EventManager>(); }});
}

// Each template name appears twice, once in the list that declares the optional parameters and
// once where the builder reads it into its field. Both spellings must match, and a new pool
// template needs an entry in both places.
void RegisterPools() {
    static const char* templates[] = {"packageTemplate", "bottleTemplate", "preparedPackageTemplate", "moneyTemplate",
                                      "chipsTemplate",   "saucedChipsTemplate", "particleTemplate",     "plantTemplate"};
    std::vector<ParamDescription> params;
    for (const char* name : templates) params.push_back(OptionalTemplate(name));
    engine::PrefabRegistry::Instance().Register({"PoolingManager", params, [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                                                     auto* pools = object.AddComponent<PoolingManager>();
                                                     pools->packageTemplate = p.Prefab("packageTemplate");
                                                     pools->bottleTemplate = p.Prefab("bottleTemplate");
                                                     pools->preparedPackageTemplate = p.Prefab("preparedPackageTemplate");
                                                     pools->moneyTemplate = p.Prefab("moneyTemplate");
                                                     pools->chipsTemplate = p.Prefab("chipsTemplate");
                                                     pools->saucedChipsTemplate = p.Prefab("saucedChipsTemplate");
                                                     pools->particleTemplate = p.Prefab("particleTemplate");
                                                     pools->plantTemplate = p.Prefab("plantTemplate");
                                                 }});
}

// Each entry pairs a name and its parameters, with their defaults, with a builder. Registering
// creates no object: components are added when a builder runs, and the builder gets its values
// through p.
void RegisterSceneFlow() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"GameManager", {OptionalRef("surfacePlayer")}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* game = object.AddComponent<GameManager>();
                           SceneObject* surface = p.Ref("surfacePlayer");
                           // The reference is read at once, but its NavFloor is looked up in the
                           // Later callback, so the surface object can receive its components
                           // first. The pointers are captured by value because the callback must
                           // not depend on this builder's locals.
                           context.Later([game, surface] { game->surfacePlayer = ComponentOf<engine::NavFloor>(surface); });
                       }});
    registry.Register({"LevelSpawner", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) { object.AddComponent<LevelSpawner>(); }});
    // What is stored here is a transform, not a component that another builder adds, so it is
    // assigned directly without Later.
    registry.Register({"LoadSceneCamera", {OptionalRef("offsetTransform")}, [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           object.AddComponent<LoadSceneCamera>()->offsetTransform = p.RefTransform("offsetTransform");
                       }});
    registry.Register({"InternetChecker", {OptionalRef("panel"), OptionalRef("closeButton")},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* checker = object.AddComponent<InternetChecker>();
                           // The panel is kept as a plain object and can be assigned now; the
                           // close button needs its Button component, so that lookup waits for
                           // Later.
                           checker->panel = p.Ref("panel");
                           SceneObject* button = p.Ref("closeButton");
                           context.Later([checker, button] { checker->closeButton = ComponentOf<engine::Button>(button); });
                       }});
    // A walkable floor: the look, and the rectangle navigation bakes from.
    registry.Register({"core.Floor", {{"size", ParamType::Vec3, json::array({20, 0.1, 20})}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           glm::vec3 size = p.Vec3("size");
                           // Navigation takes the x and z extents, while the height goes to the
                           // look alone. The default 20 x 0.1 x 20 gives a 20 x 20 walkable
                           // rectangle under a slab drawn 0.1 thick.
                           object.AddComponent<engine::NavFloor>()->size = {size.x, size.z};
                           engine::LookTable::Attach(object, std::string_view("core.floor"))->look.size = size;
                       }});
    // A wall or a counter top: solid, carved out of the walkable floor, drawn with its look.
    registry.Register({"core.Wall", {{"size", ParamType::Vec3, json::array({1, 2, 1})}, {"look", ParamType::String, "core.wall"}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           // One size feeds the collider, the navigation obstacle and the look.
                           // Keep the three in step, or characters would bump into, walk round and
                           // see different walls.
                           glm::vec3 size = p.Vec3("size");
                           auto* box = object.AddComponent<engine::BoxCollider>();
                           box->size = size;
                           // Raising the centre by half the height puts the object's origin at the
                           // foot of the wall: with the default height of 2 the centre is at 1 and
                           // the box runs from 0 to 2. The obstacle and the look are lifted the
                           // same way.
                           box->center = {0, size.y / 2, 0};
                           auto* obstacle = object.AddComponent<engine::NavObstacle>();
                           obstacle->size = size;
                           obstacle->center = {0, size.y / 2, 0};
                           auto* look = engine::LookTable::Attach(object, std::string_view(p.String("look")));
                           look->look.size = size;
                           look->look.offset = {0, size.y / 2, 0};
                       }});
    // An area the character walks into (the worker office on "HR", the player upgrades on "Upgrade"):
    // a trigger volume on the object's layer and a floor marking.
    registry.Register({"core.Area", {{"size", ParamType::Vec3, json::array({3, 2, 3})}, {"look", ParamType::String, "core.area"}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           glm::vec3 size = p.Vec3("size");
                           auto* box = object.AddComponent<engine::BoxCollider>();
                           // A trigger reports contact without blocking, and unlike core.Wall no
                           // NavObstacle is added, so the floor inside the area stays walkable.
                           box->isTrigger = true;
                           box->size = size;
                           box->center = {0, size.y / 2, 0};
                           auto* look = engine::LookTable::Attach(object, std::string_view(p.String("look")));
                           // The marking shares the trigger's width and depth but not its height.
                           // A slab 0.04 thick lifted by 0.02 rests on the object's origin and
                           // rises to 0.04, whereas the trigger itself reaches up the full size.y.
                           look->look.size = {size.x, 0.04f, size.z};
                           look->look.offset = {0, 0.02f, 0};
                       }});
}

// The loading screen: background, video picture, the panel of the screen and the bar (outside the
// panel, which goes away when the load starts while the bar keeps showing it).
void RegisterBoot() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"Initializer", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) { object.AddComponent<Initializer>(); }});
    registry.Register({"SceneLoader",
                       {{"clip", ParamType::String, "intro"}, {"clipLength", ParamType::Float, 1.5}, {"prepareFrames", ParamType::Int, -1}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           // A higher sort order than the 1 BuildLevelHud gives its canvas, so the
                           // two have a definite order if both are present.
                           object.AddComponent<engine::Canvas>()->sortOrder = 10;
                           auto* loader = object.AddComponent<SceneLoader>();
                           auto* video = object.AddComponent<engine::VideoPlayer>();
                           // The clip settings come from the scene's parameters and are set on the
                           // player before the loader is given it.
                           video->clip = p.String("clip");
                           video->clipLength = p.Float("clipLength");
                           video->prepareFrames = p.Int("prepareFrames");
                           loader->videoPlayer = video;
                           const glm::vec2 centre{0.5f, 0.5f}, bottom{0.5f, 0};
                           // The children are made in the order background, picture, panel, bar.
                           // The builder hands the loader a pointer to each of them, so the loader
                           // does not have to search for them by name.
                           SceneObject* background = context.scene.CreateObject("Background", object.transform());
                           loader->panelClr = background->AddComponent<engine::RawImage>();
                           loader->panelClr->color = {0.1f, 0.1f, 0.12f, 1};
                           SceneObject* picture = context.scene.CreateObject("VideoImage", object.transform());
                           loader->videoImage = picture->AddComponent<engine::RawImage>();
                           // The picture's texture carries the same name as the clip, which ties
                           // the two together: with the default parameter both are "intro".
                           // Renaming one without the other would break that link.
                           loader->videoImage->texture = video->clip;
                           SceneObject* panel = context.scene.CreateObject("LoadScreen", object.transform());
                           loader->panelLoadScreen = panel;
                           // The title is a child of the panel, so deactivating the panel takes
                           // the title away with it. The bar below is parented to the loader's own
                           // object instead.
                           Label(context, *panel, "Title", centre, {0, 200}, {900, 160}, 96)->text = "Tater Harbor";
                           // Anchors run from 0 at the bottom to 1 at the top and positions count
                           // upward, so y 200 lifts the bar above the bottom edge. The HUD's
                           // pieces hang from the top and therefore use negative y.
                           SceneObject* bar = Widget(context, object, "LoadBar", bottom, {0, 200}, {800, 40});
                           loader->LoadSlider = bar->AddComponent<engine::Slider>();
                           // The slider displays progress and is not a control, so the player's
                           // input must not move it.
                           loader->LoadSlider->interactable = false;
                       }});
}

}  // namespace

// The four calls just add entries to the shared registry, and none reads what another added, so
// their order is free. They have to run before a scene that uses these names is built.
void RegisterCorePrefabs() {
    RegisterEventManager();
    RegisterPools();
    RegisterSceneFlow();
    RegisterBoot();
}

// Wallet counters at the top of the screen and the franchise progress bar below them.
void BuildLevelHud(IdleLevelDataManager& data, SceneObject& object, BuildContext& context) {
    // The canvas object is created before the checks, so it exists even when the scene supplies
    // every piece itself.
    SceneObject* hud = context.scene.CreateObject("Hud", object.transform());
    hud->AddComponent<engine::Canvas>()->sortOrder = 1;
    const glm::vec2 topLeft{0, 1}, topRight{1, 1}, top{0.5f, 1};
    // A null pointer means the scene named no text of its own. The icon is built along with the
    // text, so a scene that brings its own money text gets no icon from here; the tickets follow
    // the same rule.
    if (!data.moneyText) {
        Widget(context, *hud, "MoneyIcon", topLeft, {40, -40}, {90, 90})->AddComponent<engine::Image>()->sprite = "icon.money";
        data.moneyText = Label(context, *hud, "MoneyText", topLeft, {140, -40}, {360, 90}, 64);
        // Left alignment keeps the first digit in place beside the icon, and a growing amount
        // extends to the right.
        data.moneyText->alignment = engine::TextAlignment::Left;
    }
    if (!data.ticketText) {
        // Left of the settings gear in the corner.
        Widget(context, *hud, "TicketIcon", topRight, {-360, -40}, {90, 90})->AddComponent<engine::Image>()->sprite = "icon.ticket";
        data.ticketText = Label(context, *hud, "TicketText", topRight, {-150, -40}, {200, 90}, 56);
        data.ticketText->alignment = engine::TextAlignment::Left;
    }
    // The group and the caption are considered only while the bar itself is being built. A scene
    // that names its own slider must name those two as well if it wants them, since this block is
    // then skipped and leaves them as they were.
    if (!data.slider) {
        SceneObject* bar = Widget(context, *hud, "ProgressBar", top, {0, -160}, {600, 50});
        data.slider = bar->AddComponent<engine::Slider>();
        data.slider->interactable = false;
        data.slider->fillColor = {1.0f, 0.78f, 0.2f, 1};
        // The group sits on the bar's object, so it also covers a caption created beneath it, and
        // the two can fade as one. A group named by the scene is kept, and none is added to the
        // bar.
        if (!data.sliderCanvasGroup) data.sliderCanvasGroup = bar->AddComponent<engine::CanvasGroup>();
        // The caption is centred on the bar and has the bar's own 600 x 50 size, so it lies over
        // the fill and moves with its parent.
        if (!data.sliderValueAmount) data.sliderValueAmount = Label(context, *bar, "Caption", {0.5f, 0.5f}, {0, 0}, {600, 50}, 36);
    }
}
