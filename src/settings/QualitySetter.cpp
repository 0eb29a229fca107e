/*
 * Reads two quality levels from a template, finds the scene objects they name and switches between
 * them. Configure stores paths and values, Awake turns the paths into references, and SwitchTo
 * applies one level and puts out the lights of the other. A switch made before Awake would find no
 * lights, anti-aliasing or post-processing to act on. The switching code tests each reference
 * before use, so a missing object only drops its own part of the effect.
 */
#include "settings/QualitySetter.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/AntiAliasing.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SceneCamera.h"
#include "settings/ScenePath.h"

#include <spdlog/spdlog.h>

namespace {

// Names must match exactly, including case. On failure `out` is left untouched, so the container
// keeps its earlier value.
bool ReadShadowQuality(const engine::JsonReader& reader, engine::ShadowQuality& out) {
    std::string name;
    if (!reader.Read(name)) return false;
    if (name == "Disable") {
        out = engine::ShadowQuality::Disable;
    } else if (name == "HardOnly") {
        out = engine::ShadowQuality::HardOnly;
    } else if (name == "All") {
        out = engine::ShadowQuality::All;
    } else {
        return reader.Fail("must be Disable, HardOnly or All");
    }
    return true;
}

bool ReadTextureQuality(const engine::JsonReader& reader, TextureQualitySettings& out) {
    std::string name;
    if (!reader.Read(name)) return false;
    if (name == "FullSize") {
        out = TextureQualitySettings::FullSize;
    } else if (name == "HalfSize") {
        out = TextureQualitySettings::HalfSize;
    } else {
        return reader.Fail("must be FullSize or HalfSize");
    }
    return true;
}

} // namespace

// Absent keys keep the defaults of the struct. The frame rate is tested after all reads, with both
// ends allowed: 1 and 1000 pass, 0 and 1001 are refused. Fields read before a failure stay
// changed.
bool QualityContainer::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Optional("lightContainer", lightContainerPath) || !reader.Optional("targetFPS", targetFPS)) return false;
    if (reader.Has("shadowQuality") && !ReadShadowQuality(reader.At("shadowQuality"), shadowQuality)) return false;
    if (reader.Has("textureQuality") && !ReadTextureQuality(reader.At("textureQuality"), textureQuality)) return false;
    if (targetFPS < 1 || targetFPS > 1000) return reader.FailAt("targetFPS", "must be between 1 and 1000");
    return true;
}

void QualitySetter::Configure(const engine::JsonReader& fields) {
    // A failure here ends the reading, so "mediumQuality" then keeps its defaults.
    if (!fields.Optional("camera", _cameraPath) || !fields.Optional("lowQuality", _lowQuality)) return;
    fields.Optional("mediumQuality", _mediumQuality);
}

engine::SceneObject* QualitySetter::Resolve(const std::string& path) const { return FindNamedObject(Object(), path); }

void QualitySetter::Awake() {
    engine::SceneObject* cameraObject = Resolve(_cameraPath);
    _camera = cameraObject ? cameraObject->GetComponent<engine::SceneCamera>() : nullptr;
    // Without a SceneCamera the other two components are not looked up, even if the object exists,
    // and their references stay empty.
    if (!_camera) {
        spdlog::error("[QualitySetter] no camera at \"{}\"; anti-aliasing and post-processing cannot be switched",
                      _cameraPath);
    } else {
        _fmaa = cameraObject->GetComponent<engine::AntiAliasing>();
        _postProcess = cameraObject->GetComponent<engine::PostProcessing>();
        if (!_fmaa) spdlog::warn("[QualitySetter] the camera \"{}\" has no AntiAliasing component", _cameraPath);
        if (!_postProcess) spdlog::warn("[QualitySetter] the camera \"{}\" has no PostProcessing component", _cameraPath);
    }
    // The list holds pointers because a list of the containers themselves would copy them, and the
    // resolved references would be lost with the copies.
    for (QualityContainer* container : {&_lowQuality, &_mediumQuality}) {
        container->lightContainer = Resolve(container->lightContainerPath);
        // An empty path means the level names no lights, which is not worth a warning.
        if (!container->lightContainer && !container->lightContainerPath.empty())
            spdlog::warn("[QualitySetter] no light container at \"{}\"", container->lightContainerPath);
    }
}

void QualitySetter::SetupQuality() { SwitchToLowLevel(); }

void QualitySetter::SwitchToLowLevel() { SwitchTo(::Quality::Low, _lowQuality, _mediumQuality); }

void QualitySetter::SwitchToMediumLevel() { SwitchTo(::Quality::Medium, _mediumQuality, _lowQuality); }

// Deactivate runs last, so the two levels need separate light containers: a shared one would end
// up switched off. Anti-aliasing is taken from the profile again at each switch, which overrides
// an earlier SetupAntialiasing call unless the setting was stored too.
void QualitySetter::SwitchTo(::Quality quality, QualityContainer& active, QualityContainer& inactive) {
    _quality = quality;
    Activate(active);
    Deactivate(inactive);
    SetupAntialiasing(ProfileWantsAntialiasing());
    if (engine::PostProcessing* post = _postProcess.Get()) post->SetEnabled(true);
}

void QualitySetter::SetupAntialiasing(bool isOn) {
    if (engine::AntiAliasing* antiAliasing = _fmaa.Get()) antiAliasing->SetEnabled(isOn);
}

bool QualitySetter::ProfileWantsAntialiasing() const {
    if (!_profile) {
        spdlog::warn("[QualitySetter] no profile was handed over; anti-aliasing stays off");
        return false;
    }
    // The __isset test comes first, so a profile whose settings were not set counts as
    // anti-aliasing off.
    return _profile->__isset.settings && _profile->settings.isAntialiasingOn;
}

void QualitySetter::Activate(QualityContainer& container) {
    if (engine::SceneObject* lights = container.lightContainer.Get()) lights->SetActive(true);
    // Lights are switched even when there are no current display settings; only the shadow mode
    // and frame rate are skipped then.
    if (engine::DisplaySettings* display = engine::DisplaySettings::Current()) {
        display->SetShadows(container.shadowQuality);
        display->SetTargetFrameRate(container.targetFPS);
    }
}

// Only the lights need undoing. Shadow mode and frame rate are single values that Activate has
// already overwritten for the other level.
void QualitySetter::Deactivate(QualityContainer& container) {
    if (engine::SceneObject* lights = container.lightContainer.Get()) lights->SetActive(false);
}

engine::SceneCamera* QualitySetter::Camera() const { return _camera.Get(); }

engine::PostProcessing* QualitySetter::PostProcessor() const { return _postProcess.Get(); }
