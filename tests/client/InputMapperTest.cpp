// The window's input as the engine reads it: synthetic SDL events in, the engine's frame state out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "client/Gamepad.h"
#include "client/InputMapper.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

using namespace client;
using engine::Key;

namespace {

// The key code a US layout gives: letters and space by their character, others by scancode.
SDL_Keycode CodeOf(SDL_Scancode scancode) {
    // SDL numbers the letter scancodes in a row from A, and key codes are lower-case characters: C
    // is two past A, which gives 'c'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return SDLK_a + (scancode - SDL_SCANCODE_A);
    if (scancode == SDL_SCANCODE_SPACE) return SDLK_SPACE;
    // Keys without a character get their scancode with SDL's marker bit set, as SDL itself encodes
    // them.
    return SDL_SCANCODE_TO_KEYCODE(scancode);
}

// Fills in both scancode and key code, so the event is consistent whichever of the two the mapper
// reads.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = CodeOf(scancode);
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// The position is in window points, as SDL reports it, not in drawable pixels.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The type chooses down, motion or up, and x and y are fractions of the window from 0 to 1. The id
// tells one finger from another across events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class InputMapperTest : public ::testing::Test {
protected:
    // The window is half the size of its drawable, as on a high-density screen.
    InputMapper Mapper(bool debugKeys) {
        InputMapper mapper(debugKeys);
        // Drawable pixels are twice the window points on both axes, so a test that expects a
        // pointer position doubles what it put into the event.
        mapper.SetWindowGeometry({640, 360}, {1280, 720});
        return mapper;
    }

    // Runs one frame: the mapper hands its reading to the engine, then the engine steps and
    // publishes it. The result refers to the engine's own state, so finish reading it before
    // asking for the next frame.
    const engine::InputState& NextFrame(InputMapper& mapper, glm::vec2 pad = glm::vec2(0)) {
        mapper.Apply(pad);
        runtime.Step(1.0f / 60);
        return engine::Input::state();
    }

    // Sends presses without releases, so the keys stay down until the test lets go of them.
    static void Hold(InputMapper& mapper, std::initializer_list<SDL_Scancode> keys) {
        for (SDL_Scancode key : keys) mapper.Handle(KeyEvent(key, true));
    }

    // Must be declared before scene, which is created from it; members are initialized in order of
    // declaration.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.NewActiveScene("Input", 1);
};

}  // namespace

TEST_F(InputMapperTest, MovementKeysSetTheJoystickAsOneUnitPush) {
    // One over the square root of two, the share of each axis in a diagonal push of length 1.
    const float diagonal = 0.70710678f;
    struct Case {
        const char* what;
        std::vector<SDL_Scancode> keys;
        bool debugKeys;
        glm::vec2 expected;
        bool active;
    };
    const Case cases[] = {
        {"W walks ahead", {SDL_SCANCODE_W}, false, {0, 1}, true},
        {"S walks back", {SDL_SCANCODE_S}, false, {0, -1}, true},
        {"A and D walk sideways", {SDL_SCANCODE_D}, false, {1, 0}, true},
        {"a diagonal is no faster", {SDL_SCANCODE_W, SDL_SCANCODE_D}, false, {diagonal, diagonal}, true},
        {"W and Up are one push", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, false, {0, 1}, true},
        {"opposite keys cancel", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, false, {0, 0}, false},
        {"arrows walk with debug keys on", {SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, true, {-diagonal, -diagonal}, true},
        {"letters do not walk with debug keys on", {SDL_SCANCODE_A, SDL_SCANCODE_W}, true, {0, 0}, false},
    };
    for (const Case& c : cases) {
        // The mapper is new for each case, but the runtime and its input state are shared between
        // them.
        InputMapper mapper = Mapper(c.debugKeys);
        for (SDL_Scancode key : c.keys) mapper.Handle(KeyEvent(key, true));

        const engine::InputState& state = NextFrame(mapper);

        EXPECT_EQ(state.joystickActive, c.active) << c.what;
        EXPECT_NEAR(state.joystick.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(state.joystick.y, c.expected.y, 1e-5f) << c.what;
        // Letting go also prepares the next case: the engine's joystick is at rest again before
        // another mapper starts.
        for (SDL_Scancode key : c.keys) mapper.Handle(KeyEvent(key, false));
        EXPECT_FALSE(NextFrame(mapper).joystickActive) << c.what << ": released keys let the joystick rest";
    }
}

TEST_F(InputMapperTest, KeysWinOverThePadAndThePadOverNothing) {
    InputMapper mapper = Mapper(false);
    const glm::vec2 pad{0.6f, 0};

    EXPECT_EQ(NextFrame(mapper, pad).joystick, pad);
    Hold(mapper, {SDL_SCANCODE_W});
    // The key replaces the pad instead of adding to it: the sum would be (0.6, 1).
    EXPECT_EQ(NextFrame(mapper, pad).joystick, glm::vec2(0, 1));
}

// The autopilot and scenarios steer through the same source; the mapper speaks only when its own
// reading changes.
TEST_F(InputMapperTest, LeavesAJoystickSetByAnotherHandAlone) {
    InputMapper mapper = Mapper(false);
    // Gets the mapper's first reading out of the way, so the frame after SetJoystick brings no
    // change of its own.
    NextFrame(mapper);
    engine::Input::Source().SetJoystick(0.3f, 0.4f, true);

    const engine::InputState& state = NextFrame(mapper);

    EXPECT_TRUE(state.joystickActive);
    EXPECT_NEAR(state.joystick.x, 0.3f, 1e-6f);
}

TEST_F(InputMapperTest, DebugKeysReachTheGameOnlyWhenAskedFor) {
    const Key debugKeys[] = {Key::T, Key::C, Key::K, Key::A, Key::Y, Key::D, Key::Space};
    const SDL_Scancode scancodes[] = {SDL_SCANCODE_T, SDL_SCANCODE_C, SDL_SCANCODE_K, SDL_SCANCODE_A,
                                      SDL_SCANCODE_Y, SDL_SCANCODE_D, SDL_SCANCODE_SPACE};
    // Off comes first, when nothing may reach the engine, so no key is left down there to hide the
    // fresh presses of the second round.
    for (bool enabled : {false, true}) {
        InputMapper mapper = Mapper(enabled);
        for (SDL_Scancode scancode : scancodes) mapper.Handle(KeyEvent(scancode, true));
        mapper.Handle(KeyEvent(SDL_SCANCODE_Q, true));   // not a debug key

        NextFrame(mapper);

        // One comparison covers both rounds: no key may show while debug keys are off, and each
        // must show while they are on.
        for (Key key : debugKeys) EXPECT_EQ(engine::Input::GetKeyDown(key), enabled) << engine::KeyName(key);
        EXPECT_FALSE(engine::Input::GetKeyDown(Key::Q));
        // The repeat and the release fall into the same frame, which has to show a release and no
        // new press.
        mapper.Handle(KeyEvent(SDL_SCANCODE_T, true, /*repeat*/ true));
        mapper.Handle(KeyEvent(SDL_SCANCODE_T, false));
        NextFrame(mapper);
        EXPECT_FALSE(engine::Input::GetKeyDown(Key::T)) << "a held key's repeats are not new presses";
        EXPECT_EQ(engine::Input::GetKeyUp(Key::T), enabled);
    }
}

TEST_F(InputMapperTest, MouseAndFingersBecomeThePointerInDrawablePixels) {
    InputMapper mapper = Mapper(false);

    mapper.Handle(MouseButton(true, 100, 50));
    const engine::InputState& pressed = NextFrame(mapper);
    EXPECT_TRUE(pressed.pointerPressed);
    EXPECT_EQ(pressed.pointerPressPosition, glm::vec2(200, 100)) << "window points are doubled into pixels";

    mapper.Handle(MouseMotion(150, 60));
    // The button is still down from the press above, so this is a drag, and (150, 60) doubles to
    // (300, 120).
    EXPECT_EQ(NextFrame(mapper).pointerPosition, glm::vec2(300, 120));
    mapper.Handle(MouseButton(true, 150, 60, SDL_BUTTON_RIGHT));
    mapper.Handle(MouseButton(false, 150, 60, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(NextFrame(mapper).pointerReleased) << "only the left button is the pointer";
    mapper.Handle(MouseButton(false, 150, 60));
    EXPECT_TRUE(NextFrame(mapper).pointerReleased);

    // A finger counts fractions of the window; a second finger is ignored until the first lifts.
    mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // Finger 7 went down first and owns the pointer, so the press must land at its (0.5 * 1280,
    // 0.25 * 720) = (640, 180).
    mapper.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    const engine::InputState& touched = NextFrame(mapper);
    EXPECT_TRUE(touched.pointerPressed);
    EXPECT_EQ(touched.pointerPressPosition, glm::vec2(640, 180));
    // If finger 8 were followed, the pointer would jump to (128, 72) and its lift would count as a
    // release.
    mapper.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    mapper.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    const engine::InputState& other = NextFrame(mapper);
    EXPECT_FALSE(other.pointerReleased);
    EXPECT_EQ(other.pointerPosition, glm::vec2(640, 180));
    // The lift carries a position of its own, lower than the press: 0.5 * 720 = 360.
    mapper.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    const engine::InputState& lifted = NextFrame(mapper);
    EXPECT_TRUE(lifted.pointerReleased);
    EXPECT_EQ(lifted.pointerReleasePosition, glm::vec2(640, 360));
}

TEST_F(InputMapperTest, APressTheFilterTakesNeverReachesTheGame) {
    InputMapper mapper = Mapper(false);
    std::vector<glm::vec2> offered;
    mapper.SetPressFilter([&](glm::vec2 point) {
        offered.push_back(point);
        // The filter sees drawable pixels, so the press at window x 600 arrives as 1200 and is
        // taken, while the later one at 100 arrives as 200 and is declined.
        return point.x > 1000;   // an overlay on the right
    });

    // The whole gesture goes in before a single frame. Only the press may be offered to the
    // filter; the motion and release that follow share its fate, although they happen outside the
    // overlay.
    mapper.Handle(MouseButton(true, 600, 10));
    mapper.Handle(MouseMotion(100, 100));
    mapper.Handle(MouseButton(false, 100, 100));
    const engine::InputState& taken = NextFrame(mapper);

    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], glm::vec2(1200, 20));
    EXPECT_FALSE(taken.pointerPressed);
    EXPECT_FALSE(taken.pointerReleased);
    EXPECT_NE(taken.pointerPosition, glm::vec2(200, 200)) << "nor does its drag";

    // Also shows that the taken gesture ended with its release, since a new press gets through.
    mapper.Handle(MouseButton(true, 100, 100));
    EXPECT_TRUE(NextFrame(mapper).pointerPressed) << "a press the filter declines goes on to the game";
}

TEST_F(InputMapperTest, BlockingLetsGoOfThePointerAndRestsTheJoystick) {
    InputMapper mapper = Mapper(false);
    Hold(mapper, {SDL_SCANCODE_W});
    mapper.Handle(MouseButton(true, 100, 100));
    ASSERT_TRUE(NextFrame(mapper).joystickActive);

    // Both W and the mouse button are still down here, so blocking itself has to end them for the
    // game.
    mapper.SetBlocked(true);
    const engine::InputState& blocked = NextFrame(mapper);

    EXPECT_TRUE(blocked.pointerReleased) << "a drag under the overlay ends";
    EXPECT_FALSE(blocked.joystickActive);
    mapper.Handle(MouseButton(true, 300, 300));
    EXPECT_FALSE(NextFrame(mapper).pointerPressed) << "presses do not reach the game while blocked";
    // Finishes the refused press before unblocking, so the last check is about the key alone.
    mapper.Handle(MouseButton(false, 300, 300));
    mapper.SetBlocked(false);
    // W was never released, so the mapper must go on remembering held keys while blocked.
    EXPECT_TRUE(NextFrame(mapper).joystickActive) << "the key still held walks again";
}

// Focus goes to another window, which gets the key and button releases.
TEST_F(InputMapperTest, ReleasingEverythingLetsGoOfKeysPointerAndJoystick) {
    // With debug keys on, Up still walks and K goes to the game, so one mapper covers movement, a
    // game key and the pointer.
    InputMapper mapper = Mapper(true);
    Hold(mapper, {SDL_SCANCODE_UP, SDL_SCANCODE_K});
    mapper.Handle(MouseButton(true, 10, 10));
    ASSERT_TRUE(NextFrame(mapper).joystickActive);

    // No release events are sent in this test; the mapper has to produce the releases from what it
    // remembers as held.
    mapper.ReleaseAll();
    const engine::InputState& state = NextFrame(mapper);

    EXPECT_FALSE(state.joystickActive);
    EXPECT_TRUE(engine::Input::GetKeyUp(Key::K));
    EXPECT_TRUE(state.pointerReleased);
}

// A click in window points lands on the button drawn at those pixels, and the game's UI clicks it.
TEST_F(InputMapperTest, AClickOnAButtonPressesItAndADragOffItDoesNot) {
    // Matches the drawable size given to the mapper, so the pointer and the layout share one pixel
    // grid; the equal reference resolution below keeps the canvas at scale 1.
    engine::DisplaySettings::Current().SetScreenSize({1280, 720});
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {1280, 720};
    engine::SceneObject* object = scene.CreateObject("Buy", canvas->transform());
    auto* rect = object->AddComponent<engine::UIRect>();
    rect->SetAnchor({0, 1});   // top left
    rect->pivot = {0, 1};
    // Layout y grows upwards, so -100 from the top-left anchor is 100 pixels down the screen.
    rect->SetAnchoredPosition({200, -100});
    rect->SetSize({200, 100});   // pixels 200..400 across, 100..200 down: window points 100..200, 50..100
    object->AddComponent<engine::Image>();
    int clicks = 0;
    object->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    InputMapper mapper = Mapper(false);
    // The press and the release get a frame each, so the UI sees the button held before it is let
    // go.
    auto gesture = [&](glm::ivec2 down, glm::ivec2 up) {
        mapper.Handle(MouseButton(true, down.x, down.y));
        NextFrame(mapper);
        mapper.Handle(MouseMotion(up.x, up.y));
        mapper.Handle(MouseButton(false, up.x, up.y));
        NextFrame(mapper);
    };

    gesture({150, 75}, {150, 75});
    EXPECT_EQ(clicks, 1);
    gesture({150, 75}, {300, 300});
    EXPECT_EQ(clicks, 1) << "slid off before letting go";
    // Window x 50 is pixel 100, left of the button's edge at 200, so a release over the button
    // must not count.
    gesture({50, 75}, {150, 75});
    EXPECT_EQ(clicks, 1) << "went down beside it";
    // These points are pixels (398, 198) and (202, 102), just inside opposite corners. An error in
    // scaling or in the flip of y would likely push one of them out.
    gesture({199, 99}, {101, 51});
    EXPECT_EQ(clicks, 2) << "corner to corner, inside";
}

TEST(ShapeStick, ReadsZeroInTheDeadZoneAndRampsFromItsEdge) {
    struct Case {
        glm::vec2 raw;
        glm::vec2 expected;
    };
    // The rest of the travel is stretched over the full range: a raw 0.6 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5, so the output starts from zero at the zone's edge without a jump. The zone is
    // round: (0.15, 0.1) has length 0.18 and reads as zero.
    const float dead = 0.2f;
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{0.15f, 0.1f}, {0, 0}},      // inside the dead zone
        {{0.6f, 0}, {0.5f, 0}},       // half the travel past the dead zone
        {{0, -1}, {0, 1}},            // the pad's up is negative
        {{1, 1}, {0.70710678f, -0.70710678f}},  // the lower right corner: a full push, no more
    };
    for (const Case& c : cases) {
        // Both axes are checked together because the length is what gets limited: (1, 1) is about
        // 1.41 long and is cut back to 1 with its direction kept.
        glm::vec2 shaped = ShapeStick(c.raw, dead);
        EXPECT_NEAR(shaped.x, c.expected.x, 1e-5f) << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(shaped.y, c.expected.y, 1e-5f) << c.raw.x << ", " << c.raw.y;
    }
}
