// Renders hand-built lists into an offscreen target of a hidden window and reads the picture back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image.h>

#include "TestDisplay.h"
#include "PinnedDrivers.h"
#include "client/ClientCamera.h"
#include "client/OffscreenTarget.h"
#include "client/RenderList.h"
#include "client/RenderQuality.h"
#include "client/Renderer.h"
#include "client/Screenshot.h"
#include "client/Window.h"

using namespace client;
using engine::MeshKind;

namespace {

constexpr int renderWidth = 320, renderHeight = 240;
// The cast comes before the division; whole numbers would give 1 instead of 1.333.
constexpr float aspect = float(renderWidth) / renderHeight;

enum class Channel { Red, Green, Blue };

// Red must beat both others strictly, and green must beat blue, so ties fall through to Blue: a
// grey (51, 51, 51) counts as Blue.
Channel Dominant(const uint8_t* pixel) {
    if (pixel[0] > pixel[1] && pixel[0] > pixel[2]) return Channel::Red;
    return pixel[1] > pixel[2] ? Channel::Green : Channel::Blue;
}

// Goes through the same comparison as a drawn pixel, so expected and seen colours follow the same
// tie rules. Alpha plays no part.
Channel DominantOf(glm::vec4 color) {
    uint8_t bytes[3] = {uint8_t(color.r * 255), uint8_t(color.g * 255), uint8_t(color.b * 255)};
    return Dominant(bytes);
}

std::string Describe(const uint8_t* pixel) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", pixel[0], pixel[1], pixel[2]);
    return text;
}

// The size is applied before the move, so the position is not scaled: with size 2 at x = 3, a
// model point at 0.5 lands at 4.
glm::mat4 Placed(glm::vec3 position, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1), position), size);
}

// Members are destroyed in reverse order, so the target and the renderer go before the window
// whose GL context they use. Keep the window first.
struct Gpu {
    Window window;
    Renderer renderer;
    OffscreenTarget target;
};

}  // namespace

// One window, renderer and target serve the whole suite, so a test that changes renderer state
// must put it back for the next one.
class RenderTest : public ::testing::Test {
protected:
    // Leaves one of three states for SetUp to read. Without a display or window gpu is null and
    // each test is skipped with skipReason; with a window but a failed renderer or target gpu
    // stays set and initProblem makes each test fail; otherwise the tests run.
    static void SetUpTestSuite() {
        if (!testing_display::Ensure(&skipReason)) return;
        // Opens a window of its own, so it has to come after Ensure has found a display.
        third_party_leaks::KeepGraphicsDriversLoaded();
        gpu = std::make_unique<Gpu>();
        WindowOptions options;
        options.width = renderWidth;
        options.height = renderHeight;
        options.hidden = true;
        options.msaaSamples = 0;
        if (!gpu->window.Open(options, &skipReason)) {
            gpu.reset();
            return;
        }
        std::string problem;
        if (!gpu->renderer.Init(&problem) || !gpu->target.Create(renderWidth, renderHeight)) {
            // Create gives no text of its own, so an empty problem here means the renderer started
            // and the target is what failed.
            initProblem = problem.empty() ? "the offscreen target is incomplete" : problem;
        }
    }
    // Releases the GL objects and the window at the end of the suite rather than during the
    // destruction of static objects.
    static void TearDownTestSuite() { gpu.reset(); }

    void SetUp() override {
        if (!gpu) GTEST_SKIP() << "no display: " << skipReason;
        ASSERT_TRUE(initProblem.empty()) << initProblem;
    }

    // The picture has to be read while the target is still bound, so Unbind comes last.
    Picture Render(const RenderList& list) {
        Picture picture;
        gpu->target.Bind();
        gpu->renderer.Draw(list, renderWidth, renderHeight);
        ReadPicture(renderWidth, renderHeight, picture);
        OffscreenTarget::Unbind();
        return picture;
    }

    static RenderList ListFor(const ClientCamera& camera) {
        RenderList list;
        list.view = camera.View();
        list.projection = camera.Projection(aspect);
        return list;
    }

    // The pixel (from the top left) where a world point lands.
    static glm::ivec2 PixelOf(const RenderList& list, glm::vec3 world) {
        glm::vec4 clip = list.projection * list.view * glm::vec4(world, 1);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Normalised coordinates run from -1 to 1 with y up, while picture rows count down from
        // the top, so y is flipped. For example (0.5, 0.5) becomes column 0.75 * 320 = 240 and row
        // 0.25 * 240 = 60.
        return {int((ndc.x * 0.5f + 0.5f) * renderWidth), int((0.5f - ndc.y * 0.5f) * renderHeight)};
    }

    static const uint8_t* PixelAt(const Picture& picture, const RenderList& list, glm::vec3 world) {
        glm::ivec2 pixel = PixelOf(list, world);
        // The expectation does not stop the test, so the clamp below keeps the read inside the
        // picture even when the point is off screen.
        EXPECT_TRUE(pixel.x >= 0 && pixel.x < renderWidth && pixel.y >= 0 && pixel.y < renderHeight) << "off screen";
        return picture.At(std::clamp(pixel.x, 0, renderWidth - 1), std::clamp(pixel.y, 0, renderHeight - 1));
    }

    // A quality for one test; the others draw at the renderer's default.
    struct QualityFor {
        // The old quality is taken in the initialiser list, before SetQuality replaces it; the
        // destructor puts it back even when an assertion leaves the test early.
        QualityFor(Renderer& renderer, const RenderQuality& quality) : renderer(renderer), before(renderer.quality()) {
            renderer.SetQuality(quality);
        }
        ~QualityFor() { renderer.SetQuality(before); }
        Renderer& renderer;
        RenderQuality before;
    };

    static inline std::unique_ptr<Gpu> gpu;
    static inline std::string skipReason;
    static inline std::string initProblem;
};

TEST_F(RenderTest, FloorAndBoxesShowWhereTheCameraLooks) {
    RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 6));
    list.clearColor = {0.2f, 0.2f, 0.2f, 1};
    const glm::vec4 floor{0.3f, 0.75f, 0.3f, 1}, red{0.9f, 0.15f, 0.1f, 1}, blue{0.15f, 0.2f, 0.9f, 1};
    list.Add(MeshKind::Quad, Placed({0, 0, 0}, {9, 1, 9}), floor);
    list.Add(MeshKind::Box, Placed({3, 0.5f, 0}, {1, 1, 1}), red);
    list.Add(MeshKind::Box, Placed({-3, 0.5f, 0}, {1, 1, 1}), blue);
    list.Add(MeshKind::Sphere, Placed({0, 0.5f, 3}, {1, 1, 1}), red);

    Picture picture = Render(list);

    const uint8_t* center = picture.At(renderWidth / 2, renderHeight / 2);
    EXPECT_EQ(Dominant(center), Channel::Green) << "centre " << Describe(center);
    // The points lie on the things themselves: the boxes are 1 high and centred at 0.5, so y = 1
    // is their top, and the sphere is aimed at through its centre.
    glm::ivec2 east = PixelOf(list, {3, 1, 0}), west = PixelOf(list, {-3, 1, 0}), north = PixelOf(list, {0, 0.5f, 3});
    EXPECT_GT(east.x, renderWidth / 2) << "+X is to the camera's right";
    EXPECT_LT(west.x, renderWidth / 2);
    EXPECT_LT(north.y, renderHeight / 2) << "+Z is ahead of a camera at yaw 0, so higher in the picture";
    EXPECT_EQ(Dominant(picture.At(east.x, east.y)), Channel::Red) << Describe(picture.At(east.x, east.y));
    EXPECT_EQ(Dominant(picture.At(west.x, west.y)), Channel::Blue) << Describe(picture.At(west.x, west.y));
    EXPECT_EQ(Dominant(picture.At(north.x, north.y)), Channel::Red) << Describe(picture.At(north.x, north.y));
    const uint8_t* corner = picture.At(0, 0);
    // 0.2 * 255 is 51.
    EXPECT_NEAR(corner[0], 51, 1) << "the top corner lies beyond the floor and shows the clear colour";

    // Keeps the top three bits of each channel, so shades that differ slightly mostly fall
    // together: the clear colour (51, 51, 51) becomes 1, 1, 1, packed as 64 + 8 + 1 = 73.
    std::set<int> colors;
    for (size_t i = 0; i < picture.pixels.size(); i += 4)
        colors.insert((picture.pixels[i] >> 5) << 6 | (picture.pixels[i + 1] >> 5) << 3 | picture.pixels[i + 2] >> 5);
    EXPECT_GE(colors.size(), 4u) << "clear colour, floor, red and blue at least";
}

// Every kind, several instances each, opaque and blended, mirrored and not: each instance must show in
// its own colour at its own place, so the instance ranges of the shared buffer line up.
TEST_F(RenderTest, EveryInstanceOfEveryMeshKindDrawsInItsOwnColour) {
    RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 6));
    list.clearColor = {0.05f, 0.05f, 0.05f, 1};
    const std::array<glm::vec4, 3> primaries{glm::vec4{0.9f, 0.1f, 0.1f, 1}, glm::vec4{0.1f, 0.9f, 0.1f, 1},
                                             glm::vec4{0.1f, 0.1f, 0.9f, 1}};
    std::vector<glm::vec3> centers;
    for (int kind = 0; kind < int(MeshKind::Count); ++kind)
        for (int i = 0; i < 6; ++i) {
            glm::vec3 center{-6.5f + 1.6f * float(i), 0, -3.2f + 1.6f * float(kind)};
            // The colour steps on with both the instance and the kind, so neighbours in a row or
            // column differ and a range shifted by one would show the wrong colour.
            glm::vec4 color = primaries[size_t(i + kind) % 3];
            // Instances 2 and 5 of each kind are see-through, and the odd ones are mirrored in X
            // by the next line, so opaque, blended and mirrored items are mixed within one kind.
            color.a = i % 3 == 2 ? 0.7f : 1.0f;
            glm::vec3 size{i % 2 ? -0.8f : 0.8f, 0.8f, 0.8f};
            list.Add(MeshKind(kind), Placed(center, size), color);
            centers.push_back(center);
        }

    Picture picture = Render(list);

    // One centre was stored for each item added, so the same index serves both lists, and n % 6
    // gives back the instance number within its kind.
    for (size_t n = 0; n < list.items.size(); ++n) {
        const uint8_t* pixel = PixelAt(picture, list, centers[n]);
        EXPECT_EQ(Dominant(pixel), DominantOf(list.items[n].color))
            << engine::MeshKindName(list.items[n].mesh) << " #" << n % 6 << " shows " << Describe(pixel);
    }
}

// A mirrored model turns its triangles the other way and a flattened one has no volume; both must
// still show their outside, lit as the plain model is.
TEST_F(RenderTest, MirroredAndFlattenedModelsLightLikeThePlainOne) {
    RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 30, 50, 30, 6));
    const glm::vec4 color{0.8f, 0.6f, 0.3f, 1};
    struct Case {
        MeshKind mesh;
        glm::vec3 size;
        const char* what;
    };
    // The first case is the reference for the rest. The last has a scale of 0 in Y, so its model
    // matrix has no inverse and its normal cannot be had by inverting that matrix.
    const Case cases[] = {{MeshKind::Box, {1, 1, 1}, "plain box"}, {MeshKind::Box, {-1, 1, 1}, "box mirrored in X"},
                          {MeshKind::Box, {1, 1, -1}, "box mirrored in Z"}, {MeshKind::Quad, {1, 1, 1}, "plain quad"},
                          {MeshKind::Quad, {1, 0, 1}, "quad flattened to nothing in Y"}};
    std::vector<glm::vec3> tops;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Boxes reach half a unit above their centre and quads lie at theirs, so these heights put
        // every surface under test at y = 1. The bool below becomes 1 or 0 and adds the half only
        // for boxes.
        glm::vec3 center{-4.0f + 2.0f * float(i), cases[i].mesh == MeshKind::Quad ? 1.0f : 0.5f, 0};
        list.Add(cases[i].mesh, Placed(center, cases[i].size), color);
        tops.push_back(center + glm::vec3(0, 0.5f, 0) * float(cases[i].mesh == MeshKind::Box));
    }

    Picture picture = Render(list);

    const uint8_t* plain = PixelAt(picture, list, tops[0]);
    for (size_t i = 1; i < std::size(cases); ++i) {
        const uint8_t* pixel = PixelAt(picture, list, tops[i]);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], plain[channel], 3) << cases[i].what << " shows " << Describe(pixel)
                                                           << ", the plain box " << Describe(plain);
    }
}

TEST_F(RenderTest, PicturesRunFromTheTopAndSurviveThePngFile) {
    RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 6));
    list.clearColor = {0.05f, 0.05f, 0.05f, 1};
    list.Add(MeshKind::Box, Placed({0, 0, 3}, {2, 1, 2}), {0.9f, 0.1f, 0.1f, 1});

    Picture picture = Render(list);

    glm::ivec2 north = PixelOf(list, {0, 0.5f, 3});
    // Makes sure the box lies in the upper half; otherwise the mirrored row below would prove
    // nothing about which way the rows run.
    ASSERT_LT(north.y, renderHeight / 2);
    EXPECT_EQ(Dominant(picture.At(north.x, north.y)), Channel::Red);
    // The clear colour's red is about 13 of 255, well under 20, while the box would be far
    // brighter.
    EXPECT_LT(picture.At(north.x, renderHeight - 1 - north.y)[0], 20) << "the mirror place is empty";

    // The process id keeps test processes running at the same time from writing to the same file.
    std::string path = ::testing::TempDir() + "render_test_" + std::to_string(::getpid()) + ".png";
    std::string problem;
    ASSERT_TRUE(WritePng(path, picture, &problem)) << problem;
    int readWidth = 0, readHeight = 0, channels = 0;
    // Asking for 4 channels gives RGBA bytes in the layout of picture.pixels, whatever the file
    // stores.
    uint8_t* read = stbi_load(path.c_str(), &readWidth, &readHeight, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readWidth, renderWidth);
    EXPECT_EQ(readHeight, renderHeight);
    // PNG loses nothing, so the bytes must match exactly.
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), read));
    stbi_image_free(read);
    std::remove(path.c_str());
}

// Needs no window, so it stands outside the fixture and runs without a display too. The 16 bytes
// are 2 by 2 pixels of 4 channels.
TEST(Screenshot, ReportsAFileItCannotWrite) {
    Picture picture{2, 2, std::vector<uint8_t>(16, 255)};
    std::string problem;
    EXPECT_FALSE(WritePng("no-such-folder/shot.png", picture, &problem));
    EXPECT_EQ(problem.rfind("no-such-folder/shot.png: ", 0), 0u) << problem;
}

// Without a shadow map, standing objects darken the floor beside them; flat, see-through and
// high-flying ones do not.
TEST_F(RenderTest, GroundShadowsFallOnlyUnderStandingObjects) {
    QualityFor low(gpu->renderer, RenderQuality::Low());
    struct Case {
        const char* what;
        MeshKind mesh;
        glm::vec3 size;
        float height;   // of the object's base above the floor
        float alpha;
        bool darkens;
    };
    const Case cases[] = {
        {"a crate on the floor", MeshKind::Box, {1, 1, 1}, 0, 1, true},
        {"a mirrored crate", MeshKind::Box, {-1, 1, 1}, 0, 1, true},
        {"a ball held a little up", MeshKind::Sphere, {1, 1, 1}, 0.5f, 1, true},
        {"a ball far above", MeshKind::Sphere, {1, 1, 1}, 10, 1, false},
        {"a flat pad", MeshKind::Cylinder, {1, 0.05f, 1}, 0, 1, false},
        {"a quad", MeshKind::Quad, {1, 1, 1}, 0.01f, 1, false},
        {"a see-through crate", MeshKind::Box, {1, 1, 1}, 0, 0.5f, false},
    };
    const glm::vec4 floor{0.8f, 0.8f, 0.8f, 1};
    for (const Case& c : cases) {
        RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 90, 30, 3));
        list.Add(MeshKind::Quad, Placed({0, 0, 0}, {20, 1, 20}), floor);
        // Raises the centre by half the height so that c.height is where the base lies: the ball
        // at 0.5 is centred at 1. The absolute value keeps this right for a size mirrored in Y.
        list.Add(c.mesh, Placed({0, c.height + std::abs(c.size.y) / 2, 0}, c.size), {0.9f, 0.2f, 0.2f, c.alpha});
        const glm::vec3 beside{0.6f, 0, 0};   // just outside the object's footprint

        // The same list is drawn twice with only this switch changed, so a difference in the floor
        // can come only from the ground shadow, and the cases that cast none must match exactly.
        list.shadows.enabled = false;
        // The picture is a temporary that ends with this statement, so the green byte is copied
        // out instead of keeping a pointer into it.
        uint8_t plain = PixelAt(Render(list), list, beside)[1];
        list.shadows.enabled = true;
        uint8_t shaded = PixelAt(Render(list), list, beside)[1];

        if (c.darkens) {
            EXPECT_LT(shaded + 10, plain) << c.what;
        } else {
            EXPECT_EQ(shaded, plain) << c.what;
        }
    }
}

// The sun's shadow falls on the floor on the far side of a post from the sun, and only there; the
// floor the other side stays lit. Without a shadow map both sides are lit alike.
TEST_F(RenderTest, TheSunCastsShadowsAwayFromItself) {
    struct Case {
        const char* quality;
        RenderQuality settings;
        bool shaded;
    };
    const Case cases[] = {{"high", RenderQuality::High(), true}, {"medium", RenderQuality::Medium(), true},
                          {"low", RenderQuality::Low(), false}};
    for (const Case& c : cases) {
        QualityFor quality(gpu->renderer, c.settings);
        RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 5));
        // The light falls at 45 degrees, so a post 2 high throws a shadow 2 long: from its face at
        // x = -0.25 to x = -2.25, which takes in the probe at -1.2.
        list.light.direction = glm::normalize(glm::vec3(-1, -1, 0));   // from +X, so shadows fall toward -X
        // Turns off the ground shadows under objects, so that any darkening seen comes from the
        // shadow map alone.
        list.shadows.enabled = false;
        const glm::vec4 floor{0.8f, 0.8f, 0.8f, 1};
        // The floor is a box 0.1 thick centred at -0.05, which puts its top at y = 0, where the
        // probes are.
        list.Add(MeshKind::Box, Placed({0, -0.05f, 0}, {20, 0.1f, 20}), floor);
        list.Add(MeshKind::Box, Placed({0, 1, 0}, {0.5f, 2, 0.5f}), {0.9f, 0.2f, 0.2f, 1});

        Picture picture = Render(list);

        uint8_t downSun = PixelAt(picture, list, {-1.2f, 0, 0})[1], upSun = PixelAt(picture, list, {1.2f, 0, 0})[1];
        // Has the same x as the shaded probe but lies 3 along Z, far outside the post's half width
        // of 0.25.
        uint8_t open = PixelAt(picture, list, {-1.2f, 0, 3})[1];
        if (c.shaded) {
            EXPECT_LT(downSun + 30, upSun) << c.quality << ": the post's shadow";
        } else {
            EXPECT_NEAR(downSun, upSun, 2) << c.quality;
        }
        EXPECT_NEAR(upSun, open, 2) << c.quality << ": the floor towards the sun is in the open";
    }
}

// What is out of sight is not drawn, but a tall thing just outside still casts its shadow into the
// picture: a post beyond the right edge under a low sun shades the floor in view.
TEST_F(RenderTest, ThingsOutOfSightAreLeftOutButTheirShadowsFallIntoIt) {
    QualityFor quality(gpu->renderer, RenderQuality::Medium());
    RenderList list = ListFor(ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 5));
    // The light drops 1 for every 2 it travels sideways, so the post of height 8 throws a shadow
    // about 16 long.
    list.light.direction = glm::normalize(glm::vec3(-1, -0.5f, 0));   // low, from +X
    list.shadows.enabled = false;
    list.Add(MeshKind::Box, Placed({0, -0.05f, 0}, {60, 0.1f, 60}), {0.8f, 0.8f, 0.8f, 1});
    // About 12.7 with the 4:3 picture. The probe 8 to its left, near x = 4.7, is crossed by light
    // that would pass the post at about half its height.
    const float beyondRight = 5 * aspect + 6;
    ASSERT_GT(PixelOf(list, {beyondRight, 0, 0}).x, renderWidth) << "the post stands outside the picture";
    list.Add(MeshKind::Box, Placed({beyondRight, 4, 0}, {0.6f, 8, 0.6f}), {0.9f, 0.2f, 0.2f, 1});
    list.Add(MeshKind::Box, Placed({0, 0.5f, 60}, {1, 1, 1}), {0.2f, 0.2f, 0.9f, 1});   // far behind the view

    Picture picture = Render(list);

    EXPECT_GE(gpu->renderer.lastCulled(), 1) << "the box far away is not sent";
    // The second probe is 2 along Z, beyond the post's half depth of 0.3, and so outside the
    // shadow.
    uint8_t shaded = PixelAt(picture, list, {beyondRight - 8, 0, 0})[1], open = PixelAt(picture, list, {beyondRight - 8, 0, 2})[1];
    EXPECT_LT(shaded + 30, open) << "the post's shadow reaches into the picture";
}

// Over a level the shadows of still things come from a kept map: it is drawn again when a still thing
// appears, moves or goes, never because the camera slid; what moves casts every frame beside it.
TEST_F(RenderTest, KeptShadowsOfStillThingsFollowEveryChange) {
    QualityFor quality(gpu->renderer, RenderQuality::Medium());
    const glm::vec4 floor{0.8f, 0.8f, 0.8f, 1}, post{0.9f, 0.2f, 0.2f, 1};
    // Builds the list afresh for every step, as a game would each frame, so the renderer can tell
    // a change in still things only from the list's contents.
    auto level = [&](glm::vec3 lookAt, const std::vector<glm::vec3>& stillPosts, glm::vec3 movingPost) {
        RenderList list = ListFor(ClientCamera::LookingAt(lookAt, 0, 60, 30, 5));
        list.light.direction = glm::normalize(glm::vec3(-1, -1, 0));   // from +X, so shadows fall toward -X
        list.shadows.enabled = false;
        // These are opposite corners of the 30 by 30 floor added below.
        list.ground.Add({-15, -15});
        list.ground.Add({15, 15});
        // The last argument marks an item as still. The floor and the still posts carry it; the
        // moving post leaves it out.
        list.Add(MeshKind::Box, Placed({0, -0.05f, 0}, {30, 0.1f, 30}), floor, true);
        for (glm::vec3 at : stillPosts) list.Add(MeshKind::Box, Placed(at + glm::vec3(0, 1, 0), {0.5f, 2, 0.5f}), post, true);
        list.Add(MeshKind::Box, Placed(movingPost + glm::vec3(0, 1, 0), {0.5f, 2, 0.5f}), post);
        return list;
    };
    // Green of the floor just down-sun of a spot, less the open floor beside it: negative in a shadow.
    auto shade = [&](const Picture& picture, const RenderList& list, glm::vec3 spot) {
        // The bytes become ints before the subtraction so that the result can be negative. The
        // comparison point lies 1.5 along Z, clear of a post only 0.25 deep to each side.
        return int(PixelAt(picture, list, spot + glm::vec3(-1.2f, 0, 0))[1]) - int(PixelAt(picture, list, spot + glm::vec3(-1.2f, 0, 1.5f))[1]);
    };
    struct Step {
        const char* what;
        glm::vec3 lookAt;
        std::vector<glm::vec3> stillPosts;
        glm::vec3 movingPost;
        bool redrawn;
    };
    // The posts share a Z, but their shadows do not meet: b's runs from x = 2.25 to 0.25 and a's
    // from -2.25 to -4.25, so each spot is judged by its own post.
    const glm::vec3 a{-2, 0, -1.5f}, b{2.5f, 0, -1.5f};
    // The order matters: the renderer keeps its map from one step to the next, and each step after
    // the first changes just one thing from the step before, so a redraw can be put down to that
    // change.
    const Step steps[] = {
        {"the first frame", {0, 0, 0}, {a}, {1, 0, 2}, true},
        {"the walker steps on", {0, 0, 0}, {a}, {2, 0, 2}, false},
        {"the camera slides", {0.7f, 0, 0.4f}, {a}, {2, 0, 2}, false},
        {"a pad unlocks a second post", {0.7f, 0, 0.4f}, {a, b}, {2, 0, 2}, true},
        {"the first post is taken away", {0.7f, 0, 0.4f}, {b}, {2, 0, 2}, true},
    };
    for (const Step& step : steps) {
        RenderList list = level(step.lookAt, step.stillPosts, step.movingPost);
        // The count runs on in the renderer shared by the suite, so only its growth over this one
        // Render is compared.
        const int drawsBefore = gpu->renderer.stillMapDraws();

        Picture picture = Render(list);

        EXPECT_EQ(gpu->renderer.stillMapDraws() - drawsBefore, step.redrawn ? 1 : 0) << step.what;
        // Both spots are looked at in every step, so a spot without a post must be lit: b before
        // it is unlocked, and a after it is taken away. A stale map would fail here.
        for (glm::vec3 spot : {a, b}) {
            bool standing = std::find(step.stillPosts.begin(), step.stillPosts.end(), spot) != step.stillPosts.end();
            if (standing) EXPECT_LT(shade(picture, list, spot), -30) << step.what << ": a still post's shadow";
            else EXPECT_GT(shade(picture, list, spot), -3) << step.what << ": the shadow of a post no longer there";
        }
        // Holds in every step, also in those that keep the old map, so the moving post's shadow
        // cannot depend on a redraw of the still things.
        EXPECT_LT(shade(picture, list, step.movingPost), -30) << step.what << ": the moving post's shadow";
    }
}
