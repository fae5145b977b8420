# The play screen's settings and reward panels, the level-flow menus and the reminder notification,
# placed the same way in every franchise scene. A franchise generator calls place() once, after its
# managers (the settings panel names the sound manager's sources).
def place(add, ref, sound_manager="soundManager"):
    add("settingMenu", "SettingMenu", params={"sources": [ref(sound_manager)]})
    add("settingsButton", "presentation.SettingsButton", params={"panel": ref("settingMenu")})
    # The free-reward row: cash at once, a ticket ten minutes later, more cash half an hour after.
    add("freeRewards", "FreeRewardManager", params={
        "rewardKinds": ["money", "tickets", "money"], "rewardAmounts": [250, 1, 750], "rewardWaits": [0, 600, 1800]})
    # A week of gifts, alternating cash and tickets and growing towards the seventh day.
    add("dailyBonus", "DailyBonus", params={
        "rewardKinds": ["money", "tickets", "money", "tickets", "money", "tickets", "money"],
        "rewardAmounts": [300, 1, 600, 2, 1000, 3, 2000]})
    add("offlineReward", "OfflineTimeReward")
    add("uiCompleted", "UICompleted", active=False)
    add("uiFail", "UIFail", active=False)
    add("uiPlayMenu", "UIPlayMenu", params={"CompletedPanel": ref("uiCompleted")})
    add("uiMainMenu", "UIMainMenu")
    add("uiManager", "UIManager")
    add("mobileNotification", "MobileNatification")
    add("pushNotification", "PushNatification")
