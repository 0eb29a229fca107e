#pragma once

#include "profile/Records.h"
#include "settings/Preferences.h"

#include <filesystem>
#include <optional>

namespace engine::audio {
class AudioSystem;
}

// The player's sound settings, and what the audio makes of them:
//
//   Sound, Music switches  the profile's `isSFXOn` and `isMusicOn`; with no profile loaded, on
//                          (a new player's). A run may force either (--sound, --music): the
//                          force holds, never saved, until the player flips that switch.
//   volumes                Preferences.json's, whole percent, through a loudness curve
//
// Apply hands all four to the engine's audio; the program calls it every frame.
class AudioSettings {
public:
    struct Forced {
        std::optional<bool> sound;
        std::optional<bool> music;
    };

    // `dataDir`: where Preferences.json is read and written; none: defaults, never written.
    AudioSettings(std::optional<std::filesystem::path> dataDir, Forced forced);

    // Reads Preferences.json (at start).
    void Load();

    bool SoundOn(const profile::Profile* player) const;
    bool MusicOn(const profile::Profile* player) const;
    // The player's switch: set in the profile (the caller saves it), and no longer forced.
    void SetSoundOn(profile::Profile& player, bool on);
    void SetMusicOn(profile::Profile& player, bool on);

    float SoundVolume() const { return _preferences.soundVolume; }
    float MusicVolume() const { return _preferences.musicVolume; }
    // 0..1, kept to whole percent; heard at once, written by SaveVolumes.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    // Writes Preferences.json; false (logged) when it could not be written.
    bool SaveVolumes();

    void Apply(engine::audio::AudioSystem& audio, const profile::Profile* player) const;

private:
    std::optional<std::filesystem::path> _dataDir;
    Forced _forced;
    Preferences _preferences;
};
