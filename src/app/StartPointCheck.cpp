/*
 * Builds the scene from its document and compares collider bounds, so the test uses the positions
 * the built objects have and not raw JSON numbers. Players and money areas are collected first,
 * then each pair is tested, and each overlap gives one message.
 */
#include "app/StartPointCheck.h"

#include "platform/data/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "stations/MoneyAreaManager.h"

namespace {

// The pointer of a top-level object in the document, by its id (objects keep their id as name
// unless the file names them).
std::string PointerOf(const nlohmann::json& document, const engine::SceneObject& object) {
    // Only top-level entries are searched and the first match wins. An object deeper in the tree
    // falls back to the plain "/objects" pointer.
    const nlohmann::json& objects = document.value("objects", nlohmann::json::array());
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].value("name", objects[i].value("id", std::string())) == object.name) return "/objects/" + std::to_string(i);
    return "/objects";
}

}  // namespace

std::vector<std::string> CheckStartPoint(const nlohmann::json& document, const std::string& file) {
    std::vector<std::string> messages;
    std::vector<engine::LoadProblem> problems;
    std::unique_ptr<engine::Scene> scene = engine::SceneFile::Build(document, file, problems);
    if (!scene) return messages;   // the file's own problems are reported by the scene check
    std::vector<const engine::SceneObject*> players, areas;
    for (const auto& object : scene->objects()) {
        // Both lists require a collider, which is what lets the loops below call bounds() without
        // a null check.
        if (object->tag == "Player" && object->GetComponent<engine::Collider>()) players.push_back(object.get());
        if (object->GetComponent<MoneyAreaManager>() && object->GetComponent<engine::Collider>()) areas.push_back(object.get());
    }
    for (const engine::SceneObject* player : players) {
        // Bounds are boxes, so the overlap is judged by these and not by the exact collider
        // shapes.
        const engine::Bounds start = player->GetComponent<engine::Collider>()->bounds();
        for (const engine::SceneObject* area : areas)
            if (start.Intersects(area->GetComponent<engine::Collider>()->bounds()))
                messages.push_back(engine::LoadProblem{file, PointerOf(document, *player),
                                                       "the character starts on the money area \"" + area->Path() + "\""}
                                       .ToString());
    }
    return messages;
}
