// The upgrade panel as a player sees and touches it: one row per upgrade on an opaque card that leaves
// the middle of the screen (where the character stands) free, and each button taken by a press and
// release at the rectangle it is drawn in, at phone, desktop and large window sizes.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/ButtonBaseClass.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UISystem.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;

// The level is saved under the id plus "Level", the key by which the tap test sees whether a
// purchase went through.
json Row(const std::string& id, const std::string& prefab) {
    return {{"id", id}, {"prefab", prefab},
            {"params", {{"costs", {10, 20, 30, 40, 50}}, {"playerPrefKey", id + "Level"}, {"incrementAmountUpgrade", 1.0}}}};
}

// Scene data for one panel with three rows and its owner. The ids here must match the fixture's
// ids array, which the tests use to find the rows.
json UpgradeArea() {
    json rows = json::array({Row("speed", "OnPlayerSpeed"), Row("capacity", "OnPlayerCapacity"), Row("profit", "OnProfitMultiplier")});
    return json::array({{{"id", "upgrade"}, {"prefab", "economy.UpgradePanel"}, {"active", false}, {"params", {{"title", "Upgrades"}}},
                         {"children", rows}},
                        {{"id", "parent"}, {"prefab", "ButtonParent"},
                         {"params", {{"buttons", {"@speed", "@capacity", "@profit"}}, {"playerUpgradeUI", "@upgrade"}}}}});
}

// Returns null when the object is not drawn, so the callers assert on it first. The result points
// at the UI system's own widget entry, not at a copy.
const engine::UIWidget* DrawnAs(const engine::SceneObject* object) {
    for (const engine::UIWidget& widget : engine::UISystem::Current().Widgets())
        if (widget.object == object) return &widget;
    return nullptr;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: rows from 0 to
// 40 and from 40 to 80 stand apart.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class UpgradePanelLayout : public ::testing::TestWithParam<glm::vec2> {
protected:
    // The window size is set before the panel opens, the money makes every row affordable, and the
    // 0.2 seconds let the owner announce the levels. The two frames at the end give the opened
    // panel time to be laid out and drawn before a test reads its rectangles.
    void SetUp() override {
        world.Start(UpgradeArea());
        world.runtime->Get<engine::DisplaySettings>()->SetScreenSize(GetParam());
        world.GiveMoney(100000);
        world.Seconds(0.2f);
        world.Hub().PlayerCollidesPlayerUpgrade();
        world.Frames(2);
    }

    // A press and a release a frame later, where a finger or the mouse would do them.
    void Tap(glm::vec2 point) {
        // Press and release fall in separate frames, so the UI sees the pointer held down before
        // it sees it let go.
        engine::Input::Source().PointerDown(point);
        world.Frames(1);
        engine::Input::Source().PointerUp(point);
        world.Frames(1);
    }

    EconomyWorld world;
    const char* ids[3] = {"speed", "capacity", "profit"};
};

TEST_P(UpgradePanelLayout, RowsStandApartOnACardThatLeavesTheMiddleFree) {
    const engine::UIWidget* card = DrawnAs(world.Object("upgrade")->transform()->Find("Background")->gameObject());
    ASSERT_NE(card, nullptr);
    // The middle is half the window size, (640, 360) at 1280x720.
    EXPECT_FALSE(card->screen.Contains(GetParam() * 0.5f)) << "the card hides the character";
    EXPECT_GE(card->image->color.a, 1.0f) << "the card is opaque";
    std::vector<engine::ScreenRect> rows;
    for (const char* id : ids) {
        const engine::UIWidget* row = DrawnAs(world.Object(id));
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(Overlap(row->screen, card->screen)) << id << " lies off its card";
        // Each row is compared with the rows before it, which covers every pair once.
        for (const engine::ScreenRect& other : rows) EXPECT_FALSE(Overlap(row->screen, other)) << id << " covers another row";
        rows.push_back(row->screen);
    }
}

TEST_P(UpgradePanelLayout, EachBuyButtonTakesATapAtItsDrawnRectangle) {
    for (const char* id : ids) {
        auto* row = world.Get<ButtonBaseClass>(id);
        ASSERT_NE(row, nullptr) << id;
        const engine::UIWidget* drawn = DrawnAs(row->buyButton->gameObject());
        ASSERT_NE(drawn, nullptr) << id;
        // Asks which widget a press at the centre would reach, so that a failure names what lies
        // over the button.
        const engine::UIWidget* hit = engine::UISystem::Current().Raycast(drawn->screen.center());
        ASSERT_NE(hit, nullptr) << id;
        // The topmost widget may be a direct child of the button, such as its label, and that
        // counts as hitting the button.
        EXPECT_TRUE(hit->object == row->buyButton->gameObject() || hit->object->parentObject() == row->buyButton->gameObject())
            << id << ": the press lands on " << hit->object->Path();
        EXPECT_TRUE(row->buyButton->IsInteractable()) << id;
        // Reads the saved level and not the button's own, so the tap has to get through input,
        // purchase and saving. Only the difference counts, whatever the level was before.
        int before = engine::Prefs::GetInt(std::string(id) + "Level", 0);
        Tap(drawn->screen.center());
        EXPECT_EQ(engine::Prefs::GetInt(std::string(id) + "Level", 0), before + 1) << id << " at " << GetParam().x << "x" << GetParam().y;
    }
}

// The same checks run at each size, because both layout and hit testing depend on it. The size
// becomes the test name, such as 1280x720.
INSTANTIATE_TEST_SUITE_P(WindowSizes, UpgradePanelLayout,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(3840, 2160)),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });

}  // namespace
