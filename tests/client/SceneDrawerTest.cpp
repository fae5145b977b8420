/*
 * Checks which looks a drawer turns into render items, where it places them, and what a repeated
 * frame costs. The fixture owns a runtime with one active scene, a fixed camera, a drawer and a
 * list; a test builds objects with Object and WithLook, calls Collect, then reads the list.
 * Changes to objects must come before the Collect that is meant to show them. The list is kept
 * between calls, which lets the tests see that a new frame replaces the old items and reuses their
 * storage.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "support/CountedAllocations.h"
#include "client/ClientCamera.h"
#include "client/SceneDrawer.h"
#include "platform/Runtime.h"
#include "platform/render/Look.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace client;
using engine::MeshKind;
using engine::MeshLook;
using engine::SceneObject;

namespace {

class SceneDrawerTest : public ::testing::Test {
protected:
    SceneDrawerTest() : scene(runtime.NewActiveScene("Drawn", 1)) {}

    MeshLook* WithLook(SceneObject* object, MeshKind mesh, glm::vec4 color, glm::vec3 size = glm::vec3(1),
                       glm::vec3 offset = glm::vec3(0)) {
        MeshLook* look = object->AddComponent<MeshLook>();
        look->look = {mesh, color, size, offset};
        return look;
    }

    SceneObject* Object(const char* name, glm::vec3 position, engine::Transform* parent = nullptr) {
        SceneObject* object = scene.CreateObject(name, parent);
        object->transform()->SetLocalPosition(position);
        return object;
    }

    void Collect() { drawer.Collect(runtime, camera, 16.0f / 9, list); }

    // Items keep their order of discovery; look them up by colour, which each test makes unique.
    const RenderItem* ItemColored(glm::vec4 color) const {
        // The exact comparison of floats works because the tests expect a colour to reach the item
        // unchanged. With a shared colour the first match would win; null means no such item was
        // collected.
        for (const RenderItem& item : list.items)
            if (item.color == color) return &item;
        return nullptr;
    }

    engine::Runtime runtime;
    engine::Scene& scene;
    ClientCamera camera = ClientCamera::LookingAt({0, 0, 0}, 0, 60, 30, 8);
    SceneDrawer drawer;
    RenderList list;
};

}  // namespace

TEST_F(SceneDrawerTest, DrawsOnlyVisibleLooksOfObjectsActiveInHierarchy) {
    const glm::vec4 shown{1, 0, 0, 1}, hiddenObject{0, 1, 0, 1}, hiddenParent{0, 0, 1, 1}, invisible{1, 1, 0, 1},
        disabled{0, 1, 1, 1}, persistent{1, 0, 1, 1};
    WithLook(Object("shown", {0, 0, 0}), MeshKind::Box, shown);
    SceneObject* off = Object("off", {1, 0, 0});
    WithLook(off, MeshKind::Sphere, hiddenObject);
    off->SetActive(false);
    SceneObject* parent = Object("parent", {2, 0, 0});
    WithLook(Object("child", {0, 1, 0}, parent->transform()), MeshKind::Capsule, hiddenParent);
    parent->SetActive(false);
    // visible belongs to the look and SetEnabled to the component; either one being off must keep
    // the look out of the list, though the object itself stays active.
    WithLook(Object("invisible", {3, 0, 0}), MeshKind::Box, invisible)->visible = false;
    WithLook(Object("disabled", {4, 0, 0}), MeshKind::Box, disabled)->SetEnabled(false);
    SceneObject* kept = Object("kept", {5, 0, 0});
    WithLook(kept, MeshKind::Cylinder, persistent);
    runtime.DontDestroyOnLoad(kept);

    Collect();

    // Six looks went in; the count catches an extra item whose colour the lookups below do not ask
    // for.
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_NE(ItemColored(shown), nullptr);
    EXPECT_NE(ItemColored(persistent), nullptr) << "objects that survive loads are drawn too";
    for (glm::vec4 color : {hiddenObject, hiddenParent, invisible, disabled}) EXPECT_EQ(ItemColored(color), nullptr);
}

// The look's offset and size belong to the object's own frame: the object's rotation turns them and
// its scale stretches them.
TEST_F(SceneDrawerTest, LookSitsInTheObjectsFrame) {
    SceneObject* parent = Object("parent", {10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    SceneObject* object = Object("object", {1, 0, 0}, parent->transform());
    object->transform()->SetLocalEulerAngles({0, 90, 0});
    const glm::vec4 color{0.2f, 0.4f, 0.6f, 1};
    WithLook(object, MeshKind::Box, color, {1, 2, 3}, {1, 0.5f, 0});

    Collect();

    const RenderItem* item = ItemColored(color);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mesh, MeshKind::Box);
    // Object at 10 + 2 * 1 = 12 on X; yaw 90 turns local +X to world -Z; the parent doubles everything.
    glm::vec3 center = item->model * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(glm::distance(center, glm::vec3(12, 1, -2)), 0, 1e-4f);
    // A w of 0 leaves out the translation, so these are the unit axes as the model turns and
    // stretches them. Size {1, 2, 3} doubled by the parent gives lengths 2, 4 and 6; the yaw sends
    // local X to -Z and local Z to +X.
    glm::vec3 localX = item->model * glm::vec4(1, 0, 0, 0), localY = item->model * glm::vec4(0, 1, 0, 0),
              localZ = item->model * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(glm::distance(localX, glm::vec3(0, 0, -2)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(localY, glm::vec3(0, 4, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(localZ, glm::vec3(6, 0, 0)), 0, 1e-4f);
}

TEST_F(SceneDrawerTest, FollowsTheObjectFromFrameToFrame) {
    SceneObject* object = Object("mover", {0, 0, 0});
    WithLook(object, MeshKind::Sphere, {1, 1, 1, 1});
    Collect();
    object->transform()->SetPosition({3, 0, 4});
    Collect();
    // One item after two collections: the second replaced the first instead of adding to it.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(glm::vec3(list.items[0].model[3]), glm::vec3(3, 0, 4));
    EXPECT_EQ(list.view, camera.View());
}

TEST_F(SceneDrawerTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 300; ++i)
        WithLook(Object("crate", {float(i % 20), 0, float(i / 20)}), MeshKind::Box, {0.5f, 0.4f, 0.3f, 1});
    Collect();   // the first frame grows the list
    long before = counted_allocations::Allocations();
    for (int frame = 0; frame < 10; ++frame) Collect();
    EXPECT_EQ(counted_allocations::Allocations() - before, 0);
    // Shows that the list still carries the 300 crates; an empty list would allocate nothing
    // either.
    EXPECT_EQ(list.items.size(), 300u);
}
