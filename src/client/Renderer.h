// Renderer: draws a RenderList with OpenGL 3.3 core. Every mesh kind is one instanced draw call for the
// opaque items and one for the blended ones (one more of each for mirrored models, whose triangles
// turn the other way on screen); each instance carries its model matrix and colour.
// Lighting is one directional light plus an ambient term that blends from sky to ground by the
// surface's facing; standing objects get a soft disc of shadow on the ground (one more draw call).
//
// Index: lifetime | drawing | private state
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "client/RenderList.h"

namespace client {

class Renderer {
public:
    // Lifetime. Init needs a current GL context; Shutdown must run while that context still exists.
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    bool Init(std::string* problem);
    void Shutdown();
    bool ready() const { return program != 0; }

    // Drawing into the bound framebuffer, which is width x height pixels.
    void Draw(const RenderList& list, int width, int height);
    int lastDrawCalls() const { return drawCalls; }

private:
    static constexpr size_t kindCount = size_t(engine::MeshKind::Count);

    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    // The order the instance buffer holds them in, and the order they draw in.
    enum class Batch { Opaque, OpaqueMirrored, Blended, BlendedMirrored, Count };
    static constexpr size_t batchCount = size_t(Batch::Count);

    struct MeshBuffers {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        unsigned instanceBuffer = 0;
        int indexCount = 0;
        size_t instanceCapacity = 0;
    };

    bool BuildPrograms(std::string* problem);
    void BuildMeshBuffers(engine::MeshKind kind, MeshBuffers& buffers);
    void SortIntoBatches(const RenderList& list);
    void AddGroundShadow(const GroundShadows& settings, const glm::mat4& model);
    void DrawGroundShadows(const RenderList& list);
    void Upload(MeshBuffers& buffers, std::span<const std::vector<Instance>> parts);
    void PointInstanceAttributes(size_t firstInstance);
    void DrawBatch(size_t kind, Batch batch);
    void DrawInstances(MeshBuffers& buffers, size_t firstInstance, size_t count);
    void SetFrameUniforms(const RenderList& list);

    unsigned program = 0;
    int viewProjectionLocation = -1;
    int lightDirectionLocation = -1;
    int lightColorLocation = -1;
    int skyAmbientLocation = -1;
    int groundAmbientLocation = -1;
    unsigned shadowProgram = 0;
    int shadowViewProjectionLocation = -1;
    int shadowColorLocation = -1;
    std::array<MeshBuffers, kindCount> meshes{};
    std::array<std::array<std::vector<Instance>, batchCount>, kindCount> batches;   // reused every frame
    MeshBuffers shadowQuad;
    std::vector<Instance> shadows;   // model of the disc, strength in the colour's alpha
    int drawCalls = 0;
};

}  // namespace client
