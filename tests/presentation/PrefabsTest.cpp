// The camera prefab as a scene file builds it: the main camera, following the named target from the
// scene's yaw in the scene's mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SoundWorld.h"
#include "platform/camera/Camera.h"
#include "platform/data/SceneFile.h"
#include "presentation/PlayerCameraController.h"

namespace {

using nlohmann::json;

std::unique_ptr<engine::Runtime> BuildScene(const json& objects, std::vector<engine::LoadProblem>& problems) {
    sound_test::RegisterPrefabsOnce();
    auto runtime = std::make_unique<engine::Runtime>();
    json document = {{"name", "Harbor"}, {"buildIndex", 1}, {"objects", objects}};
    std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "test scene", problems);
    if (!scene) return runtime;
    engine::Scene& live = *scene;
    runtime->SetActiveScene(std::move(scene));
    runtime->BringToLife(live);
    runtime->StepFrames(2);
    return runtime;
}

TEST(CameraPrefab, IsTheMainCameraFollowingTheNamedTargetFromTheSceneYaw) {
    std::vector<engine::LoadProblem> problems;
    auto runtime = BuildScene(
        json::array({{{"id", "hub"}, {"prefab", "EventManager"}},
                     {{"id", "player"}, {"position", {3, 0, 4}}, {"children", json::array({{{"id", "camTarget"}, {"position", {0, 2.44, 0}}}})}},
                     {{"id", "camera"},
                      {"prefab", "PlayerCameraController"},
                      {"params", {{"SceneOrbitalAngle", 25}, {"CameraMode", "Isometric"}, {"CameraTarget", "@camTarget"}}}}}),
        problems);
    for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
    auto* controller = PlayerCameraController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(engine::Camera::Main(), controller->GetComponent<engine::Camera>());
    EXPECT_EQ(controller->CameraTarget, runtime->activeScene().FindById("camTarget")->transform());
    EXPECT_EQ(controller->CameraMode, PlayerCameraController::CameraModes::Isometric);
    EXPECT_FLOAT_EQ(controller->OrbitalAngle, 25);
    EXPECT_FLOAT_EQ(controller->GetComponent<engine::Camera>()->orthographicSize, 16);
}

TEST(CameraPrefab, AnUnknownModeFollows) {
    std::vector<engine::LoadProblem> problems;
    json camera = {{"id", "camera"}, {"prefab", "PlayerCameraController"}, {"params", {{"CameraMode", "Orbit"}}}};
    auto runtime = BuildScene(json::array({camera}), problems);
    ASSERT_NE(PlayerCameraController::Instance(), nullptr);
    EXPECT_EQ(PlayerCameraController::Instance()->CameraMode, PlayerCameraController::CameraModes::Follow);
}

}  // namespace
