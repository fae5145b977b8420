// The first franchise scene as the window shows it: the game's own scene file, its HUD drawn over the
// world where the layout puts it. Written against what any franchise scene holds (a floor, the level
// data and its money counter), so it keeps passing as the scene grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "client/ClientCamera.h"
#include "client/Screenshot.h"
#include "core/IdleLevelDataManager.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace client;

namespace {

constexpr int franchiseSceneWidth = 1280, franchiseSceneHeight = 720;
constexpr int franchiseScene = 1;

bool Differs(const uint8_t* a, const uint8_t* b) {
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(int(a[channel]) - int(b[channel])) > 30) return true;
    return false;
}

bool Inside(const engine::ScreenRect& rect, int x, int y, float margin) {
    return float(x) >= rect.min.x - margin && float(x) <= rect.max().x + margin && float(y) >= rect.min.y - margin &&
           float(y) <= rect.max().y + margin;
}

}  // namespace

class FranchiseSceneTest : public WindowFixture<> {
protected:
    static void SetUpTestSuite() { OpenWindow(franchiseSceneWidth, franchiseSceneHeight); }

    void SetUp() override {
        if (!WindowReady()) return;
        AppOptions options;
        options.scene = franchiseScene;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        for (int frame = 0; frame < 30; ++frame) session.Step(1.0f / 60);
    }
    Picture Draw(bool withInterface) { return WindowFixture::Draw(session.runtime(), camera, withInterface); }

    GameSession session;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);
};

TEST_F(FranchiseSceneTest, ShowsTheRestaurantWithItsHudOverIt) {
    Picture withHud = Draw(true);
    Picture world = Draw(false);

    ASSERT_FALSE(painter().lastScene().items.empty()) << "the scene has things to draw";
    std::map<int, size_t> colors;
    for (size_t i = 0; i < world.pixels.size(); i += 4)
        ++colors[(world.pixels[i] >> 4) << 8 | (world.pixels[i + 1] >> 4) << 4 | world.pixels[i + 2] >> 4];
    // The camera follows the character closely, so the floor may fill most of the picture; what
    // stands on it still shows in colours of its own.
    size_t commonest = 0, visibleColors = 0;
    for (const auto& [color, count] : colors) {
        commonest = std::max(commonest, count);
        visibleColors += count >= 100;
    }
    EXPECT_GE(visibleColors, 3u) << "the floor and things on it";
    EXPECT_LT(commonest, size_t(franchiseSceneWidth) * franchiseSceneHeight * 99 / 100) << "not one flat colour";

    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->moneyText, nullptr);
    EXPECT_EQ(level->moneyText->text.rfind('$', 0), 0u) << level->moneyText->text;
    const std::vector<engine::UIWidget>& widgets = engine::UISystem::Current().Widgets();
    auto money = std::find_if(widgets.begin(), widgets.end(), [&](const engine::UIWidget& w) { return w.text == level->moneyText; });
    ASSERT_NE(money, widgets.end()) << "the money counter is on screen";
    const engine::ScreenRect& rect = money->screen;
    EXPECT_LT(rect.center().y, franchiseSceneHeight / 2.0f) << "a counter at the top of the screen";

    // The counter changes the picture inside its rectangle; nothing changes outside every widget.
    size_t changedInside = 0, inside = 0, changedOutside = 0;
    for (int y = 0; y < franchiseSceneHeight; ++y)
        for (int x = 0; x < franchiseSceneWidth; ++x) {
            bool changed = Differs(withHud.At(x, y), world.At(x, y));
            if (Inside(rect, x, y, 0)) {
                ++inside;
                changedInside += changed;
                continue;
            }
            bool nearWidget = std::any_of(widgets.begin(), widgets.end(),
                                          [&](const engine::UIWidget& w) { return Inside(w.screen, x, y, 12); });
            if (!nearWidget) changedOutside += changed;
        }
    ASSERT_GT(inside, 0u);
    EXPECT_GT(changedInside * 100, inside * 3) << changedInside << " of " << inside << " pixels show the counter";
    EXPECT_EQ(changedOutside, 0u) << "pixels changed away from every widget";
}
