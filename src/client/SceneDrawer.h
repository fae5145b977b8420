// SceneDrawer: turns the runtime's scenes into a RenderList. Every visible MeshLook on an object active in
// hierarchy becomes items: a look the model library knows becomes its model's parts, animated by the
// object's walking and the clock; any other look is its primitive, sized and offset in the object's own
// frame, then placed by the object's world transform. The list is refilled in place, so a steady frame
// allocates nothing.
#pragma once
#include <array>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/RenderList.h"
#include "client/StackSway.h"

namespace engine {
class MeshLook;
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace client {

struct ClientCamera;
struct Model;
class ModelLibrary;
struct PileShape;

class SceneDrawer {
public:
    SceneDrawer();   // with the shared library of data/models
    explicit SceneDrawer(const ModelLibrary& models) : models(&models) {}

    // Replaces list's camera matrices and items; its light and clear colour are left as they are.
    void Collect(engine::Runtime& runtime, const glm::mat4& view, const glm::mat4& projection,
                 RenderList& list) const;
    void Collect(engine::Runtime& runtime, const ClientCamera& camera, float aspect, RenderList& list) const;
    void CollectScene(const engine::Scene& scene, RenderList& list) const;   // appends

    float clock = 0;   // seconds: drives walk cycles, bounces and spins

private:
    // Goods waiting to be laid out as piles: those of one model standing at one spot, or hanging under
    // one holder, form a pile.
    struct PileItem {
        const Model* model;
        const engine::MeshLook* look;
        const engine::SceneObject* object;
        const engine::SceneObject* holder;   // null for a pile by spot
        int spotX, spotZ;
        float height;
    };
    // Where a pile stands and which way its columns, rows and layers run.
    struct PileFrame {
        glm::mat3 axes{1};
        glm::vec3 foot{0};
    };
    // The ground a shelf or an automat covers, in the furniture's box space.
    struct Footprint {
        glm::mat4 worldToBox;
        glm::vec2 halfSize;
    };

    const Model* ModelFor(const engine::MeshLook& look) const;
    // The character or customer whose stack holds the object, if any.
    const engine::SceneObject* CarryingWalker(const engine::SceneObject& object) const;
    void DrawCarried(RenderList& list) const;
    void AddModel(const engine::SceneObject& object, const glm::mat4& objectToWorld, const engine::MeshLook& look,
                  const Model& model, RenderList& list, bool still = false) const;
    void AddPileItem(const engine::SceneObject& object, const engine::MeshLook& look, const Model& model,
                     RenderList& list) const;
    // Whether goods under this object lie in its pile (or were only parked under it).
    bool HoldsPile(const engine::SceneObject& holder, const PileShape& pile) const;
    void AddFootprint(const engine::SceneObject& object, const engine::MeshLook& look) const;
    bool OverFurniture(glm::vec3 point) const;
    static void AddGround(const glm::mat4& box, GroundRect& ground);
    void LayOutPiles(RenderList& list) const;
    void LayOutPile(const PileItem* first, int count, RenderList& list) const;
    void KeepPlaces(const PileItem* first, int count, RenderList& list) const;
    std::string_view CountText(int count) const;

    const ModelLibrary* models;
    mutable std::unordered_map<const char*, const Model*> byName;   // keyed by the look table's own names
    struct CarriedItem {
        const Model* model;
        const engine::MeshLook* look;
        const engine::SceneObject* object;
        const engine::SceneObject* walker;
        float height;
    };
    mutable std::vector<PileItem> pileItems;
    mutable std::vector<Footprint> footprints;
    mutable std::vector<CarriedItem> carriedItems;
    mutable std::vector<std::pair<const engine::SceneObject*, bool>> holders;   // this frame's answers
    mutable std::unordered_map<const engine::SceneObject*, StackSway> sways;   // by walker
    mutable std::deque<std::array<char, 16>> countTexts;   // a deque: earlier texts stay put as it grows
    mutable size_t countTextsUsed = 0;
};

}  // namespace client
