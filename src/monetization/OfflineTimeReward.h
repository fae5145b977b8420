// OfflineTimeReward: earnings for time away. While the game runs it saves the time as
// "last_login_time" every 30 s and on quit; a start at least an hour later shows the panel that pays
// 120 an hour (fractions count), at most 2000, or twice that after an advertisement.
#pragma once
#include <optional>
#include <string>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

class OfflineTimeReward : public engine::Component {
public:
    static constexpr const char* LAST_LOGIN_KEY = "last_login_time";
    static constexpr int SECONDS_PER_HOUR = 3600;
    static constexpr int payPerHour = 120;
    static constexpr int maxPay = 2000;
    static constexpr float saveInterval = 30;

    // What `hoursAway` pays: nothing below an hour (or for a time in the future), else 120 an hour up
    // to 2000.
    static int PayFor(double hoursAway);
    // Hours since the saved time, or nothing when none is saved or it cannot be read.
    static std::optional<double> HoursAway();

    void On2XAdd();             // button: the advertisement that doubles the payment
    void GiveCurrentReward();   // button: the payment as it is
    void On2XcallBack();        // the advertisement was watched
    static std::string ConvertToKFormat(float number);

    int currentPayAmount = 0;   // what the panel offers; 0 once paid
    engine::SceneObject* offlineRewardPanel = nullptr;
    engine::Text* offlineRewardAmountText = nullptr;
    float timer = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnQuit() override;

private:
    void Pay(int amount);
    static void SaveNow();
    engine::Subscriptions subscriptions;
};
