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

// Registers the prefabs before building, because the scene documents name prefabs, then makes the
// scene active, brings it to life and steps two frames. A document that can't be built gives back
// a runtime with no active scene, so callers check the controller before they touch the scene.
// Load problems go to the caller's list.
std::unique_ptr<engine::Runtime> BuildScene(const json& objects, std::vector<engine::LoadProblem>& problems) {
    sound_test::RegisterPrefabsOnce();
    auto runtime = std::make_unique<engine::Runtime>();
    json document = {{"name", "Harbor"}, {"buildIndex", 1}, {"objects", objects}};
    std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, "test scene", problems);
    if (!scene) return runtime;
    // Taken before the move, which leaves `scene` null; the object itself stays where it is and
    // only its ownership goes to the runtime.
    engine::Scene& live = *scene;
    runtime->SetActiveScene(std::move(scene));
    runtime->BringToLife(live);
    runtime->StepFrames(2);
    return runtime;
}

// The child's id is the parent's id plus "Point", so "player" gives "playerPoint", the id the
// first test looks up. The child is named "CameraTarget", the name the controller is expected to
// search for.
json Player(const char* id, bool withTargetPoint) {
    json player = {{"id", id}, {"position", {3, 0, 4}}};
    if (withTargetPoint)
        player["children"] = json::array({{{"id", std::string(id) + "Point"}, {"name", "CameraTarget"}, {"position", {0, 2.44, 0}}}});
    return player;
}

TEST(CameraPrefab, IsTheMainCameraFollowingTheNamedTargetFromTheSceneYaw) {
    // Naming a player follows its "CameraTarget" point; an object without one is followed itself.
    for (bool withTargetPoint : {true, false}) {
        SCOPED_TRACE(withTargetPoint ? "player with a target point" : "plain object");
        std::vector<engine::LoadProblem> problems;
        // The runtime has to stay in scope for the whole round, since it owns the scene that the
        // controller and the followed object live in.
        auto runtime = BuildScene(json::array({{{"id", "hub"}, {"prefab", "EventManager"}},
                                               Player("player", withTargetPoint),
                                               {{"id", "camera"},
                                                {"prefab", "PlayerCameraController"},
                                                {"params",
                                                 {{"SceneOrbitalAngle", 25}, {"CameraMode", "Isometric"}, {"CameraTarget", "@player"}}}}}),
                                  problems);
        // Reported without stopping, so one run lists all the load problems and still checks the
        // controller.
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
        auto* controller = PlayerCameraController::Instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(engine::Camera::Main(), controller->GetComponent<engine::Camera>());
        engine::Scene& scene = runtime->activeScene();
        // "@player" names the parent in both rounds; with a target point the expected transform is
        // the child's, without one the parent's own.
        engine::SceneObject* followed = withTargetPoint ? scene.FindById("playerPoint") : scene.FindById("player");
        EXPECT_EQ(controller->CameraTarget, followed->transform());
        EXPECT_EQ(controller->CameraMode, PlayerCameraController::CameraModes::Isometric);
        EXPECT_FLOAT_EQ(controller->OrbitalAngle, 25);
        // Nothing in the scene document sets this size, so 16 has to come from the prefab or the
        // controller.
        EXPECT_FLOAT_EQ(controller->GetComponent<engine::Camera>()->orthographicSize, 16);
    }
}

TEST(CameraPrefab, AnUnknownModeFollows) {
    std::vector<engine::LoadProblem> problems;
    // This scene has neither a hub nor a target, so the controller must also come up without them.
    json camera = {{"id", "camera"}, {"prefab", "PlayerCameraController"}, {"params", {{"CameraMode", "Orbit"}}}};
    auto runtime = BuildScene(json::array({camera}), problems);
    ASSERT_NE(PlayerCameraController::Instance(), nullptr);
    EXPECT_EQ(PlayerCameraController::Instance()->CameraMode, PlayerCameraController::CameraModes::Follow);
}

}  // namespace
