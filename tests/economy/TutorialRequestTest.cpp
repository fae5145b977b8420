// The tutorial steps that pads and upgrade panels ask for: each request shows its step when the step
// before it was the last one shown.
#include <functional>

#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/Unlocker.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

// Twenty text-only steps give the indices 0 to 19, just enough for the highest step requested
// below, 19.
json Tutorials() {
    json steps = json::array();
    for (int i = 0; i < 20; ++i) steps.push_back({{"isOnlyText", true}});
    return {{"id", "tutorial"}, {"prefab", "TutorialManager"}, {"params", {{"tutorials", steps}}}};
}

json Button(const std::string& id, const std::string& prefab) {
    return {{"id", id}, {"prefab", prefab}, {"params", {{"costs", {0, 10, 20, 30, 40}}, {"playerPrefKey", id + "Level"}}}};
}

// One request: the step it should show, the scene objects it needs and the action that triggers
// it. The name labels the generated test.
struct RequestCase {
    const char* name;
    int step;
    json objects;
    std::function<void(EconomyWorld&)> act;
};

class TutorialRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(TutorialRequest, ShowsTheStepThatFollowsTheLastOne) {
    const RequestCase& c = GetParam();
    EconomyWorld world;
    // Stored before Start, so the tutorial loads with the step before the requested one as the
    // last shown. For step 13 this is 12.
    Prefs::SetInt("TutorialProgress1", c.step - 1);
    // Copied because the parameter is const, and the tutorial has to be added to the scene's
    // objects.
    json objects = c.objects;
    objects.push_back(Tutorials());
    world.Start(objects);
    // Gives the scene time to request a step on its own. If it did, the assertion stops the test,
    // since the action could no longer be credited with the progress.
    world.Seconds(0.2f);
    ASSERT_EQ(Prefs::GetInt("TutorialProgress1"), c.step - 1) << "nothing asked yet";
    c.act(world);
    world.Seconds(0.2f);
    EXPECT_EQ(Prefs::GetInt("TutorialProgress1"), c.step);
}

// The two pad cases pay the full price of 40 in one call, so completion makes the request. The
// panel cases depend on a change of visibility: a panel that is to be shown starts inactive, and
// the one to be hidden starts active.
INSTANTIATE_TEST_SUITE_P(
    Requests, TutorialRequest,
    testing::Values(
        RequestCase{"CounterWorkerHired", 13,
                    {{{"id", "pad"}, {"prefab", "CustomerStandWorkerUnlocker"}, {"params", {{"changableCost", 40}}}}},
                    [](EconomyWorld& w) { w.Get<CustomerStandWorkerUnlocker>("pad")->GetAction(40); }},
        RequestCase{"UnlockerWithItsStep", 6,
                    {{{"id", "pad"}, {"prefab", "Unlocker"}, {"params", {{"key", "Plant4"}, {"changableCost", 40}, {"isTutorialObject", true}, {"TutorialIndex", 6}}}}},
                    [](EconomyWorld& w) {
                        // This pad has a key and so starts hidden; without being shown it would
                        // refuse the payment and no step would be requested.
                        w.Show("pad");
                        w.Get<Unlocker>("pad")->GetAction(40);
                    }},
        RequestCase{"HireButtonShown", 17,
                    {{{"id", "panel"}, {"prefab", "economy.UpgradePanel"}, {"active", false}, {"children", {Button("hire", "OnHireWorker")}}}},
                    [](EconomyWorld& w) { w.Show("panel"); }},
        RequestCase{"HireButtonHidden", 18,
                    {{{"id", "panel"}, {"prefab", "economy.UpgradePanel"}, {"children", {Button("hire", "OnHireWorker")}}}},
                    [](EconomyWorld& w) { w.Object("panel")->SetActive(false); }},
        RequestCase{"CapacityButtonShown", 19,
                    {{{"id", "panel"}, {"prefab", "economy.UpgradePanel"}, {"active", false}, {"children", {Button("capacity", "OnPlayerCapacity")}}}},
                    [](EconomyWorld& w) { w.Show("panel"); }}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

}  // namespace
