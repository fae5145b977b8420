// DailyBonus: the panel that counts the days on which the game was started. A start on another day
// of the month (UTC) than the previous start shows it with the days claimed so far; claiming pays
// the day's gift, counts the day ("daily") and closes the panel.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {
class Image;
}

class RewardBaseClass;

class DailyBonus : public engine::Component {
public:
    static constexpr const char* saveDayKey = "saveDay";
    static constexpr const char* dailyKey = "daily";
    static constexpr int lastTintedDay = 3;   // days beyond it keep the panel as the scene made it
    static constexpr int lastClaimableDay = 6;

    void ClaimBonus();   // button of the panel
    bool IsOffered() const;   // the panel is open and its day can still be claimed

    // Set in the scene.
    engine::SceneObject* dailyBonusPanel = nullptr;
    glm::vec4 taken{0.55f, 0.8f, 0.45f, 1};
    glm::vec4 beingTaken{1, 0.8f, 0.25f, 1};
    std::vector<engine::Image*> dayTakenImage;
    engine::SceneObject* giftImageOpen = nullptr;
    engine::SceneObject* giftImageClose = nullptr;
    // The gift of each day, paid when that day is claimed (none past the end of the list).
    std::vector<RewardBaseClass*> dayGifts;

    int saveDay = 0;
    int daily = 0;

protected:
    void OnStart() override;

private:
    bool claimedThisStart = false;
};
