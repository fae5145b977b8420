#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSingleton.h"

using namespace engine;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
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

void RegisterRecorderPrefab() {
    PrefabRegistry::Instance().Register(
        {"Recorder", {{"label", ParamType::String}}, [](SceneObject& object, const PrefabParams& params, BuildContext&) {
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
    Scene& raw = *scene;
    runtime.SetActiveScene(std::move(scene));
    EXPECT_TRUE(Journal().empty()) << "nothing comes alive while the scene is being built";
    runtime.BringToLife(raw);
    runtime.Step(1.0f / 60);
    std::vector<std::string> expected{"a.create", "a.activate", "b.create", "b.activate", "c.create", "c.activate",
                                      "a.start",  "b.start",    "c.start",  "a.frame",  "b.frame",  "c.frame"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedAtFirstActivation) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* pad = scene.CreateObject("pad", nullptr, false);
    pad->AddComponent<Recorder>()->label = "pad";
    runtime.StepFrames(3);
    EXPECT_TRUE(Journal().empty());
    pad->SetActive(true);
    runtime.Step(1.0f / 60);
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
    EXPECT_EQ(scene.FindByName("doomed"), doomed);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"d.frame", "d.deactivate", "d.destroy"}));
    EXPECT_EQ(scene.FindByName("doomed"), nullptr);
}

TEST_F(LifecycleTest, SingletonAnswersBeforeItsOwnCreation) {
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* holder = scene.CreateObject("holder", nullptr, false);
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
