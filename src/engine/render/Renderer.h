#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {

// A vertical gradient behind everything: the street's sky.
struct SkyGradient {
    glm::vec3 top{0.33f, 0.62f, 0.95f};       // linear 0..1
    glm::vec3 horizon{0.99f, 0.86f, 0.72f};
};

// Draws a frame into the current GL context. Created only when there is a window.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false with `error` set when the GL driver refuses them.
    bool Initialize(std::string& error);
    void BeginFrame(glm::ivec2 drawableSize, const SkyGradient& sky);
    // Writes the frame drawn so far (the back buffer) as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

private:
    glm::ivec2 _size{0, 0};
    unsigned _skyProgram = 0;
    unsigned _emptyVertexArray = 0;
    int _skyTopLocation = -1;
    int _skyHorizonLocation = -1;
};

} // namespace engine
