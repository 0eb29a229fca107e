#pragma once

#include "engine/core/Ref.h"
#include "engine/render/DisplaySettings.h"
#include "engine/scene/Component.h"
#include "profile/Records.h"

#include <string>

namespace engine {
class AntiAliasing;
class PostProcessing;
class SceneCamera;
class SceneObject;
} // namespace engine

enum class Quality { Low = 1, Medium = 2 };

// Kept with the level's data; the game does not apply it.
enum class TextureQualitySettings { FullSize = 1, HalfSize = 2 };

// One prepared quality level. Template form:
//   {"lightContainer": "Low Lights", "shadowQuality": "Disable" | "HardOnly" | "All",
//    "textureQuality": "FullSize" | "HalfSize", "targetFPS": 30}
struct QualityContainer {
    engine::Ref<engine::SceneObject> lightContainer;   // lights shown only at this level
    std::string lightContainerPath;                    // resolved at Awake
    engine::ShadowQuality shadowQuality = engine::ShadowQuality::All;
    TextureQualitySettings textureQuality = TextureQualitySettings::FullSize;
    int targetFPS = 30;

    bool ReadJson(const engine::JsonReader& reader);
};

// Sets how the game is drawn: one of two prepared levels (lights, shadow mode, frame-rate
// target), the anti-aliasing component from the player's setting, the post-processing
// component always on. Owns the main camera the match controller takes.
//
// Template: {"type": "QualitySetter", "camera": "Main Camera", "lowQuality": {...},
// "mediumQuality": {...}}. Paths are looked up under this object, then in its template's tree,
// then from the scene's roots. The anti-aliasing and post-processing components are the camera object's.
// The frame-rate target and shadow mode go to the engine's DisplaySettings.
class QualitySetter : public engine::Component {
public:
    // The profile whose SettingsData.isAntialiasingOn SwitchToLowLevel reads; the match
    // controller hands it over before SetupQuality. Null: anti-aliasing stays off.
    void SetPlayerProfile(const profile::Profile* profile) { _profile = profile; }

    // The match controller calls it at start, before anything else of its start step.
    void SetupQuality();
    void SwitchToLowLevel();
    void SwitchToMediumLevel();
    // The settings panel calls it when the player flips the switch, after storing the setting.
    void SetupAntialiasing(bool isOn);

    engine::SceneCamera* Camera() const;
    engine::PostProcessing* PostProcessor() const;
    ::Quality Quality() const { return _quality; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    void SwitchTo(::Quality quality, QualityContainer& active, QualityContainer& inactive);
    void Activate(QualityContainer& container);
    static void Deactivate(QualityContainer& container);
    bool ProfileWantsAntialiasing() const;
    engine::SceneObject* Resolve(const std::string& path) const;

    QualityContainer _lowQuality;
    QualityContainer _mediumQuality;
    std::string _cameraPath = "Main Camera";
    engine::Ref<engine::SceneCamera> _camera;
    engine::Ref<engine::AntiAliasing> _fmaa;
    engine::Ref<engine::PostProcessing> _postProcess;
    ::Quality _quality = ::Quality::Low;
    const profile::Profile* _profile = nullptr;   // the match controller's; outlives the scene
};
