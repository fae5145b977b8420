#include "franchise/MapRevenueData.h"

#include <map>
#include <memory>

#include "platform/Runtime.h"

namespace {

// The banks belong to the runtime: a new run (or a test world) starts with stored values again.
class RevenueBanks : public engine::System {
public:
    std::map<std::string, std::unique_ptr<MapRevenueData>> banks;
};

}  // namespace

MapRevenueData& MapRevenueData::Asset(const std::string& name, int storedValue) {
    engine::Runtime& runtime = engine::Runtime::Current();
    RevenueBanks* banks = runtime.Get<RevenueBanks>();
    if (!banks) banks = &runtime.Add(std::make_unique<RevenueBanks>());
    auto& bank = banks->banks[name];
    if (!bank) {
        bank = std::make_unique<MapRevenueData>();
        bank->currentRevenue = storedValue;
    }
    return *bank;
}
