// TableManager: a table with its chairs (ChairManager), on the layer "TableManager". Items handed
// to it stack on it and are eaten one every 4 s while every chair is eating, each paying
// moneyAmount into its money area; after the last one the table turns dirty (trash shown, chairs
// askew) until a carrier cleans it. It lists its chairs in the level data's currentChairManagers.
// Guests who eat in sit on its free chairs while it is open (shown and clean); it turns dirty when
// its last guest leaves.
//
// Saved: "FirstTimeTrashState" = 1 once any table reported itself dirty through DirtyTable.
//
// Index: operations | fields | private
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

class Bottle;
class ChairManager;
class MoneyAreaManager;

class TableManager : public engine::Component {
public:
    static constexpr float eatInterval = 4;
    static constexpr const char* trashKey = "FirstTimeTrashState";

    void GetBottle(const std::vector<Bottle*>& bottlesTemp);   // puts the items on the table
    void CleanTable();
    bool IsDirty() const { return isDirty; }
    glm::vec3 GetTableSitPosition() const;
    void DirtyTable(ChairManager* manager);
    void AllBottlesAte();   // the table turns dirty

    // Guests.
    bool IsOpen() const;      // shown and clean: its free chairs take guests
    bool HasGuests() const;   // a chair is taken by a guest walking to it or eating
    void GuestLeft(ChairManager* chair);

    // Fields the scene sets.
    std::vector<ChairManager*> chairs;
    std::vector<Bottle*> bottles;   // on the table, bottom first
    engine::Transform* bottleStackPosition = nullptr;
    MoneyAreaManager* moneyAreaManager = nullptr;
    bool isDirty = false;
    engine::Event<> OnAllBottlesDone;
    float bottleOffset = 0.65f;
    float timer = 0;
    engine::SceneObject* trashObject = nullptr;
    engine::Transform* getInPosition = nullptr;
    bool hasKey = false;
    int DirtyBucketCount = 0;
    int moneyAmount = 0;
    int guestsFed = 0;      // guests who ate here, since the level was loaded
    int timesCleaned = 0;   // times it was cleaned while dirty, since the level was loaded

protected:
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    bool AllChairsEating() const;
    void EatLastItem();
    void ShowTrash(bool shown) const;
};
