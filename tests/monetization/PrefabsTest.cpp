// The monetization prefabs as a scene file builds them: the default no-connection notice closes
// itself, and a bare ad button gets both labels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdWorld.h"
#include "monetization/AdButton.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Button.h"

namespace {

using nlohmann::json;

// Goes the way of a real scene: JSON is built into a scene, made active, brought to life and run
// for two frames. Load problems are recorded as failures without stopping, and a scene that could
// not be built leaves a runtime without one, so callers assert what they look up.
std::unique_ptr<engine::Runtime> BuildScene(const json& objects) {
    ads_test::RegisterPrefabsOnce();
    auto runtime = std::make_unique<engine::Runtime>();
    json document = {{"name", "Harbor"}, {"buildIndex", 1}, {"objects", objects}};
    std::vector<engine::LoadProblem> problems;
    std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "test scene", problems);
    for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
    if (!scene) return runtime;
    // The reference is taken before the move, which empties the unique_ptr; the scene object
    // itself stays where it is.
    engine::Scene& live = *scene;
    runtime->SetActiveScene(std::move(scene));
    runtime->BringToLife(live);
    runtime->StepFrames(2);
    return runtime;
}

TEST(AdvertisementPrefab, DefaultNoticeShowsWhenNothingCanBeOfferedAndItsControlClosesIt) {
    auto runtime = BuildScene(json::array({{{"id", "hub"}, {"prefab", "EventManager"}},
                                           {{"id", "max"}, {"prefab", "MaxManager"}},
                                           {{"id", "ads"}, {"prefab", "AdsManager"}},
                                           {{"id", "advertisements"}, {"prefab", "AdvertisementManager"}}}));
    auto* advertisements = AdvertisementManager::Instance();
    ASSERT_NE(advertisements, nullptr);
    ASSERT_NE(advertisements->noWifiUI, nullptr);
    EXPECT_FALSE(advertisements->noWifiUI->activeSelf());

    EXPECT_FALSE(advertisements->ShowRewarded("ChestRewarded"));   // the SDK was never started
    // Checks the whole parent chain, since a notice that is active under an inactive parent would
    // not be seen.
    ASSERT_TRUE(advertisements->noWifiUI->activeInHierarchy());
    engine::Button* close = nullptr;
    // Keeps the last button found, which is enough for a notice closed by its one control.
    for (auto* button : advertisements->noWifiUI->GetComponentsInChildren<engine::Button>()) close = button;
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->Click());
    EXPECT_FALSE(advertisements->noWifiUI->activeSelf());
}

TEST(AdButtonPrefab, ABareButtonGetsBothLabelsAndShowsTheFreeOneWithoutTickets) {
    // The button is given no parameters and no tickets are saved, so both labels must come from
    // the prefab and the free one must be chosen.
    auto runtime = BuildScene(json::array({{{"id", "hub"}, {"prefab", "EventManager"}},
                                           {{"id", "button"}, {"prefab", "AdButton"}}}));
    auto* button = runtime->FirstOfType<AdButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->freeTextObj, nullptr);
    ASSERT_NE(button->ticketObj, nullptr);
    EXPECT_TRUE(button->freeTextObj->activeSelf());
    EXPECT_FALSE(button->ticketObj->activeSelf());
}

}  // namespace
