// BotSensors: reads the running level into a BotWorld for the planner: the player's carry state and
// wallet, and every active station, counter, money area, pad, office and table from the level data's
// registries (and, for the offices, tables and the trash can, from the layers of the scene's objects,
// rescanned now and then). It only reads; it never calls an operation that changes the game.
//
// Index: reading | what the autopilot needs live | private
#pragma once
#include <vector>

#include "bot/BotPlanner.h"

namespace engine {
class Button;
class Collider;
class Scene;
class SceneObject;
}  // namespace engine

class ButtonBaseClass;
class PayableBaseClass;

class BotSensors {
public:
    // Fills `world`; false when no level is in play (no player or no level data).
    bool Read(BotWorld& world);

    // Live pieces the autopilot acts on.
    PayableBaseClass* PadOf(int key) const;                         // null when not shown
    // Buy buttons of the office with that key that can be bought now, hiring first, then cheapest.
    std::vector<engine::Button*> BuyableButtons(int officeKey) const;
    bool CanMove() const;               // in play and not locked by a camera move
    float PlayerSpeed() const;          // the speed a full push gives
    glm::vec3 PlayerVelocity() const;
    float OrbitalAngle() const;         // the camera's, 0 without a camera

    // Facts for the report.
    long long MoneyCollectedSinceLastRead() const { return collectedDelta; }
    int CustomersServedSinceLastRead() const { return servedDelta; }
    static float FranchiseProgress();   // 0..1
    static bool FranchiseCompletedKey();
    static int PadsDone();
    static int PadsTotal();

    float rescanSeconds = 2.0f;         // how often the scene's layers are looked through again

private:
    struct Office {
        engine::SceneObject* area = nullptr;
        std::vector<ButtonBaseClass*> buttons;
    };
    struct Watched {                     // counts compared between readings
        int key = 0;
        int value = 0;
    };

    void ReadPlayer(BotWorld& world) const;
    void ReadStations(BotWorld& world) const;
    void ReadCustomers(BotWorld& world) const;
    void ReadMoney(BotWorld& world);
    void ReadPads(BotWorld& world) const;
    void ReadOffices(BotWorld& world) const;
    void ReadTables(BotWorld& world) const;
    void Rescan(float now);
    void CountServed(BotWorld& world);
    static bool Shown(const engine::SceneObject* object);
    static int Changed(std::vector<Watched>& watched, int key, int value);   // value - previous (0 when new)

    engine::Scene* scannedScene = nullptr;
    float lastScan = -1e9f;
    std::vector<Office> offices;
    std::vector<engine::SceneObject*> tables;
    std::vector<engine::SceneObject*> trashCans;
    std::vector<Watched> moneyPiles;
    std::vector<Watched> lines;
    long long collectedDelta = 0;
    int servedDelta = 0;
};

// The trigger volume a site is entered through: the first enabled trigger collider on the object.
engine::Collider* SiteVolume(const engine::SceneObject& object);
