#include "client/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "client/Gl.h"
#include "client/Meshes.h"

namespace client {

namespace {

constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 tint;
void main() {
    // The cofactor of the model's 3x3 part turns normals the way its inverse transpose would,
    // without an inverse per vertex; a mirrored model flips them back outward.
    vec3 c0 = model0.xyz, c1 = model1.xyz, c2 = model2.xyz;
    vec3 n = cross(c1, c2) * normal.x + cross(c2, c0) * normal.y + cross(c0, c1) * normal.z;
    worldNormal = dot(c0, cross(c1, c2)) < 0.0 ? -n : n;
    tint = color;
    gl_Position = viewProjection * (mat4(model0, model1, model2, model3) * vec4(position, 1.0));
}
)";

constexpr const char* fragmentSource = R"(#version 330 core
in vec3 worldNormal;
in vec4 tint;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
out vec4 fragColor;
void main() {
    float len = length(worldNormal);
    vec3 n = len > 1e-8 ? worldNormal / len : vec3(0.0, 1.0, 0.0);
    vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, -lightDirection), 0.0);
    fragColor = vec4(tint.rgb * (ambient + lightColor * diffuse), tint.a);
}
)";

constexpr const char* shadowVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec2 local;
out float strength;
void main() {
    local = position.xz * 2.0;
    strength = color.a;
    gl_Position = viewProjection * (mat4(model0, model1, model2, model3) * vec4(position, 1.0));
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

GLuint CompileShader(GLenum stage, const char* source, std::string* problem) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (problem) *problem = std::string("renderer: shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(std::string* problem) {
    Shutdown();
    if (!BuildPrograms(problem)) return false;
    for (size_t kind = 0; kind < kindCount; ++kind) BuildMeshBuffers(engine::MeshKind(kind), meshes[kind]);
    BuildMeshBuffers(engine::MeshKind::Quad, shadowQuad);
    return true;
}

void Renderer::Shutdown() {
    if (!program) return;
    auto release = [](MeshBuffers& buffers) {
        glDeleteVertexArrays(1, &buffers.vertexArray);
        GLuint names[] = {buffers.vertexBuffer, buffers.indexBuffer, buffers.instanceBuffer};
        glDeleteBuffers(3, names);
        buffers = {};
    };
    for (MeshBuffers& buffers : meshes) release(buffers);
    release(shadowQuad);
    glDeleteProgram(program);
    glDeleteProgram(shadowProgram);
    program = shadowProgram = 0;
}

GLuint LinkProgram(const char* vertexText, const char* fragmentText, std::string* problem) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexText, problem);
    GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, fragmentText, problem) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok) return linked;
    char log[1024] = {};
    glGetProgramInfoLog(linked, sizeof log, nullptr, log);
    if (problem) *problem = std::string("renderer: shaders do not link: ") + log;
    glDeleteProgram(linked);
    return 0;
}

bool Renderer::BuildPrograms(std::string* problem) {
    program = LinkProgram(vertexSource, fragmentSource, problem);
    shadowProgram = program ? LinkProgram(shadowVertexSource, shadowFragmentSource, problem) : 0;
    if (!shadowProgram) {
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    viewProjectionLocation = glGetUniformLocation(program, "viewProjection");
    lightDirectionLocation = glGetUniformLocation(program, "lightDirection");
    lightColorLocation = glGetUniformLocation(program, "lightColor");
    skyAmbientLocation = glGetUniformLocation(program, "skyAmbient");
    groundAmbientLocation = glGetUniformLocation(program, "groundAmbient");
    shadowViewProjectionLocation = glGetUniformLocation(shadowProgram, "viewProjection");
    shadowColorLocation = glGetUniformLocation(shadowProgram, "shadowColor");
    return true;
}

void Renderer::BuildMeshBuffers(engine::MeshKind kind, MeshBuffers& buffers) {
    MeshData mesh = BuildMesh(kind);
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    glGenBuffers(1, &buffers.indexBuffer);
    glGenBuffers(1, &buffers.instanceBuffer);
    glBindVertexArray(buffers.vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(positionSlot);
    glVertexAttribPointer(positionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(normalSlot);
    glVertexAttribPointer(normalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    buffers.indexCount = int(mesh.indices.size());

    glBindBuffer(GL_ARRAY_BUFFER, buffers.instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(modelSlot + column);
        glVertexAttribDivisor(modelSlot + column, 1);
    }
    glEnableVertexAttribArray(colorSlot);
    glVertexAttribDivisor(colorSlot, 1);
    PointInstanceAttributes(0);
    glBindVertexArray(0);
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

void Renderer::SortIntoBatches(const RenderList& list) {
    for (auto& kindBatches : batches)
        for (auto& batch : kindBatches) batch.clear();
    shadows.clear();
    for (const RenderItem& item : list.items) {
        size_t kind = size_t(item.mesh);
        if (kind >= kindCount || item.color.a <= 0) continue;
        bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
        Batch batch = item.color.a < 1 ? (mirrored ? Batch::BlendedMirrored : Batch::Blended)
                                       : (mirrored ? Batch::OpaqueMirrored : Batch::Opaque);
        batches[kind][size_t(batch)].push_back({item.model, item.color});
        bool casts = item.mesh != engine::MeshKind::Quad && (batch == Batch::Opaque || batch == Batch::OpaqueMirrored);
        if (list.shadows.enabled && casts)
            AddGroundShadow(list.shadows, item.model);
    }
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
    shadows.push_back({disc, glm::vec4(0, 0, 0, settings.strength * fade)});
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
    bool mirrored = batch == Batch::OpaqueMirrored || batch == Batch::BlendedMirrored;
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

// After the opaque pass, so objects hide the part of their disc behind them; a little pulled toward
// the camera so the floor under it does not flicker through.
void Renderer::DrawGroundShadows(const RenderList& list) {
    if (shadows.empty()) return;
    glUseProgram(shadowProgram);
    glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(shadowViewProjectionLocation, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(shadowColorLocation, 1, &list.shadows.color[0]);
    glDisable(GL_CULL_FACE);   // a mirrored object's disc turns over
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    Upload(shadowQuad, std::span(&shadows, 1));
    DrawInstances(shadowQuad, 0, shadows.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glUseProgram(program);
}

void Renderer::SetFrameUniforms(const RenderList& list) {
    glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, &viewProjection[0][0]);
    glm::vec3 direction = glm::normalize(list.light.direction);
    glUniform3fv(lightDirectionLocation, 1, &direction[0]);
    glUniform3fv(lightColorLocation, 1, &list.light.color[0]);
    glUniform3fv(skyAmbientLocation, 1, &list.light.skyAmbient[0]);
    glUniform3fv(groundAmbientLocation, 1, &list.light.groundAmbient[0]);
}

void Renderer::Draw(const RenderList& list, int width, int height) {
    drawCalls = 0;
    glViewport(0, 0, width, height);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!program) return;

    SortIntoBatches(list);
    glUseProgram(program);
    SetFrameUniforms(list);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (size_t kind = 0; kind < kindCount; ++kind) {
        Upload(meshes[kind], batches[kind]);
        DrawBatch(kind, Batch::Opaque);
        DrawBatch(kind, Batch::OpaqueMirrored);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGroundShadows(list);
    for (size_t kind = 0; kind < kindCount; ++kind) {
        DrawBatch(kind, Batch::Blended);
        DrawBatch(kind, Batch::BlendedMirrored);
    }
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace client
