// The offers' prefabs: the level's MonetizationManager with everything it shows (the six offers on
// the floor, their panels, the booster icons of the play screen, the ticket gift panel and the
// next-gift countdown), and the rich customer. A scene gives the floor points, the workers, the
// offer order and the ticket gifts.
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/WorkerBase.h"
#include "monetization/AdButton.h"
#include "monetization/MonetizationManager.h"
#include "monetization/MonetizationObject.h"
#include "monetization/MonetizationPanel.h"
#include "monetization/OffersPrefabs.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/Widgets.h"
#include "presentation/Palette.h"

using namespace engine::prefab;
using engine::ShapeLook;

namespace {

using namespace palette;
constexpr float offerSize = 2.0f;

// The six offers, in the order of monetizationObjects. The permanent worker comes last, so that
// taking it (which drops it from the list) moves no other offer to another index.
enum class Offer { Glove, Workers3x, SuperWorker, RichMan, Chest, PermanentWorker };

// One row of data per offer, so the builders below treat the offers alike, apart from the chest's
// shape and texts. The click members are pointers to member functions, which BuildPanel binds to a
// manager.
struct OfferKind {
    Offer offer;
    const char* name;
    const char* title;
    const char* description;
    glm::vec3 color;
    const char* icon;   // the picture on its panel
    void (MonetizationManager::*adClick)();
    void (MonetizationManager::*freeClick)();   // null: never the first, free offer
};

// Rows must keep the order of the fields and timers arrays in BuildMonetizationManager, which
// pairs them by position. The chest has no description here because its text object is handed to
// the manager as chestMoneyAmountText.
const OfferKind offerKinds[] = {
    {Offer::Glove, "Glove", "GLOVES", "Carry more for 3 minutes", {0.95f, 0.85f, 0.2f}, "icon.glove", &MonetizationManager::OnGloveAdClicked,
     &MonetizationManager::GetFreeGlove},
    {Offer::Workers3x, "Worker3x", "3 WORKERS", "Three extra workers for 3 minutes", {0.3f, 0.6f, 0.95f}, "icon.workers3",
     &MonetizationManager::OnWorkerRewardClicked, &MonetizationManager::GetFreeWorkerRewarded},
    {Offer::SuperWorker, "SuperWorker", "SUPER WORKER", "A fast, strong worker for 3 minutes", {0.95f, 0.55f, 0.15f}, "icon.superworker",
     &MonetizationManager::OnSuperWorkerClicked, &MonetizationManager::GetFreeSuperWorker},
    {Offer::RichMan, "RichMan", "RICH CUSTOMER", "Fills every money pile with cash", {0.3f, 0.85f, 0.4f}, "icon.richman",
     &MonetizationManager::OnRichManClicked, nullptr},
    {Offer::Chest, "Chest", "TREASURE CHEST", "", {0.75f, 0.5f, 0.2f}, "icon.chest", &MonetizationManager::OnChestClicked, nullptr},
    {Offer::PermanentWorker, "WorkerPermanent", "NEW WORKER", "A worker who stays for good", {0.6f, 0.35f, 0.85f}, "icon.newworker",
     &MonetizationManager::OnWorkerPermamentClicked, nullptr},
};

engine::Text* WorldLabel(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 local, float fontSize, std::string text) {
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    object->transform()->SetLocalPosition(local);
    object->AddComponent<engine::UIRect>()->SetSize({420, 100});
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->bold = true;
    label->text = std::move(text);
    return label;
}

// A button with a caption; the click runs the action and closes the panel.
engine::Button* PanelButton(BuildContext& context, SceneObject& card, SceneObject* panel, std::string name, glm::vec2 position,
                            glm::vec4 color, std::string caption, std::function<void()> action, glm::vec2 size = {420, 120}) {
    engine::Button* button = widgets::PushButton(context, card, std::move(name), centre, position, size, color);
    widgets::Label(context, *button->gameObject(), "Caption", centre, {0, 0}, size, 48, std::move(caption));
    // The action runs before the panel is hidden, and an empty one is skipped. Both are captured
    // by value because the listener outlives this call.
    button->onClick.AddListener([panel, action] {
        if (action) action();
        panel->SetActive(false);
    }, panel);
    return button;
}

// An advertisement button whose label says when a ticket pays instead.
engine::Button* AdPanelButton(BuildContext& context, SceneObject& card, SceneObject* panel, glm::vec2 position, std::function<void()> action) {
    // The caption stays empty because the two labels below take its place. They share one spot and
    // size, so they are readable only while just one of them is shown.
    engine::Button* button = PanelButton(context, card, panel, "AdButton", position, orange, "", std::move(action));
    SceneObject& object = *button->gameObject();
    auto* labels = object.AddComponent<AdButton>();
    labels->freeTextObj = widgets::Label(context, object, "FreeText", centre, {0, 0}, {420, 120}, 44, "WATCH AD")->gameObject();
    labels->ticketObj = widgets::Label(context, object, "TicketText", centre, {0, 0}, {420, 120}, 44, "USE 1 TICKET")->gameObject();
    return button;
}

// Carries the parts of one offer back to the manager's wiring as plain pointers that own nothing.
// BuildPanel fills description and BuildOffer the rest; inGameText stays null except for the
// chest.
struct BuiltOffer {
    SceneObject* object = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* description = nullptr;
    engine::Text* inGameText = nullptr;
};

// Builds the offer's hidden screen panel and returns it, leaving the description text in built.
// With a free click the panel gets a second button and a MonetizationPanel to choose between them.
SceneObject* BuildPanel(MonetizationManager& manager, const OfferKind& kind, SceneObject& owner, BuildContext& context, BuiltOffer& built) {
    SceneObject* panel = context.scene.CreateObject(std::string(kind.name) + "Panel", owner.transform());
    // Above the play screen's canvas at 2 and below the ticket panel at 13, so a gift shows on top
    // of an offer.
    panel->AddComponent<engine::Canvas>()->sortOrder = 12;
    SceneObject& dim = *widgets::Panel(context, *panel, "Dim", centre, {0, 0}, {4000, 4000}, {0, 0, 0, 0.55f})->gameObject();
    SceneObject& card = *widgets::Panel(context, dim, "Card", centre, {0, 0}, {820, 620}, white)->gameObject();
    // The title keeps clear of the close control in the corner, shrinking a long one to fit between.
    widgets::Label(context, card, "Title", centre, {0, 220}, {540, 100}, 64, kind.title)->color = ink;
    engine::Image* icon = widgets::Panel(context, card, "Icon", centre, {0, 90}, {130, 130}, glm::vec4(kind.color, 1));
    icon->sprite = kind.icon;
    built.description = widgets::Label(context, card, "Description", centre, {0, -30}, {760, 90}, 40, kind.description);
    built.description->color = {0.3f, 0.3f, 0.35f, 1};
    MonetizationManager* target = &manager;
    // Turns a member function pointer into a call without arguments, the form PanelButton takes.
    // Each closure copies target and action, so it stays usable after this function returns, for
    // as long as the manager exists.
    auto run = [target](void (MonetizationManager::*action)()) { return [target, action] { (target->*action)(); }; };
    engine::Button* ad = AdPanelButton(context, card, panel, {0, -170}, run(kind.adClick));
    // At 100 wide around x 350 it starts at 300, while the 540 wide title ends at 270, which
    // leaves 30 between them.
    engine::Button* close = PanelButton(context, card, panel, "CloseButton", {350, 250}, grey, "X",
                                        run(&MonetizationManager::OnCloseButtonClicked), {100, 100});
    if (kind.freeClick) {
        // Takes the same place as the advertisement button. MonetizationPanel shows this one until
        // the first offer was taken and the other one after that, so the two do not compete for a
        // press.
        engine::Button* free = PanelButton(context, card, panel, "GetFreeButton", {0, -170}, green, "GET FREE", run(kind.freeClick));
        auto* choice = panel->AddComponent<MonetizationPanel>();
        choice->adButton = ad->gameObject();
        choice->getFreeButton = free->gameObject();
        choice->closeButton = close->gameObject();
        choice->screenDim = &dim;
    }
    // Opening the panel later activates MonetizationPanel, whose OnActivate reads the saved key
    // afresh, so a panel built before the first offer was taken still shows the right buttons.
    panel->SetActive(false);
    return panel;
}

// Builds the panel first because the floor object's MonetizationObject needs a pointer to it. The
// panel is a child of the owner and not of the offer, so moving or hiding the offer leaves the
// panel alone.
BuiltOffer BuildOffer(MonetizationManager& manager, const OfferKind& kind, SceneObject& owner, BuildContext& context) {
    BuiltOffer built;
    SceneObject* panel = BuildPanel(manager, kind, owner, context, built);
    SceneObject* offer = context.scene.CreateObject(kind.name, owner.transform(), false);
    built.object = offer;
    // Lightens the offer's colour for the disc under the token: 0.2 becomes 0.52 and 0.95 becomes
    // 0.97. A channel within 0 to 1 stays within it.
    engine::LookTable::Attach(*offer, ShapeLook("cylinder", kind.color * 0.6f + glm::vec3(0.4f), {offerSize, 0.05f, offerSize}, {0, 0.03f, 0}));
    SceneObject* token = context.scene.CreateObject("Token", offer->transform());
    engine::LookTable::Attach(*token, ShapeLook(kind.offer == Offer::Chest ? "box" : "sphere", kind.color, {1.0f, 1.0f, 1.0f}, {0, 0.8f, 0}));
    auto* volume = offer->AddComponent<engine::BoxCollider>();
    // A trigger detects overlaps without blocking movement. With its centre at half its height,
    // the box reaches from the floor up to 1.
    volume->isTrigger = true;
    volume->size = {offerSize, 1.0f, offerSize};
    volume->center = {0, 0.5f, 0};

    SceneObject* ui = context.scene.CreateObject("Ui", offer->transform());
    ui->transform()->SetLocalPosition({0, 0.1f, 0});
    ui->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    auto* item = offer->AddComponent<MonetizationObject>();
    item->uiPanel = panel;
    SceneObject* slider = context.scene.CreateObject("Slider", ui->transform(), false);
    slider->transform()->SetLocalPosition({0, 1.6f, 0});
    slider->AddComponent<engine::UIRect>()->SetSize({170, 170});
    item->sliderParent = slider;
    item->sliderImage = slider->AddComponent<engine::Image>();
    item->sliderImage->fillMethod = engine::FillMethod::Radial;
    item->sliderImage->fillOrigin = 2;
    item->sliderImage->color = {1, 1, 1, 0.9f};
    // The chest's caption starts empty and is returned as inGameText, so that the manager can
    // write into it; the other offers start with their title.
    engine::Text* caption = WorldLabel(context, *ui, "Text", {0, 2.6f, 0}, 64,
                                       kind.offer == Offer::Chest ? std::string() : std::string(kind.title));
    item->txtobj = caption->gameObject();
    built.timerText = WorldLabel(context, *ui, "Timer", {0, 1.9f, 0}, 52, "00:25");
    item->timerGj = built.timerText->gameObject();
    if (kind.offer == Offer::Chest) built.inGameText = caption;
    return built;
}

struct BoosterIcon {
    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;
    engine::Image* fill = nullptr;
};

// Anchored to the top left corner, with a negative y to go down from it. The 120 wide fill leaves
// a border of 10 on each side of the 140 wide background.
BoosterIcon BuildBoosterIcon(BuildContext& context, SceneObject& hud, std::string name, float y, glm::vec3 color, std::string caption) {
    BoosterIcon built;
    built.icon = widgets::Panel(context, hud, name, {0, 1}, {110, y}, {140, 140}, {0.1f, 0.1f, 0.15f, 0.75f});
    SceneObject& icon = *built.icon->gameObject();
    built.fill = widgets::Panel(context, icon, "Fill", centre, {0, 0}, {120, 120}, glm::vec4(color, 1));
    built.fill->fillMethod = engine::FillMethod::Radial;
    built.fill->fillOrigin = 2;
    widgets::Label(context, icon, "Name", centre, {0, 20}, {140, 50}, 26, std::move(caption))->color = ink;
    built.text = widgets::Label(context, icon, "Time", centre, {0, -30}, {140, 50}, 32, "03:00");
    // Hides the fill and both texts too, since they are children of the icon's object, so the
    // manager needs to switch only the icon.
    icon.SetActive(false);
    return built;
}

void BuildHud(MonetizationManager& manager, SceneObject& owner, BuildContext& context) {
    SceneObject* hud = context.scene.CreateObject("OffersHud", owner.transform());
    hud->AddComponent<engine::Canvas>()->sortOrder = 2;
    BoosterIcon gloveIcon = BuildBoosterIcon(context, *hud, "GloveIcon", -320, {0.95f, 0.85f, 0.2f}, "GLOVES");
    BoosterIcon workersIcon = BuildBoosterIcon(context, *hud, "WorkersIcon", -480, {0.3f, 0.6f, 0.95f}, "3 WORKERS");
    BoosterIcon superIcon = BuildBoosterIcon(context, *hud, "SuperWorkerIcon", -640, {0.95f, 0.55f, 0.15f}, "SUPER");
    manager.gloveImage = gloveIcon.icon;
    manager.gloveText = gloveIcon.text;
    manager.fillImageGlove = gloveIcon.fill;
    manager.workerRewardImage = workersIcon.icon;
    manager.workerRewardText = workersIcon.text;
    manager.fillImageWorkerReward = workersIcon.fill;
    manager.superWorkerImage = superIcon.icon;
    manager.superWorkerText = superIcon.text;
    manager.fillImageSuperWorker = superIcon.fill;

    SceneObject& timerPanel = *widgets::Panel(context, *hud, "TicketTimerPanel", {1, 1}, {-330, -175}, {360, 80}, {0.1f, 0.1f, 0.15f, 0.75f})->gameObject();
    manager.tickeTtimerPanel = timerPanel.AddComponent<engine::CanvasGroup>();
    // The countdown starts invisible through its alpha while its object stays active. With
    // blocksRaycasts off it lets presses through to what lies behind, even when it is shown.
    manager.tickeTtimerPanel->alpha = 0;
    manager.tickeTtimerPanel->blocksRaycasts = false;
    widgets::Label(context, timerPanel, "Caption", centre, {-70, 0}, {200, 80}, 30, "NEXT GIFT");
    manager.ticketTimerText = widgets::Label(context, timerPanel, "Time", centre, {110, 0}, {140, 80}, 36, "00:00");
}

void BuildTicketPanel(MonetizationManager& manager, SceneObject& owner, BuildContext& context) {
    SceneObject* panel = context.scene.CreateObject("TicketPanel", owner.transform());
    panel->AddComponent<engine::Canvas>()->sortOrder = 13;
    SceneObject& dim = *widgets::Panel(context, *panel, "Dim", centre, {0, 0}, {4000, 4000}, {0, 0, 0, 0.55f})->gameObject();
    SceneObject& card = *widgets::Panel(context, dim, "Card", centre, {0, 0}, {760, 560}, white)->gameObject();
    widgets::Label(context, card, "Title", centre, {0, 190}, {700, 100}, 60, "A GIFT FOR YOU")->color = ink;
    manager.ticketText = widgets::Label(context, card, "Amount", centre, {-60, 40}, {200, 120}, 96, "1");
    manager.ticketText->color = orange;
    widgets::Label(context, card, "Tickets", centre, {120, 40}, {260, 120}, 48, "TICKETS")->color = ink;
    MonetizationManager* target = &manager;
    engine::Button* claim = widgets::PushButton(context, card, "ClaimButton", centre, {0, -160}, {420, 120}, green);
    widgets::Label(context, *claim->gameObject(), "Caption", centre, {0, 0}, {420, 120}, 48, "CLAIM");
    // Unlike PanelButton, this listener does not hide the panel; it only calls GetTicket, which
    // leaves closing to the manager.
    claim->onClick.AddListener([target] { target->GetTicket(); }, panel);
    manager.ticketPanel = panel;
    panel->SetActive(false);
}

// Reads the gifts in scene order, which matters because the count of claimed gifts is the index of
// the next one. A faulty entry is logged and dropped while the rest are kept, so with the second
// of three faulty, the third gets index 1.
std::vector<TicketCounter> ReadTicketPoints(const SceneObject& object, const json& list) {
    std::vector<TicketCounter> gifts;
    for (const json& entry : list) {
        // The contains check must come first: entry is const, and operator[] on a const object has
        // undefined behaviour for a missing key.
        const json* amount = entry.is_object() && entry.contains("ticketAmount") ? &entry["ticketAmount"] : nullptr;
        const json* wait = entry.is_object() && entry.contains("timeToShow") ? &entry["timeToShow"] : nullptr;
        // A ticketAmount of 2.0 is refused because it is stored as a floating-point number, while
        // timeToShow may be 30 or 30.5.
        if (!amount || !amount->is_number_integer() || !wait || !wait->is_number()) {
            spdlog::error("{}: ticketPoints: each gift needs a whole ticketAmount and a timeToShow in seconds", object.name);
            continue;
        }
        gifts.push_back({amount->get<int>(), wait->get<float>()});
    }
    return gifts;
}

// Fills the manager from the scene's parameters, then builds the HUD, the ticket panel and the
// offers under the same object. The workers come last because they are separate objects of the
// scene.
void BuildMonetizationManager(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    auto* manager = object.AddComponent<MonetizationManager>();
    manager->timeToShowReward = p.Float("timeToShowReward");
    manager->RewardIndexes = p.Ints("RewardIndexes");
    manager->ticketPoints = ReadTicketPoints(object, p.Json("ticketPoints"));
    manager->emptyPoints = p.RefTransforms("emptyPoints");
    manager->richManReward = p.Ref("richManReward");
    BuildHud(*manager, object, context);
    BuildTicketPanel(*manager, object, context);
    // Addresses of the manager's fields in the order of offerKinds: index 4 is the chest in all
    // three arrays. A new offer needs an entry in each, since the loop runs over the length of
    // offerKinds.
    SceneObject** fields[] = {&manager->glove, &manager->workerReward3x, &manager->workerRewardSuper, &manager->richMan,
                              &manager->chest, &manager->workerRewardPermament};
    engine::Text** timers[] = {&manager->gloveTimerText, &manager->worker3xTimerText, &manager->superWorkerTimerText,
                               &manager->richManTimerText, &manager->chestTimerText, &manager->workerPermanentTimerText};
    for (size_t i = 0; i < std::size(offerKinds); ++i) {
        BuiltOffer built = BuildOffer(*manager, offerKinds[i], object, context);
        *fields[i] = built.object;
        *timers[i] = built.timerText;
        manager->monetizationObjects.push_back(built.object);
        if (offerKinds[i].offer == Offer::Chest) {
            manager->chestMoneyAmountText = built.description;
            manager->chestMoneyAmountTextInGame = built.inGameText;
        }
    }
    std::vector<SceneObject*> workers = p.Refs("rewardWorkers");
    SceneObject *permanent = p.Ref("permamentWorker"), *super = p.Ref("superWorker");
    // The WorkerBase components are looked up when this deferred work runs. The lambda copies the
    // list and the pointers because the locals are gone by then. A listed worker without the
    // component is skipped.
    context.Later([manager, workers, permanent, super] {
        for (SceneObject* worker : workers)
            if (auto* found = ComponentOf<WorkerBase>(worker)) manager->rewardWorkers.push_back(found);
        manager->permamentWorker = ComponentOf<WorkerBase>(permanent);
        manager->superWorker = ComponentOf<WorkerBase>(super);
    });
}

}  // namespace

// Each parameter name must match the one BuildMonetizationManager asks for. A scene that sets none
// of the values gets a wait of 40 seconds, no offer order and no gifts.
void RegisterOffersPrefabs() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"MonetizationManager",
                       {{"timeToShowReward", ParamType::Float, 40.0},
                        {"RewardIndexes", ParamType::IntList, json::array()},
                        {"ticketPoints", ParamType::Json, json::array()},
                        RefList("emptyPoints"),
                        RefList("rewardWorkers"),
                        OptionalRef("permamentWorker"),
                        OptionalRef("superWorker"),
                        OptionalRef("richManReward")},
                       BuildMonetizationManager});
}
