/*
 * Turns GLSL text into a linked GL program. One helper compiles each stage, then both results are
 * attached and linked. A refusal at a compile or at the link deletes the GL objects made so far,
 * puts the driver's log in `error` and returns 0. A GL context must be current, and the caller
 * owns the program it gets back.
 */
#include "engine/render/internal/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::internal {
namespace {

unsigned CompileShader(GLenum kind, std::initializer_list<const char*> parts, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of other code, so it is the first source. The null length array
    // below means each part must be zero-terminated.
    std::vector<const char*> sources{kGlslVersion};
    sources.insert(sources.end(), parts.begin(), parts.end());
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader compile failed: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned LinkProgram(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
                     std::string& error) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexParts, error);
    if (!vertex) return 0;
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentParts, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program, so the program is the
    // one name left to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine::internal
