/*
 * Checks the order in which scene objects come alive, run and go away, and that cached world
 * transforms stay right. Recorder components write each callback into one static journal, which
 * SetUp empties because it outlives a single test; the tests step a Runtime by hand and compare
 * the journal with the expected list. The transform tests change parents, positions, rotations or
 * scales and compare world values with worked-out numbers or with a matrix rebuilt from local
 * values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSingleton.h"
#include "platform/scene/Transform.h"

using namespace engine;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
    // Assigned only after AddComponent has returned, so a "?" in the journal means that a callback
    // ran before the label was set.
    std::string label = "?";

protected:
    void OnCreate() override { Journal().push_back(label + ".create"); }
    void OnActivate() override { Journal().push_back(label + ".activate"); }
    void OnDeactivate() override { Journal().push_back(label + ".deactivate"); }
    void OnStart() override { Journal().push_back(label + ".start"); }
    void OnFrame() override { Journal().push_back(label + ".frame"); }
    void OnDestroy() override { Journal().push_back(label + ".destroy"); }
};

class Registry : public SceneSingleton<Registry> {};

// Called from SetUp, so within one process the same name is registered again for each test.
void RegisterRecorderPrefab() {
    PrefabRegistry::Instance().Register(
        {"Recorder", {{"label", ParamType::String}}, [](SceneObject& object, const PrefabParams& params, BuildContext&) {
             // Runs while the scene is still being built, before any callback, so even the create
             // entry carries the right label.
             object.AddComponent<Recorder>()->label = params.String("label");
         }});
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        RegisterRecorderPrefab();
    }
    Runtime runtime;
};

}  // namespace

TEST_F(LifecycleTest, LoadedSceneCreatesAndActivatesEverythingBeforeAnyStart) {
    auto document = nlohmann::json::parse(R"({"name": "Test", "buildIndex": 1, "objects": [
        {"id": "a", "prefab": "Recorder", "params": {"label": "a"},
         "children": [{"id": "b", "prefab": "Recorder", "params": {"label": "b"}}]},
        {"id": "c", "prefab": "Recorder", "params": {"label": "c"}}]})");
    std::vector<LoadProblem> problems;
    auto scene = SceneFile::Build(document, "test.json", problems);
    ASSERT_TRUE(scene) << (problems.empty() ? "" : problems[0].ToString());
    // Taken before the move below empties the owning pointer; BringToLife still needs the scene,
    // which the runtime holds by then.
    Scene& raw = *scene;
    runtime.SetActiveScene(std::move(scene));
    EXPECT_TRUE(Journal().empty()) << "nothing comes alive while the scene is being built";
    runtime.BringToLife(raw);
    runtime.Step(1.0f / 60);
    // Create and activate come in pairs, parent before child and then the next sibling: a, b, c.
    // All starts follow, and only then the first frames, so OnStart can count on every loaded
    // object having been created.
    std::vector<std::string> expected{"a.create", "a.activate", "b.create", "b.activate", "c.create", "c.activate",
                                      "a.start",  "b.start",    "c.start",  "a.frame",  "b.frame",  "c.frame"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedAtFirstActivation) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    // The last argument makes the object inactive from the start, so three frames pass without
    // even an OnCreate.
    SceneObject* pad = scene.CreateObject("pad", nullptr, false);
    pad->AddComponent<Recorder>()->label = "pad";
    runtime.StepFrames(3);
    EXPECT_TRUE(Journal().empty());
    pad->SetActive(true);
    runtime.Step(1.0f / 60);
    // Start and the first frame both fall into the single step that follows the activation.
    std::vector<std::string> expected{"pad.create", "pad.activate", "pad.start", "pad.frame"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, DeactivatingAParentDeactivatesChildrenAndStopsTheirFrames) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", parent->transform());
    child->AddComponent<Recorder>()->label = "child";
    runtime.Step(1.0f / 60);
    Journal().clear();
    // Only the parent's own flag changes. The child keeps activeSelf and is off through the
    // hierarchy, which is why it comes back by itself when the parent is switched on again,
    // without a second create or start.
    parent->SetActive(false);
    runtime.StepFrames(2);
    EXPECT_EQ(Journal(), std::vector<std::string>{"child.deactivate"});
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Journal().clear();
    parent->SetActive(true);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.activate", "child.frame"})) << "created and started only once";
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* doomed = scene.CreateObject("doomed");
    doomed->AddComponent<Recorder>()->label = "d";
    runtime.Step(1.0f / 60);
    Journal().clear();
    runtime.Destroy(doomed);
    // Destroy only marks the object: it can still be found and gets one more frame. Deactivate and
    // destroy then run at the end of that step, and lookups miss it from there on.
    EXPECT_EQ(scene.FindByName("doomed"), doomed);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"d.frame", "d.deactivate", "d.destroy"}));
    EXPECT_EQ(scene.FindByName("doomed"), nullptr);
}

TEST_F(LifecycleTest, SingletonAnswersBeforeItsOwnCreation) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* holder = scene.CreateObject("holder", nullptr, false);
    // The holder is inactive, so the component has not been created in the lifecycle sense, yet
    // Instance() already finds it. Destroying an object that never became active must still clear
    // the instance.
    Registry* registry = holder->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), registry);
    runtime.Destroy(holder);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(LifecycleTest, TransformKeepsWorldValuesWhenReparented) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* parent = scene.CreateObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    SceneObject* child = scene.CreateObject("child");
    child->transform()->SetPosition({10, 0, 5});
    // Without a second argument SetParent keeps the world position and works out new local values.
    // The tests below pass false, which keeps the local values and lets the world ones change.
    child->transform()->SetParent(parent->transform());
    glm::vec3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // A positive yaw turns +Z toward +X: the child 5 m along +Z now sits 5 m along -X in local terms.
    glm::vec3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);
    EXPECT_NEAR(local.z, 0, 1e-4);
    EXPECT_NEAR(parent->transform()->forward().x, 1, 1e-5);
}

// The world matrix, its inverse and the world rotation are cached: every change to an ancestor must
// reach all three, whichever of them was read last.
TEST_F(LifecycleTest, CachedWorldValuesFollowEveryAncestorChange) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    Transform* root = scene.CreateObject("root")->transform();
    Transform* other = scene.CreateObject("other")->transform();
    Transform* middle = scene.CreateObject("middle")->transform();
    Transform* leaf = scene.CreateObject("leaf")->transform();
    other->SetPosition({-4, 0, 7});
    other->SetLocalEulerAngles({0, 120, 0});
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);
    middle->SetLocalPosition({1, 0, 2});
    auto chainFromLocals = [&] {   // the leaf's world matrix and rotation, built without any cache
        glm::mat4 matrix(1);
        glm::quat rotation(1, 0, 0, 0);
        std::vector<Transform*> chain;
        // Climbs from the leaf to the root and inserts at the front, so the chain runs root first
        // and each parent's matrix is multiplied before its child's. Rotation is gathered
        // separately, because an uneven scale, as in the "middle scaled" step, leaves no plain
        // rotation to read out of the matrix.
        for (Transform* node = leaf; node; node = node->parent()) chain.insert(chain.begin(), node);
        for (Transform* node : chain) {
            matrix = matrix * glm::translate(glm::mat4(1), node->localPosition()) * glm::mat4_cast(node->localRotation()) *
                     glm::scale(glm::mat4(1), node->localScale());
            rotation = rotation * node->localRotation();
        }
        return std::pair{matrix, rotation};
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"root moved", [&] { root->SetPosition({3, 1, -2}); }},
        {"root turned", [&] { root->SetLocalEulerAngles({0, 45, 0}); }},
        {"middle scaled", [&] { middle->SetLocalScale({2, 1, 2}); }},
        {"middle turned", [&] { middle->SetLocalEulerAngles({0, -30, 10}); }},
        {"middle under another parent", [&] { middle->SetParent(other, false); }},
        {"root given the values it holds, then moved", [&] {
             root->SetLocalPosition(root->localPosition());
             root->SetLocalScale(root->localScale());
             root->SetPosition({-2, 0, 6});
         }},
        {"middle scaled to what it is, then turned", [&] {
             // The equal scale alters no value, but the turn after it must still reach the leaf's
             // caches.
             middle->SetLocalScale(middle->localScale());
             middle->SetLocalEulerAngles({0, 75, 0});
         }},
    };
    const glm::vec3 place{0.5f, 1, -1.5f};
    const glm::quat facing = Transform::EulerToQuat({0, 200, 0});
    // The changes add up: each step starts from what the one before left behind. Once the middle
    // has moved under other, the chain is other, middle, leaf to the end of the list.
    for (const auto& step : changes) {
        leaf->SetPosition(place);   // reads the middle's inverse and rotation into their caches
        leaf->SetRotation(facing);
        EXPECT_LT(glm::length(leaf->position() - place), 1e-4f) << step.change;
        EXPECT_LT(glm::length(leaf->InverseTransformPoint(place)), 1e-4f) << step.change;   // caches the leaf's inverse
        step.make();
        auto [matrix, rotation] = chainFromLocals();
        // The last column of a glm transform matrix holds the translation, which is the leaf's
        // world position.
        EXPECT_LT(glm::length(leaf->position() - glm::vec3(matrix[3])), 1e-4f) << step.change;
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared: close to 1 means equal, whichever sign came out.
        EXPECT_GT(std::abs(glm::dot(leaf->rotation(), rotation)), 1 - 1e-5f) << step.change;
        glm::vec3 point{2, -1, 3};
        // Takes a point from leaf space to the world through the independent matrix and back
        // through the leaf's cached inverse; with a stale inverse it would not land on itself.
        EXPECT_LT(glm::length(leaf->InverseTransformPoint(glm::vec3(matrix * glm::vec4(point, 1))) - point), 1e-4f)
            << step.change;
        // Turning a world position into a local one needs the inverse of the middle's changed
        // matrix, so a stale parent inverse would put the leaf in the wrong place.
        leaf->SetPosition(place);
        EXPECT_LT(glm::length(leaf->position() - place), 1e-4f) << step.change << ", placed again";
    }
}

// A move walks only the children whose world values are cached: whichever children were read, moved
// to another parent, taken off, put back or destroyed before, every cached one below must follow.
TEST_F(LifecycleTest, AMoveReachesEveryCachedChildWhateverCameAndWentBefore) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    Transform* root = scene.CreateObject("root")->transform();
    Transform* elsewhere = scene.CreateObject("elsewhere")->transform();
    std::vector<Transform*> children;
    // Child i gets local x = i, so its world x should be the root's x plus i. The grandchild hangs
    // under child 6 and adds only 1 in y, hence the x + 6 and y = 1 expected at the end.
    for (int i = 0; i < 8; ++i) {
        Transform* child = scene.CreateObject("child" + std::to_string(i))->transform();
        child->SetParent(root, false);
        child->SetLocalPosition({float(i), 0, 0});
        children.push_back(child);
    }
    Transform* grandchild = scene.CreateObject("grandchild")->transform();
    grandchild->SetParent(children[6], false);
    grandchild->SetLocalPosition({0, 1, 0});
    // The results are dropped; the calls matter because reading a world position is what fills the
    // caches.
    auto readAll = [&] {
        for (Transform* child : root->children()) child->position();
        grandchild->position();
    };
    const struct {
        const char* before;
        std::function<void()> make;
    } steps[] = {
        {"only the last child and the grandchild read", [&] {
             root->SetPosition({-1, 0, 0});
             children[7]->position();
             grandchild->position();
         }},
        {"every child read", readAll},
        {"a read child moved to another parent", [&] {
             readAll();
             elsewhere->position();
             children[1]->SetParent(elsewhere, false);
             children[1]->position();
         }},
        {"a read child taken off and put back", [&] {
             readAll();
             // The child is read while it has no parent, so it holds cached values from outside
             // the root's tree. Put back and read again, it must be reached by the next move of
             // the root.
             children[3]->SetParent(nullptr, false);
             children[3]->position();
             children[3]->SetParent(root, false);
             children[3]->position();
         }},
        {"a read child destroyed", [&] {
             readAll();
             // Destruction waits for the end of a frame, so the step is needed before child 2
             // leaves the root's children. Its pointer stays in the vector and must not be used by
             // later steps.
             runtime.Destroy(children[2]->gameObject());
             runtime.Step(1.0f / 60);
         }},
        {"a read child of the other parent brought over", [&] {
             readAll();
             // Read separately, because an earlier step moved this child under elsewhere and
             // readAll covers only the root's children and the grandchild. The steps therefore
             // depend on their order.
             children[1]->position();
             children[1]->SetParent(root, false);
             children[1]->position();
         }},
    };
    float x = 0;
    for (const auto& step : steps) {
        step.make();
        // Runs through 10, 20 and on to 60 over the six steps, so a child left with its old world
        // value is off by about 10, far beyond the tolerance.
        x += 10;
        root->SetPosition({x, 0, 0});
        elsewhere->SetPosition({0, 0, x});
        for (Transform* child : root->children())
            EXPECT_NEAR(child->position().x, x + child->localPosition().x, 1e-4f) << step.before << ": " << child->gameObject()->name;
        for (Transform* child : elsewhere->children())
            EXPECT_NEAR(child->position().z, x, 1e-4f) << step.before << ": " << child->gameObject()->name << " elsewhere";
        EXPECT_NEAR(grandchild->position().x, x + 6, 1e-4f) << step.before;
        EXPECT_NEAR(grandchild->position().y, 1, 1e-4f) << step.before;
    }
}
