// MoneyAreaManager: the pile of banknotes a point of sale pays into. A payment is multiplied by
// the profit upgrade and the level's money multiplier, saved, and shown as note places: 2000 notes
// in 250 layers of 2 x 4, every 16 places collapsing into one more of 125 bundles at the side. When
// the player walks on, the whole balance goes into the wallet and the pile vanishes from the top.
//
// Saved: prefKey = the balance; "MoneyAreaCount" + scene name counts areas as they activate.
//
// Index: payments | collection | pile | fields | private
#pragma once
#include <string>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class BoxCollider;
class Text;
}

class EventManager;

class MoneyAreaManager : public engine::Component {
public:
    // Pile geometry, local to the area.
    static constexpr int noteLayers = 250, noteColumns = 2, noteRows = 4;
    static constexpr int noteCount = noteLayers * noteColumns * noteRows;   // 2000
    static constexpr int bundleCount = 125;
    static constexpr int shownPlaces = noteCount - 8;                       // 1992
    static constexpr float noteColumnStep = 1.01f, noteLayerStep = 0.2f, noteRowStep = 0.52f;
    static constexpr float bundleStep = 0.4f;
    static constexpr float vanishSeconds = 0.5f;

    // Payments. The balance saturates at the largest whole number rather than wrapping.
    void GiveMoney(int n);
    void GiveMoney(int amount, float delay);
    void GiveMoneyLates(int money);
    void SetMoney(int n);         // adds n as it is, without saving
    void LoadSetMoney(int n);     // the saved balance coming back
    void OnProfitsUpgrade(float upgradeAmount);

    // Collection.
    void GiveAllMoney();

    // The pile.
    void InitMoneys();
    void ShowPlaces(int m);       // shows the next m note places
    int visibleNoteCount() const;
    int visibleBundleCount() const;

    // Fields the scene sets.
    engine::PrefabRef moneyBlockTemplate;
    std::vector<engine::SceneObject*> moneyBlocks;
    bool isTutorialMoney = false;
    static constexpr int moneyBlockCount = 16;
    engine::PrefabRef moneyTemplate;
    std::vector<engine::SceneObject*> moneyList;
    int currentMoneyCount = 0;
    std::string prefKey;
    float profitMultiplier = 1;
    static constexpr float baseProfitMultiplier = 1.0f;
    int nLayerPlayer = -1;
    static constexpr const char* strTagPlayer = "Player";
    engine::BoxCollider* boxCollider = nullptr;
    int singleMoneyCount = 0;
    // A payment shows as "$N" over the pile for a moment (the view floats it up); payments while it
    // shows add to it.
    engine::Text* paidText = nullptr;
    static constexpr float paidSeconds = 0.8f;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    static glm::vec3 NotePlace(int index);
    static glm::vec3 BundlePlace(int index);
    void AddToBalance(long long amount);
    void ShowPaid(int amount);
    engine::Routine HidePaid();
    int paidShown = 0;
    void SaveBalance() const;
    void RestoreSavedBalance();
    void ShowNextBundle();
    void HideNotesBelow(int end);
    void RedrawAsNotes(int balance);
    void VanishFromTop(int balance);
    bool IsPlayer(const engine::Collider* other) const;
    std::string MoneyAreaCountKey() const;
    engine::Routine EnableColliderAfter(float seconds);
    engine::Routine ResetColliderAtFrameEnd();
    engine::Routine GiveMoneyAfter(int amount, float delay);
    engine::Routine RestoreAfter(float seconds);

    int pendingSavedBalance = 0;   // read at start, shown 0.1 s later; already part of what is saved
    int notesHiddenBelow = 0;      // notes 0 .. this - 1 are hidden by bundle collapses
    bool colliderHeldAtCreation = false;
    engine::Subscriptions profitSubscription;
    engine::TweenId vanishing;   // the running top-down vanish, if any
};
