// The prefabs of the rewards that bring a player back: the free-reward row with its play-screen
// button, the daily bonus panel with a gift for each day, and the welcome-back panel that pays for
// time away. Each builds its panel as screen widgets in the game's card look.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "monetization/DailyBonus.h"
#include "monetization/FreeRewardManager.h"
#include "monetization/MoneyReward.h"
#include "monetization/OfflineTimeReward.h"
#include "monetization/TicketReward.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/PanelOpener.h"
#include "presentation/Widgets.h"
#include "presentation/Palette.h"

using namespace engine::prefab;

namespace {

using namespace palette;

// A reward as the scene describes it: what it pays and, in the row, how long it waits.
struct RewardEntry {
    // False means money; there is no third kind.
    bool tickets = false;
    int amount = 0;
    // Seconds, copied to TimeToMoveNextReward by the row; the daily bonus ignores it.
    float wait = 0;
};

// Joins three parallel lists into entries. The list of kinds sets the number of rewards: a missing
// amount or wait becomes 0, and surplus amounts or waits are ignored. The daily bonus relies on
// this, as its default list of waits is empty. The owner only names the prefab in the warning.
std::vector<RewardEntry> ReadRewards(const PrefabParams& p, const char* owner) {
    std::vector<std::string> kinds = p.Strings("rewardKinds");
    std::vector<int> amounts = p.Ints("rewardAmounts");
    std::vector<float> waits = p.Floats("rewardWaits");
    std::vector<RewardEntry> entries;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != "money" && kinds[i] != "tickets")
            spdlog::warn("{}: rewardKinds/{}: \"{}\" is neither \"money\" nor \"tickets\"; paying money", owner, i, kinds[i]);
        // An unknown kind is not dropped. It compares unequal to "tickets" and so becomes a money
        // reward, which keeps the later entries at their own indices.
        entries.push_back({kinds[i] == "tickets", i < amounts.size() ? amounts[i] : 0, i < waits.size() ? waits[i] : 0});
    }
    return entries;
}

// Creates a child object with a canvas of its own. The sort orders used in these prefabs are 2 for
// the play-screen button and 12, 13 and 14 for the free-reward, daily and time-away panels, so
// these keep a fixed order among themselves when several are open.
SceneObject* Canvas(BuildContext& context, SceneObject& parent, std::string name, int sortOrder) {
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return object;
}

// The position is an offset from the parent's centre, and the returned label lets callers keep it
// for text that changes later.
engine::Text* Caption(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                      float fontSize, std::string text, glm::vec4 color = ink) {
    engine::Text* label = widgets::Label(context, parent, std::move(name), centre, position, size, fontSize, std::move(text));
    label->color = color;
    return label;
}

// The caption is a child of the button with the same size and centre, so it moves and hides
// together with the button.
engine::Button* CaptionedButton(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                                glm::vec4 color, std::string caption, float fontSize = 44) {
    engine::Button* button = widgets::PushButton(context, parent, std::move(name), centre, position, size, color);
    widgets::Label(context, *button->gameObject(), "Caption", centre, {0, 0}, size, fontSize, std::move(caption));
    return button;
}

engine::Button* CloseButton(BuildContext& context, SceneObject& card, glm::vec2 cardSize) {
    // The offset counts from the card's centre, so half the card size less 60 lands near its
    // corner: a 980 by 640 card puts the button at {430, 260}. Passing a size other than the
    // card's own would misplace it.
    return CaptionedButton(context, card, "Close", cardSize * 0.5f - glm::vec2{60, 60}, {90, 90}, closeRed, "X", 48);
}

// The component type chosen here decides what a claim pays. Only the amount is filled in; the
// widgets and the wait, where they are needed, are set by the caller through the base pointer.
RewardBaseClass* AddReward(SceneObject& object, const RewardEntry& entry) {
    if (entry.tickets) {
        auto* reward = object.AddComponent<TicketReward>();
        reward->ticketAmount = entry.amount;
        return reward;
    }
    auto* reward = object.AddComponent<MoneyReward>();
    reward->rewardAmount = entry.amount;
    return reward;
}

const char* KindCaption(const RewardEntry& entry) {
    if (!entry.tickets) return "CASH";
    // Only an amount of exactly 1 takes the singular, so 0 also reads "TICKETS".
    return entry.amount == 1 ? "TICKET" : "TICKETS";
}

// Free rewards

constexpr glm::vec2 rowCardSize{980, 640};   // no taller than the row and the line under it
// BuildFreeRewardPanel derives the tile spacing from this width, so a wider tile also spreads the
// row.
constexpr glm::vec2 tileSize{270, 380};

// One tile of the row: the tinted face with the amount, the claimed mark over it and the claim
// button under it.
RewardBaseClass* BuildRowTile(BuildContext& context, SceneObject& card, FreeRewardManager& manager, int index,
                              const RewardEntry& entry, float x) {
    SceneObject& tile = *widgets::Rect(context, card, "Reward" + std::to_string(index), centre, {x, -20}, tileSize);
    RewardBaseClass* reward = AddReward(tile, entry);
    reward->TimeToMoveNextReward = entry.wait;
    reward->productImage = widgets::Panel(context, tile, "Face", centre, {0, 50}, {250, 250}, reward->standartColor);
    SceneObject& face = *reward->productImage->gameObject();
    // Left empty because the amount is not written here; a TicketReward, for one, fills it in when
    // it starts.
    reward->rewardText = Caption(context, face, "Amount", {0, 25}, {240, 100}, 64, "");
    Caption(context, face, "Kind", {0, -60}, {240, 60}, 36, KindCaption(entry), softInk);
    // Created after the face, with the same place and size, and partly transparent so that the
    // amount stays visible through it.
    engine::Image* mark = widgets::Panel(context, tile, "Claimed", centre, {0, 50}, {250, 250}, {0.2f, 0.6f, 0.3f, 0.8f});
    Caption(context, *mark->gameObject(), "Caption", {0, 0}, {240, 80}, 44, "CLAIMED", {1, 1, 1, 1});
    reward->getImage = mark->gameObject();
    engine::Button* claim = CaptionedButton(context, tile, "GetButton", {0, -140}, {250, 90}, orange, "WATCH AD", 38);
    // The listener carries no index: the buttons of the whole row call the same ShowAd, so the
    // manager has to know by itself which reward is due.
    claim->onClick.AddListener(&manager, &FreeRewardManager::ShowAd);
    reward->getButton = claim->gameObject();
    // Called once the face, mark and button are assigned, so that the tile begins in its waiting
    // look.
    reward->StandartShape();
    return reward;
}

// Fills the panel and hands the manager the widgets it works with: the reward tiles in row order,
// the timer with its text, and the closing message.
void BuildFreeRewardPanel(BuildContext& context, SceneObject& panel, FreeRewardManager& manager, const std::vector<RewardEntry>& entries) {
    widgets::Shade(context, panel);
    SceneObject& card = *widgets::Panel(context, panel, "Card", centre, {0, 0}, rowCardSize, cream)->gameObject();
    Caption(context, card, "Heading", {0, 255}, {800, 100}, 64, "FREE REWARDS");
    Caption(context, card, "Hint", {0, 185}, {900, 60}, 34, "A new reward unlocks after each one you claim.", softInk);
    float spacing = tileSize.x + 30;
    // Centres the row on the card. Three entries with a spacing of 300 start at -300 and stand at
    // -300, 0 and 300. The count is cast to int before 1 is subtracted, so an empty list gives -1
    // instead of wrapping round to a huge unsigned number.
    float left = -spacing * float(int(entries.size()) - 1) / 2;
    // Three tiles span 870 of the card's 980. A fourth would need 1170, so a longer row calls for
    // a wider card or smaller tiles.
    for (size_t i = 0; i < entries.size(); ++i)
        manager.rewards.push_back(BuildRowTile(context, card, manager, int(i), entries[i], left + spacing * float(i)));
    // The countdown and the "All claimed" line share the same spot under the row. Both start
    // hidden, and the manager gets a pointer to each so that it can show the one that applies.
    SceneObject& timer = *widgets::Rect(context, card, "Timer", centre, {0, -255}, {800, 80});
    Caption(context, timer, "Label", {-110, 0}, {400, 80}, 40, "Next reward in", softInk);
    manager.timerText = Caption(context, timer, "Time", {170, 0}, {200, 80}, 52, "00:00");
    manager.timerObject = &timer;
    timer.SetActive(false);
    manager.descriptionObject =
        Caption(context, card, "Description", {0, -255}, {900, 80}, 40, "All claimed! Come back tomorrow.", softInk)->gameObject();
    manager.descriptionObject->SetActive(false);
    // The lambda keeps its own copy of this pointer, since a click comes long after this function
    // has returned.
    SceneObject* panelObject = &panel;
    CloseButton(context, card, rowCardSize)->onClick.AddListener([panelObject] { panelObject->SetActive(false); }, panelObject);
}

// The panels draw under the franchise map (20), which the play screen opens over anything.
// The row's play-screen button opens its panel; the panel exists (hidden) from the first frame, so
// the row and its countdown run while it is closed.
void RegisterFreeRewards() {
    // With the values listed here the row pays 250 money first, then 1 ticket 600 seconds after
    // that claim, then 750 money 1800 seconds after the second claim.
    engine::PrefabRegistry::Instance().Register(
        {"FreeRewardManager",
         {{"rewardKinds", ParamType::StringList, json::array({"money", "tickets", "money"})},
          {"rewardAmounts", ParamType::IntList, json::array({250, 1, 750})},
          {"rewardWaits", ParamType::FloatList, json::array({0, 600, 1800})},
          {"buttonPosition", ParamType::Vec3, json::array({-75, -232, 0})}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* manager = object.AddComponent<FreeRewardManager>();
             // The name is part of a contract: DumpRewards looks for a child called "Panel" to
             // report whether the row is open, and renaming it would make that report false.
             SceneObject* panel = Canvas(context, object, "Panel", 12);
             BuildFreeRewardPanel(context, *panel, *manager, ReadRewards(p, "FreeRewardManager"));
             // The button gets a canvas outside the panel, so hiding the panel leaves the button
             // on screen.
             SceneObject* hud = Canvas(context, object, "Hud", 2);
             glm::vec3 at = p.Vec3("buttonPosition");
             // The position is an offset from the {1, 1} anchor, not from the centre as in the
             // panels; the z of buttonPosition is not used.
             engine::Button* open = widgets::PushButton(context, *hud, "Open", {1, 1}, {at.x, at.y}, {120, 130}, orange);
             Caption(context, *open->gameObject(), "Icon", {0, 16}, {120, 70}, 54, "$", {1, 1, 1, 1});
             Caption(context, *open->gameObject(), "Caption", {0, -38}, {120, 44}, 28, "FREE", {1, 1, 1, 1});
             open->gameObject()->tag = "ui.rewards";   // the keys and the pad open it too
             auto* opener = open->gameObject()->AddComponent<PanelOpener>();
             opener->panel = panel;
             open->onClick.AddListener(opener, &PanelOpener::Open);
         }});
}

// Daily bonus

constexpr glm::vec2 dailyCardSize{1000, 700};

// Here the face image is the tile itself and the reward component sits on it. The day counts from
// 0 while the name and title count from 1. No claim button or claimed mark is assigned, so
// getButton, getImage and productImage stay null on these rewards.
void BuildDayTile(BuildContext& context, SceneObject& card, DailyBonus& bonus, int day, const RewardEntry& gift, float x) {
    engine::Image* face = widgets::Panel(context, card, "Day" + std::to_string(day + 1), centre, {x, 40}, {128, 230},
                                         {0.88f, 0.88f, 0.9f, 1});
    SceneObject& tile = *face->gameObject();
    Caption(context, tile, "Title", {0, 80}, {128, 50}, 28, "DAY " + std::to_string(day + 1), softInk);
    RewardBaseClass* reward = AddReward(tile, gift);
    reward->rewardText = Caption(context, tile, "Amount", {0, 0}, {128, 70}, 38, "");
    Caption(context, tile, "Kind", {0, -70}, {128, 40}, 22, KindCaption(gift), softInk);
    // Image and gift are added together, so the same index in both lists means the same day. Keep
    // the two calls paired.
    bonus.dayTakenImage.push_back(face);
    bonus.dayGifts.push_back(reward);
}

// Registers the daily panel. The number of gifts follows rewardKinds, so a scene can list more or
// fewer days than the seven given here.
void RegisterDailyBonus() {
    engine::PrefabRegistry::Instance().Register(
        {"DailyBonus",
         {{"rewardKinds", ParamType::StringList, json::array({"money", "tickets", "money", "tickets", "money", "tickets", "money"})},
          {"rewardAmounts", ParamType::IntList, json::array({300, 1, 600, 2, 1000, 3, 2000})},
          {"rewardWaits", ParamType::FloatList, json::array()}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* bonus = object.AddComponent<DailyBonus>();
             SceneObject& panel = *Canvas(context, object, "Panel", 13);
             bonus->dailyBonusPanel = &panel;
             widgets::Shade(context, panel);
             SceneObject& card = *widgets::Panel(context, panel, "Card", centre, {0, 0}, dailyCardSize, cream)->gameObject();
             Caption(context, card, "Heading", {0, 280}, {800, 100}, 64, "DAILY BONUS");
             std::vector<RewardEntry> gifts = ReadRewards(p, "DailyBonus");
             float spacing = 136;
             // Seven tiles at a spacing of 136 start at -408 and end at 408. Each is 128 wide,
             // which leaves gaps of 8 and puts the outer edges at 472, inside the card's half
             // width of 500. Eight tiles would reach 540 and stick out.
             float left = -spacing * float(int(gifts.size()) - 1) / 2;
             for (size_t i = 0; i < gifts.size(); ++i) BuildDayTile(context, card, *bonus, int(i), gifts[i], left + spacing * float(i));
             // The two gift lines share one position, so only one should be active at a time; the
             // "Enjoy your gift!" line starts hidden.
             bonus->giftImageClose =
                 Caption(context, card, "GiftClosed", {0, 200}, {900, 60}, 34, "Come back every day for a bigger gift!", softInk)
                     ->gameObject();
             bonus->giftImageOpen = Caption(context, card, "GiftOpen", {0, 200}, {900, 60}, 34, "Enjoy your gift!", softInk)->gameObject();
             bonus->giftImageOpen->SetActive(false);
             // One button serves whichever day is due: ClaimBonus gets no day and works from the
             // bonus's own state. No listener added here closes the panel after the claim.
             CaptionedButton(context, card, "Claim", {0, -230}, {380, 110}, green, "CLAIM", 52)
                 ->onClick.AddListener(bonus, &DailyBonus::ClaimBonus);
             SceneObject* panelObject = &panel;
             CloseButton(context, card, dailyCardSize)->onClick.AddListener([panelObject] { panelObject->SetActive(false); }, panelObject);
         }});
}

// Time away

constexpr glm::vec2 awayCardSize{860, 640};

// Registers the welcome-back panel. It takes no parameters, since the amount is worked out at run
// time.
void RegisterOfflineTimeReward() {
    engine::PrefabRegistry::Instance().Register(
        {"OfflineTimeReward", {}, [](SceneObject& object, const PrefabParams&, BuildContext& context) {
             auto* away = object.AddComponent<OfflineTimeReward>();
             SceneObject& panel = *Canvas(context, object, "Panel", 14);
             away->offlineRewardPanel = &panel;
             widgets::Shade(context, panel);
             SceneObject& card = *widgets::Panel(context, panel, "Card", centre, {0, 0}, awayCardSize, cream)->gameObject();
             Caption(context, card, "Heading", {0, 230}, {800, 100}, 64, "WELCOME BACK!");
             Caption(context, card, "Message", {0, 140}, {800, 60}, 36, "Your restaurant earned while you were away:", softInk);
             Caption(context, card, "Dollar", {-110, 30}, {80, 120}, 84, "$", {0.2f, 0.55f, 0.25f, 1});
             // The "0" is a placeholder until the component writes the real amount through this
             // pointer.
             away->offlineRewardAmountText = Caption(context, card, "Amount", {40, 30}, {300, 120}, 84, "0", {0.2f, 0.55f, 0.25f, 1});
             engine::Button* claim = CaptionedButton(context, card, "Claim", {-190, -170}, {320, 110}, green, "CLAIM", 48);
             SceneObject* panelObject = &panel;
             // A plain claim has two listeners, one that pays and one that hides the panel. The
             // "Double" button only calls On2XAdd, so pressing it does not by itself close the
             // panel.
             claim->onClick.AddListener(away, &OfflineTimeReward::GiveCurrentReward);
             claim->onClick.AddListener([panelObject] { panelObject->SetActive(false); }, panelObject);
             CaptionedButton(context, card, "Double", {190, -170}, {320, 110}, orange, "2X  WATCH AD", 40)
                 ->onClick.AddListener(away, &OfflineTimeReward::On2XAdd);
             // Hidden until there is something to pay. The dump relies on this too, as it reports
             // an offer only while the panel is active.
             panel.SetActive(false);
         }});
}

}  // namespace

// This only stores the builder functions in the registry; no object is created until a scene asks
// for one of the names, so it must run before such a scene is built.
void RegisterRewardsPrefabs() {
    RegisterFreeRewards();
    RegisterDailyBonus();
    RegisterOfflineTimeReward();
}
