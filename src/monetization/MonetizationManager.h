// MonetizationManager: the rewarded offers of a franchise. After the tutorial it places an offer on
// the floor near the player every few seconds (gloves, three workers, a permanent worker, a super
// worker, a rich customer), unlockers leave a treasure chest, and each offer stays 25 s (the rich
// customer 180 s) unless taken. Taken boosters run 180 s with a countdown on the play screen. Ticket
// gifts come on the franchise's own schedule once the first (free) offer was taken.
//
// Saved: "FirstTimeMonetizationPanel", "workerRewardPermament" + build index, "TicketCount" + build
// index (gifts claimed here), session id + "RichMan"; reads "TutorialEnd1".
//
// When every floor point is taken, the next offer waits for a later turn instead of covering another.
//
// Index: cycle | offer buttons | grants | chest and tickets | state for readers | scene fields | private
#pragma once
#include <map>
#include <string>
#include <vector>

#include "monetization/TicketCounter.h"
#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class Image;
class Text;
class Transform;
class CanvasGroup;
}  // namespace engine

class WorkerBase;

class MonetizationManager : public engine::SceneSingleton<MonetizationManager> {
public:
    static constexpr const char* richmanKey = "RichMan";
    static constexpr const char* workerRewardKey = "workerRewardPermament";
    static constexpr const char* firstFreeKey = "FirstTimeMonetizationPanel";
    static constexpr float offerSeconds = 25;
    static constexpr float richManOfferSeconds = 180;
    static constexpr float boosterSeconds = 180;

    // Cycle.
    void GetMonetizationObjectFirstTime();   // the tutorial has ended
    void GetMonetizationObject();
    engine::Transform* GetClosestPointToPlayer() const;   // null when every point is taken
    void GetWorkers();

    // Offer buttons: ticket-capable advertisement requests, and the free buttons of the first offer.
    void OnGloveAdClicked();
    void OnChestClicked();
    void OnWorkerRewardClicked();
    void OnWorkerPermamentClicked();
    void OnSuperWorkerClicked();
    void OnRichManClicked();
    void GetFreeGlove();
    void GetFreeWorkerRewarded();
    void GetFreeSuperWorker();
    void RewardWasTaken();
    void OnCloseButtonClicked() {}

    // Grants.
    void GloveTimer();
    void WorkerTimer();
    void OnWorkerPermament();
    void OnSuperWorker();
    void OnRichMan();
    void OnChestClaim();

    // Chest and tickets.
    void ShowChest(int moneyAmount);
    void GetTicket();
    void GetTicketTimer();

    // State for readers (dumps, the autopilot).
    int BuildIndex() const;
    bool OfferOut(const engine::SceneObject* offer) const;
    float OfferTimeLeft(const engine::SceneObject* offer) const;   // 0 when not out
    float GloveTimeLeft() const { return gloveLeft; }
    float WorkerTimeLeft() const { return workerLeft; }
    float SuperWorkerTimeLeft() const { return superLeft; }
    float TicketTimerValue() const { return ticketTimer; }

    // Set in the scene.
    engine::Image* gloveImage = nullptr;
    engine::Image* workerRewardImage = nullptr;
    engine::Image* superWorkerImage = nullptr;
    engine::Text* superWorkerText = nullptr;
    engine::Text* gloveText = nullptr;
    engine::Text* workerRewardText = nullptr;
    engine::Image* fillImageSuperWorker = nullptr;
    engine::Image* fillImageGlove = nullptr;
    engine::Image* fillImageWorkerReward = nullptr;
    std::vector<WorkerBase*> rewardWorkers;
    WorkerBase* permamentWorker = nullptr;
    WorkerBase* superWorker = nullptr;
    engine::SceneObject* richMan = nullptr;
    engine::SceneObject* glove = nullptr;
    engine::SceneObject* chest = nullptr;
    engine::SceneObject* workerReward3x = nullptr;
    engine::SceneObject* workerRewardPermament = nullptr;
    engine::SceneObject* workerRewardSuper = nullptr;
    engine::SceneObject* richManReward = nullptr;
    engine::Text* richManTimerText = nullptr;
    engine::Text* gloveTimerText = nullptr;
    engine::Text* chestTimerText = nullptr;
    engine::Text* worker3xTimerText = nullptr;
    engine::Text* workerPermanentTimerText = nullptr;
    engine::Text* superWorkerTimerText = nullptr;
    engine::Text* chestMoneyAmountText = nullptr;
    engine::Text* chestMoneyAmountTextInGame = nullptr;
    std::vector<engine::Transform*> emptyPoints;
    float timeToShowReward = 40;
    std::vector<engine::SceneObject*> monetizationObjects;
    std::vector<int> RewardIndexes;
    std::vector<TicketCounter> ticketPoints;
    engine::SceneObject* ticketPanel = nullptr;
    engine::Text* ticketText = nullptr;
    engine::CanvasGroup* tickeTtimerPanel = nullptr;
    engine::Text* ticketTimerText = nullptr;

    // State.
    int ChestMoneyAmount = 0;
    float timer = 0;
    float ticketTimer = 0;
    bool tutorialHasEndPartial = false;
    bool firstFreeTaken = false;
    int currentRewardIndex = -1;
    std::map<engine::SceneObject*, engine::Transform*> pointDict;
    bool ticketScreenState = false;
    int ticketCount = 0;
    engine::RoutineHandle gloveRoutine;
    engine::RoutineHandle workerRewardRoutine;
    engine::RoutineHandle workerPermamentRewardRoutine;
    engine::RoutineHandle workerSuperRewardRoutine;
    engine::RoutineHandle richManRewardRoutine;
    engine::RoutineHandle disableChestRoutine;

private:
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void CycleOffers();
    void CountTicketGift();
    bool TryShow(engine::SceneObject* offer);
    void StartDisplay(engine::SceneObject* offer, float seconds);
    engine::Routine ShowForSeconds(engine::SceneObject* offer, engine::Text* timerText, float seconds);
    engine::Routine Countdown(engine::Image* icon, engine::Text* text, engine::Image* fill, float* left);
    engine::Routine RewardWorkersFor(float seconds);
    engine::Routine SuperWorkerFor(float seconds);
    engine::Routine TicketTimer();
    void GetTicketScreen();
    void Request(const char* placement);
    void Hide(engine::SceneObject* offer);
    std::string PermanentWorkerKey() const;
    std::string TicketCountKey() const;
    static std::string RichManSessionKey();

    engine::RoutineHandle* RoutineOf(const engine::SceneObject* offer);
    engine::Text* TimerTextOf(const engine::SceneObject* offer) const;

    std::map<const engine::SceneObject*, float> offerLeft;   // offers out, with their seconds left
    float gloveLeft = 0, workerLeft = 0, superLeft = 0;
    engine::RoutineHandle ticketRoutine;
    engine::Subscriptions subscriptions;
};
