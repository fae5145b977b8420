// The interface over the scene, drawn into an offscreen target and read back: widgets in their
// places and fills, the game's camera for the world and its labels, the advertisement and the
// floating joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "WindowFixture.h"
#include "client/AdOverlay.h"
#include "client/ClientCamera.h"
#include "client/InputMapper.h"
#include "client/Screenshot.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/Joystick.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

using namespace client;
using engine::FillMethod;

namespace {

// Probe points and expected edges below are written as numbers for this 400 by 300 picture, so a
// change of size means working them out again.
constexpr int interfaceWidth = 400, interfaceHeight = 300;
constexpr glm::vec4 red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1}, white{1, 1, 1, 1};

std::string Describe(const uint8_t* pixel) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", pixel[0], pixel[1], pixel[2]);
    return text;
}

// Each channel of the colour is scaled to 0..255 and rounded, and the pixel may differ from it by
// up to the tolerance. For blue's green channel, 0.2 becomes 51, so 39 to 63 pass. Alpha is not
// compared.
bool Near(const uint8_t* pixel, glm::vec4 color, int tolerance = 12) {
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(int(pixel[channel]) - int(color[channel] * 255 + 0.5f)) > tolerance) return false;
    return true;
}

// Looser than Near, so that blended edges and shaded faces still count. Red must be over 120 and
// lead both other channels by more than 60: (200, 150, 100) fails because 150 + 60 is above 200,
// and white fails because nothing leads.
bool Reddish(const uint8_t* pixel) { return pixel[0] > 120 && pixel[0] > pixel[1] + 60 && pixel[0] > pixel[2] + 60; }

// The box of pixels that pass a test, inside a rectangle of the picture.
struct Ink {
    // The box starts inside out, so the first pixel found sets all four sides through min and max.
    // Until then right is less than left, which is what found() tests. Both ends are inclusive.
    int left = interfaceWidth, right = -1, top = interfaceHeight, bottom = -1;
    bool found() const { return right >= left; }
    // Meaningful only once found() is true: an empty box gives 0.5 * (400 - 1) = 199.5, which
    // looks like a real middle.
    float middleX() const { return 0.5f * float(left + right); }
    float middleY() const { return 0.5f * float(top + bottom); }
};

// The area is clipped to the picture before any pixel is read, so it may reach past the edges. Its
// minimum is included and its maximum is not.
template <class Test> Ink FindInk(const Picture& picture, const engine::ScreenRect& area, Test test) {
    Ink ink;
    for (int y = std::max(0, int(area.min.y)); y < std::min(interfaceHeight, int(area.max().y)); ++y)
        for (int x = std::max(0, int(area.min.x)); x < std::min(interfaceWidth, int(area.max().x)); ++x)
            if (test(picture.At(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

}  // namespace

// Each test gets a new fixture, hence its own runtime, scene and canvas, while the window is
// opened once for the whole suite. Tests build widgets under the canvas, call Draw() and probe the
// returned picture.
class InterfaceTest : public WindowFixture<> {
protected:
    static void SetUpTestSuite() { OpenWindow(interfaceWidth, interfaceHeight, {interfaceWidth, interfaceHeight}); }

    void SetUp() override {
        // Without a window the canvas stays null, and Widget dereferences it when given no parent.
        if (!WindowReady()) return;
        canvas = scene.CreateObject("Canvas");
        auto* screenCanvas = canvas->AddComponent<engine::Canvas>();
        screenCanvas->referenceResolution = {interfaceWidth, interfaceHeight};   // a reference pixel is a screen pixel
    }

    // Hides the base class's Draw and supplies this fixture's runtime and provisional camera, so a
    // test only has to change the scene between two calls.
    Picture Draw() { return WindowFixture::Draw(runtime, fallback); }

    // A widget with its top-left corner at `at` in screen pixels.
    engine::SceneObject* Widget(const std::string& name, glm::vec2 at, glm::vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = scene.CreateObject(name, (parent ? parent : canvas)->transform());
        auto* rect = object->AddComponent<engine::UIRect>();
        // Interface coordinates grow upwards while screen pixels grow downwards. With anchor and
        // pivot both at the top-left corner, negating y is the whole conversion: `at` {100, 50}
        // with size {200, 200} covers x 100..300 and y 50..250 on the screen.
        rect->SetAnchor({0, 1});
        rect->pivot = {0, 1};
        rect->SetAnchoredPosition({at.x, -at.y});
        rect->SetSize(size);
        return object;
    }

    engine::Image* ImageWidget(glm::vec2 at, glm::vec2 size, glm::vec4 color) {
        auto* image = Widget("Image", at, size)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // The camera hangs 20 units over the target and is pitched 90 degrees to look straight down. A
    // halfHeight of 5 makes the 300-pixel height span 10 world units, or 30 pixels a unit. The
    // main tag marks it as the game's camera.
    engine::Camera* CameraLookingDownAt(glm::vec3 target, float halfHeight) {
        engine::SceneObject* object = scene.CreateObject("Main Camera");
        object->tag = engine::Camera::mainTag;
        object->transform()->SetPosition(target + glm::vec3(0, 20, 0));
        object->transform()->SetEulerAngles({90, 0, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = halfHeight;
        camera->backgroundColor = {0.05f, 0.05f, 0.05f, 1};
        return camera;
    }

    engine::Runtime runtime;
    // A reference to a scene made by the runtime, so runtime has to be declared before it: members
    // are initialised in order of declaration.
    engine::Scene& scene = runtime.NewActiveScene("Interface", 1);
    engine::SceneObject* canvas = nullptr;
    ClientCamera fallback = ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 5);
};

// A 200-pixel image in the middle of the screen, probed in the middle of each quarter.
TEST_F(InterfaceTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
    struct Case {
        const char* what;
        int origin;   // bottom, right, top, left
        bool clockwise;
        float amount;
        bool topLeft, topRight, bottomRight, bottomLeft;
    };
    // The sweep can be followed like a clock hand. A quarter clockwise from the top runs from 12
    // to 3 and fills only the top right; three quarters clockwise from the left run from 9 over 12
    // and 3 to 6 and leave only the bottom left empty.
    const Case cases[] = {
        {"a quarter from the top, clockwise", 2, true, 0.25f, false, true, false, false},
        {"a quarter from the top, counter-clockwise", 2, false, 0.25f, true, false, false, false},
        {"half from the bottom, clockwise", 0, true, 0.5f, true, false, false, true},
        {"a quarter from the right, clockwise", 1, true, 0.25f, false, false, true, false},
        {"three quarters from the left, clockwise", 3, true, 0.75f, true, true, true, false},
        {"all of it", 0, true, 1, true, true, true, true},
        {"none of it", 0, true, 0, false, false, false, false},
    };
    engine::Image* image = ImageWidget({100, 50}, {200, 200}, red);
    image->fillMethod = FillMethod::Radial;
    const glm::ivec2 center{200, 150};
    // Same order as the expected flags: top left, top right, bottom right, bottom left, with y
    // downwards. Each probe lies on a diagonal, as far as possible from the sweep's edges, and
    // about 71 pixels from the centre, so it is also inside a circle of radius 100.
    const glm::ivec2 probes[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    for (const Case& c : cases) {
        // One image serves all cases, so every setting that varies is written again before
        // drawing.
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        for (const char* sprite : {"", "circle"}) {
            image->sprite = sprite;
            Picture picture = Draw();
            const bool expected[] = {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft};
            for (int quarter = 0; quarter < 4; ++quarter) {
                const uint8_t* pixel = picture.At(center.x + probes[quarter].x, center.y + probes[quarter].y);
                EXPECT_EQ(Reddish(pixel), expected[quarter])
                    << c.what << " (sprite \"" << sprite << "\"), quarter " << quarter << " shows " << Describe(pixel);
            }
        }
    }
}

TEST_F(InterfaceTest, EdgeFillsShowThePartNextToTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        glm::ivec2 filled, empty;   // probes
    };
    // The image spans x 100..300, y 100..200; 30% filled.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {120, 150}, {220, 150}},   // from the left
        {FillMethod::Horizontal, 1, {280, 150}, {180, 150}},   // from the right
        {FillMethod::Vertical, 0, {200, 190}, {200, 130}},     // from the bottom
        {FillMethod::Vertical, 1, {200, 110}, {200, 170}},     // from the top
    };
    engine::Image* image = ImageWidget({100, 100}, {200, 100}, red);
    // 30% of the 200-pixel width is 60 pixels and of the 100-pixel height 30. From the left x
    // 100..160 is filled, from the right 240..300, from the bottom y 170..200 and from the top
    // 100..130. Each pair of probes falls on either side of that edge.
    image->SetFillAmount(0.3f);
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        Picture picture = Draw();
        EXPECT_TRUE(Reddish(picture.At(c.filled.x, c.filled.y))) << int(c.method) << "/" << c.origin;
        EXPECT_FALSE(Reddish(picture.At(c.empty.x, c.empty.y))) << int(c.method) << "/" << c.origin;
    }
}

TEST_F(InterfaceTest, ASliderFillsItsBarUpToItsValue) {
    auto* slider = Widget("Bar", {50, 130}, {300, 40})->AddComponent<engine::Slider>();
    // The fill counts from the range's minimum: (35 - 10) / (110 - 10) = 0.25. On a bar spanning x
    // 50..350 the edge is at 125, so the probe at 80 sees the fill and the one at 260 the
    // background.
    slider->SetRange(10, 110);
    slider->SetValue(35);   // a quarter of the range
    slider->fillColor = red;
    slider->backgroundColor = blue;

    Picture picture = Draw();

    EXPECT_TRUE(Near(picture.At(80, 150), red)) << Describe(picture.At(80, 150));
    EXPECT_TRUE(Near(picture.At(260, 150), blue)) << Describe(picture.At(260, 150));
}

TEST_F(InterfaceTest, TextsSitWhereTheirAlignmentPutsThem) {
    using engine::TextAlignment;
    struct Case {
        TextAlignment alignment;
        int column;   // 0 left, 1 centre, 2 right
        int row;      // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 0},   {TextAlignment::Center, 1, 1}, {TextAlignment::BottomRight, 2, 2},
        {TextAlignment::Left, 0, 1},      {TextAlignment::Bottom, 1, 2},
    };
    // Spans x 20..380 and y 40..240, so the left, centre and right targets are x 20, 200 and 380,
    // and the top, middle and bottom ones y 40, 140 and 240.
    const engine::ScreenRect box{{20, 40}, {360, 200}};
    auto* text = Widget("Label", box.min, box.size)->AddComponent<engine::Text>();
    text->text = "$88";
    text->fontSize = 40;
    text->color = red;
    for (bool bold : {false, true})
        for (const Case& c : cases) {
            text->alignment = c.alignment;
            text->bold = bold;
            Ink ink = FindInk(Draw(), box, Reddish);
            // Stops here when nothing was drawn, since the sides of an empty box would be compared
            // as if they were real positions.
            ASSERT_TRUE(ink.found()) << int(c.alignment);
            float expectedX = box.min.x + box.size.x * 0.5f * float(c.column);
            float expectedY = box.min.y + box.size.y * 0.5f * float(c.row);
            // The side measured is the one the alignment pins: the left edge of the ink for
            // left-aligned text, the right edge for right-aligned, the middle for centred. This
            // way the width of the text does not enter into the check.
            float x = c.column == 0 ? float(ink.left) : c.column == 2 ? float(ink.right) : ink.middleX();
            float y = c.row == 0 ? float(ink.top) : c.row == 2 ? float(ink.bottom) : ink.middleY();
            EXPECT_NEAR(x, expectedX, 8) << int(c.alignment) << (bold ? " bold" : "");
            // More slack than across, because glyphs do not fill the full height of their line.
            EXPECT_NEAR(y, expectedY, 14) << int(c.alignment) << (bold ? " bold" : "");
        }
}

TEST_F(InterfaceTest, TextTooWideForItsBoxIsShrunkIntoIt) {
    const engine::ScreenRect box{{100, 100}, {200, 60}};
    auto* text = Widget("Label", box.min, box.size)->AddComponent<engine::Text>();
    // 21 characters at size 48 in a 200-pixel box leave under 10 pixels for each, so the text
    // cannot fit at its own size.
    text->text = "1234567890 1234567890";
    text->fontSize = 48;
    text->color = red;

    Picture picture = Draw();
    // The whole picture is searched, not just the box, so that text spilling out of the box is
    // seen.
    Ink ink = FindInk(picture, {{0, 0}, {interfaceWidth, interfaceHeight}}, Reddish);

    ASSERT_TRUE(ink.found());
    EXPECT_GE(ink.left, int(box.min.x) - 2);
    EXPECT_LE(ink.right, int(box.max().x) + 2);
    // The ink has to be more than 160 of the box's 200 pixels wide.
    EXPECT_GT(ink.right - ink.left, int(box.size.x * 0.8f)) << "shrunk to fit, not further";
}

TEST_F(InterfaceTest, CanvasGroupsFadeAndButtonsThatCannotBePressedAreDimmed) {
    // The button is a child of the group, so fading the group has to reach it through the
    // hierarchy.
    engine::SceneObject* group = Widget("Group", {0, 0}, {interfaceWidth, interfaceHeight});
    auto* fade = group->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* buttonObject = Widget("Button", {150, 100}, {100, 100}, group);
    buttonObject->AddComponent<engine::Image>()->color = white;
    auto* button = buttonObject->AddComponent<engine::Button>();
    const glm::ivec2 probe{200, 150};

    // Red, since the sky behind is bluish green.
    uint8_t shown = Draw().At(probe.x, probe.y)[0];
    button->interactable = false;
    // The byte is copied out while the temporary picture still exists; a pointer into it would
    // dangle after this statement.
    uint8_t dimmed = Draw().At(probe.x, probe.y)[0];
    button->interactable = true;
    fade->alpha = 0;
    uint8_t hidden = Draw().At(probe.x, probe.y)[0];
    // Each setting is put back before the next is tried, so every sample differs from the first in
    // one thing only.
    fade->alpha = 1;
    buttonObject->SetActive(false);
    uint8_t inactive = Draw().At(probe.x, probe.y)[0];

    EXPECT_GT(shown, 240);
    EXPECT_LT(dimmed + 40, shown);
    EXPECT_LT(hidden + 100, shown) << "a group at alpha 0 shows nothing";
    // Exact equality: at alpha 0 the pixel is the same as with the button switched off, with no
    // trace of it left.
    EXPECT_EQ(hidden, inactive);
}

TEST_F(InterfaceTest, TheGamesCameraShowsTheWorldAndPlacesItsLabels) {
    engine::SceneObject* crate = scene.CreateObject("Crate");
    crate->transform()->SetPosition({12, 0.5f, 8});
    crate->AddComponent<engine::MeshLook>()->look = {engine::MeshKind::Box, red, {1, 1, 1}, {}};
    engine::Camera* camera = CameraLookingDownAt({10, 0, 8}, 5);
    engine::SceneObject* labels = scene.CreateObject("Labels");
    auto* world = labels->AddComponent<engine::Canvas>();
    world->renderMode = engine::CanvasMode::WorldSpace;
    // The 100-pixel price measures 100 * 0.01 = 1 world unit, which this camera shows about 30
    // pixels wide.
    world->worldUnitsPerPixel = 0.01f;
    engine::SceneObject* price = scene.CreateObject("Price", labels->transform());
    price->transform()->SetPosition({8, 0, 9});
    price->AddComponent<engine::UIRect>()->SetSize({100, 100});   // one world unit across
    price->AddComponent<engine::Image>()->color = blue;

    Picture picture = Draw();

    EXPECT_TRUE(painter().usedGameCamera());
    glm::vec3 crateOnScreen = camera->WorldToScreenPoint({12, 1, 8});
    glm::vec3 priceOnScreen = camera->WorldToScreenPoint({8, 0, 9});
    // The crate is 2 units right of the camera's target, 60 pixels at 30 a unit, so it lands near
    // x 260, past the limit of 240. The price, 1 unit up, lands near y 120, above 130.
    EXPECT_GT(crateOnScreen.x, interfaceWidth / 2 + 40) << "+X is to the right";
    EXPECT_LT(priceOnScreen.y, interfaceHeight / 2 - 20) << "+Z is up the screen";
    const uint8_t* cratePixel = picture.At(int(crateOnScreen.x), int(crateOnScreen.y));
    const uint8_t* pricePixel = picture.At(int(priceOnScreen.x), int(priceOnScreen.y));
    EXPECT_TRUE(Reddish(cratePixel)) << Describe(cratePixel);
    EXPECT_TRUE(Near(pricePixel, blue)) << Describe(pricePixel);
    // The screen's centre is the camera's target, {10, 0, 8}, which lies between the crate and the
    // price.
    EXPECT_TRUE(Near(picture.At(interfaceWidth / 2, interfaceHeight / 2), camera->backgroundColor)) << "the camera's background";

    camera->gameObject()->SetActive(false);
    // The picture is dropped, but the draw is needed: usedGameCamera() is asked about the latest
    // drawing.
    Draw();
    EXPECT_FALSE(painter().usedGameCamera()) << "without a game camera the provisional one draws";
}

namespace {

// Counts the advertisement's events. It is subscribed by address, so it has to be unsubscribed
// before it goes out of scope.
struct AdWitness {
    int rewards = 0;
    int hidden = 0;
    void Rewarded(const std::string&, const engine::AdReward&, const engine::AdInfo&) { ++rewards; }
    void Hidden(const std::string&, const engine::AdInfo&) { ++hidden; }
};

}  // namespace

TEST_F(InterfaceTest, AnAdvertisementCoversTheGameUntilItsCloseControlIsPressed) {
    ImageWidget({0, 0}, {interfaceWidth, interfaceHeight}, red);   // the game's screen
    engine::LocalAdMediation& ads = engine::Services::Local().ads();
    AdWitness witness;
    ads.rewardedReceivedReward.Subscribe(&witness, &AdWitness::Rewarded);
    ads.rewardedHidden.Subscribe(&witness, &AdWitness::Hidden);
    ads.ForceFill(true);
    ads.ForceOutcome(engine::AdOutcome::Watched);
    ads.Initialize();
    ads.LoadRewarded(ads.identifiers().rewardedAdUnitId);
    // The load gets two seconds of game time before readiness is asked for.
    runtime.StepSeconds(2);
    ASSERT_TRUE(ads.IsReady());
    ads.ShowRewarded("ChestRewarded");
    ASSERT_TRUE(ads.IsShowing());

    Picture covered = Draw();
    EXPECT_FALSE(Reddish(covered.At(10, interfaceHeight - 10))) << "the game is hidden";
    AdOverlay::Layout layout = AdOverlay::LayoutFor({interfaceWidth, interfaceHeight});
    Ink title = FindInk(covered, layout.card, [](const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; });
    EXPECT_TRUE(title.found()) << "the card has its white title";

    InputMapper mapper(false);
    mapper.SetWindowGeometry({interfaceWidth, interfaceHeight}, {interfaceWidth, interfaceHeight});
    // The overlay is offered each press first, with the same screen size as the layout above, so
    // the points clicked match its rectangles.
    mapper.SetPressFilter([](glm::vec2 point) { return AdOverlay::TakePress(point, {interfaceWidth, interfaceHeight}); });
    auto click = [&](glm::vec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = int(at.x);
        event.button.y = int(at.y);
        mapper.Handle(event);
        // Only the type changes; button and position stay from the press. Both events are handled
        // before the one step that follows.
        event.type = SDL_MOUSEBUTTONUP;
        mapper.Handle(event);
        runtime.Step(1.0f / 60);
    };
    click(layout.card.center());
    EXPECT_TRUE(ads.IsShowing()) << "a press on the advertisement itself does not close it";
    EXPECT_FALSE(engine::Input::state().pointerPressed) << "nor does it reach the game";
    click(layout.closeButton.center());
    runtime.Step(1.0f / 60);

    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(witness.hidden, 1);
    EXPECT_EQ(witness.rewards, 0) << "closed early: no reward";
    EXPECT_TRUE(Reddish(Draw().At(10, interfaceHeight - 10))) << "the game shows again";
    ads.rewardedReceivedReward.Unsubscribe(&witness, &AdWitness::Rewarded);
    ads.rewardedHidden.Unsubscribe(&witness, &AdWitness::Hidden);
}

TEST_F(InterfaceTest, TheFloatingJoystickShowsWhereTheDragBeganAndWhereTheKnobIs) {
    auto* joystick = canvas->AddComponent<engine::Joystick>();
    joystick->handleRange = 60;
    const glm::vec2 origin{120, 200}, drag{120 + 40, 200};
    engine::Input::Source().PointerDown(origin);
    // A step between press and move lets the joystick take the press as its origin before the
    // pointer leaves it.
    runtime.Step(1.0f / 60);
    engine::Input::Source().PointerMove(drag);
    runtime.Step(1.0f / 60);
    ASSERT_TRUE(joystick->isDragged());

    Picture picture = Draw();

    const uint8_t* knob = picture.At(int(joystick->knob().x), int(joystick->knob().y));
    // 58 pixels out, just within the 60-pixel handle range, while the next probe at 90 is beyond
    // it.
    const uint8_t* ring = picture.At(int(origin.x - 58), int(origin.y));   // on the ring, opposite the knob
    const uint8_t* away = picture.At(int(origin.x), int(origin.y - 90));
    EXPECT_GT(knob[1], 215) << Describe(knob);
    EXPECT_GT(ring[1], away[1] + 40) << "ring " << Describe(ring) << ", beyond it " << Describe(away);

    engine::Input::Source().PointerUp(drag);
    runtime.Step(1.0f / 60);
    Picture released = Draw();
    const uint8_t* after = released.At(int(joystick->knob().x), int(joystick->knob().y));
    // `away` points into the first picture, which therefore has to stay alive while the second is
    // drawn.
    EXPECT_EQ(after[1], away[1]) << "released, it is gone";
}
