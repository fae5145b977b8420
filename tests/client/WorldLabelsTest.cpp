// What the world's labels are drawn as, where an order's bubble sits, the rising money number, and
// where the tutorial's pointer goes when its target is on the screen or off it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/TutorialPointer.h"
#include "client/WorldLabels.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace client;

namespace {

// Hands widgets, sizes, strings and projected points straight to the label and pointer functions
// and compares what they return, with no window or runtime. Parts holds the images and texts that
// the widgets point at, so it has to outlive them. Its blank text stays empty, to stand for a text
// object with nothing to show.
struct Parts {
    engine::Image radial, picture;
    engine::Text number, blank;
    Parts() {
        radial.fillMethod = engine::FillMethod::Radial;
        number.text = "$250";
    }
};

// Null stands for a part the object lacks. The widget keeps the bare pointers and owns neither.
engine::UIWidget With(engine::Image* image, engine::Text* text) {
    engine::UIWidget widget;
    widget.image = image;
    widget.text = text;
    widget.worldSpace = true;
    return widget;
}

// A radial image makes a Ring with or without a text. Otherwise a filled text makes a Bubble
// beside a picture and a Tag alone, and an empty text counts as no text, which leaves Plain.
TEST(WorldLabels, ACanvasWidgetsSayWhatKindOfLabelItIs) {
    Parts parts;
    struct Case {
        const char* what;
        std::vector<engine::UIWidget> widgets;
        WorldLabelKind kind;
    };
    const Case cases[] = {
        {"a pad: its bar and price", {With(&parts.radial, nullptr), With(nullptr, &parts.number)}, WorldLabelKind::Ring},
        {"the character's paying bar alone", {With(&parts.radial, nullptr)}, WorldLabelKind::Ring},
        {"an order: count and product", {With(nullptr, &parts.number), With(&parts.picture, nullptr)}, WorldLabelKind::Bubble},
        {"a station's MAX", {With(nullptr, &parts.number)}, WorldLabelKind::Tag},
        {"a floor marker", {With(&parts.picture, nullptr)}, WorldLabelKind::Plain},
        {"a picture beside an empty text", {With(nullptr, &parts.blank), With(&parts.picture, nullptr)}, WorldLabelKind::Plain},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOf(c.widgets), c.kind) << c.what;
}

TEST(WorldLabels, AnOrderBubbleSitsAboveItsAnchorAndHoldsItsContent) {
    const glm::vec2 anchor{400, 300};
    for (float height : {14.0f, 20.0f, 64.0f}) {
        engine::ScreenRect body = BubbleBody(anchor, 3 * height, height);
        // Screen y grows downwards, so max().y is the body's lower edge and must stay under 300
        // here.
        EXPECT_LT(body.max().y, anchor.y) << "the tail's tip is the anchor, below the body";
        EXPECT_NEAR(body.center().x, anchor.x, 0.01f);
        EXPECT_GE(body.size.x, 3 * height);
        EXPECT_GE(body.size.y, height);
    }
}

// Amounts that begin with the dollar sign gain a plus; a word such as MAX and an empty text come
// back unchanged.
TEST(WorldLabels, MoneyComingInReadsAsAPlusNumber) {
    EXPECT_EQ(FeedbackText("$25"), "+$25");
    EXPECT_EQ(FeedbackText("$1.5K"), "+$1.5K");
    EXPECT_EQ(FeedbackText("MAX"), "MAX");
    EXPECT_EQ(FeedbackText(""), "");
}

TEST(TutorialPointer, OverTheTargetOnScreenOnTheEdgeTowardsItOtherwise) {
    const glm::vec2 screen{1280, 720};
    const float margin = 40;
    struct Case {
        const char* where;
        glm::vec3 projected;
        bool onScreen;
        glm::vec2 at;
        float angle;
    };
    // Off the screen, the mark lies where the line from the centre to the target meets the screen
    // less its margin. For {-1280, 720} the offset from {640, 360} is {-1920, 360}; scaled by 600
    // / 1920 to reach x = 40 it gives y = 360 + 112.5 = 472.5, at 169.38 degrees. A negative z is
    // behind the camera and turns the offset round, so a point seen to the right is marked on the
    // left.
    const Case cases[] = {
        {"in the middle", {640, 360, 10}, true, {640, 360}, 90},
        {"near the left edge, still inside", {41, 360, 10}, true, {41, 360}, 90},
        {"right of the screen", {2000, 360, 10}, false, {1240, 360}, 0},
        {"above it", {640, -500, 10}, false, {640, 40}, -90},
        {"below it", {640, 5000, 10}, false, {640, 680}, 90},
        {"far left and a little below", {-1280, 720, 10}, false, {40, 472.5f}, 169.38f},
        {"behind the camera, seen to the right", {2000, 360, -5}, false, {40, 360}, 180},
    };
    for (const Case& c : cases) {
        PointerMark mark = PointerFor(c.projected, screen, margin);
        EXPECT_EQ(mark.onScreen, c.onScreen) << c.where;
        EXPECT_NEAR(mark.at.x, c.at.x, 0.5f) << c.where;
        EXPECT_NEAR(mark.at.y, c.at.y, 0.5f) << c.where;
        if (!c.onScreen) {
            // The remainder brings the difference into -180 to 180, so that 180 and -180 count as
            // the same direction.
            EXPECT_NEAR(std::remainder(mark.angleDegrees - c.angle, 360.0f), 0, 0.5f) << c.where;
        }
    }
}

}  // namespace
