// OfferTaker: the autopilot's hand for the rewarded offers. It claims ticket gifts, and when an offer
// it can take without an advertisement (the first, free one, or any while the wallet holds a ticket)
// lies close to the character it steps onto it, stands still until the panel opens and takes it.
// Advertisements are watched only when watchAds is set. Everything it took is counted for the report.
//
//     if (offers.Frame(now, push, standStill)) return;   // true: it moves the character this frame
#pragma once
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

struct OfferTakerStats {
    std::map<std::string, int> taken;   // offer name -> times taken
    int ticketsSpent = 0;
    int adsWatched = 0;       // advertisements started for an offer
    int ticketGifts = 0;
};

class OfferTaker {
public:
    using Push = std::function<void(const glm::vec3& worldDirection, float share)>;

    // True while it steers the character itself (onto an offer, or standing on one).
    bool Frame(float now, const Push& push, const std::function<void()>& standStill);
    const OfferTakerStats& stats() const { return counts; }
    std::string Report() const;   // "offers taken: Glove 1, ...; tickets spent 2; ads watched 0; ticket gifts 1"

    bool enabled = true;
    bool watchAds = false;
    float reach = 3.0f;        // metres from the character within which an offer counts as passed
    float patience = 3.0f;     // game seconds spent on one offer before leaving it be
    // Game time before which offers are left alone: a booster or a windfall in a franchise's first
    // minutes ends its opening at a different moment in every run.
    float takeFrom = 0;

private:
    engine::SceneObject* Wanted(const glm::vec3& player) const;
    bool PressOpenPanel();
    void ClaimTicketGift();

    OfferTakerStats counts;
    engine::SceneObject* target = nullptr;
    float targetSince = 0;
    float lastNow = 0;
    std::map<const engine::SceneObject*, float> leftAlone;   // offer -> game time until which it is ignored
};
