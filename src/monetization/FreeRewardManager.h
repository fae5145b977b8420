// FreeRewardManager: the free-reward row. The rewards unlock one after another, each after its own
// wait once the previous one was claimed, and each is claimed by watching an advertisement. The
// count claimed belongs to the local date (saved under "yyyy-MM-dd"), so a new date starts the row
// again; the unlock time of the next reward is saved as "NextTimeRewardClock" so that its countdown
// survives a restart.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/events/Subscriptions.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine {
class DateTime;
class Text;
}  // namespace engine

class RewardBaseClass;

class FreeRewardManager : public engine::Component {
public:
    static constexpr const char* nextTime = "NextTimeRewardClock";
    static constexpr const char* AdName = "FreeRewardDaily";
    static constexpr const char* dateKeyFormat = "yyyy-MM-dd";

    void ShowAd();                              // the claim buttons
    void AdCallback();                          // the advertisement was watched
    void GetCurrentReward();
    void CalculateFutureTime(int rewardIndex);  // the argument is not used

    // Today's claimed count, within 0 .. the number of rewards whatever the save holds.
    int ClaimedToday() const;
    bool IsCountingDown() const { return counting; }
    float SecondsLeft() const { return rest; }

    // Set in the scene.
    std::vector<RewardBaseClass*> rewards;
    engine::SceneObject* timerObject = nullptr;
    engine::SceneObject* descriptionObject = nullptr;
    engine::Text* timerText = nullptr;

    std::string dateString;
    std::string dateFormat = "dd.MM.yyyy HH:mm:ss";

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void GetReward(int s);
    void MoveOnNextReward();
    void ShowAllClaimed();
    void StartCountdown(float seconds);
    engine::Routine Countdown(float seconds);
    float WaitBefore(int rewardIndex) const;

    engine::RoutineHandle timerRoutine;
    bool counting = false;
    float rest = 0;
    engine::Subscriptions subscriptions;
};
