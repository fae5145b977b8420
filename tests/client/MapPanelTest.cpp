// The franchise map in the window: the play screen's button opens it over the restaurant, the keys
// walk a highlight over its buttons and press them, and Escape's move closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PinnedDrivers.h"
#include "TestDisplay.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "client/ClientCamera.h"
#include "client/FramePainter.h"
#include "client/MapKeys.h"
#include "client/OffscreenTarget.h"
#include "client/Screenshot.h"
#include "client/Window.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

using namespace client;

namespace {

constexpr int width = 640, height = 360;

struct Gpu {
    Window window;
    FramePainter painter;
    OffscreenTarget target;
};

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

class MapPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testing_display::Ensure(&skipReason)) return;
        third_party_leaks::KeepGraphicsDriversLoaded();
        gpu = std::make_unique<Gpu>();
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.hidden = true;
        options.msaaSamples = 0;
        if (!gpu->window.Open(options, &skipReason)) {
            gpu.reset();
            return;
        }
        if (!gpu->painter.Init(gpu->window.handle(), gpu->window.glContext(), &initProblem)) return;
        if (!gpu->target.Create(width, height)) initProblem = "the offscreen target is incomplete";
    }
    static void TearDownTestSuite() { gpu.reset(); }

    void SetUp() override {
        if (!gpu) GTEST_SKIP() << "no display: " << skipReason;
        ASSERT_TRUE(initProblem.empty()) << initProblem;
        AppOptions options;
        options.scene = 1;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        Steps(30);
    }
    void Steps(int frames) {
        for (int frame = 0; frame < frames; ++frame) session.Step(1.0f / 60);
    }
    Picture Draw() {
        Picture picture;
        gpu->target.Bind();
        gpu->painter.Draw(session.runtime(), width, height, camera, 1.0f / 60);
        ReadPicture(width, height, picture);
        OffscreenTarget::Unbind();
        return picture;
    }
    bool MapOpen() {
        engine::SceneObject* panel = session.runtime().activeScene().FindByPath(MapKeys::panelPath);
        return panel && panel->activeInHierarchy();
    }

    static inline std::unique_ptr<Gpu> gpu;
    static inline std::string skipReason;
    static inline std::string initProblem;

    GameSession session;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 50, 40, 12);
    MapKeys keys;
};

TEST_F(MapPanelTest, OpensOverTheRestaurantAndTheKeysWorkItsButtons) {
    Picture closed = Draw();
    keys.ToggleMap();
    Steps(2);
    ASSERT_TRUE(MapOpen());
    Picture open = Draw();
    EXPECT_GT(ChangedPixels(closed, open), size_t(width) * height / 5) << "the map covers a good part of the screen";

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
