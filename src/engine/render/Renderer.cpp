#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace engine {
namespace {

// GLSL ES 3.0 compatible apart from the version line, so a phone port only swaps it.
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
    float t = smoothstep(0.0, 1.0, vHeight);
    outColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

unsigned CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (_skyProgram) glDeleteProgram(_skyProgram);
    if (_emptyVertexArray) glDeleteVertexArrays(1, &_emptyVertexArray);
}

bool Renderer::Initialize(std::string& error) {
    _skyProgram = LinkProgram(kSkyVertex, kSkyFragment, error);
    if (!_skyProgram) return false;
    _skyTopLocation = glGetUniformLocation(_skyProgram, "uTop");
    _skyHorizonLocation = glGetUniformLocation(_skyProgram, "uHorizon");
    // The core profile draws nothing without a bound vertex array, even one without buffers.
    glGenVertexArrays(1, &_emptyVertexArray);
    return true;
}

void Renderer::BeginFrame(glm::ivec2 drawableSize, const SkyGradient& sky) {
    _size = drawableSize;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glDisable(GL_DEPTH_TEST);
    glUseProgram(_skyProgram);
    glUniform3f(_skyTopLocation, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(_skyHorizonLocation, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    if (_size.x <= 0 || _size.y <= 0) {
        error = "nothing has been drawn yet";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(_size.x) * _size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), _size.x, _size.y, 4, pixels.data(), _size.x * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
