/*
 * Builds a JSON array with one entry for each live pad. WritePadsState walks the level's two
 * registries and then the runtime's objects, and passes what it finds through one filter that
 * drops null, destroyed and repeated pads. Pad writes the common fields, and Record adds the
 * completion state, which is stored differently for pads keyed Upgrader.
 */
#include "economy/PadsStateWriter.h"

#include <unordered_set>

#include "core/IdleLevelDataManager.h"
#include "core/StateWriter.h"
#include "core/StringKeys.h"
#include "economy/BucketMachineUpgrader.h"
#include "economy/CustomerStandUpgrader.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/DriveTruUpgrader.h"
#include "economy/PatatoCreatorUpgrader.h"
#include "economy/PayableBaseClass.h"
#include "economy/PrepareStandUpgrader.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "platform/prefs/Prefs.h"

using nlohmann::json;

namespace {

// Pads keyed Upgrader keep their record under a key of their own: a step level or a hired flag.
template <class Upgrader> bool LevelOf(const PayableBaseClass& pad, json& entry) {
    // A pad of another type returns false and leaves the entry untouched, so the caller can try
    // the next type. On a match, level 2 is written as not completed and level 3 as completed.
    const auto* upgrader = dynamic_cast<const Upgrader*>(&pad);
    if (!upgrader) return false;
    entry["level"] = upgrader->level;
    entry["completed"] = upgrader->level >= PayableBaseClass::upgraderTopLevel;
    return true;
}

template <class Hire> bool HiredFlagOf(const PayableBaseClass& pad, json& entry) {
    const auto* hire = dynamic_cast<const Hire*>(&pad);
    if (!hire) return false;
    entry["completed"] = engine::Prefs::HasKey(hire->PlayerprefKey);
    return true;
}

void Record(const PayableBaseClass& pad, int buildIndex, json& entry) {
    // The null stays for a pad keyed Upgrader that matches none of the types below, which tells an
    // unknown state from false.
    entry["completed"] = nullptr;
    if (pad.key != StringKeys::Upgrader) {
        entry["completed"] = engine::Prefs::HasKey(SavedPadKey(pad.key, buildIndex));
        return;
    }
    // The || chain stops at the first type that matches, so one record at most is written. A new
    // kind of pad keyed Upgrader has to be added here to get its state reported.
    LevelOf<PatatoCreatorUpgrader>(pad, entry) || LevelOf<BucketMachineUpgrader>(pad, entry) ||
        LevelOf<CustomerStandUpgrader>(pad, entry) || LevelOf<DriveTruUpgrader>(pad, entry) ||
        LevelOf<PrepareStandUpgrader>(pad, entry) || HiredFlagOf<CustomerStandWorkerUnlocker>(pad, entry) ||
        HiredFlagOf<PrepareStandWorkerUnlock>(pad, entry);
}

json Pad(const PayableBaseClass& pad, const char* registry, int buildIndex, const IdleLevelDataManager* level) {
    // Most pads load their price when they first start: until then they have none to tell.
    const bool priced = pad.unlockCostStart > 0 || pad.unlockCost > 0;
    // Unknown values are written as null rather than 0, so a pad without a loaded price does not
    // look free.
    json entry = {{"path", pad.gameObject()->Path()},
                  {"key", pad.KeyName()},
                  {"registry", registry ? json(registry) : json(nullptr)},
                  {"priceLeft", priced ? state::Whole(pad.unlockCost) : json(nullptr)},
                  {"price", priced ? state::Whole(pad.unlockCostStart) : json(nullptr)},
                  {"active", pad.gameObject()->activeInHierarchy()},
                  {"adForm", pad.isAdState()},
                  {"bar", state::Round(pad.BarFill(), 3)},
                  // The test the pad makes to show itself buyable: the wallet covers what is left.
                  {"affordable", priced && level ? json(pad.unlockCost <= float(level->Money)) : json(nullptr)}};
    Record(pad, buildIndex, entry);
    return entry;
}

}  // namespace

json WritePadsState(engine::Runtime& runtime, const IdleLevelDataManager* level) {
    const int buildIndex = runtime.activeScene().buildIndex();
    json pads = json::array();
    std::unordered_set<const PayableBaseClass*> seen;
    auto add = [&](const PayableBaseClass* pad, const char* registry) {
        // The insert into seen comes last, so it is reached only by pads that pass the other
        // tests. A registered pad met again in the object walk is dropped and keeps its registry
        // name.
        if (pad && pad->gameObject() && !pad->gameObject()->destroyed() && seen.insert(pad).second)
            pads.push_back(Pad(*pad, registry, buildIndex, level));
    };
    if (level) {
        for (const PayableBaseClass* pad : level->unlockers) add(pad, "unlockers");
        for (const PayableBaseClass* pad : level->Upgraders) add(pad, "upgraders");
    }
    state::ForEachObject(runtime, [&](const engine::SceneObject& object) { add(object.GetComponent<PayableBaseClass>(), nullptr); });
    return pads;
}
