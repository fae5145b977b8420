// The open panel's buttons as the keys and the gamepad reach them, on the first franchise scene as
// a new player sees it: the daily bonus open over the game, the settings and free rewards behind
// their play-screen buttons.
#include <gtest/gtest.h>

#include <string>

#include <SDL2/SDL.h>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "client/PanelKeys.h"
#include "core/IdleLevelDataManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

using client::PanelKey;
using client::PanelKeys;

namespace {

// Runs a whole game session on scene 1 and lets it settle for half a second before the test body.
// A failed start is fatal in SetUp, so the frames and the body are then skipped.
struct FirstRun : ::testing::Test {
    GameSession session;

    void SetUp() override {
        AppOptions options;
        options.scene = 1;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        Frames(30);
    }
    void Frames(int count) {
        // The step is a fixed 1/60 second of game time, so 120 frames are two seconds however fast
        // the machine runs.
        for (int frame = 0; frame < count; ++frame) session.Step(1.0f / 60);
    }
    // A missing path and a hidden object both give false. A check that a panel is hidden therefore
    // means something only after the same path was seen shown, as the test below does for each
    // panel.
    bool Shown(const char* path) {
        engine::SceneObject* object = session.runtime().activeScene().FindByPath(path);
        return object && object->activeInHierarchy();
    }
};

// One continuous run in which each press acts on the state the last one left, so the steps cannot
// be reordered.
TEST_F(FirstRun, KeysClaimTheDailyBonusCloseItAndWorkTheSettings) {
    ASSERT_TRUE(Shown("dailyBonus/Panel"));
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Confirm)) << "the claim button has the focus";
    Frames(2);
    EXPECT_EQ(IdleLevelDataManager::Instance()->Money, 300);
    // The money arrives within two frames, but the panel is given two more seconds to close.
    // Opening the settings waits until no panel is open.
    Frames(120);
    EXPECT_FALSE(Shown("dailyBonus/Panel"));
    EXPECT_FALSE(PanelKeys::PanelOpen());

    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Settings));
    // No frame is stepped after the key, so Apply must open the panel before it returns.
    EXPECT_TRUE(Shown("settingMenu"));
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Confirm)) << "the sound switch, top of the panel";
    EXPECT_EQ(engine::Prefs::GetString("SoundCase"), "Off");
    // Moves the focus from the sound switch to the vibration switch, so the same Confirm key now
    // changes another setting.
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Next));
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Confirm));
    EXPECT_EQ(engine::Prefs::GetString("VibrationCase"), "Off");
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Back));
    EXPECT_FALSE(Shown("settingMenu"));

    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Rewards));
    EXPECT_TRUE(Shown("freeRewards/Panel"));
    EXPECT_TRUE(PanelKeys::Apply(PanelKey::Back));
    EXPECT_FALSE(Shown("freeRewards/Panel"));
    EXPECT_FALSE(PanelKeys::Apply(PanelKey::Confirm)) << "nothing to press on the play screen";
}

TEST(PanelKeyEvents, MapKeysAndPadButtons) {
    struct Case {
        SDL_EventType type;
        int code;
        bool debugKeys;
        std::optional<PanelKey> key;
    };
    // Space appears twice because it confirms only while the debug keys are off. An empty optional
    // means that the event is no panel key.
    const Case cases[] = {
        {SDL_KEYDOWN, SDLK_TAB, false, PanelKey::Next},
        {SDL_KEYDOWN, SDLK_RETURN, false, PanelKey::Confirm},
        {SDL_KEYDOWN, SDLK_SPACE, false, PanelKey::Confirm},
        {SDL_KEYDOWN, SDLK_SPACE, true, std::nullopt},
        {SDL_KEYDOWN, SDLK_ESCAPE, false, PanelKey::Back},
        {SDL_KEYDOWN, SDLK_g, false, PanelKey::Rewards},
        {SDL_KEYDOWN, SDLK_w, false, std::nullopt},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, false, PanelKey::Confirm},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, false, PanelKey::Back},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START, false, PanelKey::Settings},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X, false, PanelKey::Rewards},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y, false, std::nullopt},
        {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, PanelKey::Previous},
    };
    for (const Case& c : cases) {
        // SDL_Event is a union, so the type decides whether the key or the button field may be
        // filled. Zeroing it first gives the remaining fields a defined value.
        SDL_Event event{};
        event.type = c.type;
        if (c.type == SDL_KEYDOWN) event.key.keysym.sym = c.code;
        else event.cbutton.button = Uint8(c.code);
        // Adds the code to a failure message, which would otherwise not tell which row failed.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PanelKeys::FromEvent(event, c.debugKeys), c.key);
    }
}

}  // namespace
