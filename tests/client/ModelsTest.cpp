/*
 * Tests how model descriptions in JSON are read and how a scene's objects turn into render items
 * through them. The first group gives ModelLibrary broken texts, a folder with one bad file and
 * the game's own models. The second builds a small scene with its own models and looks, collects
 * it through SceneDrawer into a RenderList and reads positions, sizes and colours back from the
 * item matrices. Those tests change the scene first and then collect, since the list shows only
 * the state at the last collection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "client/Models.h"
#include "client/RenderList.h"
#include "client/SceneDrawer.h"
#include "platform/Runtime.h"
#include "platform/data/DataPaths.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"

using namespace client;
using engine::MeshKind;
using engine::SceneObject;

namespace {

// Pairs the text of a whole model file with a piece of the message it must cause. Most pieces
// begin with the path to the faulty value, so the test also pins where the reader places the
// problem.
struct BadModel {
    const char* text;
    const char* problem;   // part of the message
};

TEST(ModelLibrary, ReportsWhereAModelIsWrong) {
    const BadModel cases[] = {
        {R"([1, 2])", "expected an object of models"},
        {R"({"a": {"space": "object"}})", "/a/parts: expected an array of parts"},
        {R"({"a": {"parts": [{"mesh": "teapot"}]}})", "/a/parts/0/mesh: unknown mesh"},
        {R"({"a": {"parts": [{"color": "shirt"}]}})", "/a/parts/0/color: unknown paint \"shirt\""},
        {R"({"a": {"parts": [{"size": [1, 2]}]}})", "/a/parts/0/size: expected 3 numbers"},
        {R"({"a": {"space": "world", "parts": []}})", "/a/space"},
        {R"({"a": {"paints": {"shirt": []}, "parts": []}})", "/a/paints/shirt: no colour"},
        {R"({"a": {"origin": "up", "parts": []}})", "/a/origin"},
        // What reading alone would throw on or convert out of range.
        {R"({"a": {"walk": "yes", "parts": [{}]}})", "/a/walk: expected true or false"},
        {R"({"a": {"parts": [{"swing": "left"}]}})", "/a/parts/0/swing: expected 1, -1 or 0"},
        {R"({"a": {"parts": [{"mesh": 3}]}})", "/a/parts/0/mesh: unknown mesh"},
        {R"({"a": {"parts": [{"at": [0, 1e300, 0]}]}})", "/a/parts/0/at/1: expected a number from -1000 to 1000"},
        {R"({"a": {"parts": [{"size": [1, 0, 1]}]}})", "/a/parts/0/size/1: expected a number from 0 to 1000, not 0"},
        {R"({"a": {"pile": {"columns": 1e300}, "parts": [{}]}})", "/a/pile/columns: expected a whole number from 1 to 100"},
        {R"({"a": {"pile": {"rows": 2147483647, "layers": -2147483648}, "parts": [{}]}})", "/a/pile/layers"},
        {R"({"a": {"caption": {"height": "tall"}, "parts": [{}]}})", "/a/caption/height: expected a number"},
        {R"({"a": {"bounce": -1, "parts": [{}]}})", "/a/bounce: expected a number from 0 to 100"},
        {R"({"a": {"parts": [{"color": [1, 1]}]}})", "/a/parts/0/color: expected a colour of 3 or 4 numbers"},
        {R"({"a": {"parts": [{"colour": [1, 1, 1]}]}})", "/a/parts/0/colour: not a key of this object"},
        {R"({"a": {"parts": [3]}})", "/a/parts/0: expected a part object"},
        {R"({"a": 1})", "/a: expected a model object"},
        {R"({"a": {"parts": [{}]}, "b": {"parts": "none"}})", "/b/parts: expected an array of parts"},
        {R"({"a": )", "not valid JSON"},
    };
    for (const BadModel& bad : cases) {
        // A new library for each case makes the size check below speak for this text alone. The
        // case with a valid "a" before a broken "b" shows that models read before the fault are
        // dropped too.
        ModelLibrary library;
        std::string problem;
        EXPECT_FALSE(library.LoadText(bad.text, &problem)) << bad.text;
        EXPECT_NE(problem.find(bad.problem), std::string::npos) << bad.text << " -> " << problem;
        EXPECT_EQ(library.size(), 0u) << "a bad file is refused whole: " << bad.text;
    }
}

// Deep nesting is refused before anything walks it; a bad file leaves out only itself.
TEST(ModelLibrary, ABadFileInTheFolderLeavesTheOthersLoaded) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tater-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before LoadFolder reads them.
    std::ofstream(folder / "a.json") << R"({"good.one": {"parts": [{"mesh": "box"}]}})";
    // The brackets balance, so this is valid JSON that is refused only for its 5000 levels of
    // nesting. Its name sorts between the two good files.
    std::ofstream(folder / "b.json") << R"({"deep": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    std::ofstream(folder / "c.json") << R"({"good.two": {"parts": [{"mesh": "cone"}]}})";
    ModelLibrary library;
    std::string problem;
    // False here means that some file failed, not that the library is empty: the two good models
    // can still be found.
    EXPECT_FALSE(library.LoadFolder(folder.string(), &problem));
    EXPECT_NE(problem.find("b.json: /deep/0/0"), std::string::npos) << problem;
    EXPECT_NE(problem.find("nested deeper than"), std::string::npos) << problem;
    EXPECT_NE(library.Find("good.one"), nullptr);
    EXPECT_NE(library.Find("good.two"), nullptr);
    EXPECT_EQ(library.Find("deep"), nullptr);
    std::filesystem::remove_all(folder);
}

// Every look the game names is drawn as a model: a missing one would stand out as a bare box.
TEST(ModelLibrary, TheGamesModelsLoadAndCoverEveryNamedLook) {
    ModelLibrary library;
    std::string problem;
    ASSERT_TRUE(library.LoadFolder(engine::DataFile("models"), &problem)) << problem;
    std::ifstream in(engine::DataFile("config/looks.json"));
    nlohmann::json looks = nlohmann::json::parse(in);
    // The keys of the looks file are the look names, and each must match a model name exactly. A
    // model without parts would pass the lookup but draw nothing, hence the second check.
    for (auto it = looks.begin(); it != looks.end(); ++it) {
        const Model* model = library.Find(it.key());
        ASSERT_NE(model, nullptr) << it.key() << " has no model";
        EXPECT_FALSE(model->parts.empty()) << it.key();
    }
}

// Holds a live scene, a small model library and a drawer over it. The drawer receives the library
// while it is still empty and the constructor body fills it afterwards, so the drawer has to see
// models that are loaded later.
class ModelDrawingTest : public ::testing::Test {
protected:
    ModelDrawingTest() : scene(runtime.NewActiveScene("Drawn", 1)), drawer(library) {
        std::string problem;
        EXPECT_TRUE(library.LoadText(R"({
            "test.boxed": {"parts": [{"mesh": "box", "color": [1, 0, 0], "size": [1, 0.5, 1], "at": [0, 0.25, 0]},
                                     {"mesh": "cone", "color": "look", "size": [0.5, 0.5, 0.5], "at": [0, -0.25, 0]}]},
            "test.good": {"pile": {"columns": 2, "rows": 1, "layers": 3}, "parts": [{"mesh": "box"}]},
            "test.walker": {"space": "object", "walk": true, "parts": [{"mesh": "capsule"}]},
            "test.shelf": {"holds": true, "parts": [{"mesh": "box"}]},
            "test.person": {"space": "object", "origin": [0, 1, 0],
                            "paints": {"shirt": [[0, 0, 1], [0, 1, 0], [1, 1, 0]]},
                            "parts": [{"mesh": "sphere", "color": "shirt", "size": [0.4, 0.4, 0.4], "at": [0, 1.5, 0]}]}
        })", &problem)) << problem;
        // Each entry gives mesh, colour, box size and box centre. The box of "test.person" is 5
        // wide and centred 9 up, far from where its model belongs, so a drawer that used the box
        // would miss the expected place clearly.
        engine::LookTable::Instance().Set("test.boxed", {MeshKind::Box, {0.2f, 0.3f, 0.4f, 1}, {2, 4, 2}, {0, 2, 0}});
        engine::LookTable::Instance().Set("test.person", {MeshKind::Capsule, {1, 1, 1, 1}, {5, 5, 5}, {0, 9, 0}});
        engine::LookTable::Instance().Set("test.good", {MeshKind::Box, {1, 1, 1, 1}, {0.5f, 0.3f, 0.5f}, {0, 0, 0}});
        engine::LookTable::Instance().Set("test.walker", {MeshKind::Capsule, {1, 1, 1, 1}, {1, 2, 1}, {0, 1, 0}});
        engine::LookTable::Instance().Set("test.shelf", {MeshKind::Box, {1, 1, 1, 1}, {1, 0.1f, 1.5f}, {0, 0, 0}});
    }

    // The one string serves as both the object's name and its look key, so it must be a look set
    // in the constructor.
    SceneObject* Object(const char* look, glm::vec3 position) {
        SceneObject* object = scene.CreateObject(look);
        object->transform()->SetLocalPosition(position);
        engine::LookTable::Attach(*object, std::string_view(look));
        return object;
    }

    void Collect() {
        // Without this, items from an earlier collection could be counted again in tests that
        // collect more than once.
        list.Clear();
        drawer.CollectScene(scene, list);
    }

    // Members are built in this order: the scene comes from the runtime and the drawer is given
    // the library, so each of those must be declared first.
    engine::Runtime runtime;
    engine::Scene& scene;
    ModelLibrary library;
    SceneDrawer drawer;
    RenderList list;
};

// In box space a part's unit box is a share of the look's box, so a resized look takes its model along.
TEST_F(ModelDrawingTest, BoxSpacePartsFillTheLooksBox) {
    SceneObject* object = Object("test.boxed", {10, 0, 0});
    // Changes the look on the object after it was attached. The table's box is 4 tall, so the
    // results below hold only if the drawer reads the size from the object.
    object->GetComponent<engine::MeshLook>()->look.size = {2, 8, 2};
    object->GetComponent<engine::MeshLook>()->look.color = {0.9f, 0.1f, 0.5f, 1};
    Collect();
    ASSERT_EQ(list.items.size(), 2u);
    // The look's box is 8 tall and centred 2 up; the first part's centre is a quarter of it above that.
    glm::vec3 top = list.items[0].model * glm::vec4(0, 0, 0, 1);
    // The look's centre at 2 plus the part's 0.25 of a height of 8 gives y = 4.
    EXPECT_NEAR(glm::distance(top, glm::vec3(10, 4, 0)), 0, 1e-4f);
    // The length of matrix column 1 is the part's height in the world: 0.5 of 8 is 4. With the
    // table's height it would be 2.
    EXPECT_NEAR(glm::length(glm::vec3(list.items[0].model[1])), 4, 1e-4f);
    EXPECT_EQ(list.items[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.items[1].mesh, MeshKind::Cone);
    EXPECT_EQ(list.items[1].color, glm::vec4(0.9f, 0.1f, 0.5f, 1)) << "a \"look\" part follows the look's colour";
}

TEST_F(ModelDrawingTest, ObjectSpacePartsIgnoreTheLooksBoxAndStandOnTheOrigin) {
    Object("test.person", {0, 0, 3});
    Collect();
    ASSERT_EQ(list.items.size(), 1u);
    glm::vec3 head = list.items[0].model * glm::vec4(0, 0, 0, 1);
    // The part's 1.5 counts from the model's origin, which is 1 above the object: 1 + 1.5 = 2.5.
    EXPECT_NEAR(glm::distance(head, glm::vec3(0, 2.5f, 3)), 0, 1e-4f);
    // Column 0 carries the width, which stays at the part's own 0.4 and is not multiplied by the
    // look's 5.
    EXPECT_NEAR(glm::length(glm::vec3(list.items[0].model[0])), 0.4f, 1e-4f);
}

// Outfits are picked per object and kept from frame to frame.
TEST_F(ModelDrawingTest, OutfitsDifferAmongObjectsAndStayPut) {
    for (int i = 0; i < 12; ++i) Object("test.person", {float(i), 0, 0});
    Collect();
    std::vector<glm::vec4> first;
    for (const RenderItem& item : list.items) first.push_back(item.color);
    Collect();
    int differentFromFirst = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        // Compares by index, so the objects must also come out in the same order in both
        // collections.
        EXPECT_EQ(list.items[i].color, first[i]);
        differentFromFirst += list.items[i].color != first[0];
    }
    // The model offers three shirts. One object that differs from the first is enough, so the test
    // does not depend on how the outfits are spread.
    EXPECT_GT(differentFromFirst, 0) << "twelve people, one outfit";
}

// A station's column of goods is drawn as a grid pile with a count over it; the same goods on a
// character's stack keep their places.
TEST_F(ModelDrawingTest, GoodsAtOneSpotPileUpAndCarriedGoodsDoNot) {
    struct Case {
        int count;
        size_t drawn;
        const char* caption;
    };
    // The pile holds 2 x 1 x 3 = 6 goods. Six fit without a caption, while seven draw 6 and the
    // caption counts all 7, not just the one left out.
    const Case cases[] = {{1, 1, nullptr}, {6, 6, nullptr}, {7, 6, "\u00d77"}, {40, 6, "\u00d740"}};
    std::vector<SceneObject*> goods;
    // Each case gets its own column, 10 apart in x, so the windows of 2 below cannot mix them.
    // Unpiled, the column of 40 would have its top good centred at 0.3 x 39 = 11.7.
    for (size_t k = 0; k < std::size(cases); ++k)
        for (int i = 0; i < cases[k].count; ++i) goods.push_back(Object("test.good", {10.0f * float(k), 0.3f * float(i), 2}));
    Collect();
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        size_t drawn = 0;
        for (const RenderItem& item : list.items)
            if (std::abs(item.model[3].x - 10.0f * float(k)) < 2) {
                ++drawn;
                // 0.15 is half the height of a good, so this tests the top face and not the
                // centre.
                EXPECT_LE(item.model[3].y + 0.15f, 1.8f) << c.count << " goods pile higher than a person";
            }

        EXPECT_EQ(drawn, c.drawn) << c.count;
        const WorldCaption* caption = nullptr;
        for (const WorldCaption& each : list.captions)
            if (std::abs(each.at.x - 10.0f * float(k)) < 2) caption = &each;
        EXPECT_EQ(caption != nullptr, c.caption != nullptr) << c.count;
        if (caption && c.caption) {
            EXPECT_EQ(caption->text, c.caption);
        }
    }
    // Hides the station goods so that the next collection holds the walker and its load alone.
    for (SceneObject* good : goods) good->SetActive(false);
    SceneObject* walker = Object("test.walker", {0, 0, 0});
    // Twelve is twice what a pile shows, so if these goods were piled, only 6 of them would be
    // drawn.
    for (int i = 0; i < 12; ++i) {
        SceneObject* carried = scene.CreateObject("carried", walker->transform());
        carried->transform()->SetLocalPosition({0, 1 + 0.3f * float(i), 0.5f});
        engine::LookTable::Attach(*carried, std::string_view("test.good"));
    }
    Collect();
    EXPECT_EQ(list.items.size(), 13u) << "the walker and all twelve carried goods";
    EXPECT_TRUE(list.captions.empty());
}

// Goods on a shelf's boards stand where the shelf puts them, one above the other; the same column
// off the shelf piles.
TEST_F(ModelDrawingTest, GoodsOverAShelfKeepTheirPlaces) {
    // The shelf is 1 wide and 1.5 deep around the origin. The column at x 0.3, z 0.6 lies within
    // its half sizes of 0.5 and 0.75, the one at x 8 far outside.
    Object("test.shelf", {0, 0, 0});
    const glm::vec3 columns[] = {{0.3f, 0, 0.6f}, {8, 0, 0}};
    for (glm::vec3 column : columns)
        for (int board = 0; board < 3; ++board) Object("test.good", column + glm::vec3(0, 0.6f * float(board), 0));
    Collect();
    int onShelf = 0, piled = 0;
    for (const RenderItem& item : list.items) {
        glm::vec3 at = item.model[3];
        // The narrow tolerance counts only goods left exactly in their column. A pile with two
        // columns would shift them sideways, and the shelf's own box sits at x 0.
        if (std::abs(at.x - 0.3f) < 1e-4f && std::abs(at.z - 0.6f) < 1e-4f) ++onShelf;
        // The boards are 0.6 apart, so an untouched column would have one good below 0.3. A layer
        // two wide has two there, and the third good lies above them.
        if (std::abs(at.x - 8) < 1 && at.y < 0.3f) ++piled;
    }
    EXPECT_EQ(onShelf, 3) << "the shelf's column stays one above the other";
    EXPECT_EQ(piled, 2) << "the column off the shelf lies in a first layer of two";
}

TEST_F(ModelDrawingTest, ParticlesShowWhileTheirEffectPlays) {
    SceneObject* object = scene.CreateObject("burst");
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->color = {1, 0.8f, 0.2f, 1};
    Collect();
    EXPECT_TRUE(list.items.empty()) << "an effect at rest draws nothing";
    // No frame is stepped between Play and the collection, so the effect must have particles to
    // show as soon as it starts.
    effect->Play();
    Collect();
    EXPECT_FALSE(list.items.empty());
    // Compares red, green and blue only and leaves alpha free.
    for (const RenderItem& item : list.items) EXPECT_EQ(glm::vec3(item.color), glm::vec3(1, 0.8f, 0.2f));
    effect->Stop();
    // Again without a frame between: stopping must take the particles away at once, not let them
    // live out their time.
    Collect();
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
