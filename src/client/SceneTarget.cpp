/*
 * Draws the world into an offscreen texture with its own depth buffer, then paints that texture
 * over the outer framebuffer as one triangle. Bind links the shaders on first use, records the
 * framebuffer in force, reallocates the attachments when the size changes and leaves the target
 * bound. The caller draws, then Present switches back and samples the texture through the plain or
 * the smoothing program. The GL names kept in the members double as flags: zero means nothing is
 * held, so the next Bind creates it again.
 */
#include "client/SceneTarget.h"

#include "client/Gl.h"
#include "client/GlProgram.h"

namespace client {

namespace {

// One triangle that covers the screen; its corners come from the vertex's number.
constexpr const char* fullScreenSource = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* copySource = R"(#version 330 core
in vec2 uv;
uniform sampler2D scene;
uniform vec2 texel;
out vec4 fragColor;
void main() { fragColor = vec4(texture(scene, uv).rgb, 1.0); }
)";

// Where the brightness changes sharply, blend along the edge instead of across it: four diagonal
// neighbours give the edge's direction, and two or four samples along it the smoothed colour (the
// wider pair only where it stays within the neighbours' range, so fine detail is not washed out).
constexpr const char* smoothSource = R"(#version 330 core
in vec2 uv;
uniform sampler2D scene;
uniform vec2 texel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 middle = texture(scene, uv).rgb;
    float lumaNW = Luma(texture(scene, uv + vec2(-1.0, -1.0) * texel).rgb);
    float lumaNE = Luma(texture(scene, uv + vec2(1.0, -1.0) * texel).rgb);
    float lumaSW = Luma(texture(scene, uv + vec2(-1.0, 1.0) * texel).rgb);
    float lumaSE = Luma(texture(scene, uv + vec2(1.0, 1.0) * texel).rgb);
    float lumaM = Luma(middle);
    float lowest = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float highest = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (highest - lowest < max(0.05, highest * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 along = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float damping = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + damping);
    along = clamp(along * scale, vec2(-8.0), vec2(8.0)) * texel;
    vec3 near = 0.5 * (texture(scene, uv - along / 6.0).rgb + texture(scene, uv + along / 6.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(scene, uv - along * 0.5).rgb + texture(scene, uv + along * 0.5).rgb);
    float lumaWide = Luma(wide);
    fragColor = vec4(lumaWide < lowest || lumaWide > highest ? near : wide, 1.0);
}
)";

}  // namespace

// Deletes whatever is still held, which needs the context. When the context goes first, Shutdown
// has to run before that; it zeroes the names, so this call then deletes nothing.
SceneTarget::~SceneTarget() { Shutdown(); }

// Links both programs or keeps neither, so a nonzero copyProgram tells Bind that both are ready.
bool SceneTarget::BuildPrograms(std::string* problem) {
    copyProgram = LinkProgram({fullScreenSource}, {copySource}, problem);
    smoothProgram = copyProgram ? LinkProgram({fullScreenSource}, {smoothSource}, problem) : 0;
    // smoothProgram is zero when either link failed. Deleting copyProgram is fine in both cases,
    // since GL ignores program 0.
    if (!smoothProgram) {
        glDeleteProgram(copyProgram);
        copyProgram = 0;
        programsFailed = true;
        return false;
    }
    // The copy shader never reads texel, so its location may be -1; glUniform2f ignores that
    // location, which lets Present set it for either program.
    copyTexel = glGetUniformLocation(copyProgram, "texel");
    smoothTexel = glGetUniformLocation(smoothProgram, "texel");
    // A core profile refuses to draw without a vertex array bound, even though the triangle has no
    // attributes.
    glGenVertexArrays(1, &emptyVertexArray);
    return true;
}

bool SceneTarget::Build(int width, int height) {
    Release();
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would sample
    // as incomplete. Linear filtering also does the stretching to the window's size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Smoothing samples up to four texels away from a pixel; clamping stops it from picking up
    // colour from the opposite border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Creation ends with the outer framebuffer bound again, so a failed build leaves the caller
    // drawing where it drew before.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer));
    if (!complete) {
        Release();
        return false;
    }
    // The size is recorded only on success. After a failure it stays 0 by 0 and the next Bind
    // tries again.
    pixelWidth = width;
    pixelHeight = height;
    return true;
}

bool SceneTarget::Bind(int width, int height, std::string* problem) {
    // A failed link is remembered, so later frames do not compile again, and problem is filled
    // only by the first attempt. Shutdown clears the flag.
    if (width <= 0 || height <= 0 || programsFailed) return false;
    if (!copyProgram && !BuildPrograms(problem)) return false;
    // Has to come before Build, which rebinds this value when it is done. Present must follow
    // before the next Bind, or the target would be recorded as its own outer framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outerFramebuffer);
    if ((width != pixelWidth || height != pixelHeight || !framebuffer) && !Build(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

// Takes the size of the outer framebuffer, not of the texture. Depth test, blending and culling
// are left off and the viewport changed, so later drawing must set what it needs.
void SceneTarget::Present(int width, int height, bool smoothEdges) {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const GLuint program = smoothEdges ? smoothProgram : copyProgram;
    glUseProgram(program);
    // One texel of the source texture in uv units, for example 1/640 across a target 640 pixels
    // wide, whatever the window's size.
    glUniform2f(smoothEdges ? smoothTexel : copyTexel, 1.0f / float(pixelWidth), 1.0f / float(pixelHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glBindVertexArray(emptyVertexArray);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the visible square lies wholly
    // inside the triangle.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void SceneTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorTexture) glDeleteTextures(1, &colorTexture);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    framebuffer = colorTexture = depthBuffer = 0;
    pixelWidth = pixelHeight = 0;
}

void SceneTarget::Shutdown() {
    Release();
    if (copyProgram) glDeleteProgram(copyProgram);
    if (smoothProgram) glDeleteProgram(smoothProgram);
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    copyProgram = smoothProgram = emptyVertexArray = 0;
    programsFailed = false;
}

}  // namespace client
