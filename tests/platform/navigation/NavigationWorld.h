// A small test world for navigation: a runtime with an active scene and helpers that place floors,
// obstacles and agents, and step frame by frame while watching an agent.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavFloor.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace navtest {

constexpr float frame = 1.0f / 60.0f;

class NavigationWorld : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Scene* scene = &runtime.NewActiveScene("Test", 1);
    engine::NavigationSystem& navigation = *runtime.Get<engine::NavigationSystem>();

    engine::NavFloor* AddFloor(glm::vec3 centre, glm::vec2 size) {
        auto* object = scene->CreateObject("Floor");
        object->transform()->SetPosition(centre);
        auto* floor = object->AddComponent<engine::NavFloor>();
        floor->size = size;
        return floor;
    }

    engine::NavObstacle* AddObstacle(glm::vec3 position, glm::vec3 size, float yaw = 0,
                                     glm::vec3 centre = glm::vec3(0)) {
        auto* object = scene->CreateObject("Obstacle");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles({0, yaw, 0});
        auto* obstacle = object->AddComponent<engine::NavObstacle>();
        obstacle->size = size;
        obstacle->center = centre;
        return obstacle;
    }

    // Four walls, one metre thick, round a square of floor `inner` metres wide.
    void AddEnclosure(glm::vec3 middle, float inner, engine::NavObstacle** walls = nullptr) {
        float offset = inner * 0.5f + 0.5f;
        float length = inner + 2;
        engine::NavObstacle* made[4] = {
            AddObstacle(middle + glm::vec3(-offset, 0.5f, 0), {1, 1, length}),
            AddObstacle(middle + glm::vec3(offset, 0.5f, 0), {1, 1, length}),
            AddObstacle(middle + glm::vec3(0, 0.5f, -offset), {length, 1, 1}),
            AddObstacle(middle + glm::vec3(0, 0.5f, offset), {length, 1, 1}),
        };
        if (walls)
            for (int i = 0; i < 4; ++i) walls[i] = made[i];
    }

    engine::NavAgent* AddAgent(glm::vec3 position) {
        auto* object = scene->CreateObject("Agent");
        object->transform()->SetPosition(position);
        return object->AddComponent<engine::NavAgent>();
    }

    // Steps up to `seconds`, calling `watch` after every frame; stops early once the agent rests
    // with its path walked.
    void WalkFor(engine::NavAgent* agent, float seconds, const std::function<void()>& watch = {}) {
        int frames = int(seconds / frame);
        for (int i = 0; i < frames; ++i) {
            runtime.Step(frame);
            if (watch) watch();
            if (i > 0 && agent->hasPath() && glm::length(agent->velocity()) == 0 && !agent->isStopped &&
                agent->remainingDistance() <= agent->stoppingDistance + 1e-4f)
                return;
        }
    }

    static glm::vec3 Where(const engine::NavAgent* agent) { return agent->transform()->position(); }

    static float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    // Whether a point lies over the obstacle's box, grown by `margin` on every side.
    static bool OverFootprint(const engine::NavObstacle* obstacle, glm::vec3 point, float margin) {
        const engine::Transform* place = obstacle->transform();
        glm::vec3 local = glm::inverse(place->rotation()) * (point - place->position()) - obstacle->center;
        glm::vec3 half = obstacle->size * 0.5f + margin;
        return std::abs(local.x) < half.x && std::abs(local.z) < half.z;
    }
};

}  // namespace navtest
