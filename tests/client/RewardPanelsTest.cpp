// The panels a returning player meets, drawn over the first franchise as the window draws them: each
// opens whole on the screen, its card drawn where the layout puts it, its heading inside the card, and
// the play screen's buttons under its shade dimmed and out of reach.
// With TATER_PANEL_SHOTS set to a folder, each picture is also written there as PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "client/ClientCamera.h"
#include "client/Screenshot.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace client;

namespace {

constexpr int rewardPanelsWidth = 1280, rewardPanelsHeight = 720;

struct PanelCase {
    const char* name;
    std::vector<const char*> presses;   // after the first frames, in order
    const char* card;                   // the card's object path
    const char* heading;                // its heading's text
    double hoursAway = 0;               // a first run that many hours after the last one
    bool offline = false;
};

const engine::UIWidget* WidgetAt(const std::string& path) {
    for (const engine::UIWidget& widget : engine::UISystem::Current().Widgets())
        if (widget.object->Path() == path) return &widget;
    return nullptr;
}

bool Under(const engine::SceneObject* object, const engine::SceneObject* root) {
    for (; object; object = object->parentObject())
        if (object == root) return true;
    return false;
}

// The play screen's buttons, which an open panel's shade covers.
constexpr const char* playScreenButtons[] = {"Map/MapHud/Button", "settingsButton/Open", "freeRewards/Hud/Open"};
constexpr const char* mapPanelPath = "Map/MapPanel";

bool Within(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.min.x >= outer.min.x - 1 && inner.min.y >= outer.min.y - 1 && inner.max().x <= outer.max().x + 1 &&
           inner.max().y <= outer.max().y + 1;
}

}  // namespace

class RewardPanels : public WindowFixture<::testing::TestWithParam<PanelCase>> {
protected:
    static void SetUpTestSuite() { OpenWindow(rewardPanelsWidth, rewardPanelsHeight); }

    void SetUp() override {
        if (!WindowReady()) return;
    }
    void TearDown() override { engine::Reachability::SetReachable(true); }

    // The scene loads at once; its components start with the first frame, after the saved time
    // away is in place.
    void Start(double hoursAway) {
        AppOptions options;
        options.scene = 1;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        if (hoursAway > 0)
            engine::Prefs::SetString("last_login_time", engine::WallClock::Now().AddSeconds(-hoursAway * 3600).ToString(engine::Culture::Current()));
        for (int frame = 0; frame < 30; ++frame) session.Step(1.0f / 60);
    }
    Picture Draw(bool withInterface) { return WindowFixture::Draw(session.runtime(), camera, withInterface); }

    GameSession session;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);
};

TEST_P(RewardPanels, OpenWholeOnTheScreenWithTheirCardDrawn) {
    const PanelCase& c = GetParam();
    Start(c.hoursAway);
    if (c.hoursAway > 0) {
        ASSERT_NE(WidgetAt(c.card), nullptr) << "the welcome-back panel opens";
    }
    if (c.offline) engine::Reachability::SetReachable(false);
    for (const char* path : c.presses) {
        EXPECT_TRUE(engine::UISystem::Current().Press(path)) << path;
        for (int frame = 0; frame < 3; ++frame) session.Step(1.0f / 60);
    }

    // Drawing tells the engine the window's size, which lays the widgets out for it.
    Picture shown = Draw(true);
    const engine::UIWidget* card = WidgetAt(c.card);
    ASSERT_NE(card, nullptr) << c.card << " is shown";
    engine::ScreenRect screen{{0, 0}, {float(rewardPanelsWidth), float(rewardPanelsHeight)}};
    EXPECT_TRUE(Within(card->screen, screen)) << "the whole card is on the screen";
    const engine::UIWidget* heading = WidgetAt(std::string(c.card) + "/Heading");
    if (!heading) heading = WidgetAt(std::string(c.card) + "/Title");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text->text, c.heading);
    EXPECT_TRUE(Within(heading->screen, card->screen)) << "the heading sits inside its card";

    Picture world = Draw(false);
    size_t inside = 0, changed = 0;
    for (int y = int(card->screen.min.y); y < int(card->screen.max().y); ++y)
        for (int x = int(card->screen.min.x); x < int(card->screen.max().x); ++x) {
            const uint8_t* a = shown.At(x, y);
            const uint8_t* b = world.At(x, y);
            ++inside;
            changed += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) + std::abs(int(a[2]) - int(b[2])) > 40;
        }
    ASSERT_GT(inside, 0u);
    EXPECT_GT(changed * 2, inside) << "the card covers the game behind it";

    // Under the panel the play screen's buttons are dimmed with the world and take no press.
    for (const char* path : playScreenButtons) {
        const engine::UIWidget* button = WidgetAt(path);
        ASSERT_NE(button, nullptr) << path << " is on the play screen";
        ASSERT_TRUE(button->image && button->button) << path;
        glm::vec4 face = button->image->color * button->button->normalColor;
        glm::vec2 probe{button->screen.min.x + button->screen.size.x * 0.12f, button->screen.center().y};   // beside its caption
        const uint8_t* pixel = shown.At(int(probe.x), int(probe.y));
        float drawn = float(pixel[0] + pixel[1] + pixel[2]), bright = (face.r + face.g + face.b) * 255;
        EXPECT_LT(drawn, bright * 0.7f) << path << " shows bright over the panel's shade";
        const engine::UIWidget* hit = engine::UISystem::Current().Raycast(button->screen.center());
        EXPECT_TRUE(hit && !Under(hit->object, button->object)) << path << " takes a press under the panel";
    }
    const engine::UIWidget* mapButton = WidgetAt(playScreenButtons[0]);
    engine::Input::Source().PointerDown(mapButton->screen.center());
    session.Step(1.0f / 60);
    engine::Input::Source().PointerUp(mapButton->screen.center());
    for (int frame = 0; frame < 3; ++frame) session.Step(1.0f / 60);
    engine::SceneObject* map = session.runtime().activeScene().FindByPath(mapPanelPath);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->activeInHierarchy()) << "a click on the map button under the panel opened the map";

    if (const char* shots = std::getenv("TATER_PANEL_SHOTS")) {
        std::string problem;
        EXPECT_TRUE(WritePng(std::string(shots) + "/" + c.name + ".png", shown, &problem)) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FirstFranchise, RewardPanels,
    ::testing::Values(PanelCase{"dailyBonus", {}, "dailyBonus/Panel/Card", "DAILY BONUS"},
                      PanelCase{"settings", {"dailyBonus/Panel/Card/Close", "settingsButton/Open"}, "settingMenu/Card", "SETTINGS"},
                      PanelCase{"freeRewards", {"dailyBonus/Panel/Card/Close", "freeRewards/Hud/Open"}, "freeRewards/Panel/Card",
                                "FREE REWARDS"},
                      PanelCase{"timeAway", {}, "offlineReward/Panel/Card", "WELCOME BACK!", 2.5},
                      PanelCase{"noConnection",
                                {"dailyBonus/Panel/Card/Close", "freeRewards/Hud/Open", "freeRewards/Panel/Card/Reward0/GetButton"},
                                "advertisementManager/NoWifiUI/Dim/Card", "No Internet", 0, true}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });
