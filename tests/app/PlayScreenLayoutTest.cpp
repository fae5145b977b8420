// The play screen's buttons and counters as a first-time player meets them in the first franchise,
// at phone-like, desktop and large window sizes: each button whole on the screen, none over another
// or over a counter, the map's first-time hint clear of the tutorial's banner, and each button taken
// by a tap at the rectangle it is drawn in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "platform/Runtime.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UISystem.h"

namespace {

struct HudButton {
    const char* path;
    const char* opens;   // the panel a tap shows
};

constexpr HudButton buttons[] = {
    {"Map/MapHud/Button", "Map/MapPanel"},
    {"settingsButton/Open", "settingMenu"},
    {"freeRewards/Hud/Open", "freeRewards/Panel"},
};
// What the buttons keep clear of: the wallet's counters.
constexpr const char* counterNames[] = {"MoneyIcon", "MoneyText", "TicketIcon", "TicketText"};

// Matches the full path in the current widget list. Null means that nothing with this path is
// being drawn, which the tests treat as a failure.
const engine::UIWidget* Drawn(const std::string& path) {
    for (const engine::UIWidget& widget : engine::UISystem::Current().Widgets())
        if (widget.object->Path() == path) return &widget;
    return nullptr;
}

// Takes the first widget of that name wherever it sits in the hierarchy. World-space widgets are
// passed over, so a label of the same name out in the level is not mistaken for the one on the
// screen.
const engine::UIWidget* DrawnNamed(const char* name) {
    for (const engine::UIWidget& widget : engine::UISystem::Current().Widgets())
        if (widget.object->name == name && !widget.worldSpace) return &widget;
    return nullptr;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0 to 10
// and one spanning 10 to 20 fail `10 < 10`.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Edges count as inside: a rectangle that ends at x = 1280 is whole on a screen 1280 wide.
bool OnScreen(const engine::ScreenRect& rect, glm::vec2 screen) {
    return rect.min.x >= 0 && rect.min.y >= 0 && rect.max().x <= screen.x && rect.max().y <= screen.y;
}

class PlayScreenLayout : public ::testing::TestWithParam<glm::vec2> {
protected:
    // Starts the first franchise, sets the window size under test, and gives it 30 frames at that
    // size before closing the daily bonus panel. Both tests therefore begin on the bare play
    // screen. The asserts stop a test whose session did not start or whose panel was not there to
    // close.
    void SetUp() override {
        AppOptions options;
        options.scene = 1;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        session.runtime().Get<engine::DisplaySettings>()->SetScreenSize(GetParam());
        Frames(30);
        ASSERT_TRUE(engine::UISystem::Current().Press("dailyBonus/Panel/Card/Close")) << "a fresh save greets with the day's bonus";
        Frames(2);
    }
    // The step is fixed, so 30 frames are half a second of game time however fast the machine is.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) session.Step(1.0f / 60);
    }
    // Press and release fall in different frames, so a frame runs with the pointer held down. The
    // two frames after the release give the tapped button time to act.
    void Tap(glm::vec2 point) {
        engine::Input::Source().PointerDown(point);
        Frames(1);
        engine::Input::Source().PointerUp(point);
        Frames(2);
    }
    // False both for an object that is not in the scene and for one that is there but hidden,
    // itself or through a parent.
    bool Shown(const char* path) {
        engine::SceneObject* object = session.runtime().activeScene().FindByPath(path);
        return object && object->activeInHierarchy();
    }

    GameSession session;
};

TEST_P(PlayScreenLayout, ButtonsStandApartOnTheScreenClearOfTheCountersAndTheHints) {
    const glm::vec2 screen = GetParam();
    std::vector<engine::ScreenRect> placed;
    for (const HudButton& button : buttons) {
        const engine::UIWidget* drawn = Drawn(button.path);
        ASSERT_NE(drawn, nullptr) << button.path;
        EXPECT_TRUE(OnScreen(drawn->screen, screen)) << button.path << " reaches off the screen";
        // Each button is compared with those placed before it, which covers every pair once: the
        // second with the first, the third with both.
        for (const engine::ScreenRect& other : placed) EXPECT_FALSE(Overlap(drawn->screen, other)) << button.path << " covers another button";
        for (const char* name : counterNames) {
            const engine::UIWidget* counter = DrawnNamed(name);
            ASSERT_NE(counter, nullptr) << name;
            EXPECT_FALSE(Overlap(drawn->screen, counter->screen)) << button.path << " covers the " << name;
        }
        placed.push_back(drawn->screen);
    }
    // The map's first-time hint and the tutorial's first banner both show on a fresh save, the banner
    // once the first step begins.
    for (int frame = 0; frame < 600 && !DrawnNamed("TutorialHint"); ++frame) Frames(1);
    // The wait above ends at the banner or after 600 frames, ten seconds of game time. This second
    // lookup tells which of the two it was.
    const engine::UIWidget* banner = DrawnNamed("TutorialHint");
    ASSERT_NE(banner, nullptr) << "the tutorial's banner shows";
    for (const char* part : {"Map/MapHud/Finger/Arrow", "Map/MapHud/Finger/Pill"}) {
        const engine::UIWidget* hint = Drawn(part);
        ASSERT_NE(hint, nullptr) << part << " shows until the map is opened";
        EXPECT_TRUE(OnScreen(hint->screen, screen)) << part;
        EXPECT_FALSE(Overlap(hint->screen, banner->screen)) << part << " lies under the tutorial's banner";
        for (const engine::ScreenRect& button : placed) EXPECT_FALSE(Overlap(hint->screen, button)) << part << " covers a button";
    }
}

TEST_P(PlayScreenLayout, EachButtonTakesATapAtItsDrawnRectangle) {
    for (const HudButton& button : buttons) {
        const engine::UIWidget* drawn = Drawn(button.path);
        ASSERT_NE(drawn, nullptr) << button.path;
        // The panel has to be hidden beforehand, or finding it shown after the tap would prove
        // nothing.
        ASSERT_FALSE(Shown(button.opens)) << button.opens;
        Tap(drawn->screen.center());
        EXPECT_TRUE(Shown(button.opens)) << button.path << " at " << GetParam().x << "x" << GetParam().y;
        // The panel is hidden directly, not through its own close button, so that it does not lie
        // open over the next button when that one is tapped.
        session.runtime().activeScene().FindByPath(button.opens)->SetActive(false);
        Frames(1);
    }
}

// Both tests run at each of the four sizes. The casts to `int` give names such as `1280x720`; a
// float would print as `1280.000000`, and gtest does not accept a dot in a test name.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PlayScreenLayout,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(3840, 2160), glm::vec2(1024, 768)),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });

}  // namespace
