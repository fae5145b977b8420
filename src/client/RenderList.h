// RenderList: one frame's picture as plain data: the camera's matrices, the light, and every mesh
// instance to draw. The scene drawer fills it; the renderer consumes it; tests build one by hand.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "client/ViewBounds.h"
#include "platform/render/Look.h"

namespace client {

struct RenderItem {
    engine::MeshKind mesh = engine::MeshKind::Box;
    glm::mat4 model{1};
    glm::vec4 color{1};   // alpha below 1 draws blended after the opaque pass
    bool still = false;   // stays where it is from frame to frame: its shadow is drawn once and kept
};

struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));   // the way the light travels
    glm::vec3 color{0.7f, 0.62f, 0.5f};            // a warm afternoon sun
    glm::vec3 skyAmbient{0.5f, 0.53f, 0.6f};       // what faces turned up receive in the shade: a cool sky
    glm::vec3 groundAmbient{0.4f, 0.34f, 0.28f};   // and faces turned down: light thrown back by the warm floor
};

// Soft dark discs on the ground under standing objects, fading as an object rises: they tie objects to
// the floor without a shadow map. Flat things (floors, pads, quads) and see-through ones cast none.
struct GroundShadows {
    bool enabled = true;
    float groundHeight = 0;
    float strength = 0.35f;     // opacity under an object resting on the ground
    float fadeHeight = 3;       // an object this far above the ground casts nothing
    float spread = 1.6f;        // disc size over the object's footprint
    glm::vec3 color{0.08f, 0.08f, 0.14f};
};

// Words written on a thing in the world (a shop sign, a pile's count): drawn over the scene,
// `height` world units tall at `at`. Without `across` they face the screen; with it they lie on the
// thing's face, their lines running along `across` and their letters standing along `up` (both of
// unit length), read from whichever side the camera is on.
struct WorldCaption {
    glm::vec3 at{0};
    std::string_view text;   // valid for the frame it was collected in
    float height = 0.5f;
    glm::vec4 color{1};
    bool count = false;   // a pile's "×N": on a dark pill, never smaller than reads at a glance
    glm::vec3 across{0};
    glm::vec3 up{0, 1, 0};
    float width = 0;   // on a face: the room the words have, world units (0: as wide as they are)
};

struct RenderList {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    DirectionalLight light;
    GroundShadows shadows;
    glm::vec4 clearColor{0.47f, 0.68f, 0.78f, 1};
    std::vector<RenderItem> items;
    std::vector<WorldCaption> captions;
    GroundRect ground;   // what the level's ground covers

    void Clear() {   // keeps the capacity, so a steady frame allocates nothing
        items.clear();
        captions.clear();
        ground = {};
    }
    void Add(engine::MeshKind mesh, const glm::mat4& model, const glm::vec4& color, bool still = false) {
        items.push_back({mesh, model, color, still});
    }
};

}  // namespace client
