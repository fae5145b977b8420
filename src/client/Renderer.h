// Renderer: draws a RenderList with OpenGL 3.3 core. Every mesh kind is one instanced draw call for the
// opaque items that cast shadows, one for the flat ones that only receive them (floors, drawn last so
// what stands on them hides their pixels) and one for the blended ones (one more of each for mirrored
// models, whose triangles turn the other way on screen); each instance carries its model matrix and
// colour. Lighting is the sun plus an ambient term that blends from sky to ground by the surface's
// facing. The sun casts shadows from a shadow map round what the camera sees; over a level (a list with
// a ground) the map's box moves only in steps, what the list marks still is drawn into a kept map only
// when it or the box changes, and each frame starts from a copy of it and adds what moves. At low quality standing objects get a soft
// disc of shadow on the ground instead.
//
// Index: lifetime | drawing | private state
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "client/Meshes.h"
#include "client/RenderList.h"
#include "client/RenderQuality.h"
#include "client/WorldShadows.h"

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
    bool ready() const { return plainLit.id != 0; }
    void SetQuality(const RenderQuality& wanted);   // needs the context current, like Init
    const RenderQuality& quality() const { return chosen; }

    // Drawing into the bound framebuffer, which is width x height pixels.
    void Draw(const RenderList& list, int width, int height);
    int lastDrawCalls() const { return drawCalls; }
    int lastCulled() const { return culled; }
    int stillMapDraws() const { return stillDraws; }   // times the still casters' map was drawn, since Init

private:
    static constexpr size_t kindCount = size_t(engine::MeshKind::Count);
    // Each kind once fine and once coarse: a draw kind below kindCount is fine, the rest coarse.
    static constexpr size_t drawKindCount = 2 * kindCount;

    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    // The order the instance buffer holds them in, and the order they draw in: moving casters first, so
    // the shadow pass draws one range; those out of the camera's sight that still cast into it first of
    // all. Things smaller than the shadow map's texels only receive, and so do still things in the
    // camera's pass, whose shadows are in the kept map.
    enum class Batch {
        CastOnly, Casting, CastingMirrored, Receiving, ReceivingMirrored, Flat, FlatMirrored, Blended, BlendedMirrored, Count
    };
    static constexpr size_t batchCount = size_t(Batch::Count);

    struct MeshBuffers {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        unsigned instanceBuffer = 0;
        int indexCount = 0;
        size_t instanceCapacity = 0;
    };

    struct LitProgram {
        unsigned id = 0;
        int viewProjection = -1, lightDirection = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
        int lightViewProjection = -1, shadowMap = -1, shadowTexel = -1;
    };

    bool BuildPrograms(std::string* problem);
    bool BuildLitProgram(LitProgram& lit, const char* defines, std::string* problem);
    bool BuildShadowMap(int size);
    void ReleaseShadowMap();
    void BuildShadowArrays();
    void DrawCasters(size_t kind, size_t count);
    void BeginShadowPass(unsigned framebuffer);
    void EndShadowPass();
    void DrawStillMap();
    void DrawShadowMap();
    void DrawOpaque(const RenderList& list);
    void BuildMeshBuffers(const MeshData& mesh, MeshBuffers& buffers);
    void SortIntoBatches(const RenderList& list, int height);
    void AddGroundShadow(const GroundShadows& settings, const glm::mat4& model);
    void DrawGroundShadows(const RenderList& list);
    bool SunShadows() const { return shadowTexture != 0; }
    const LitProgram& LitNow() const { return !SunShadows() ? plainLit : chosen.softShadows ? softSunLit : sunLit; }
    void Upload(MeshBuffers& buffers, std::span<const std::vector<Instance>> parts);
    void PointVertexAttributes();
    void PointInstanceBuffer(unsigned instanceBuffer);
    void PointInstanceAttributes(size_t firstInstance);
    void DrawBatch(size_t kind, Batch batch);
    void DrawInstances(MeshBuffers& buffers, size_t firstInstance, size_t count);
    void SetFrameUniforms(const RenderList& list, const LitProgram& lit);

    RenderQuality chosen;
    LitProgram plainLit, sunLit, softSunLit;
    unsigned depthProgram = 0;
    int depthViewProjectionLocation = -1;
    unsigned shadowFramebuffer = 0, shadowTexture = 0;
    unsigned stillFramebuffer = 0, stillTexture = 0;   // the still casters' depth, kept between frames
    int shadowMapSize = 0;
    bool keepsStill = false;   // this frame's still casters are in the kept map, not in the batches
    StillShadowCache stillCache;
    SunBoxFollower sunBox;
    int stillDraws = 0;
    std::array<std::vector<glm::mat4>, kindCount> stillCasters;   // reused every frame
    std::array<unsigned, kindCount> stillArrays{}, stillInstanceBuffers{};   // over the coarse mesh where there is one
    std::array<size_t, kindCount> stillCapacity{};
    int drawTargetBefore = 0, readTargetBefore = 0;
    glm::mat4 sunViewProjection{1};
    int culled = 0;   // instances of the last frame neither seen nor casting into sight
    unsigned discProgram = 0;
    int discViewProjectionLocation = -1;
    int discColorLocation = -1;
    float shadowTexelSize = 0;   // world units a texel of the shadow map covers, this frame
    std::array<MeshBuffers, drawKindCount> meshes{};
    std::array<unsigned, kindCount> shadowArrays{};   // a fine kind's instances over its coarse mesh, for the sun's map
    std::array<std::array<std::vector<Instance>, batchCount>, drawKindCount> batches;   // reused every frame
    MeshBuffers discQuad;
    std::vector<Instance> discs;   // model of the disc, strength in the colour's alpha
    int drawCalls = 0;
};

}  // namespace client
