/*
 * Cycles offers over free floor points, turns hub events into timed boosters and other grants, and
 * hands out ticket gifts on a second clock. OnFrame advances both clocks: one steps through
 * RewardIndexes, the other works towards the next entry of ticketPoints. The advertisement buttons
 * only request a placement; the grants run from the hub events subscribed in OnActivate. A display
 * keeps its floor point in pointDict and its remaining seconds in offerLeft, and both the choice
 * of a point and the readers depend on these maps.
 */
#include "monetization/MonetizationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "analytics/SessionCalculator.h"
#include "core/CharacterSighting.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/WorkerBase.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/OfferText.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::Prefs;

namespace {

constexpr const char* tutorialEndKey = "TutorialEnd1";
constexpr float ticketPanelFadeSeconds = 0.5f;
constexpr float ticketPanelShownSeconds = 2;
constexpr float ticketCountdownFloor = 5;   // the gift panel is due; the countdown stops short of it

void Write(engine::Text* text, float seconds) {
    if (text) text->text = offer_text::Countdown(seconds);
}

EventManager* Hub() { return EventManager::Instance(); }

}  // namespace

// Lifecycle

void MonetizationManager::OnStart() {
    firstFreeTaken = Prefs::HasKey(firstFreeKey);
    tutorialHasEndPartial = Prefs::HasKey(tutorialEndKey);
    if (permamentWorker) Show(permamentWorker->gameObject(), Prefs::HasKey(PermanentWorkerKey()));
    // A saved count below zero would index before the first gift.
    ticketCount = std::max(Prefs::GetInt(TicketCountKey(), 0), 0);
}

// Without a hub nothing is subscribed until the next activation. OnDeactivate clears the list, so
// switching the object off and on doesn't make one event grant twice.
void MonetizationManager::OnActivate() {
    EventManager* hub = Hub();
    if (!hub) return;
    subscriptions.Add(hub->OnRewardedGloveAdCallBack, this, &MonetizationManager::GloveTimer);
    subscriptions.Add(hub->OnRewardedChestAdCallBack, this, &MonetizationManager::OnChestClaim);
    subscriptions.Add(hub->OnRewarded3xWorkerCallBack, this, &MonetizationManager::WorkerTimer);
    subscriptions.Add(hub->OnWorkerPermamentCallBack, this, &MonetizationManager::OnWorkerPermament);
    subscriptions.Add(hub->OnSuperWorkerCallBack, this, &MonetizationManager::OnSuperWorker);
    subscriptions.Add(hub->OnRichManCallBack, this, &MonetizationManager::OnRichMan);
}

void MonetizationManager::OnDeactivate() { subscriptions.Clear(); }

void MonetizationManager::OnFrame() {
    CycleOffers();
    CountTicketGift();
    if (engine::Input::GetKeyDown(engine::Key::Space)) GetMonetizationObject();
}

// Cycle

void MonetizationManager::CycleOffers() {
    if (!tutorialHasEndPartial) return;
    timer += engine::Time::Delta();
    if (timer < timeToShowReward) return;
    GetMonetizationObject();
    // Starts again from zero whether or not an offer found a place, so a full floor waits another
    // whole timeToShowReward.
    timer = 0;
}

void MonetizationManager::GetMonetizationObjectFirstTime() {
    GetMonetizationObject();
    timer = 0;
    tutorialHasEndPartial = true;
}

void MonetizationManager::GetMonetizationObject() {
    // One pass over RewardIndexes at most, so the search ends even when every offer is skipped,
    // and an empty list does nothing.
    for (size_t tried = 0; tried < RewardIndexes.size(); ++tried) {
        // The index starts at -1, so the first step lands on 0. With three entries, 2 + 1 reaches
        // the size and wraps to 0. It keeps its place between calls, which makes the offers take
        // turns.
        currentRewardIndex = currentRewardIndex + 1 >= int(RewardIndexes.size()) ? 0 : currentRewardIndex + 1;
        const int index = RewardIndexes[size_t(currentRewardIndex)];
        if (index < 0 || index >= int(monetizationObjects.size())) continue;
        if (TryShow(monetizationObjects[size_t(index)])) return;
    }
}

// False when the offer is skipped and the next one should be tried.
bool MonetizationManager::TryShow(engine::SceneObject* offer) {
    if (!offer) return true;
    if (offer == workerRewardPermament) {
        // Needs the first free reward to be saved and this scene's permanent worker not to be
        // owned yet; false passes the turn to the next entry.
        if (!Prefs::HasKey(firstFreeKey) || Prefs::HasKey(PermanentWorkerKey())) return false;
        StartDisplay(offer, offerSeconds);
    } else if (offer == richMan) {
        if (!Prefs::HasKey(firstFreeKey) || Prefs::HasKey(RichManSessionKey())) return false;
        // Saved under the session id, so this cycle picks the rich customer once per session id.
        Prefs::SetInt(RichManSessionKey(), 1);
        StartDisplay(offer, richManOfferSeconds);
    } else if (offer == glove || offer == workerReward3x || offer == workerRewardSuper || offer == chest) {
        StartDisplay(offer, offerSeconds);
    }
    return true;
}

// Searches emptyPoints for the nearest one that no entry of pointDict holds. With no character in
// sight it measures from the world origin. The strict comparison keeps the earlier of two equally
// near points, and null means none is free.
engine::Transform* MonetizationManager::GetClosestPointToPlayer() const {
    const std::optional<CharacterSighting> character = SightCharacter();
    const glm::vec3 from = character ? character->position : glm::vec3(0);
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Transform* point : emptyPoints) {
        if (!point) continue;
        bool taken = false;
        for (const auto& [offer, used] : pointDict) taken = taken || used == point;
        const float distance = glm::distance(from, point->position());
        if (taken || distance >= best) continue;
        best = distance;
        closest = point;
    }
    return closest;
}

// One handle per offer lets StartDisplay restart a single display and leave the others running.
// Whatever matches none of the five tests gets the chest's handle, and TimerTextOf falls back the
// same way.
engine::RoutineHandle* MonetizationManager::RoutineOf(const engine::SceneObject* offer) {
    if (offer == glove) return &gloveRoutine;
    if (offer == workerReward3x) return &workerRewardRoutine;
    if (offer == workerRewardPermament) return &workerPermamentRewardRoutine;
    if (offer == workerRewardSuper) return &workerSuperRewardRoutine;
    if (offer == richMan) return &richManRewardRoutine;
    return &disableChestRoutine;
}

engine::Text* MonetizationManager::TimerTextOf(const engine::SceneObject* offer) const {
    if (offer == glove) return gloveTimerText;
    if (offer == workerReward3x) return worker3xTimerText;
    if (offer == workerRewardPermament) return workerPermanentTimerText;
    if (offer == workerRewardSuper) return superWorkerTimerText;
    if (offer == richMan) return richManTimerText;
    return chestTimerText;
}

void MonetizationManager::StartDisplay(engine::SceneObject* offer, float seconds) {
    engine::RoutineHandle* handle = RoutineOf(offer);
    // The earlier display has to stop first; otherwise its ending would hide the offer and erase
    // the entries of the new one.
    if (*handle) StopRoutine(*handle);
    // An offer shown again is placed afresh; its old point is free for it.
    pointDict.erase(offer);
    offerLeft.erase(offer);
    *handle = StartRoutine(ShowForSeconds(offer, TimerTextOf(offer), seconds));
}

engine::Routine MonetizationManager::ShowForSeconds(engine::SceneObject* offer, engine::Text* timerText, float seconds) {
    engine::Transform* point = GetClosestPointToPlayer();
    if (!point) co_return;   // the floor is full: this turn shows nothing
    offer->transform()->SetPosition(point->position());
    // From here the point counts as taken for every other offer, until this routine ends or
    // StartDisplay restarts it.
    pointDict[offer] = point;
    offerLeft[offer] = seconds;
    offer->SetActive(true);
    // The rich customer's offer lasts while its rest is not below 0, the others while it is above.
    const bool untilBelow = offer == richMan;
    float left = seconds;
    while (untilBelow ? left >= 0 : left > 0) {
        co_await engine::NextFrame();
        left -= engine::Time::Delta();
        offerLeft[offer] = std::max(left, 0.0f);
        Write(timerText, left);
    }
    co_await engine::NextFrame();
    offer->SetActive(false);
    pointDict.erase(offer);
    offerLeft.erase(offer);
}

bool MonetizationManager::OfferOut(const engine::SceneObject* offer) const {
    // A claimed offer is hidden at once while its routine counts on, so an entry in offerLeft
    // alone doesn't prove that the offer is still visible.
    return offer && offer->activeSelf() && offerLeft.count(offer) > 0;
}

float MonetizationManager::OfferTimeLeft(const engine::SceneObject* offer) const {
    auto found = offerLeft.find(offer);
    return found == offerLeft.end() ? 0 : found->second;
}

// Offer buttons

void MonetizationManager::Request(const char* placement) {
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewarded(placement);
}

void MonetizationManager::OnGloveAdClicked() { Request("GloveRewarded"); }
void MonetizationManager::OnChestClicked() { Request("ChestRewarded"); }
void MonetizationManager::OnWorkerRewardClicked() { Request("3xWorkerRewarded"); }
void MonetizationManager::OnWorkerPermamentClicked() { Request("WorkerPermament"); }
void MonetizationManager::OnSuperWorkerClicked() { Request("SuperWorker"); }
void MonetizationManager::OnRichManClicked() { Request("RichMan"); }

// The free buttons go straight to the hub without requesting an advertisement, then record that
// the first reward was taken.
void MonetizationManager::GetFreeGlove() {
    if (EventManager* hub = Hub()) hub->RewardedGloveAdCallBack();
    RewardWasTaken();
}

void MonetizationManager::GetFreeWorkerRewarded() {
    if (EventManager* hub = Hub()) hub->AdWatch3XWorker();
    RewardWasTaken();
}

void MonetizationManager::GetFreeSuperWorker() {
    if (EventManager* hub = Hub()) hub->AdWatchSuperWorker();
    RewardWasTaken();
}

void MonetizationManager::RewardWasTaken() {
    // The saved key opens the permanent worker and the rich customer to TryShow, and the field
    // starts the ticket gift clock, so the two have to change together.
    Prefs::SetInt(firstFreeKey, 1);
    firstFreeTaken = true;
    if (EventManager* hub = Hub()) hub->RewardClaimed();
}

// Grants

engine::Routine MonetizationManager::Countdown(engine::Image* icon, engine::Text* text, engine::Image* fill, float* left) {
    // `left` points at a member of this manager, refreshed on each pass for the public time
    // readers, so it has to stay valid until the routine ends.
    Show(icon ? icon->gameObject() : nullptr, true);
    if (fill) fill->SetFillAmount(0);
    float rest = boosterSeconds;
    while (rest > 0) {
        rest -= engine::Time::Delta();
        *left = std::max(rest, 0.0f);
        Write(text, rest);
        // The fill is the share still left: 45 s of 180 give 0.25.
        if (fill) fill->SetFillAmount(rest / boosterSeconds);
        co_await engine::NextFrame();
    }
    Show(icon ? icon->gameObject() : nullptr, false);
}

void MonetizationManager::Hide(engine::SceneObject* offer) { Show(offer, false); }

void MonetizationManager::GloveTimer() {
    StartRoutine(Countdown(gloveImage, gloveText, fillImageGlove, &gloveLeft));
    Hide(glove);
}

// Two routines of the same length run side by side: Countdown moves the display, RewardWorkersFor
// keeps the workers active. If only one length changes, the icon no longer matches the workers.
void MonetizationManager::WorkerTimer() {
    StartRoutine(Countdown(workerRewardImage, workerRewardText, fillImageWorkerReward, &workerLeft));
    Hide(workerReward3x);
    GetWorkers();
}

void MonetizationManager::GetWorkers() { StartRoutine(RewardWorkersFor(boosterSeconds)); }

engine::Routine MonetizationManager::RewardWorkersFor(float seconds) {
    for (WorkerBase* worker : rewardWorkers)
        if (worker) Show(worker->gameObject(), true);
    co_await engine::Seconds(seconds);
    for (WorkerBase* worker : rewardWorkers) {
        if (!worker) continue;
        worker->ResetAI();
        Show(worker->gameObject(), false);
    }
}

void MonetizationManager::OnSuperWorker() {
    StartRoutine(SuperWorkerFor(boosterSeconds));
    StartRoutine(Countdown(superWorkerImage, superWorkerText, fillImageSuperWorker, &superLeft));
    Hide(workerRewardSuper);
}

engine::Routine MonetizationManager::SuperWorkerFor(float seconds) {
    if (!superWorker) co_return;
    superWorker->ResetAI();
    Show(superWorker->gameObject(), true);
    co_await engine::Seconds(seconds);
    Show(superWorker->gameObject(), false);
}

void MonetizationManager::OnWorkerPermament() {
    if (permamentWorker) Show(permamentWorker->gameObject(), true);
    Hide(workerRewardPermament);
    Prefs::SetInt(PermanentWorkerKey(), 1);
    std::erase(monetizationObjects, workerRewardPermament);
}

void MonetizationManager::OnRichMan() {
    // The customer is placed before it is shown, so it appears at its new point. While the claimed
    // offer's display still runs, that offer's own point counts as taken. With no free point the
    // customer stays where it is.
    if (richManReward)
        if (engine::Transform* point = GetClosestPointToPlayer()) {
            if (auto* agent = richManReward->GetComponent<engine::NavAgent>())
                agent->Warp(point->position());
            else
                richManReward->transform()->SetPosition(point->position());
        }
    Hide(richMan);
    Show(richManReward, true);
}

void MonetizationManager::OnChestClaim() {
    if (IdleLevelDataManager* wallet = IdleLevelDataManager::Instance()) wallet->MoneyCollected(ChestMoneyAmount);
    Hide(chest);
}

// Chest and tickets

void MonetizationManager::ShowChest(int moneyAmount) {
    StartDisplay(chest, offerSeconds);
    // Kept for the claim, because OnChestClaim receives no amount of its own. A second chest
    // before the claim replaces the amount.
    ChestMoneyAmount = moneyAmount;
    if (chestMoneyAmountText) chestMoneyAmountText->text = offer_text::ChestPanel(moneyAmount);
    if (chestMoneyAmountTextInGame) chestMoneyAmountTextInGame->text = offer_text::ChestInGame(moneyAmount);
}

// The clock stands still before the first free reward, after the last gift, while a gift panel is
// open and during the game's UI state. Each timeToShow counts from the previous claim: waits of 60
// and 90 put the second gift 90 counted seconds after the first was taken.
void MonetizationManager::CountTicketGift() {
    if (!firstFreeTaken || ticketCount >= int(ticketPoints.size()) || ticketScreenState) return;
    if (GameManager* game = GameManager::Instance(); game && game->isUiState) return;
    ticketTimer += engine::Time::Delta();
    if (ticketTimer < ticketPoints[size_t(ticketCount)].timeToShow) return;
    GetTicketScreen();
    ticketTimer = 0;
}

void MonetizationManager::GetTicketScreen() {
    ticketScreenState = true;
    if (ticketText) ticketText->text = std::to_string(ticketPoints[size_t(ticketCount)].ticketAmount);
    Show(ticketPanel, true);
}

void MonetizationManager::GetTicket() {
    // The panel's button can only be pressed while a gift is due.
    if (!ticketScreenState || ticketCount >= int(ticketPoints.size())) return;
    ticketScreenState = false;
    Show(ticketPanel, false);
    if (IdleLevelDataManager* wallet = IdleLevelDataManager::Instance())
        wallet->TicketBought(ticketPoints[size_t(ticketCount)].ticketAmount);
    // Moves on only after the payment, which needs the old index: with ticketCount 0, entry 0 is
    // paid and 1 is saved, so the next load starts at entry 1.
    ticketCount += 1;
    Prefs::SetInt(TicketCountKey(), ticketCount);
    if (ticketCount < int(ticketPoints.size())) GetTicketTimer();
}

void MonetizationManager::GetTicketTimer() {
    if (ticketRoutine) StopRoutine(ticketRoutine);
    ticketRoutine = StartRoutine(TicketTimer());
}

// Only a display; ticketTimer in CountTicketGift decides when a gift is due.
engine::Routine MonetizationManager::TicketTimer() {
    if (ticketCount >= int(ticketPoints.size())) co_return;
    float rest = ticketPoints[size_t(ticketCount)].timeToShow;
    if (tickeTtimerPanel) {
        engine::CanvasGroup* panel = tickeTtimerPanel;
        // Fades in over 0.5 s, stays 2 s and fades out over 0.5 s, about 3 s in all. The callback
        // copies the panel pointer, so the panel has to outlive both tweens.
        engine::Tweens::Float(panel->gameObject(), &panel->alpha, 1, ticketPanelFadeSeconds).OnComplete([panel] {
            engine::Tweens::Float(panel->gameObject(), &panel->alpha, 0, ticketPanelFadeSeconds).SetDelay(ticketPanelShownSeconds);
        });
    }
    while (rest >= ticketCountdownFloor) {
        rest -= engine::Time::Delta();
        Write(ticketTimerText, rest);
        co_await engine::NextFrame();
    }
}

// Keys

int MonetizationManager::BuildIndex() const {
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    return scene ? scene->buildIndex() : 0;
}

// The index gives each scene its own entry: build index 2 uses "workerRewardPermament2".
std::string MonetizationManager::PermanentWorkerKey() const { return workerRewardKey + std::to_string(BuildIndex()); }

std::string MonetizationManager::TicketCountKey() const { return "TicketCount" + std::to_string(BuildIndex()); }

// Without a build index the key is shared by the scenes, so one showing counts for the whole
// session id.
std::string MonetizationManager::RichManSessionKey() { return SessionCalculator::session_id + richmanKey; }
