/*
 * Builds a GL program from a vertex and a fragment shader, each compiled from text parts, and
 * hands back its name or 0. On each failure path the GL objects made so far are deleted.
 */
#include "client/GlProgram.h"

#include "client/Gl.h"

namespace client {

// The text is the concatenation of parts (a version line, defines, the body).
static GLuint CompileShader(GLenum stage, std::initializer_list<const char*> parts, std::string* problem) {
    GLuint shader = glCreateShader(stage);
    // Null lengths mean every part must be null-terminated. GL joins the parts without a
    // separator, so a version line must bring its own newline.
    glShaderSource(shader, GLsizei(parts.size()), parts.begin(), nullptr);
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

GLuint LinkProgram(std::initializer_list<const char*> vertexText, std::initializer_list<const char*> fragmentText,
                   std::string* problem) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexText, problem);
    // Skipped after a vertex failure, so problem keeps the first error.
    GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, fragmentText, problem) : 0;
    if (!fragment) {
        // Deleting shader 0 is silently ignored, so this also fits a failed vertex stage.
        glDeleteShader(vertex);
        return 0;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked here; GL frees them when the program goes.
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

}  // namespace client
