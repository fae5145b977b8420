/*
 * Checks the loading of scene documents: JSON is checked into a list of problems, each naming its
 * place, and a document with problems yields no scene. The Holder prefab must be registered before
 * a check or build that uses it. A finished scene is handed to the runtime with SetActiveScene and
 * then woken with BringToLife. SceneBuild does the building in pieces: Start, Continue until
 * built, then Finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace engine;
using nlohmann::json;

namespace {

class Holder : public Component {
public:
    SceneObject* target = nullptr;
    std::vector<Transform*> slots;
    int count = 0;
};

void RegisterHolder() {
    // target has no default and is therefore required, while slots falls back to an empty list and
    // count to 3. Several tests below count on exactly this.
    PrefabRegistry::Instance().Register(
        {"Holder",
         {{"target", ParamType::Ref}, {"slots", ParamType::RefList, json::array()}, {"count", ParamType::Int, 3}},
         [](SceneObject& object, const PrefabParams& params, BuildContext&) {
             auto* holder = object.AddComponent<Holder>();
             // The object referred to may come later in the document, with its own prefab not yet
             // built, so keep the pointer here but do not look for its components.
             holder->target = params.Ref("target");
             holder->slots = params.RefTransforms("slots");
             holder->count = params.Int("count");
         }});
}

// Registers the prefab first, or each use of Holder would be reported as unknown. Text that is not
// valid JSON throws in json::parse and never becomes a LoadProblem.
std::vector<std::string> SceneProblemsOf(const std::string& text) {
    RegisterHolder();
    std::vector<std::string> messages;
    for (const LoadProblem& problem : SceneFile::Check(json::parse(text), "level.json")) messages.push_back(problem.ToString());
    return messages;
}

}  // namespace

TEST(SceneFile, ReportsEveryProblemWithItsPointer) {
    auto problems = SceneProblemsOf(R"({"name": "L", "buildIndex": 1, "objects": [
        {"id": "a", "prefab": "Nope"},
        {"id": "a", "prefab": "Holder", "params": {"target": "@ghost", "count": "three", "extra": 1}},
        {"id": "b", "prefab": "Holder", "layer": "Lava", "position": [1, 2]},
        {"prefab": "Holder", "params": {"target": "plain"}}]})");
    // The comparison includes the order. The duplicate id of object 1 comes ahead of the problem
    // of object 0, so it is found in an earlier pass; the rest follow the order of the objects,
    // the missing id of object 3 included. Within object 1, declared parameters come before the
    // unknown one.
    std::vector<std::string> expected{
        "level.json: /objects/1/id: duplicate id \"a\"",
        "level.json: /objects/0/prefab: unknown prefab \"Nope\"",
        "level.json: /objects/1/params/target: no object with id \"ghost\"",
        "level.json: /objects/1/params/count: expected a whole number",
        "level.json: /objects/1/params/extra: unknown parameter of prefab \"Holder\"",
        "level.json: /objects/2/position: expected an array of 3 numbers",
        "level.json: /objects/2/layer: unknown layer \"Lava\"",
        "level.json: /objects/2/params/target: missing parameter (a reference \"@id\")",
        "level.json: /objects/3/id: missing id (a non-empty string)",
        "level.json: /objects/3/params/target: expected a reference \"@id\"",
    };
    EXPECT_EQ(problems, expected);
}

TEST(SceneFile, MissingSceneHeaderIsReported) {
    auto problems = SceneProblemsOf(R"({"objects": []})");
    // The empty object list is accepted; only the two header fields are reported, name first.
    EXPECT_EQ(problems, (std::vector<std::string>{"level.json: /name: missing scene name",
                                                 "level.json: /buildIndex: missing build index (a whole number)"}));
}

TEST(SceneFile, BuildResolvesReferencesAndDefaults) {
    RegisterHolder();
    Runtime runtime;
    auto document = json::parse(R"({"name": "L", "buildIndex": 2, "objects": [
        {"id": "holder", "prefab": "Holder", "params": {"target": "@door", "slots": ["@s1", "@s2"]},
         "children": [{"id": "s1", "position": [0, 1, 0]}, {"id": "s2", "position": [0, 2, 0]}]},
        {"id": "door", "name": "Door", "active": false, "layer": "Unlock"}]})");
    std::vector<LoadProblem> problems;
    auto scene = SceneFile::Build(document, "level.json", problems);
    ASSERT_TRUE(scene);
    Scene& raw = *scene;
    runtime.SetActiveScene(std::move(scene));
    runtime.BringToLife(raw);
    auto* holder = raw.FindById("holder")->GetComponent<Holder>();
    // The door is inactive, yet both the reference and FindById reach it.
    EXPECT_EQ(holder->target, raw.FindById("door"));
    EXPECT_EQ(holder->count, 3);
    ASSERT_EQ(holder->slots.size(), 2u);
    // s2 has local y = 2 and its parent gives no position, so the world y is 2 as well.
    EXPECT_FLOAT_EQ(holder->slots[1]->position().y, 2);
    EXPECT_FALSE(raw.FindById("door")->activeInHierarchy());
    // Neither object on this path gives a name, so the path finds them by their ids.
    EXPECT_EQ(raw.FindByPath("holder/s2"), raw.FindById("s2"));
}

TEST(SceneFile, BrokenFileBuildsNothing) {
    RegisterHolder();
    Runtime runtime;
    std::vector<LoadProblem> problems;
    auto scene = SceneFile::Build(json::parse(R"({"name": "L", "buildIndex": 2, "objects": [{"id": "x", "prefab": "Holder"}]})"),
                                  "level.json", problems);
    EXPECT_FALSE(scene);
    // The single problem is the missing target; the other two parameters have defaults.
    ASSERT_EQ(problems.size(), 1u);
}

TEST(SceneFile, ABuildInPiecesGivesTheSceneOnlyOnceEveryObjectIsBuilt) {
    RegisterHolder();
    Runtime runtime;
    // The holder is built first and names objects built after it.
    auto document = json::parse(R"({"name": "L", "buildIndex": 2, "objects": [
        {"id": "holder", "prefab": "Holder", "params": {"target": "@last", "slots": ["@s1"]}},
        {"id": "s1"}, {"id": "middle", "prefab": "Holder", "params": {"target": "@s1", "count": 5}},
        {"id": "last", "name": "Last"}]})");
    std::vector<LoadProblem> problems;
    SceneBuild build;
    ASSERT_TRUE(build.Start(document, "level.json", problems));
    ASSERT_EQ(build.objectCount(), 4u);
    std::vector<float> fractions{build.fraction()};
    while (!build.built()) {
        // Asking too early gives no scene but does not spoil the build, which goes on with the
        // next Continue.
        EXPECT_FALSE(build.Finish()) << "a scene half built is not handed over";
        // Builds one object per call, so with four objects the fraction climbs by a quarter each
        // time. Quarters are exact in binary floating point, which lets the list be compared with
        // plain equality.
        build.Continue(1);
        fractions.push_back(build.fraction());
    }
    EXPECT_EQ(fractions, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    auto scene = build.Finish();
    ASSERT_TRUE(scene);
    Scene& raw = *scene;
    runtime.SetActiveScene(std::move(scene));
    runtime.BringToLife(raw);
    auto* holder = raw.FindById("holder")->GetComponent<Holder>();
    EXPECT_EQ(holder->target, raw.FindById("last"));
    ASSERT_EQ(holder->slots.size(), 1u);
    EXPECT_EQ(raw.FindById("middle")->GetComponent<Holder>()->count, 5);
}

TEST(SceneFile, ABrokenDocumentStartsNoBuild) {
    RegisterHolder();
    Runtime runtime;
    auto document = json::parse(R"({"name": "L", "buildIndex": 2, "objects": [{"id": "x", "prefab": "Holder"}]})");
    std::vector<LoadProblem> problems;
    SceneBuild build;
    EXPECT_FALSE(build.Start(document, "level.json", problems));
    EXPECT_EQ(problems.size(), 1u);
    // After a failed Start, Continue may still be called; it builds nothing, and Finish gives no
    // scene.
    build.Continue(10);
    EXPECT_FALSE(build.Finish());
}
