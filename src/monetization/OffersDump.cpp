/*
 * Builds a JSON snapshot of the offers from the manager singleton, which it reads through a const
 * pointer. OffersDump returns null without a manager; otherwise it joins the results of three
 * helpers, which share one rounding function.
 */
#include "monetization/OffersDump.h"

#include <cmath>

#include "monetization/MonetizationManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

// Rounds to hundredths, so 12.346 becomes 12.35. Positions go through it as well as times.
json Seconds(float value) { return std::round(double(value) * 100) / 100; }

json Offers(const MonetizationManager& manager) {
    json out = json::array();
    for (engine::SceneObject* offer : {manager.glove, manager.workerReward3x, manager.workerRewardSuper, manager.richMan,
                                        manager.chest, manager.workerRewardPermament}) {
        if (!manager.OfferOut(offer)) continue;
        const glm::vec3 at = offer->transform()->position();
        json entry = {{"offer", offer->name}, {"path", offer->Path()}, {"position", {Seconds(at.x), Seconds(at.y), Seconds(at.z)}},
                      {"secondsLeft", Seconds(manager.OfferTimeLeft(offer))}};
        if (offer == manager.chest) entry["money"] = manager.ChestMoneyAmount;
        out.push_back(entry);
    }
    return out;
}

json Boosters(const MonetizationManager& manager) {
    json out = json::object();
    const std::pair<const char*, float> running[] = {
        {"glove", manager.GloveTimeLeft()}, {"workers3x", manager.WorkerTimeLeft()}, {"superWorker", manager.SuperWorkerTimeLeft()}};
    // A booster that is not running is left out instead of being listed with 0.
    for (const auto& [name, left] : running)
        if (left > 0) out[name] = Seconds(left);
    return out;
}

json Tickets(const MonetizationManager& manager) {
    const int gifts = int(manager.ticketPoints.size());
    // Stays null until the first free offer is taken, while the gift panel is open and once no
    // gift is left.
    json next = nullptr;
    // The count of claimed gifts is also the index of the next one, so the bound check has to come
    // before the lookup.
    if (manager.firstFreeTaken && manager.ticketCount < gifts && !manager.ticketScreenState)
        next = Seconds(manager.ticketPoints[size_t(manager.ticketCount)].timeToShow - manager.ticketTimer);
    return {{"giftsClaimed", manager.ticketCount}, {"gifts", gifts}, {"panelOpen", manager.ticketScreenState},
            {"secondsToNextGift", next}};
}

}  // namespace

json OffersDump() {
    const MonetizationManager* manager = MonetizationManager::Instance();
    if (!manager) return nullptr;
    return {{"cycling", manager->tutorialHasEndPartial}, {"firstFreeTaken", manager->firstFreeTaken},
            {"secondsToNextOffer", manager->tutorialHasEndPartial ? Seconds(manager->timeToShowReward - manager->timer) : json(nullptr)},
            {"out", Offers(*manager)}, {"boosters", Boosters(*manager)}, {"tickets", Tickets(*manager)}};
}
