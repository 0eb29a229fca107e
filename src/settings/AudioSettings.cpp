#include "settings/AudioSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Loudness.h"
#include "profile/Records.h"
#include "profile/file/PosixFileSystem.h"

#include <spdlog/spdlog.h>

AudioSettings::AudioSettings(std::optional<std::filesystem::path> dataDir, Forced forced)
    : _dataDir(std::move(dataDir)), _forced(forced) {}

void AudioSettings::Load() {
    if (!_dataDir) return;
    profile::PosixFileSystem files;
    _preferences = ReadPreferences(*_dataDir, files);
    spdlog::info("[Preferences] sound volume {:.2f}, music volume {:.2f}", _preferences.soundVolume, _preferences.musicVolume);
}

bool AudioSettings::SoundOn(const profile::Profile* player) const {
    if (_forced.sound) return *_forced.sound;
    return !player || player->settings.isSFXOn;
}

bool AudioSettings::MusicOn(const profile::Profile* player) const {
    if (_forced.music) return *_forced.music;
    return !player || player->settings.isMusicOn;
}

void AudioSettings::SetSoundOn(profile::Profile& player, bool on) {
    player.__isset.settings = true;
    player.settings.__set_isSFXOn(on);
    _forced.sound.reset();
}

void AudioSettings::SetMusicOn(profile::Profile& player, bool on) {
    player.__isset.settings = true;
    player.settings.__set_isMusicOn(on);
    _forced.music.reset();
}

void AudioSettings::SetSoundVolume(float volume) { _preferences.soundVolume = WholePercent(volume); }

void AudioSettings::SetMusicVolume(float volume) { _preferences.musicVolume = WholePercent(volume); }

bool AudioSettings::SaveVolumes() {
    if (!_dataDir) return false;
    profile::PosixFileSystem files;
    return WritePreferences(*_dataDir, _preferences, files);
}

void AudioSettings::Apply(engine::audio::AudioSystem& audio, const profile::Profile* player) const {
    using engine::audio::Bus;
    audio.SetBusOn(Bus::Sound, SoundOn(player));
    audio.SetBusOn(Bus::Music, MusicOn(player));
    audio.SetBusVolume(Bus::Sound, engine::audio::LoudnessGain(_preferences.soundVolume));
    audio.SetBusVolume(Bus::Music, engine::audio::LoudnessGain(_preferences.musicVolume));
}
