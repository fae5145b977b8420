// A small physics test world: a live scene, helpers that place colliders and bodies, a component
// that records the trigger calls it gets, and a step that runs exactly one physics step per frame.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace physics_test {

using namespace engine;

class TriggerRecorder : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<Collider*> others;   // the collider handed to each call, in order
    std::function<void(Collider*)> onEnter;

    int calls() const { return enters + stays + exits; }

protected:
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        others.push_back(other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider* other) override {
        ++stays;
        others.push_back(other);
    }
    void OnTriggerExit(Collider* other) override {
        ++exits;
        others.push_back(other);
    }
};

// A collider shape placed on its own object: kind and size, turned and scaled with the object.
struct ShapeSetup {
    ColliderShape kind = ColliderShape::Sphere;
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    glm::vec3 size{1};
    glm::vec3 eulerDegrees{0};
    glm::vec3 scale{1};
};

inline Collider* AddShape(SceneObject* object, const ShapeSetup& setup, bool isTrigger) {
    object->transform()->SetLocalEulerAngles(setup.eulerDegrees);
    object->transform()->SetLocalScale(setup.scale);
    Collider* collider = nullptr;
    switch (setup.kind) {
    case ColliderShape::Box: {
        auto* box = object->AddComponent<BoxCollider>();
        box->size = setup.size;
        collider = box;
        break;
    }
    case ColliderShape::Sphere: {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->radius = setup.radius;
        collider = sphere;
        break;
    }
    case ColliderShape::Capsule: {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = setup.radius;
        capsule->height = setup.height;
        capsule->axis = setup.axis;
        collider = capsule;
        break;
    }
    }
    collider->isTrigger = isTrigger;
    return collider;
}

class PhysicsTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);

    PhysicsWorld& world() { return *runtime.Get<PhysicsWorld>(); }

    SceneObject* Place(const char* name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject* object = scene.CreateObject(name, parent ? parent->transform() : nullptr);
        object->transform()->SetPosition(position);
        return object;
    }

    template <class Shape> Shape* AddCollider(SceneObject* object, bool isTrigger) {
        auto* collider = object->AddComponent<Shape>();
        collider->isTrigger = isTrigger;
        return collider;
    }

    // A static trigger box (no body) with a recorder.
    SceneObject* TriggerBox(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(2)) {
        SceneObject* object = Place(name, position);
        AddCollider<BoxCollider>(object, true)->size = size;
        object->AddComponent<TriggerRecorder>();
        return object;
    }

    // A body with a solid ball, standing still unless given a velocity.
    SceneObject* Mover(const char* name, glm::vec3 position, float radius = 0.5f) {
        SceneObject* object = Place(name, position);
        AddCollider<SphereCollider>(object, false)->radius = radius;
        object->AddComponent<Body>();
        object->AddComponent<TriggerRecorder>();
        return object;
    }

    static TriggerRecorder& Log(SceneObject* object) { return *object->GetComponent<TriggerRecorder>(); }

    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) runtime.Step(Time::fixedDeltaTime);
    }
};

}  // namespace physics_test
