// The franchise folder's prefabs: the idle-revenue timers (placed in the loading scene, they outlive
// scene loads), the map of a franchise scene (manager, panel, areas, menus, the play screen's map
// button, the franchise logo, the first-visit volume) and the chain map of the loading scene.
//
// The map is built from screen widgets, so every client draws and presses it like the rest of the HUD.
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/GamePrefabs.h"
#include "core/LoadSceneCamera.h"
#include "franchise/BlutosButton.h"
#include "franchise/BlutosTimer.h"
#include "franchise/ChickFillaButton.h"
#include "franchise/ChickFillaTimer.h"
#include "franchise/FirstSecondFrienchise.h"
#include "franchise/FrienchiseButton.h"
#include "franchise/FrienchiseChange.h"
#include "franchise/KFCTimer.h"
#include "franchise/LoadSceneMapManager.h"
#include "franchise/MapAreas.h"
#include "franchise/MapManager.h"
#include "franchise/MapRevenueData.h"
#include "franchise/RFCButton.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/camera/Camera.h"
#include "platform/data/Layers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/Palette.h"
#include "presentation/Widgets.h"

using namespace engine::prefab;

namespace {

// Declares a string parameter whose fallback is empty unless given. Builders test for the empty
// string to pick a substitute, as ConfigureTimer does with mapRevenueData and the map area with
// shownName.
ParamDescription Text(std::string name, std::string fallback = "") { return ParamDescription(std::move(name), ParamType::String, std::move(fallback)); }

std::string Where(const SceneObject& object) { return object.sceneId.empty() ? object.name : object.sceneId; }

// The map's palette: a night-blue board, warm franchise areas, green for go, orange for advertisements.
const glm::vec4 boardColor{0.1f, 0.14f, 0.24f, 0.94f};
const glm::vec4 lockedColor{0.28f, 0.3f, 0.36f, 1};
const glm::vec4 openColor{0.96f, 0.72f, 0.28f, 1};
const glm::vec4 goColor{0.3f, 0.72f, 0.34f, 1};
const glm::vec4 adColor{0.95f, 0.55f, 0.12f, 1};
const glm::vec4 closeColor{0.78f, 0.26f, 0.22f, 1};
const glm::vec4 markerColor{1, 0.9f, 0.25f, 1};
using palette::centre;
// Island colours of the loading screen's strip, taken in order. AreaColor wraps the index, so a
// fourth island (index 3) gets 3 % 3 = 0, the first colour again.
const glm::vec4 areaColors[] = {{0.96f, 0.72f, 0.28f, 1}, {0.36f, 0.7f, 0.86f, 1}, {0.86f, 0.46f, 0.4f, 1}};
glm::vec4 AreaColor(size_t i) { return areaColors[i % std::size(areaColors)]; }

// The map's widgets take their anchor last: most of them sit at their parent's centre.
engine::Text* Label(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size, float fontSize,
                    std::string text, glm::vec2 anchor = centre) {
    return widgets::Label(context, parent, std::move(name), anchor, position, size, fontSize, std::move(text));
}

engine::Image* Board(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     glm::vec2 anchor = centre) {
    return widgets::Panel(context, parent, std::move(name), anchor, position, size, color);
}

engine::Button* PushButton(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color, std::string caption, glm::vec2 anchor = centre) {
    engine::Button* button = widgets::PushButton(context, parent, std::move(name), anchor, position, size, color);
    // The caption is a child label as large as the button. Its font is 45 percent of the button's
    // height, capped at 44: a height of 80 gives 36, while 110 would give 49.5 and is cut to 44.
    Label(context, *button->gameObject(), "Text", {0, 0}, size, std::min(44.0f, size.y * 0.45f), std::move(caption));
    return button;
}

engine::Slider* Bar(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec4 fill) {
    auto* slider = widgets::Rect(context, parent, std::move(name), centre, position, size)->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillColor = fill;
    return slider;
}

// Switches an object off and hands it back, so a builder can create, hide and store a piece in one
// expression. The object must not be null.
SceneObject* Hidden(SceneObject* object) {
    object->SetActive(false);
    return object;
}

// The object's own rectangle; the scene's position (x, y) places it from its parent's centre.
void PlaceRect(SceneObject& object, glm::vec2 size) {
    auto* rect = object.GetComponent<engine::UIRect>();
    if (!rect) rect = object.AddComponent<engine::UIRect>();
    // The scene's position is read before the anchor and pivot are set and written back
    // afterwards, so the same numbers end up measured from centre to centre. A position of (100,
    // 50) puts the object's centre 100 right of and 50 above its parent's.
    glm::vec2 at = rect->anchoredPosition();
    rect->SetAnchor(centre);
    rect->pivot = centre;
    rect->SetAnchoredPosition(at);
    rect->SetSize(size);
}

// Timers

std::vector<ParamDescription> TimerParams(std::vector<ParamDescription> own = {}) {
    std::vector<ParamDescription> params{{"sceneName", ParamType::String},
                                  {"sceneBuildIndex", ParamType::Int},
                                  Text("tenPlusKey"),
                                  Text("workerBoughtKey"),
                                  {"multiplierIncome", ParamType::Float, 0.0},
                                  {"moneyCapacity", ParamType::Int, 0},
                                  Text("mapRevenueData"),
                                  {"storedRevenue", ParamType::Int, 0}};
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

void ConfigureTimer(TimerBaseClass& timer, SceneObject& object, const PrefabParams& p) {
    timer.sceneName = p.String("sceneName");
    timer.sceneBuildIndex = p.Int("sceneBuildIndex");
    timer.tenPlusKey = p.String("tenPlusKey");
    timer.workerBoughtKey = p.String("workerBoughtKey");
    timer.multiplierIncome = p.Float("multiplierIncome");
    timer.moneyCapacity = p.Int("moneyCapacity");
    // A negative capacity is reported and then read as 0. The message is logged before the field
    // is overwritten, so it shows the number the scene gave: for -50 it prints -50, not 0.
    if (timer.moneyCapacity < 0) {
        spdlog::error("{}: moneyCapacity: a capacity below zero ({}) is read as 0", Where(object), timer.moneyCapacity);
        timer.moneyCapacity = 0;
    }
    // An empty bank name falls back to sceneName, so a timer needs mapRevenueData only when its
    // bank goes by another name. A negative storedRevenue is raised to 0 before it is passed on.
    std::string bank = p.String("mapRevenueData");
    timer.mapRevenueData = &MapRevenueData::Asset(bank.empty() ? timer.sceneName : bank, std::max(0, p.Int("storedRevenue")));
}

// The builder adds the component, fills the shared fields and only then runs extra, which can
// therefore rely on them. extra is a plain function pointer, so a lambda passed for it must
// capture nothing; the pointer is copied into the builder, which outlives this call.
template <class T> void RegisterTimer(const char* name, std::vector<ParamDescription> own = {},
                                      void (*extra)(T&, SceneObject&, const PrefabParams&, BuildContext&) = nullptr) {
    engine::PrefabRegistry::Instance().Register(
        {name, TimerParams(std::move(own)), [extra](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* timer = object.AddComponent<T>();
             ConfigureTimer(*timer, object, p);
             if (extra) extra(*timer, object, p, context);
         }});
}

void RegisterTimers() {
    RegisterTimer<KFCTimer>("KFCTimer");
    RegisterTimer<ChickFillaTimer>("ChickFillaTimer");
    RegisterTimer<BlutosTimer>(
        "BlutosTimer",
        {{"enterPoint", ParamType::Vec3, json::array({0, 0, 0})},
         {"moneyAreaManager", ParamType::Prefab,
          json{{"prefab", "stations.MoneyArea"}, {"params", {{"prefKey", "SecondFrienchiesFirstMoneyPile"}, {"isTutorialMoney", true}}}}}},
        [](BlutosTimer& timer, SceneObject& object, const PrefabParams& p, BuildContext& context) {
            // The entrance of the franchise, kept with the timer across loads.
            SceneObject* point = context.scene.CreateObject("EnterPoint", object.transform());
            point->transform()->SetPosition(p.Vec3("enterPoint"));
            timer.enterPoint = point->transform();
            // Kept as a prefab reference, from which BlutosTimer builds each pile. The pile's
            // prefKey must differ from BlutosTimer::firstMoneysKey: a balance saved under that key
            // would count as the player having walked onto a pile, and no later entry would place
            // one.
            timer.moneyAreaManager = p.Prefab("moneyAreaManager");
        });
}

// The map of a franchise scene

void RegisterMapManager() {
    engine::PrefabRegistry::Instance().Register(
        {"MapManager",
         {RefList("nextFranchiseElements"), {"mapnames", ParamType::StringList, json::array()}, OptionalRef("panel"), {"sortOrder", ParamType::Int, 20}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             object.AddComponent<engine::Canvas>()->sortOrder = p.Int("sortOrder");
             object.AddComponent<FrienchiseChange>();
             auto* map = object.AddComponent<MapManager>();
             map->nextFranchiseElements = p.Refs("nextFranchiseElements");
             map->mapnames = p.Strings("mapnames");
             SceneObject* panel = p.Ref("panel");
             // The bar and its caption are made by the panel's own builder, so they are looked up
             // in the deferred step. The lookup goes by path: ChainBar and Caption must keep the
             // names RegisterMapPanel gives them, or the manager has no bar to fill. Without a
             // panel, this builder leaves all three fields unset.
             context.Later([map, panel, &context] {
                 if (!panel) return;
                 map->menusParent = panel;
                 map->processSlider = ComponentOf<engine::Slider>(context.scene.FindByPath(panel->Path() + "/ChainBar"));
                 map->processCaption = ComponentOf<engine::Text>(context.scene.FindByPath(panel->Path() + "/ChainBar/Caption"));
             });
         }});
}

// The board: the chain's bar, a title and a close control; areas and menus are the scene's children.
void RegisterMapPanel() {
    engine::PrefabRegistry::Instance().Register(
        {"franchise.MapPanel", {Text("title", "Franchises")}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* rect = object.AddComponent<engine::UIRect>();
             rect->SetAnchor(centre);
             // The edges lie 520 and 530 from the centre. The title at y 470 reaches up to 510 and
             // the close button at x 460 reaches out to 505, both just inside.
             rect->SetSize({1040, 1060});
             object.AddComponent<engine::Image>()->color = boardColor;
             Label(context, object, "Title", {0, 470}, {700, 80}, 60, p.String("title"));
             engine::Slider* chain = Bar(context, object, "ChainBar", {0, 390}, {760, 34}, markerColor);
             Label(context, *chain->gameObject(), "Caption", {0, 0}, {760, 34}, 26, "franchises completed");
             engine::Button* close = PushButton(context, object, "CloseButton", {460, 470}, {90, 90}, closeColor, "X");
             close->onClick.AddListener([&object] { object.SetActive(false); }, &object);
         }});
}

// Opens a menu through the map manager when there is one, and otherwise just activates the menu's
// object. The lookup uses the base class, so one function serves the three menu types; an object
// without such a component is ignored.
void OpenMenuOf(SceneObject* menuObject) {
    auto* menu = ComponentOf<MapButtonBaseClass>(menuObject);
    if (!menu) return;
    if (MapManager* map = MapManager::Instance())
        map->OpenMenu(menu);
    else
        menuObject->SetActive(true);
}

// One franchise's area: its locked look (with the early-unlock button and its advertisement badge),
// its open look, its logo and the you-are-here marker. Either look's button opens the franchise's menu.
void RegisterMapArea() {
    engine::PrefabRegistry::Instance().Register(
        {"franchise.MapArea",
         {{"mapName", ParamType::String}, Text("shownName"), OptionalRef("nextMapArea"), OptionalRef("menu"), {"startOpen", ParamType::Bool, false},
          {"color", ParamType::Color, json::array({0.96, 0.72, 0.28, 1})}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             const glm::vec2 size{300, 280};
             PlaceRect(object, size);
             auto* area = object.AddComponent<MapAreas>();
             area->mapName = p.String("mapName");
             std::string shown = p.String("shownName").empty() ? area->mapName : p.String("shownName");

             // The card reaches from the area's top down over the board's lower half: the name at the
             // top, a picture of the restaurant, its button at the foot.
             const glm::vec2 card{300, 760}, cardAt{0, -230};
             // Offsets from the card's centre, with the card's foot at -380. The picture covers
             // 150 down to -120 and the 90-high button -245 down to -335, which leaves 125 between
             // them and 45 below the button.
             const glm::vec2 pictureAt{0, 15}, pictureSize{270, 270}, buttonAt{0, -290};
             SceneObject* locked = Board(context, object, "Locked", cardAt, card, lockedColor)->gameObject();
             Label(context, *locked, "Lock", {0, 235}, {280, 60}, 40, "LOCKED");
             Board(context, *locked, "Picture", pictureAt, pictureSize, {1, 1, 1, 1})->sprite = "icon.shoplocked";
             // The state dump reads this button too: with the AD badge shown and the button
             // interactable, LookOf reports the area as partial.
             area->lockedButton = PushButton(context, *locked, "UnlockButton", buttonAt, {240, 90}, adColor, "Unlock");
             area->lockedMap = locked;
             SceneObject* open = Hidden(Board(context, object, "Unlocked", cardAt, card, p.Color("color"))->gameObject());
             Board(context, *open, "Picture", pictureAt, pictureSize, {1, 1, 1, 1})->sprite = "icon.shop";
             engine::Button* enter = PushButton(context, *open, "OpenButton", buttonAt, {240, 90}, goColor, "Open");
             area->unlockedMap = open;
             // No area before the first one decides its look: the scene opens it.
             if (p.Bool("startOpen")) area->UnlockMap();
             area->lockedLogo = Hidden(Board(context, object, "AdLogo", {110, 122}, {90, 60}, adColor)->gameObject());
             Label(context, *area->lockedLogo, "Text", {0, 0}, {90, 60}, 30, "AD");
             area->standartLogo = Label(context, object, "Logo", {0, 60}, {290, 70}, 36, shown)->gameObject();
             // The marker repeats the name at the logo's exact place and size, so the two overlap
             // if both are active. It starts hidden; for the name Map it reads "> Map <".
             area->loactionImage = Hidden(Label(context, object, "Here", {0, 60}, {290, 70}, 36, "> " + shown + " <")->gameObject());
             area->loactionImage->GetComponent<engine::Text>()->color = markerColor;

             SceneObject* next = p.Ref("nextMapArea");
             SceneObject* menu = p.Ref("menu");
             engine::Button* unlock = area->lockedButton;
             // The next area and the menu may be built after this area, so their components are
             // not fetched until the deferred step or the press itself. An area without a menu
             // still gets its nextMapArea, but its two buttons receive no listener here.
             context.Later([area, next, menu, enter, unlock] {
                 area->nextMapArea = ComponentOf<MapAreas>(next);
                 if (!menu) return;
                 enter->onClick.AddListener([menu] { OpenMenuOf(menu); }, area);
                 unlock->onClick.AddListener([menu] { OpenMenuOf(menu); }, area);
             });
         }});
}

// A franchise's menu, a page over the map's cards (so none shows cut in half behind it): the name, a
// picture of the restaurant, and either the idle-revenue figures with the enter, 2X and +10 buttons
// or the early unlock.
template <class T> void BuildMenu(T& menu, SceneObject& object, const PrefabParams& p, BuildContext& context) {
    const glm::vec2 size{1000, 820};
    PlaceRect(object, size);
    menu.sceneNumberToLoad = p.Int("sceneNumberToLoad");
    menu.previousScene = p.String("previousScene");
    menu.tenPlusKey = p.String("tenPlusKey");
    object.AddComponent<engine::Image>()->color = {0.18f, 0.22f, 0.34f, 1};
    Label(context, object, "Title", {0, 340}, {700, 80}, 52, p.String("shownName"));
    engine::Button* close = PushButton(context, object, "CloseButton", {420, 340}, {80, 80}, closeColor, "X");
    close->onClick.AddListener([&object] { object.SetActive(false); }, &object);

    // Positions inside a panel count from the panel's centre, itself 120 below the page's. The
    // picture at 290 is thus centred at 170 on the page and covers 70 to 270, clear of the title,
    // which ends at 300.
    const glm::vec2 panelAt{0, -120}, pictureAt{0, 290}, pictureSize{200, 200};
    SceneObject* open = widgets::Rect(context, object, "Unlocked", centre, panelAt, {940, 440});
    menu.menuUnlockedPanel = open;
    Board(context, *open, "Picture", pictureAt, pictureSize, {1, 1, 1, 1})->sprite = "icon.shop";
    const char* captions[] = {"Capacity/banked", "Workers", "Income"};
    // Pairs each caption with the menu field that holds its value, by index, so the two arrays
    // must stay in the same order. The loop stores each new label through the pointer, which
    // leaves the menu holding the label itself.
    engine::Text** figures[] = {&menu.capacityOfMoney, &menu.workerAmount, &menu.passiveIncome};
    for (int i = 0; i < 3; ++i) {
        // Gives the columns x = -300, 0 and 300. At 290 wide, neighbouring labels keep a gap of
        // 10.
        float x = -300 + 300 * float(i);
        Label(context, *open, std::string(captions[i]) + "Caption", {x, 150}, {290, 50}, 30, captions[i]);
        *figures[i] = Label(context, *open, std::string(captions[i]) + "Value", {x, 95}, {290, 60}, 44, "-");
    }
    menu.processSlider = Bar(context, *open, "Progress", {-80, 20}, {600, 40}, markerColor);
    menu.sliderText = Label(context, *open, "ProgressText", {330, 20}, {200, 50}, 36, "0/100");
    // The button lambdas capture this pointer by value. They run after BuildMenu has returned,
    // when a reference to this local would dangle.
    T* target = &menu;
    PushButton(context, *open, "EnterButton", {-300, -120}, {270, 110}, goColor, "Enter")
        ->onClick.AddListener([target] { target->OnEnterButton(); }, target);
    PushButton(context, *open, "DoubleButton", {0, -120}, {270, 110}, adColor, "2X")
        ->onClick.AddListener([target] { target->On2XButton(); }, target);
    PushButton(context, *open, "TenPlusButton", {300, -120}, {270, 110}, adColor, "+10")
        ->onClick.AddListener([target] { target->OnTenPlusButton(); }, target);

    // The locked panel takes the open panel's place and size, so only one of them can be active
    // without overlap. It starts hidden and the open one visible; the state dump tells them apart
    // by menuUnlockedPanel alone.
    SceneObject* locked = Hidden(widgets::Rect(context, object, "Locked", centre, panelAt, {940, 440}));
    menu.menuLockedPanel = locked;
    Board(context, *locked, "Picture", pictureAt, pictureSize, {1, 1, 1, 1})->sprite = "icon.shoplocked";
    Label(context, *locked, "Reason", {0, 90}, {900, 70}, 38, p.String("lockedText"));
    PushButton(context, *locked, "UnlockButton", {0, -80}, {420, 120}, adColor, "Unlock (ad)")
        ->onClick.AddListener([target] { target->OnUnlockNextFrienchise(); }, target);

    // The area refers to its menu and the menu to its area, so whichever is built first cannot
    // find the other's component yet. Both sides therefore wait for the deferred step.
    SceneObject* area = p.Ref("mapArea");
    context.Later([target, area] { target->mapArea = ComponentOf<MapAreas>(area); });
}

std::vector<ParamDescription> MenuParams() {
    return {OptionalRef("mapArea"), {"sceneNumberToLoad", ParamType::Int}, Text("previousScene"), Text("tenPlusKey"),
            Text("shownName"), Text("lockedText", "Complete the franchise before this one")};
}

void RegisterMenus() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"RFCButton", MenuParams(), [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           BuildMenu(*object.AddComponent<RFCButton>(), object, p, context);
                       }});
    registry.Register({"BlutosButton", MenuParams(), [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           BuildMenu(*object.AddComponent<BlutosButton>(), object, p, context);
                       }});
    registry.Register({"ChickFillaButton", MenuParams(), [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* menu = object.AddComponent<ChickFillaButton>();
                           // The finger added next belongs to the page, not to the panel. Enter
                           // sits at y -120 inside a panel at -120, so at -240 on the page; it is
                           // 110 high and ends at -295, and the finger's -298 lies just beneath.
                           BuildMenu(*menu, object, p, context);
                           // A pointer at the enter button, from below it.
                           menu->finger = Hidden(widgets::PointerHint(context, object, "Finger", centre, {-300, -298}, {0, 1}, "Tap to enter"));
                       }});
}

// The play screen's map button with its first-time hint: a dimmed screen, a pointer and a pulse. It
// draws on a canvas of its own among the play screen's buttons, so that an open panel's shade covers
// it as it covers them (the map's canvas draws over every panel).
void RegisterMapButton() {
    engine::PrefabRegistry::Instance().Register(
        {"FrienchiseButton", {OptionalRef("map")}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             object.AddComponent<engine::Canvas>()->sortOrder = 3;
             // A dark sheet large enough to cover the screen from its centre. Its group starts at
             // alpha 0 and neither the image nor the group takes raycasts, so it begins invisible
             // and lets presses through to the buttons.
             auto* dim = Board(context, object, "ScreenDim", {0, 0}, {4000, 4000}, {0, 0, 0, 0.55f});
             dim->raycastTarget = false;
             auto* dimGroup = dim->gameObject()->AddComponent<engine::CanvasGroup>();
             dimGroup->alpha = 0;
             dimGroup->blocksRaycasts = false;
             dimGroup->interactable = false;
             // Button and finger share the {0, 1} anchor. The button is centred at x 110 and 170
             // wide, so it ends at 195; the finger at 212 and the same height points left at it
             // from 17 away.
             engine::Button* press = PushButton(context, object, "Button", {110, -300}, {170, 110}, openColor, "Map", {0, 1});
             auto* button = object.AddComponent<FrienchiseButton>();
             button->screenDim = dimGroup;
             button->finger = Hidden(widgets::PointerHint(context, object, "Finger", {0, 1}, {212, -300}, {-1, 0}, "Open the map"));
             // The animator goes on the pressed button's object and not on the root, so the pulse
             // leaves the dim and the finger alone, which are the button's siblings.
             button->anim = press->gameObject()->AddComponent<engine::Animator>();
             button->anim->SetController(engine::AnimatorControllers::Instance().Load("franchise.MapButton"));
             press->onClick.AddListener([button] { button->OpenMap(); }, button);
             SceneObject* map = p.Ref("map");
             button->map = map;
         }});
}

// The franchise logo in the world: walking into it shows the way to the next franchise.
void RegisterWorldPieces() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"franchise.Logo", {{"size", ParamType::Vec3, json::array({3, 2, 1})}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           object.layer = engine::Layers::ToIndex("FranchiseLogo");
                           glm::vec3 size = p.Vec3("size");
                           auto* volume = object.AddComponent<engine::BoxCollider>();
                           volume->isTrigger = true;
                           volume->size = size;
                           // The volume stands on the object's origin: with the default height of
                           // 2 its centre is at 1, so it reaches from 0 to 2.
                           volume->center = {0, size.y / 2, 0};
                           auto* look = engine::LookTable::Attach(object, json{{"mesh", "box"}, {"color", {0.96, 0.72, 0.28}}});
                           // The visible part is a slab at the top of the volume, not the full
                           // box: the default size of 3, 2, 1 gives a board 3 by 0.3 by 1 at
                           // height 2.
                           look->look.size = {size.x, 0.3f, size.z};
                           look->look.offset = {0, size.y, 0};
                       }});
    registry.Register({"FirstSecondFrienchise", {{"size", ParamType::Vec3, json::array({4, 2, 4})}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           auto* volume = object.AddComponent<engine::BoxCollider>();
                           // FirstSecondFrienchise does its work in OnTriggerEnter, so the volume
                           // has to be a trigger; as a solid box it would block the player and
                           // record nothing.
                           volume->isTrigger = true;
                           volume->size = p.Vec3("size");
                           volume->center = {0, volume->size.y / 2, 0};
                           object.AddComponent<FirstSecondFrienchise>();
                       }});
}

// The chain map of the loading scene

// The chain map as the loading screen shows it, over the loading picture: an island per franchise,
// a bridge with its lock between two, and the you-are-here marker with its glow.
void BuildChainStrip(LoadSceneMapManager& map, SceneObject& object, const PrefabParams& p, BuildContext& context) {
    object.AddComponent<engine::Canvas>()->sortOrder = p.Int("sortOrder");
    SceneObject* strip = Board(context, object, "Strip", {0, 410}, {1000, 300}, {0.08f, 0.1f, 0.18f, 0.78f}, {0.5f, 0})->gameObject();
    Label(context, *strip, "Title", {0, 115}, {900, 50}, 36, p.String("title"));
    std::vector<std::string> shown = p.Strings("shownNames");
    // The scene names set the number of islands, so sceneNames has to be filled before this
    // function is called.
    size_t count = map.sceneNames.size();
    const float spacing = 320;
    // Spreads the islands evenly about the strip's centre. With three, x(0) = (0 - 1) * 320 =
    // -320, x(1) = 0 and x(2) = 320, and together they take up 860 of the strip's 1000. Half steps
    // give the middle between two islands, so the first bridge is at x(0.5) = -160.
    auto x = [&](float i) { return (i - float(count - 1) / 2) * spacing; };
    map.showParticle = Board(context, *strip, "Glow", {x(0), -10}, {250, 175}, markerColor)->gameObject();
    map.showParticle->AddComponent<engine::ParticleEffect>()->color = markerColor;
    // One bridge and one lock for each gap: three scenes give two of each. lockedBridges[i] and
    // lockers[i] both belong to the gap between scene i and scene i + 1, so the two pushes must
    // stay paired.
    for (size_t i = 0; i + 1 < count; ++i) {
        float at = x(float(i) + 0.5f);
        map.lockedBridges.push_back(Board(context, *strip, "Bridge" + std::to_string(i + 1), {at, -10}, {130, 26}, lockedColor)->gameObject());
        engine::Image* lock = Board(context, *strip, "Lock" + std::to_string(i + 1), {at, -10}, {46, 46}, closeColor);
        Label(context, *lock->gameObject(), "Text", {0, 0}, {46, 46}, 26, "X");
        map.lockers.push_back(lock->gameObject());
    }
    for (size_t i = 0; i < count; ++i) {
        engine::Image* island = Board(context, *strip, "Island" + std::to_string(i + 1), {x(float(i)), -10}, {220, 140},
                                      glm::vec4(AreaColor(i)));
        // shownNames may be shorter than sceneNames: an island without a shown name gets its scene
        // name, and the bounds check keeps the index in range.
        Label(context, *island->gameObject(), "Name", {0, 0}, {210, 120}, 32, i < shown.size() ? shown[i] : map.sceneNames[i]);
        map.areas.push_back(island->gameObject());
    }
    // An empty rectangle the size of an island, placed on the first one to begin with. Its text is
    // centred 95 below and 44 high, so it starts at -73, just under the island's lower edge at
    // -70, and moves along with the marker.
    map.locationObject = widgets::Rect(context, *strip, "Marker", centre, {x(0), -10}, {220, 140});
    engine::Text* here = Label(context, *map.locationObject, "Text", {0, -95}, {300, 44}, 30, "you are here");
    here->color = markerColor;
}

void RegisterLoadSceneMap() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"franchise.MapCamera", {OptionalRef("offsetTransform"), {"orthographicSize", ParamType::Float, 6.0}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           object.tag = engine::Camera::mainTag;
                           object.AddComponent<engine::Camera>()->orthographicSize = p.Float("orthographicSize");
                           object.AddComponent<LoadSceneCamera>()->offsetTransform = p.RefTransform("offsetTransform");
                       }});
    registry.Register({"franchise.ChainMapStrip",
                       {{"sceneNames", ParamType::StringList, json::array()}, {"shownNames", ParamType::StringList, json::array()},
                        Text("title", "Your franchises"), {"sortOrder", ParamType::Int, 11}, OptionalRef("loadSceneCamera"),
                        {"unLockedRenderer", ParamType::Json, json{{"mesh", "box"}, {"color", {0.96, 0.72, 0.28}}}}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           auto* map = object.AddComponent<LoadSceneMapManager>();
                           // Set before BuildChainStrip, which counts the islands from it and
                           // takes their fallback names from it.
                           map->sceneNames = p.Strings("sceneNames");
                           map->unLockedRenderer = p.Json("unLockedRenderer");
                           BuildChainStrip(*map, object, p, context);
                           SceneObject* camera = p.Ref("loadSceneCamera");
                           context.Later([map, camera] { map->loadSceneCamera = ComponentOf<LoadSceneCamera>(camera); });
                       }});
    // The same manager as in the strip, but wired to pieces the scene already holds.
    // BuildChainStrip produces lockedBridges, lockers, areas and sceneNames in matching order by
    // itself; here the scene has to list them that way.
    registry.Register(
        {"LoadSceneMapManager",
         {RefList("lockedBridges"), RefList("lockers"), OptionalRef("locationObject"), RefList("areas"),
          {"unLockedRenderer", ParamType::Json, json{{"mesh", "box"}, {"color", {0.96, 0.72, 0.28}}}}, OptionalRef("showParticle"),
          {"sceneNames", ParamType::StringList, json::array()}, OptionalRef("loadSceneCamera")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* map = object.AddComponent<LoadSceneMapManager>();
             map->lockedBridges = p.Refs("lockedBridges");
             map->lockers = p.Refs("lockers");
             map->locationObject = p.Ref("locationObject");
             map->areas = p.Refs("areas");
             map->unLockedRenderer = p.Json("unLockedRenderer");
             map->showParticle = p.Ref("showParticle");
             map->sceneNames = p.Strings("sceneNames");
             SceneObject* camera = p.Ref("loadSceneCamera");
             context.Later([map, camera] { map->loadSceneCamera = ComponentOf<LoadSceneCamera>(camera); });
         }});
}

}  // namespace

// Stores the builders under their prefab names and creates no scene objects yet, so it has to run
// before a scene that uses one of these names is built. The calls do not depend on one another's
// order, since the prefabs meet only through references given when a scene is built.
void RegisterFranchisePrefabs() {
    RegisterTimers();
    RegisterMapManager();
    RegisterMapPanel();
    RegisterMapArea();
    RegisterMenus();
    RegisterMapButton();
    RegisterWorldPieces();
    RegisterLoadSceneMap();
}
