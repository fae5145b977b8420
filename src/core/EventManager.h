// EventManager: the level's event hub. Parts that hold no reference to each other talk through it:
// a raiser calls a raising operation, subscribers add (receiver, handler) pairs to the event.
//
//     moneySubscription.Add(EventManager::Instance()->OnMoneyChange, this, &PayableBaseClass::MoneyChanged);
//     EventManager::Instance()->MoneyChanged();
//
// Each event is an engine::Event typed by its handler signature (the nested aliases below). A raise
// walks the list as it stood when the raise began; subscribing twice runs twice; unsubscribing
// removes the last equal pair; raising an event nobody listens to does nothing. Subscribers keep
// their subscriptions in an engine::Subscriptions, which drops them all at once, also after the hub
// has gone.
//
// Index: handler signatures | level flow | wallet | upgrades | upgrade replays | rewarded grants |
//        player proximity | tutorial
#pragma once
#include "platform/events/Event.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class Transform;
}

class EventManager : public engine::SceneSingleton<EventManager> {
public:
    // Handler signatures: every handler returns nothing and takes exactly these parameters.
    using OnPrepareNewGameDelegate = engine::Event<>;
    using LevelManagingActions = engine::Event<>;
    using LevelFailedDelegate = engine::Event<>;
    using OnMiniGameDelegate = engine::Event<>;
    using OnTapToPlayDelegate = engine::Event<>;
    using OnLevelProgressValueChangedDelegate = engine::Event<float /*fMin*/, float /*fMax*/, float /*fVal*/>;
    using OnKillAllDelegate = engine::Event<>;
    using OnResourceChanged = engine::Event<>;
    using OnBakeDelegate = engine::Event<>;
    using OnUpgradeDelegate = engine::Event<float /*upgradeAmount*/>;
    using OnUpgradeCallBackDelegates = engine::Event<>;
    using OnAdUpgradeCallBackDelegates = engine::Event<>;
    using OnPlayerCollidesUpgrade = engine::Event<>;
    using AdWatchCallBacks = engine::Event<>;
    using TutorialEventHandler = engine::Event<engine::Transform* /*indicatorPos*/>;

    // Level flow.
    OnPrepareNewGameDelegate OnPrepareLevel;
    LevelManagingActions LevelCompleted;
    LevelFailedDelegate LevelFailed;
    OnMiniGameDelegate OnMiniGame;
    OnTapToPlayDelegate OnTapToPlay;
    OnLevelProgressValueChangedDelegate OnLevelProgressValueChanged;
    OnKillAllDelegate OnKillAll;
    OnBakeDelegate OnBake;

    void PrepareLevel() { OnPrepareLevel.Raise(); }
    void Level_Complete() { LevelCompleted.Raise(); }
    void Level_Failed() { LevelFailed.Raise(); }
    void MiniGame() { OnMiniGame.Raise(); }
    void TapToPlay() { OnTapToPlay.Raise(); }
    void ChangeLevelProgressValue(float fMin, float fMax, float fVal) { OnLevelProgressValueChanged.Raise(fMin, fMax, fVal); }
    void KillAll() { OnKillAll.Raise(); }
    void Bake() { OnBake.Raise(); }

    // Wallet.
    OnResourceChanged OnMoneyChange;
    OnResourceChanged OnTicketChange;

    void MoneyChanged() { OnMoneyChange.Raise(); }
    void TicketChange() { OnTicketChange.Raise(); }

    // Upgrades bought with money; the argument is the upgrade's total amount.
    OnUpgradeDelegate OnUpgradeSpeedWorkers;
    OnUpgradeDelegate OnUpgradeCapacityWorkers;
    OnUpgradeDelegate OnUpgradeEmployeeWorkers;
    OnUpgradeDelegate OnUpgradeSpeedPlayer;
    OnUpgradeDelegate OnUpgradeCapacityPlayer;
    OnUpgradeDelegate OnProfitsUpgrade;

    void OnUpgradeSpeedWorkerBought(float upgradeAmount) { OnUpgradeSpeedWorkers.Raise(upgradeAmount); }
    void OnUpgradeCapacityWorkersBought(float upgradeAmount) { OnUpgradeCapacityWorkers.Raise(upgradeAmount); }
    void OnUpgradeEmployeeWorkersBought(float upgradeAmount) { OnUpgradeEmployeeWorkers.Raise(upgradeAmount); }
    void OnUpgradeSpeedPlayerBought(float upgradeAmount) { OnUpgradeSpeedPlayer.Raise(upgradeAmount); }
    void OnUpgradeCapacityPlayerBought(float upgradeAmount) { OnUpgradeCapacityPlayer.Raise(upgradeAmount); }
    void OnProfitsUpgradeBought(float upgradeAmount) { OnProfitsUpgrade.Raise(upgradeAmount); }

    // Start-up replays of bought upgrades.
    OnUpgradeCallBackDelegates OnWorkerUpgradeCallBack;
    OnUpgradeCallBackDelegates OnMoneyAreaProfitUpgradeCallBack;

    void WorkerUpgradeCallBack() { OnWorkerUpgradeCallBack.Raise(); }
    void MoneyAreaProfitUpgradeCallBack() { OnMoneyAreaProfitUpgradeCallBack.Raise(); }

    // Rewarded advertisement grants.
    OnAdUpgradeCallBackDelegates OnWorkerSpeedAdCallBack;
    OnAdUpgradeCallBackDelegates OnWorkerCapacityAdCallBack;
    OnAdUpgradeCallBackDelegates OnWorkerEmployeeAdCallBack;
    OnAdUpgradeCallBackDelegates OnMoneyAreaProfitAdUpgradeCallBack;
    OnAdUpgradeCallBackDelegates OnPlayerCapacityAdCallBack;
    OnAdUpgradeCallBackDelegates OnPlayerSpeedAdCallBack;
    OnAdUpgradeCallBackDelegates On2XOfflineRewardCallBack;
    OnAdUpgradeCallBackDelegates OnRewardedChestAdCallBack;
    OnAdUpgradeCallBackDelegates OnRewarded10PlusIncomeBlutosCallBack;
    OnAdUpgradeCallBackDelegates OnRewarded10PlusIncomeRFCCallBack;
    OnAdUpgradeCallBackDelegates OnRewarded2XBlutosCallBack;
    OnAdUpgradeCallBackDelegates OnRewarded2XRFCCallBack;
    OnAdUpgradeCallBackDelegates OnRewardedShoeAdCallBack;
    OnAdUpgradeCallBackDelegates OnRewardedVehicleAdCallBack;
    OnAdUpgradeCallBackDelegates OnRewardedGloveAdCallBack;
    OnAdUpgradeCallBackDelegates OnUpgraderCallBack;
    OnAdUpgradeCallBackDelegates OnRewarded3xWorkerCallBack;
    OnAdUpgradeCallBackDelegates OnWorkerPermamentCallBack;
    OnAdUpgradeCallBackDelegates OnSuperWorkerCallBack;
    OnAdUpgradeCallBackDelegates OnFreeRewardDaily;
    OnAdUpgradeCallBackDelegates OnRewardClaimed;
    OnAdUpgradeCallBackDelegates OnRichManCallBack;
    AdWatchCallBacks On2XButtonAdWatched;
    AdWatchCallBacks OnTenPlusAdWatched;
    AdWatchCallBacks OnUnlockFrienchiseWatched;

    void WorkerSpeedAdCallBack() { OnWorkerSpeedAdCallBack.Raise(); }
    void WorkerCapacityAdCallBack() { OnWorkerCapacityAdCallBack.Raise(); }
    void WorkerEmployeeAdCallBack() { OnWorkerEmployeeAdCallBack.Raise(); }
    void MoneyAreaProfitAdUpgradeCallBack() { OnMoneyAreaProfitAdUpgradeCallBack.Raise(); }
    void PlayerCapacityAdCallBack() { OnPlayerCapacityAdCallBack.Raise(); }
    void PlayerSpeedAdCallBack() { OnPlayerSpeedAdCallBack.Raise(); }
    void DoubleMoneyOfflineRewardAdCallBack() { On2XOfflineRewardCallBack.Raise(); }
    void RewardedChestAdCallBack() { OnRewardedChestAdCallBack.Raise(); }
    void Rewarded10PlusIncomeBlutosCallBack() { OnRewarded10PlusIncomeBlutosCallBack.Raise(); }
    void Rewarded10PlusIncomeRFCCallBack() { OnRewarded10PlusIncomeRFCCallBack.Raise(); }
    void Rewarded2XBlutosCallBack() { OnRewarded2XBlutosCallBack.Raise(); }
    void Rewarded2XRFCCallBack() { OnRewarded2XRFCCallBack.Raise(); }
    void RewardedShoeAdCallBack() { OnRewardedShoeAdCallBack.Raise(); }
    void RewardedVehicleAdCallBack() { OnRewardedVehicleAdCallBack.Raise(); }
    void RewardedGloveAdCallBack() { OnRewardedGloveAdCallBack.Raise(); }
    void AdWatchUpgrader() { OnUpgraderCallBack.Raise(); }
    void AdWatch3XWorker() { OnRewarded3xWorkerCallBack.Raise(); }
    void AdWatchWorkerPermament() { OnWorkerPermamentCallBack.Raise(); }
    void AdWatchSuperWorker() { OnSuperWorkerCallBack.Raise(); }
    void AdWatchFreeRewardDaily() { OnFreeRewardDaily.Raise(); }
    void RewardClaimed() { OnRewardClaimed.Raise(); }
    void AdWatchRichMan() { OnRichManCallBack.Raise(); }
    void AdWatch2XButton() { On2XButtonAdWatched.Raise(); }
    void AdWatchTenPlus() { OnTenPlusAdWatched.Raise(); }
    void AdWatchUnlockFrienchise() { OnUnlockFrienchiseWatched.Raise(); }

    // Player proximity, raised by the player controller from its trigger handling.
    OnPlayerCollidesUpgrade OnPlayerCollidesHR;
    OnPlayerCollidesUpgrade OnPlayerCollidesPlayerUpgrade;
    OnPlayerCollidesUpgrade OnPlayerLeavesHR;
    OnPlayerCollidesUpgrade OnPlayerLeavesPlayerUpgrade;
    OnPlayerCollidesUpgrade OnPlayerCollidesFranchiseLogo;

    void PlayerCollidesHR() { OnPlayerCollidesHR.Raise(); }
    void PlayerCollidesPlayerUpgrade() { OnPlayerCollidesPlayerUpgrade.Raise(); }
    void PlayerLeavesHR() { OnPlayerLeavesHR.Raise(); }
    void PlayerLeavesPlayerUpgrade() { OnPlayerLeavesPlayerUpgrade.Raise(); }
    void PlayerCollidesFranchiseLogo() { OnPlayerCollidesFranchiseLogo.Raise(); }

    // Told to the player by floors below it: money it collected, the tutorial arrow it reached, the
    // upgrade view that holds it still.
    engine::Event<int /*amount*/> OnPlayerCollectedMoney;
    engine::Event<> OnPlayerReachedArrow;
    engine::Event<bool /*locked*/> OnPlayerHeldByUpgradeView;

    void PlayerCollectedMoney(int amount) { OnPlayerCollectedMoney.Raise(amount); }
    void PlayerReachedArrow() { OnPlayerReachedArrow.Raise(); }
    void PlayerHeldByUpgradeView(bool locked) { OnPlayerHeldByUpgradeView.Raise(locked); }

    // Tutorial.
    TutorialEventHandler OnTutorial;
    TutorialEventHandler OnTutorialEnd;

    void OnTutorialCall(engine::Transform* indicatorPos) { OnTutorial.Raise(indicatorPos); }
    void OnTutorialFinish(engine::Transform* indicatorPos) { OnTutorialEnd.Raise(indicatorPos); }
};
