#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The engine's shadow modes. The renderer's shadows are blob shadows: any mode but Disable
// draws them.
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// How the program shows its frames, as the game may change it: the screen's size, the
// resolution the 3D scene is drawn at, the target frame rate and the shadow mode. The program
// owns one for the run (windowed or headless) and keeps the screen size up to date; game
// components reach it through Current(). On a desktop "setting the screen resolution" scales
// the 3D scene only: the window keeps its size and the scene is scaled up into it.
class DisplaySettings {
public:
    // Becomes Current() until destroyed (or until a newer one is made).
    explicit DisplaySettings(glm::ivec2 screenSize = {1280, 720});
    ~DisplaySettings();
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    // The newest one alive, or null (then nothing follows the game's choices).
    static DisplaySettings* Current();

    // Pixels. Sizes that are not positive are ignored.
    glm::ivec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size);

    // The resolution the 3D scene is drawn at; the screen's own until set. `refreshRate` is kept
    // for the record (desktops keep their own rate). Sizes not above 0 are refused (logged).
    void SetResolution(int width, int height, bool fullScreen, int refreshRate);
    glm::ivec2 Resolution() const;
    // The scene's pixel size against the screen's at the time the resolution was set, in (0, 1]:
    // a resolution above the screen's is drawn at the screen's.
    float RenderScale() const { return _renderScale; }

    // Frames per second the windowed frame loop keeps to; 0 or below for no cap of its own.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    ShadowQuality Shadows() const { return _shadows; }
    void SetShadows(ShadowQuality shadows) { _shadows = shadows; }

private:
    glm::ivec2 _screenSize;
    glm::ivec2 _resolution{0, 0};   // 0: not set
    float _renderScale = 1.0f;
    int _targetFrameRate = 0;
    ShadowQuality _shadows = ShadowQuality::All;
};

} // namespace engine
