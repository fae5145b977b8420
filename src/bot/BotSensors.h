// BotSensors: reads the running level into a BotWorld for the planner: the player's carry state and
// wallet, and every active station, counter, money area, pad, office and table, from the level
// data's registries and, for what has no registry (offices, tables, the trash can), from the layers
// of the active scene's objects. It only reads; it never calls an operation that changes the game.
// Pointers it hands out are good for the frame of the reading.
//
// Index: reading | live pieces for the autopilot | report | private
#pragma once
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bot/BotPlanner.h"
#include "platform/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class ButtonBaseClass;
class ButtonParent;
class PayableBaseClass;

class BotSensors {
public:
    // Fills `world`; false when no level is in play (no player or no level data).
    bool Read(BotWorld& world);

    // Live pieces the autopilot acts on.
    PayableBaseClass* PadOf(int key) const;                          // null when not shown
    // Buy buttons of that office that can be bought now: hiring first, then the cheapest.
    std::vector<ButtonBaseClass*> BuyableButtons(int officeKey) const;
    int OfficeLevels(int officeKey) const;                          // levels bought of all its buttons
    bool CanMove() const;               // in play and not held still by a camera move
    float PlayerSpeed() const;          // the speed a full push gives
    glm::vec3 PlayerVelocity() const;
    float OrbitalAngle() const;         // the camera's; 0 without a camera

    // Report: what changed since the reading before.
    long long moneyCollected() const { return collectedDelta; }
    int customersServed() const { return servedDelta; }
    static float FranchiseProgress();   // 0..1
    static bool FranchiseCompletedKey();
    static int PadsDone();
    static std::vector<std::string> DonePadNames();   // object names of the keyed pads done, in registry order
    static int PadsTotal();

private:
    struct Office {
        int key = 0;
        std::vector<ButtonBaseClass*> buttons;
    };
    struct LayeredObjects {             // the active scene's objects on the layers asked for, kept up to date
        const std::vector<engine::SceneObject*>& Objects(std::initializer_list<int> wanted);
        std::uint64_t sceneSerial = 0;
        std::uint64_t removals = 0;
        std::size_t scanned = 0;
        std::vector<engine::SceneObject*> objects;
    };
    // The colliders of each object read, so that finding a site's volume does not test every
    // component's type every reading. An object's components only ever join the end of its list.
    struct Volumes {
        struct Entry {
            engine::Handle<const engine::SceneObject> object;   // null once that object is gone
            std::size_t components = 0;
            std::vector<engine::Collider*> colliders;
        };
        engine::Collider* Of(const engine::SceneObject& object);
        void Clear();
        std::unordered_map<const engine::SceneObject*, Entry> entries;
        // A reading asks for the objects in the order the one before did: the entries in that
        // order, so that most asks are answered without a look-up.
        std::vector<Entry*> order;
        std::size_t next = 0;
    };
    struct OfficeButtons {              // an office's buttons, looked for again only when their owners change
        engine::Handle<const engine::SceneObject> area;
        bool workerOffice = false;
        std::vector<engine::Handle<const ButtonParent>> owners;
        std::vector<const void*> layout;   // per owner: its panel, then its buttons
        std::vector<ButtonBaseClass*> buttons;
    };
    struct PadKind {                    // whether a pad hires a cashier, looked up once per pad
        engine::Handle<const PayableBaseClass> pad;
        bool hiresCashier = false;
    };
    struct Watched {                    // a count compared between readings
        int key = 0;
        int value = 0;
    };

    bool MakeSite(SiteKind kind, const engine::SceneObject& object, BotSite& site) const;   // false without a volume
    void ReadPlayer(BotWorld& world) const;
    void ReadStations(BotWorld& world) const;
    void ReadCounters(BotWorld& world);
    void ReadMoney(BotWorld& world);
    void ReadPads(BotWorld& world);
    void AddPad(BotWorld& world, PayableBaseClass* pad);   // once each, when it takes money now
    void ReadSceneLayers(BotWorld& world);
    void ReadOffice(BotWorld& world, engine::SceneObject& area, bool workerOffice);
    const std::vector<ButtonBaseClass*>& ButtonsOf(const engine::SceneObject& area, bool workerOffice);
    std::vector<ButtonBaseClass*> BuyableOf(const Office& office) const;
    static int Changed(std::vector<Watched>& watched, int key, int value);   // value - previous; 0 when new

    std::vector<std::pair<int, PayableBaseClass*>> pads;   // the pads that take money now, by key
    std::vector<PayableBaseClass*> seenPads;               // every pad of this reading
    std::vector<Office> offices;
    std::vector<OfficeButtons> officeButtons;
    std::vector<const void*> layoutNow;
    LayeredObjects layered;
    mutable Volumes volumes;
    std::unordered_map<const PayableBaseClass*, PadKind> padKinds;
    std::vector<Watched> moneyPiles;
    std::vector<Watched> lines;
    long long collectedDelta = 0;
    int servedDelta = 0;
};

// The trigger volume a site is entered through: the first enabled trigger collider on the object.
engine::Collider* SiteVolume(const engine::SceneObject& object);
