// The franchise map in the window: the play screen's button opens it over the restaurant (not over
// another panel), the keys walk a highlight over its buttons and press them, and Escape's move closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "client/ClientCamera.h"
#include "client/MapKeys.h"
#include "client/Screenshot.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

using namespace client;

namespace {

constexpr int mapPanelWidth = 640, mapPanelHeight = 360;

size_t ChangedPixels(const Picture& a, const Picture& b) {
    size_t changed = 0;
    for (size_t i = 0; i + 2 < a.pixels.size(); i += 4)
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(int(a.pixels[i + channel]) - int(b.pixels[i + channel])) > 30) {
                ++changed;
                break;
            }
    return changed;
}

}  // namespace

class MapPanelTest : public WindowFixture<> {
protected:
    static void SetUpTestSuite() { OpenWindow(mapPanelWidth, mapPanelHeight); }

    void SetUp() override {
        if (!WindowReady()) return;
        AppOptions options;
        options.scene = 1;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        Steps(30);
    }
    void Steps(int frames) {
        for (int frame = 0; frame < frames; ++frame) session.Step(1.0f / 60);
    }
    Picture Draw() { return WindowFixture::Draw(session.runtime(), camera); }
    bool MapOpen() {
        engine::SceneObject* panel = session.runtime().activeScene().FindByPath(MapKeys::panelPath);
        return panel && panel->activeInHierarchy();
    }

    GameSession session;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);
    MapKeys keys;
};

TEST_F(MapPanelTest, OpensOverTheRestaurantAndTheKeysWorkItsButtons) {
    // A fresh save greets with the day's bonus: under its shade the map's key does nothing.
    keys.ToggleMap();
    Steps(2);
    EXPECT_FALSE(MapOpen()) << "the map opened over the day's bonus";
    ASSERT_TRUE(engine::UISystem::Current().Press("dailyBonus/Panel/Card/Close"));
    Steps(2);

    Picture closed = Draw();
    keys.ToggleMap();
    Steps(2);
    ASSERT_TRUE(MapOpen());
    Picture open = Draw();
    EXPECT_GT(ChangedPixels(closed, open), size_t(mapPanelWidth) * mapPanelHeight / 5) << "the map covers a good part of the screen";

    keys.Step(1);
    ASSERT_FALSE(keys.focusedPath().empty());
    engine::Button* focused = engine::UISystem::FindButtonByPath(keys.focusedPath());
    ASSERT_NE(focused, nullptr);
    Picture highlighted = Draw();
    EXPECT_GT(ChangedPixels(open, highlighted), 0u) << "the highlighted button shows it";

    // From the first franchise's area to its menu: the keys reach every button of the panel.
    for (int i = 0; i < 40 && keys.focusedPath() != "Map/MapPanel/Area1/Unlocked/OpenButton"; ++i) keys.Step(1);
    ASSERT_EQ(keys.focusedPath(), "Map/MapPanel/Area1/Unlocked/OpenButton");
    keys.PressFocused();
    Steps(1);
    engine::SceneObject* menu = session.runtime().activeScene().FindByPath("Map/MapPanel/Menu1");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeInHierarchy());
    if (const char* path = std::getenv("TATER_MAP_PICTURE")) WritePng(path, Draw(), nullptr);   // to look at

    keys.ToggleMap();
    Steps(1);
    EXPECT_FALSE(MapOpen());
}
