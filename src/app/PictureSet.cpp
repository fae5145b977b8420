#include "app/PictureSet.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "bot/Autopilot.h"
#include "core/EventManager.h"
#include "customers/ScriptedTables.h"
#include "economy/Unlocker.h"
#include "monetization/DailyBonus.h"
#include "stations/MoneyAreaManager.h"
#include "monetization/MonetizationManager.h"
#include "monetization/MonetizationObject.h"
#include "platform/Runtime.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/data/DataPaths.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/Reachability.h"
#include "platform/ui/UISystem.h"
#ifdef TATER_HAS_CLIENT
#include "client/RunWindow.h"
#endif

namespace {

constexpr float pictureStep = 1.0f / 30;   // game time per frame, the same on every run
constexpr uint64_t pictureSeed = 7;
constexpr float settleSeconds = 1;         // after a press, for the panel to open

// One picture: a fresh save, then so much game time (with the autopilot or without), then the
// touches that open what the picture shows.
struct Shot {
    std::string name{};
    bool unlockAll = false;
    bool bot = false;
    float seconds = 0;
    int scene = 0;
    std::function<void()> before{};      // runs just before the picture is taken
    std::vector<const char*> presses{};  // buttons pressed, in order, after the game time
    double hoursAway = 0;                // the save's last visit was this long ago
    bool dailyBonus = false;             // keep the day's bonus that greets a fresh save
    bool offline = false;                // no internet connection
    bool offers = false;                 // the rewarded offers come as in play; else none shows
    std::function<void()> staging{};     // sets the scene up after the game time; a second passes after it
};

void ShowUpgrades() {
    if (EventManager* hub = EventManager::Instance()) hub->PlayerCollidesPlayerUpgrade();
}
void ShowOffice() {
    if (EventManager* hub = EventManager::Instance()) hub->PlayerCollidesHR();
}
std::function<void()> Show(std::string path) {
    return [path] {
        if (engine::SceneObject* object = engine::Runtime::Current().activeScene().FindByPath(path)) object->SetActive(true);
    };
}

engine::SceneObject* Find(const std::string& path) {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (engine::SceneObject* found = runtime.activeScene().FindByPath(path)) return found;
    return runtime.persistentScene().FindByPath(path);
}

void MoveCharacterTo(glm::vec3 at) {
    if (engine::SceneObject* player = Find("Player")) player->transform()->SetPosition(at);
}

MonetizationManager* Offers() { return MonetizationManager::Instance(); }

// An offer is put out near the character, as its turn would put it.
void PutOutOffer() {
    if (MonetizationManager* offers = Offers()) offers->GetMonetizationObject();
}

// The gloves' panel, as standing on their offer opens it.
void OpenGlovesPanel() {
    MonetizationManager* offers = Offers();
    auto* glove = offers && offers->glove ? offers->glove->GetComponent<MonetizationObject>() : nullptr;
    if (glove && glove->uiPanel) glove->uiPanel->SetActive(true);
}

// The panel of the offer of this name, as standing on it opens it.
// What the scene's chest pad puts in the chest (0 when it has none).
int ChestAmountOfScene() {
    for (Unlocker* unlocker : engine::Runtime::Current().AllOfType<Unlocker>())
        if (unlocker->ChestMoneyAmount > 0) return unlocker->ChestMoneyAmount;
    return 0;
}

std::function<void()> OpenOfferPanel(std::string name) {
    return [name] {
        MonetizationManager* offers = Offers();
        // The chest's panel says what it holds once a pad has put the chest out, as in play.
        if (offers && name == "Chest") offers->ShowChest(ChestAmountOfScene());
        if (offers)
            for (engine::SceneObject* offer : offers->monetizationObjects) {
                auto* item = offer && offer->name == name ? offer->GetComponent<MonetizationObject>() : nullptr;
                if (item && item->uiPanel) {
                    item->uiPanel->SetActive(true);
                    return;
                }
            }
        std::fprintf(stderr, "screenshots: no offer %s\n", name.c_str());
    };
}

// Guests eat at the first table of the dining corner while the second waits to be cleared; the
// character stands by them so that the camera shows the room.
void DiningRoom() {
    std::string problem;
    if (FillTable(Find("table1"), &problem) < 0) std::fprintf(stderr, "screenshots: fillTable table1: %s\n", problem.c_str());
    if (!DirtyTable(Find("table2"), &problem)) std::fprintf(stderr, "screenshots: dirtyTable table2: %s\n", problem.c_str());
    if (engine::SceneObject* table = Find("table1")) MoveCharacterTo(table->transform()->position() + glm::vec3(2, 0, 3));
}

// The drive-thru's window with its lane of cars, seen from the kitchen side.
void AtTheDriveThru() { MoveCharacterTo({12, 0, 0}); }

// Sales paid into the money area before the first counter, its pile as full as it gets.
void FullMoneyPile() {
    engine::SceneObject* area = Find("money2");
    if (auto* money = area ? area->GetComponent<MoneyAreaManager>() : nullptr) money->GiveMoney(6000);
    else std::fprintf(stderr, "screenshots: no money area money2\n");
    MoveCharacterTo({-1, 0, -3});
}

// One more sale just before the picture, so its "+$" rises over the pile.
void SaleIntoMoneyPile() {
    engine::SceneObject* area = Find("money2");
    if (auto* money = area ? area->GetComponent<MoneyAreaManager>() : nullptr) money->GiveMoney(48);
}

// Offers open on their own timer; in a picture of something else their floor tokens and panels stay away.
void KeepOffersAway() {
    MonetizationManager* offers = Offers();
    if (!offers) return;
    offers->timer = 0;
    for (engine::SceneObject* offer : offers->monetizationObjects) {
        if (!offer) continue;
        if (auto* item = offer->GetComponent<MonetizationObject>(); item && item->uiPanel && item->uiPanel->activeSelf())
            item->uiPanel->SetActive(false);
        if (offer->activeSelf()) offer->SetActive(false);
    }
}

bool OfferPanelOpen() {
    MonetizationManager* offers = Offers();
    if (!offers) return false;
    for (engine::SceneObject* offer : offers->monetizationObjects) {
        auto* item = offer ? offer->GetComponent<MonetizationObject>() : nullptr;
        if (item && item->uiPanel && item->uiPanel->activeInHierarchy()) return true;
    }
    return false;
}

bool HasScene(int index) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFile("scenes"), error))
        if (entry.path().filename().string().starts_with(std::to_string(index) + "_")) return true;
    return false;
}

std::vector<Shot> Shots() {
    std::vector<Shot> shots = {
        {.name = "01_first_frame", .seconds = 6},
        {.name = "02_first_pad_paid", .bot = true, .seconds = 30},
        {.name = "03_served_customer", .bot = true, .seconds = 150},
        {.name = "04_drive_thru", .unlockAll = true, .bot = true, .seconds = 45, .staging = AtTheDriveThru},
        {.name = "05_full_money_pile", .unlockAll = true, .seconds = 8, .before = SaleIntoMoneyPile, .staging = FullMoneyPile},
        {.name = "07_upgrade_panel", .unlockAll = true, .seconds = 8, .before = ShowUpgrades},
        {.name = "08_worker_office", .unlockAll = true, .seconds = 8, .before = ShowOffice},
        {.name = "09_map_panel", .unlockAll = true, .seconds = 8, .presses = {"Map/MapHud/Button"}},
        {.name = "09_map_menu", .unlockAll = true, .seconds = 8,
         .presses = {"Map/MapHud/Button", "Map/MapPanel/Area1/Unlocked/OpenButton"}},
        // The next franchise's menu, the first time it opens: its pointer at the enter button.
        {.name = "09_map_menu_first_visit", .unlockAll = true, .seconds = 8,
         .presses = {"Map/MapHud/Button", "Map/MapPanel/Area2/Unlocked/OpenButton"}},
        {.name = "10_settings", .seconds = 6, .presses = {"settingsButton/Open"}},
        {.name = "11_free_rewards", .seconds = 6, .presses = {"freeRewards/Hud/Open"}},
        {.name = "12_daily_bonus", .seconds = 6, .dailyBonus = true},
        {.name = "13_welcome_back", .seconds = 6, .hoursAway = 2.5},
        {.name = "14_no_connection", .seconds = 6, .presses = {"freeRewards/Hud/Open", "freeRewards/Panel/Card/Reward0/GetButton"},
         .offline = true},
        {.name = "15_franchise_completed", .unlockAll = true, .seconds = 8, .before = Show("uiCompleted")},
        {.name = "16_level_failed", .seconds = 6, .before = Show("uiFail")},
        {.name = "17_offer_on_floor", .unlockAll = true, .seconds = 8, .before = PutOutOffer, .offers = true},
        {.name = "18_offer_panel", .unlockAll = true, .seconds = 8, .before = OpenGlovesPanel, .offers = true},
        {.name = "19_dining_room", .unlockAll = true, .seconds = 8, .staging = DiningRoom},
    };
    // Every other offer's panel.
    const std::pair<const char*, const char*> offerPanels[] = {{"20_offer_three_workers", "Worker3x"},
                                                               {"21_offer_super_worker", "SuperWorker"},
                                                               {"22_offer_rich_customer", "RichMan"},
                                                               {"23_offer_chest", "Chest"},
                                                               {"24_offer_new_worker", "WorkerPermanent"}};
    for (const auto& [picture, offer] : offerPanels)
        shots.push_back({.name = picture, .unlockAll = true, .seconds = 8, .before = OpenOfferPanel(offer), .offers = true});
    // The fully built restaurant of every franchise the data holds.
    for (int index = 1; index < 10; ++index)
        if (HasScene(index))
            shots.push_back({.name = "06_built_franchise_" + std::to_string(index), .unlockAll = true, .seconds = 12,
                             .scene = index == 1 ? 0 : index});
    return shots;
}

#ifdef TATER_HAS_CLIENT
void Steps(GameSession& session, float seconds, bool offers) {
    for (int frame = 0; frame < int(seconds / pictureStep); ++frame) {
        session.Step(pictureStep);
        if (!offers) KeepOffersAway();
    }
}

// A fresh save greets with the day's bonus; close it as a player would, so the picture shows the game.
void CloseDailyBonus() {
    for (DailyBonus* bonus : engine::Runtime::Current().AllOfType<DailyBonus>())
        if (bonus->dailyBonusPanel) bonus->dailyBonusPanel->SetActive(false);
}

bool TakeShot(const AppOptions& options, const Shot& shot, const std::string& folder, PictureSize size) {
    std::string save = folder + "/.save-" + shot.name;
    std::filesystem::remove_all(save);
    AppOptions sessionOptions = options;
    sessionOptions.unlockAll = shot.unlockAll;
    sessionOptions.seed = pictureSeed;
    sessionOptions.scene = shot.scene;
    sessionOptions.step = pictureStep;
    GameSession session;
    std::string problem;
    if (!session.Start(sessionOptions, save, &problem)) {
        std::fprintf(stderr, "screenshots: %s: %s\n", shot.name.c_str(), problem.c_str());
        return false;
    }
    if (shot.hoursAway > 0)
        engine::Prefs::SetString("last_login_time",
                                 engine::WallClock::Now().AddSeconds(-shot.hoursAway * 3600).ToString(engine::Culture::Current()));
    std::optional<Autopilot> autopilot;
    if (shot.bot) {
        autopilot.emplace().Attach();
        autopilot->offerTaker().enabled = false;   // an offer's panel would cover the restaurant
    }
    Steps(session, shot.seconds, shot.offers);
    if (shot.staging) {
        if (autopilot) autopilot->Detach();   // it would walk the character away from what is staged
        shot.staging();
        Steps(session, settleSeconds, shot.offers);
    }
    if (!shot.dailyBonus) CloseDailyBonus();
    if (shot.offline) engine::Reachability::SetReachable(false);
    for (const char* path : shot.presses) {
        if (!engine::UISystem::Current().Press(path))
            std::fprintf(stderr, "screenshots: %s: nothing to press at %s\n", shot.name.c_str(), path);
        Steps(session, settleSeconds, shot.offers);
    }
    if (shot.before) shot.before();
    if (!shot.offers && OfferPanelOpen()) {
        std::fprintf(stderr, "screenshots: %s: an offer's panel covers the picture\n", shot.name.c_str());
        session.Shutdown();
        std::filesystem::remove_all(save);
        return false;
    }
    client::RunOptions window;
    window.window.width = size.width;
    window.window.height = size.height;
    window.frames = 2;
    window.fixedFrameTime = pictureStep;
    window.sound = false;
    window.quality = client::RenderQuality::High();   // the best look, whatever the machine would pick for play
    window.screenshotPath = folder + "/" + shot.name + ".png";
    int result = client::RunWindow(window);
    session.Shutdown();
    std::filesystem::remove_all(save);
    if (result != 0) std::fprintf(stderr, "screenshots: %s: the picture was not written\n", shot.name.c_str());
    return result == 0;
}
#endif

}  // namespace

std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (const Shot& shot : Shots()) names.push_back(shot.name);
    return names;
}

int RunPictureSet(const AppOptions& options, const std::string& folder, std::string_view only, PictureSize size) {
#ifdef TATER_HAS_CLIENT
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "screenshots: %s: cannot make the folder\n", folder.c_str());
        return 2;
    }
    int failed = 0;
    for (const Shot& shot : Shots()) {
        if (!shot.name.starts_with(only)) continue;
        bool taken = TakeShot(options, shot, folder, size);
        failed += !taken;
        std::printf("%s %s\n", taken ? "wrote" : "FAILED", (folder + "/" + shot.name + ".png").c_str());
    }
    return failed == 0 ? 0 : 2;
#else
    (void)options;
    (void)folder;
    (void)only;
    (void)size;
    std::fprintf(stderr, "screenshots: this build has no window client (configure with TATER_CLIENT=ON)\n");
    return 2;
#endif
}
