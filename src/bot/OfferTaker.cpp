/*
 * Handles the rewarded offers frame by frame, in a fixed order: claim a ticket gift, answer an
 * open panel, then steer towards an offer. Frame returns true only while it moves or holds the
 * character, so the caller can carry on with its own walking otherwise. The leftAlone map ties the
 * steps together: both a panel that was answered and a target that was given up are put there with
 * an expiry time, which keeps the character from turning back to them at once.
 */
#include "bot/BotSteering.h"
#include "bot/OfferTaker.h"

#include <cstdio>

#include "core/IdleLevelDataManager.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/MonetizationManager.h"
#include "monetization/MonetizationObject.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerControllerManager.h"

namespace {

constexpr float standRadius = 0.5f;   // close enough to the offer's middle to stand still

engine::Button* ButtonIn(engine::SceneObject* panel, const char* name) {
    if (!panel) return nullptr;
    // The name alone is not enough, since a panel can hold a button that is currently hidden; only
    // an active one is returned.
    for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
        if (button->gameObject()->name == name && button->gameObject()->activeInHierarchy()) return button;
    return nullptr;
}

int Tickets() {
    IdleLevelDataManager* wallet = IdleLevelDataManager::Instance();
    return wallet ? wallet->TicketCount : 0;
}

// The request was turned down: the no-connection notice is up.
bool AdRefused() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    // Without the manager or its notice there is no sign that the advertisement started, so this
    // counts as refused and is not added to the statistics.
    return !ads || !ads->noWifiUI || ads->noWifiUI->activeSelf();
}

}  // namespace

bool OfferTaker::Frame(float now, const Push& push, const std::function<void()>& standStill) {
    MonetizationManager* manager = MonetizationManager::Instance();
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    if (!enabled || !manager || !player) return false;
    // PressOpenPanel has no time parameter and reads this for takeFrom and for its expiry times.
    lastNow = now;
    // Gifts are claimed even before takeFrom, which holds back only the offers.
    ClaimTicketGift();
    if (PressOpenPanel()) {
        target = nullptr;
        return false;
    }
    const glm::vec3 at = player->transform()->position();
    // Patience covers walking and standing together. A target chosen at 100 s with patience 3 is
    // dropped after 103 s and ignored for the following 30 s.
    if (target && (!target->activeInHierarchy() || now - targetSince > patience)) {
        leftAlone[target] = now + 30;
        target = nullptr;
    }
    if (!target && now >= takeFrom) {
        target = Wanted(at);
        targetSince = now;
        // Wanted does not look at leftAlone, so its choice is checked here.
        if (target && leftAlone.count(target) && leftAlone[target] > now) target = nullptr;
    }
    if (!target) return false;
    const glm::vec3 toward = Flat(target->transform()->position() - at);
    // Inside the radius the character is held in place and the result is still true, otherwise the
    // caller would walk it away before the panel opens.
    if (glm::length(toward) > standRadius)
        push(toward, 1);
    else
        standStill();
    return true;
}

// An offer out on the floor within reach that can be taken without an advertisement.
engine::SceneObject* OfferTaker::Wanted(const glm::vec3& player) const {
    MonetizationManager* manager = MonetizationManager::Instance();
    const bool free = !manager->firstFreeTaken;
    for (engine::SceneObject* offer : manager->monetizationObjects) {
        if (!manager->OfferOut(offer)) continue;
        auto* item = offer->GetComponent<MonetizationObject>();
        if (!item || item->isUiOpen) continue;
        // Only these three can be the first, free offer.
        const bool freeHere = free && (offer == manager->glove || offer == manager->workerReward3x || offer == manager->workerRewardSuper);
        if (!freeHere && !watchAds && Tickets() <= 0) continue;
        // While the free offer is still to be had, the others wait even if they could be paid for:
        // with two tickets, an offer outside the three passes the test above and is skipped here.
        if (free && !freeHere) continue;
        // The first match in the manager's list is returned, not the nearest one.
        if (glm::length(Flat(offer->transform()->position() - player)) <= reach) return offer;
    }
    return nullptr;
}

// A panel that is open gets its button pressed: the free one, the ticket, an advertisement when
// allowed, else it is closed (always before takeFrom: the character stood on it by chance).
bool OfferTaker::PressOpenPanel() {
    MonetizationManager* manager = MonetizationManager::Instance();
    for (engine::SceneObject* offer : manager->monetizationObjects) {
        auto* item = offer ? offer->GetComponent<MonetizationObject>() : nullptr;
        engine::SceneObject* panel = item ? item->uiPanel : nullptr;
        if (!panel || !panel->activeInHierarchy()) continue;
        // Read before any click, because the ad button serves both payments and only the change in
        // the wallet tells which was used: 3 before and 2 after means a ticket, 0 and 0 an
        // advertisement or a refusal.
        const int tickets = Tickets();
        const bool taking = lastNow >= takeFrom;
        // A button that is absent or does not accept the click falls through to the next choice,
        // ending with the close button.
        if (engine::Button* free = ButtonIn(panel, "GetFreeButton"); taking && free && free->Click()) {
            counts.taken[offer->name] += 1;
        } else if (engine::Button* ad = ButtonIn(panel, "AdButton"); taking && ad && (tickets > 0 || watchAds) && ad->Click()) {
            // A ticket pays at once; an advertisement only starts here.
            if (Tickets() < tickets) {
                counts.ticketsSpent += 1;
                counts.taken[offer->name] += 1;
            } else if (!AdRefused()) {
                counts.adsWatched += 1;
                counts.taken[offer->name] += 1;
            }
        } else if (engine::Button* close = ButtonIn(panel, "CloseButton")) {
            close->Click();
        }
        leftAlone[offer] = lastNow + MonetizationManager::richManOfferSeconds;   // one look per offer shown
        // At most one panel is answered per call.
        return true;
    }
    return false;
}

void OfferTaker::ClaimTicketGift() {
    MonetizationManager* manager = MonetizationManager::Instance();
    if (!manager->ticketScreenState) return;
    if (engine::Button* claim = ButtonIn(manager->ticketPanel, "ClaimButton"); claim && claim->Click()) counts.ticketGifts += 1;
}

std::string OfferTaker::Report() const {
    std::string taken;
    // The map is sorted by name, so the offers are listed alphabetically whatever order they were
    // taken in.
    for (const auto& [name, times] : counts.taken) taken += (taken.empty() ? "" : ", ") + name + " " + std::to_string(times);
    char text[200];
    std::snprintf(text, sizeof text, "offers taken: %s; tickets spent %d; ads watched %d; ticket gifts %d",
                  taken.empty() ? "none" : taken.c_str(), counts.ticketsSpent, counts.adsWatched, counts.ticketGifts);
    return text;
}
