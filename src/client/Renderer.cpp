#include "client/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "client/Gl.h"
#include "client/GlProgram.h"
#include "client/Meshes.h"

namespace client {

namespace {

constexpr const char* versionLine = "#version 330 core\n";

// Every pass's vertex text follows the version line (and the lit pass's defines) and these inputs:
// the mesh's position and normal, then the instance's model matrix and colour.
constexpr const char* vertexInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
mat4 Model() { return mat4(model0, model1, model2, model3); }
)";

// SUN_SHADOWS looks the sun up in the shadow map, SOFT_SHADOWS does it with four taps.
constexpr const char* vertexSource = R"(
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 tint;
#ifdef SUN_SHADOWS
uniform mat4 lightViewProjection;
out vec3 shadowCoord;
#endif
void main() {
    // The cofactor of the model's 3x3 part turns normals the way its inverse transpose would,
    // without an inverse per vertex; a mirrored model flips them back outward.
    vec3 c0 = model0.xyz, c1 = model1.xyz, c2 = model2.xyz;
    vec3 n = cross(c1, c2) * normal.x + cross(c2, c0) * normal.y + cross(c0, c1) * normal.z;
    worldNormal = dot(c0, cross(c1, c2)) < 0.0 ? -n : n;
    tint = color;
    vec4 world = Model() * vec4(position, 1.0);
#ifdef SUN_SHADOWS
    // The sun's projection is orthographic, so the coordinate interpolates exactly.
    shadowCoord = (lightViewProjection * world).xyz * 0.5 + 0.5;
#endif
    gl_Position = viewProjection * world;
}
)";

constexpr const char* fragmentSource = R"(
in vec3 worldNormal;
in vec4 tint;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
out vec4 fragColor;
#ifdef SUN_SHADOWS
in vec3 shadowCoord;
uniform sampler2DShadow shadowMap;
uniform vec2 shadowTexel;
float Sunlit() {
    vec3 at = vec3(shadowCoord.xy, shadowCoord.z - 0.0008);
    if (at.z >= 1.0) return 1.0;   // beyond what the map covers
#ifdef SOFT_SHADOWS
    // Four filtered taps on a rotated square: sixteen texels with two-by-two weights each.
    float lit = texture(shadowMap, at + vec3(-0.4 * shadowTexel.x, -1.2 * shadowTexel.y, 0.0));
    lit += texture(shadowMap, at + vec3(1.2 * shadowTexel.x, -0.4 * shadowTexel.y, 0.0));
    lit += texture(shadowMap, at + vec3(0.4 * shadowTexel.x, 1.2 * shadowTexel.y, 0.0));
    lit += texture(shadowMap, at + vec3(-1.2 * shadowTexel.x, 0.4 * shadowTexel.y, 0.0));
    return lit * 0.25;
#else
    return texture(shadowMap, at);
#endif
}
#else
float Sunlit() { return 1.0; }
#endif
void main() {
    float len = length(worldNormal);
    vec3 n = len > 1e-8 ? worldNormal / len : vec3(0.0, 1.0, 0.0);
    vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    float facing = dot(n, -lightDirection);
    float diffuse = facing > 0.0 ? facing * Sunlit() : 0.0;   // a face turned away needs no look-up
    fragColor = vec4(tint.rgb * (ambient + lightColor * diffuse), tint.a);
}
)";

// Depth only, from the sun: where the nearest caster stands along each of its rays.
constexpr const char* depthVertexSource = R"(
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * (Model() * vec4(position, 1.0));
}
)";

constexpr const char* depthFragmentSource = R"(#version 330 core
void main() {}
)";

constexpr const char* shadowVertexSource = R"(
uniform mat4 viewProjection;
out vec2 local;
out float strength;
void main() {
    local = position.xz * 2.0;
    strength = color.a;
    gl_Position = viewProjection * (Model() * vec4(position, 1.0));
}
)";

constexpr const char* shadowFragmentSource = R"(#version 330 core
in vec2 local;
in float strength;
uniform vec3 shadowColor;
out vec4 fragColor;
void main() {
    float alpha = strength * (1.0 - smoothstep(0.35, 1.0, length(local)));
    if (alpha <= 0.0) discard;
    fragColor = vec4(shadowColor, alpha);
}
)";

constexpr GLuint positionSlot = 0, normalSlot = 1, modelSlot = 2, colorSlot = 6;

// Half the height of a unit mesh's box once placed by the model matrix.
float HalfHeight(const glm::mat4& model) {
    return 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
}

constexpr float flatTop = 0.15f;   // a thing whose top is this close to the ground lies on it
constexpr float smallestCaster = 1.5f;      // in shadow map texels: a smaller thing's shadow is lost in the filtering
constexpr float coarseBelowPixels = 12;     // screen radius under which a round mesh's coarse facets pass for round

// The radius of a sphere round a unit mesh (its box from -0.5 to 0.5) once placed by the model matrix.
float BoundingRadius(const glm::mat4& model) {
    return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) + glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

// The six planes of a view's box, from its view-projection matrix; a sphere outside any of them is
// out of sight.
struct Frustum {
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& plane : planes) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
    }
    bool Touches(glm::vec3 centre, float radius) const {
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }
    std::array<glm::vec4, 6> planes;
};

}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(std::string* problem) {
    Shutdown();
    if (!BuildPrograms(problem)) return false;
    for (size_t kind = 0; kind < drawKindCount; ++kind)
        BuildMeshBuffers(BuildMesh(engine::MeshKind(kind % kindCount), kind < kindCount ? MeshDetail::Fine : MeshDetail::Coarse),
                         meshes[kind]);
    BuildMeshBuffers(BuildMesh(engine::MeshKind::Quad), discQuad);
    BuildShadowArrays();
    SetQuality(chosen);
    return true;
}

void Renderer::Shutdown() {
    if (!ready()) return;
    auto release = [](MeshBuffers& buffers) {
        glDeleteVertexArrays(1, &buffers.vertexArray);
        GLuint names[] = {buffers.vertexBuffer, buffers.indexBuffer, buffers.instanceBuffer};
        glDeleteBuffers(3, names);
        buffers = {};
    };
    for (MeshBuffers& buffers : meshes) release(buffers);
    release(discQuad);
    for (auto* arrays : {&shadowArrays, &stillArrays})
        for (unsigned& array : *arrays) {
            if (array) glDeleteVertexArrays(1, &array);
            array = 0;
        }
    glDeleteBuffers(GLsizei(stillInstanceBuffers.size()), stillInstanceBuffers.data());
    stillInstanceBuffers = {};
    stillCapacity = {};
    ReleaseShadowMap();
    for (unsigned* id : {&plainLit.id, &sunLit.id, &softSunLit.id, &depthProgram, &discProgram}) {
        glDeleteProgram(*id);
        *id = 0;
    }
}

// A driver that refuses the shadow map leaves the discs under things.
void Renderer::SetQuality(const RenderQuality& wanted) {
    chosen = wanted;
    if (!ready()) return;
    if (wanted.shadowMapSize != shadowMapSize) ReleaseShadowMap();
    if (wanted.shadowMapSize > 0 && !shadowTexture && !BuildShadowMap(wanted.shadowMapSize)) ReleaseShadowMap();
}

bool Renderer::BuildLitProgram(LitProgram& lit, const char* defines, std::string* problem) {
    lit.id = LinkProgram({versionLine, defines, vertexInputs, vertexSource}, {versionLine, defines, fragmentSource},
                         problem);
    if (!lit.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(lit.id, name); };
    lit.viewProjection = at("viewProjection");
    lit.lightDirection = at("lightDirection");
    lit.lightColor = at("lightColor");
    lit.skyAmbient = at("skyAmbient");
    lit.groundAmbient = at("groundAmbient");
    lit.lightViewProjection = at("lightViewProjection");
    lit.shadowMap = at("shadowMap");
    lit.shadowTexel = at("shadowTexel");
    return true;
}

bool Renderer::BuildPrograms(std::string* problem) {
    bool built = BuildLitProgram(plainLit, "", problem) && BuildLitProgram(sunLit, "#define SUN_SHADOWS 1\n", problem) &&
                 BuildLitProgram(softSunLit, "#define SUN_SHADOWS 1\n#define SOFT_SHADOWS 1\n", problem);
    if (built) depthProgram = LinkProgram({versionLine, vertexInputs, depthVertexSource}, {depthFragmentSource}, problem);
    if (depthProgram)
        discProgram = LinkProgram({versionLine, vertexInputs, shadowVertexSource}, {shadowFragmentSource}, problem);
    if (!discProgram) {
        for (unsigned* id : {&plainLit.id, &sunLit.id, &softSunLit.id, &depthProgram}) {
            glDeleteProgram(*id);
            *id = 0;
        }
        return false;
    }
    depthViewProjectionLocation = glGetUniformLocation(depthProgram, "viewProjection");
    discViewProjectionLocation = glGetUniformLocation(discProgram, "viewProjection");
    discColorLocation = glGetUniformLocation(discProgram, "shadowColor");
    return true;
}

namespace {

// A depth texture the lit pass can compare against, and a framebuffer that draws into it.
bool BuildDepthTarget(int size, unsigned& texture, unsigned& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map's edge everything is in the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint drawTarget = 0, readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTarget));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTarget));
    return complete;
}

}  // namespace

bool Renderer::BuildShadowMap(int size) {
    shadowMapSize = size;
    bool built = BuildDepthTarget(size, shadowTexture, shadowFramebuffer);
    return BuildDepthTarget(size, stillTexture, stillFramebuffer) && built;
}

void Renderer::ReleaseShadowMap() {
    for (unsigned* framebuffer : {&shadowFramebuffer, &stillFramebuffer})
        if (*framebuffer) glDeleteFramebuffers(1, framebuffer);
    for (unsigned* texture : {&shadowTexture, &stillTexture})
        if (*texture) glDeleteTextures(1, texture);
    shadowFramebuffer = shadowTexture = stillFramebuffer = stillTexture = 0;
    shadowMapSize = 0;
    stillCache.Forget();
}

void Renderer::BuildMeshBuffers(const MeshData& mesh, MeshBuffers& buffers) {
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    glGenBuffers(1, &buffers.indexBuffer);
    glGenBuffers(1, &buffers.instanceBuffer);
    glBindVertexArray(buffers.vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    PointVertexAttributes();

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    buffers.indexCount = int(mesh.indices.size());

    PointInstanceBuffer(buffers.instanceBuffer);
    glBindVertexArray(0);
}

// Points the bound vertex array's position and normal at the bound vertex buffer.
void Renderer::PointVertexAttributes() {
    glEnableVertexAttribArray(positionSlot);
    glVertexAttribPointer(positionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(normalSlot);
    glVertexAttribPointer(normalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
}

// Gives the bound vertex array its per-instance model matrix and colour, one step per instance, read
// from instanceBuffer.
void Renderer::PointInstanceBuffer(unsigned instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(modelSlot + column);
        glVertexAttribDivisor(modelSlot + column, 1);
    }
    glEnableVertexAttribArray(colorSlot);
    glVertexAttribDivisor(colorSlot, 1);
    PointInstanceAttributes(0);
}

// Points the per-instance attributes of the bound vertex array at the instance buffer, starting at
// firstInstance: GL 3.3 has no base instance, so later batches are reached by offset.
void Renderer::PointInstanceAttributes(size_t firstInstance) {
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(modelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(colorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

void Renderer::SortIntoBatches(const RenderList& list, int height) {
    for (auto& kindBatches : batches)
        for (auto& batch : kindBatches) batch.clear();
    for (auto& casters : stillCasters) casters.clear();
    discs.clear();
    culled = 0;
    const bool discsWanted = list.shadows.enabled && !SunShadows();
    const glm::mat4 viewProjection = list.projection * list.view;
    const Frustum seen(viewProjection);
    const Frustum sunBox(sunViewProjection);
    const float pixelsPerUnit = std::abs(list.projection[1][1]) * 0.5f * float(height);   // at a depth of one
    for (const RenderItem& item : list.items) {
        size_t kind = size_t(item.mesh);
        if (kind >= kindCount || item.color.a <= 0) continue;
        const glm::vec3 centre = item.model[3];
        const float radius = BoundingRadius(item.model);
        bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
        bool flat = item.model[3].y + HalfHeight(item.model) < list.shadows.groundHeight + flatTop;
        bool casts = SunShadows() && radius >= smallestCaster * shadowTexelSize;
        bool opaque = item.color.a >= 1;
        if (casts && opaque && !flat && keepsStill && item.still) {
            if (sunBox.Touches(centre, radius)) stillCasters[kind].push_back(item.model);
            casts = false;
        }
        Batch batch = !opaque ? (mirrored ? Batch::BlendedMirrored : Batch::Blended)
                      : flat  ? (mirrored ? Batch::FlatMirrored : Batch::Flat)
                      : casts ? (mirrored ? Batch::CastingMirrored : Batch::Casting)
                              : (mirrored ? Batch::ReceivingMirrored : Batch::Receiving);
        // Round things a few pixels across get the coarse mesh: the facets they lose are under a pixel.
        const float depth = std::max((viewProjection * glm::vec4(centre, 1)).w, 1e-3f);
        if (item.mesh != engine::MeshKind::Box && item.mesh != engine::MeshKind::Quad &&
            radius * pixelsPerUnit / depth < coarseBelowPixels)
            kind += kindCount;
        // The vertex work of a software rasteriser is done by one thread: what is out of sight is not sent.
        if (!seen.Touches(centre, radius)) {
            bool castsIntoSight = (batch == Batch::Casting || batch == Batch::CastingMirrored) && sunBox.Touches(centre, radius);
            if (!castsIntoSight) {
                ++culled;
                continue;
            }
            batch = Batch::CastOnly;
        }
        batches[kind][size_t(batch)].push_back({item.model, item.color});
        if (discsWanted && opaque && item.mesh != engine::MeshKind::Quad) AddGroundShadow(list.shadows, item.model);
    }
    // Floors that lie on floors (tiles on a hall, the hall on the lot): the top one first, so the
    // depth test spares the shading of what it covers.
    // Ties go by place, so that coplanar pieces keep one order from frame to frame.
    auto higherTop = [](const Instance& a, const Instance& b) {
        float topA = a.model[3].y + HalfHeight(a.model), topB = b.model[3].y + HalfHeight(b.model);
        if (topA != topB) return topA > topB;
        if (a.model[3].x != b.model[3].x) return a.model[3].x < b.model[3].x;
        return a.model[3].z < b.model[3].z;
    };
    for (auto& kindBatches : batches)
        for (Batch flat : {Batch::Flat, Batch::FlatMirrored})
            std::sort(kindBatches[size_t(flat)].begin(), kindBatches[size_t(flat)].end(), higherTop);
}

// The disc lies under the object's centre, stretched along the object's own horizontal axes.
void Renderer::AddGroundShadow(const GroundShadows& settings, const glm::mat4& model) {
    if (model[3].y < settings.groundHeight) return;   // the floor itself
    glm::vec3 across{model[0].x, 0, model[0].z}, along{model[2].x, 0, model[2].z};
    float tall = glm::length(glm::vec3(model[1]));
    float wide = std::max(glm::length(across), glm::length(along));
    if (tall < 0.25f * wide) return;   // flat things lie on the ground themselves
    float bottom = model[3].y - 0.5f * std::abs(model[1].y) - settings.groundHeight;
    float fade = 1 - std::max(bottom, 0.0f) / settings.fadeHeight;
    if (fade <= 0) return;
    constexpr float aboveGround = 0.002f;
    glm::mat4 disc{glm::vec4(across * settings.spread, 0), glm::vec4(0, 1, 0, 0),
                   glm::vec4(along * settings.spread, 0),
                   glm::vec4(model[3].x, settings.groundHeight + aboveGround, model[3].z, 1)};
    discs.push_back({disc, glm::vec4(0, 0, 0, settings.strength * fade)});
}

void Renderer::Upload(MeshBuffers& buffers, std::span<const std::vector<Instance>> parts) {
    size_t count = 0;
    for (const auto& part : parts) count += part.size();
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers.instanceBuffer);
    if (count > buffers.instanceCapacity) {
        buffers.instanceCapacity = std::max<size_t>(64, buffers.instanceCapacity);
        while (buffers.instanceCapacity < count) buffers.instanceCapacity *= 2;
    }
    // Orphaning the store lets the driver keep drawing last frame's data while this one uploads.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffers.instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (const auto& part : parts) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset * sizeof(Instance)), GLsizeiptr(part.size() * sizeof(Instance)),
                        part.data());
        offset += part.size();
    }
}

void Renderer::DrawBatch(size_t kind, Batch batch) {
    size_t count = batches[kind][size_t(batch)].size();
    size_t firstInstance = 0;
    for (size_t before = 0; before < size_t(batch); ++before) firstInstance += batches[kind][before].size();
    // Left-handed view: faces whose outward normal points at the camera come out clockwise, and a
    // mirrored model's come out the other way.
    bool mirrored = batch == Batch::CastingMirrored || batch == Batch::ReceivingMirrored || batch == Batch::FlatMirrored ||
                    batch == Batch::BlendedMirrored;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    DrawInstances(meshes[kind], firstInstance, count);
}

void Renderer::DrawInstances(MeshBuffers& buffers, size_t firstInstance, size_t count) {
    if (count == 0) return;
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.instanceBuffer);
    PointInstanceAttributes(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++drawCalls;
}

// The sun's map takes the silhouettes of round things from their coarse meshes: a shadow's edge
// hides the facets a lit surface would show, and the map's vertex work is the pass's cost.
void Renderer::BuildShadowArrays() {
    for (size_t kind = 0; kind < kindCount; ++kind) {
        const MeshBuffers& coarse = meshes[kind + kindCount];
        if (coarse.indexCount >= meshes[kind].indexCount) continue;   // no coarser shape to cast with
        glGenVertexArrays(1, &shadowArrays[kind]);
        glBindVertexArray(shadowArrays[kind]);
        glBindBuffer(GL_ARRAY_BUFFER, coarse.vertexBuffer);
        PointVertexAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, coarse.indexBuffer);
        PointInstanceBuffer(meshes[kind].instanceBuffer);
    }
    // The still casters' own arrays: a model matrix per instance, nothing more.
    glGenBuffers(GLsizei(kindCount), stillInstanceBuffers.data());
    for (size_t kind = 0; kind < kindCount; ++kind) {
        const MeshBuffers& shape = shadowArrays[kind] ? meshes[kind + kindCount] : meshes[kind];
        glGenVertexArrays(1, &stillArrays[kind]);
        glBindVertexArray(stillArrays[kind]);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertexBuffer);
        PointVertexAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, stillInstanceBuffers[kind]);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(modelSlot + column);
            glVertexAttribDivisor(modelSlot + column, 1);
            glVertexAttribPointer(modelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(column * sizeof(glm::vec4)));
        }
    }
    glBindVertexArray(0);
}

void Renderer::DrawCasters(size_t kind, size_t count) {
    if (count == 0) return;
    if (kind >= kindCount || !shadowArrays[kind]) {
        DrawInstances(meshes[kind], 0, count);
        return;
    }
    glBindVertexArray(shadowArrays[kind]);
    glBindBuffer(GL_ARRAY_BUFFER, meshes[kind].instanceBuffer);
    PointInstanceAttributes(0);
    glDrawElementsInstanced(GL_TRIANGLES, meshes[kind + kindCount].indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++drawCalls;
}

void Renderer::BeginShadowPass(unsigned framebuffer) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTargetBefore);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTargetBefore);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glEnable(GL_DEPTH_TEST);   // without the test the depth buffer is never written
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(depthViewProjectionLocation, 1, GL_FALSE, &sunViewProjection[0][0]);
    glDisable(GL_CULL_FACE);   // thin parts cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);   // a surface does not shade itself
}

void Renderer::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTargetBefore));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTargetBefore));
}

void Renderer::DrawStillMap() {
    ++stillDraws;
    BeginShadowPass(stillFramebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (size_t kind = 0; kind < kindCount; ++kind) {
        const std::vector<glm::mat4>& casters = stillCasters[kind];
        if (casters.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, stillInstanceBuffers[kind]);
        if (casters.size() > stillCapacity[kind]) {
            stillCapacity[kind] = std::max<size_t>(64, stillCapacity[kind]);
            while (stillCapacity[kind] < casters.size()) stillCapacity[kind] *= 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stillCapacity[kind] * sizeof(glm::mat4)), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(casters.size() * sizeof(glm::mat4)), casters.data());
        const int indexCount = shadowArrays[kind] ? meshes[kind + kindCount].indexCount : meshes[kind].indexCount;
        glBindVertexArray(stillArrays[kind]);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(casters.size()));
        ++drawCalls;
    }
    EndShadowPass();
}

// Starts from the kept map of still things, when this frame has one, and adds what moves.
void Renderer::DrawShadowMap() {
    if (keepsStill && stillCache.Renew(sunViewProjection, stillCasters)) DrawStillMap();
    BeginShadowPass(shadowFramebuffer);
    if (keepsStill) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer);
        glBlitFramebuffer(0, 0, shadowMapSize, shadowMapSize, 0, 0, shadowMapSize, shadowMapSize, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (size_t kind = 0; kind < drawKindCount; ++kind) {
        size_t casters = batches[kind][size_t(Batch::CastOnly)].size() + batches[kind][size_t(Batch::Casting)].size() +
                         batches[kind][size_t(Batch::CastingMirrored)].size();
        DrawCasters(kind, casters);
    }
    EndShadowPass();
}

// After the opaque pass, so objects hide the part of their disc behind them; a little pulled toward
// the camera so the floor under it does not flicker through.
void Renderer::DrawGroundShadows(const RenderList& list) {
    if (discs.empty()) return;
    glUseProgram(discProgram);
    glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(discViewProjectionLocation, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(discColorLocation, 1, &list.shadows.color[0]);
    glDisable(GL_CULL_FACE);   // a mirrored object's disc turns over
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    Upload(discQuad, std::span(&discs, 1));
    DrawInstances(discQuad, 0, discs.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void Renderer::SetFrameUniforms(const RenderList& list, const LitProgram& lit) {
    glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glm::vec3 direction = glm::normalize(list.light.direction);
    glUniform3fv(lit.lightDirection, 1, &direction[0]);
    glUniform3fv(lit.lightColor, 1, &list.light.color[0]);
    glUniform3fv(lit.skyAmbient, 1, &list.light.skyAmbient[0]);
    glUniform3fv(lit.groundAmbient, 1, &list.light.groundAmbient[0]);
    if (&lit == &plainLit) return;
    glUniformMatrix4fv(lit.lightViewProjection, 1, GL_FALSE, &sunViewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glUniform1i(lit.shadowMap, 0);
    glm::vec2 texel{1.0f / float(shadowMapSize)};
    glUniform2fv(lit.shadowTexel, 1, &texel[0]);
}

// Standing things first; the floors they stand on last, where what covers them saves their pixels.
void Renderer::DrawOpaque(const RenderList& list) {
    const LitProgram& lit = LitNow();
    glUseProgram(lit.id);
    SetFrameUniforms(list, lit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (size_t kind = 0; kind < drawKindCount; ++kind)
        for (Batch standing : {Batch::Casting, Batch::CastingMirrored, Batch::Receiving, Batch::ReceivingMirrored})
            DrawBatch(kind, standing);
    for (size_t kind = 0; kind < drawKindCount; ++kind) {
        DrawBatch(kind, Batch::Flat);
        DrawBatch(kind, Batch::FlatMirrored);
    }
}

void Renderer::Draw(const RenderList& list, int width, int height) {
    drawCalls = 0;
    if (ready()) {
        keepsStill = SunShadows() && !list.ground.empty() && stillTexture;
        if (SunShadows()) {
            sunViewProjection = keepsStill ? sunBox.Follow(list.light.direction, list.view, list.projection, shadowMapSize)
                                           : SunBoxOverView(list.light.direction, list.view, list.projection, shadowMapSize);
            // The sun's box is orthographic: its first row scales world units to two per map side.
            const float across = glm::length(glm::vec3(sunViewProjection[0][0], sunViewProjection[1][0], sunViewProjection[2][0]));
            shadowTexelSize = 2 / std::max(across, 1e-6f) / float(shadowMapSize);
        }
        SortIntoBatches(list, height);
        for (size_t kind = 0; kind < drawKindCount; ++kind) Upload(meshes[kind], batches[kind]);
        if (SunShadows()) DrawShadowMap();
    }
    glViewport(0, 0, width, height);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready()) return;

    DrawOpaque(list);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGroundShadows(list);
    glUseProgram(LitNow().id);
    for (size_t kind = 0; kind < drawKindCount; ++kind) {
        DrawBatch(kind, Batch::Blended);
        DrawBatch(kind, Batch::BlendedMirrored);
    }
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace client
