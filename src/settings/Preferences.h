#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace profile {
class FileSystem;
}

// The player's choices that live beside the save rather than in it: the sound and music
// volumes, in "Preferences.json" in the data directory.
//
//   read   at start; a missing file, one that is not a JSON object, and each value that is not
//          a number from 0 to 1 take the default (one log line each); keys this version does
//          not know are kept and written back
//   write  the whole file to "Preferences.json.temp", flushed to disk (fsync), then renamed
//          over "Preferences.json": a crash leaves the old file or the new one, never half
//
// Volumes are kept to whole percent.
struct Preferences {
    static constexpr const char* kFileName = "Preferences.json";
    static constexpr float kDefaultSoundVolume = 0.8f;
    static constexpr float kDefaultMusicVolume = 0.6f;

    float soundVolume = kDefaultSoundVolume;
    float musicVolume = kDefaultMusicVolume;
    nlohmann::ordered_json otherKeys = nlohmann::ordered_json::object();   // as read, unknown here
};

// A volume kept to whole percent, within 0..1.
float WholePercent(float volume);

Preferences ReadPreferences(const std::filesystem::path& directory, profile::FileSystem& files);
// False (logged) when the new file is not known to be on the disk: then the old one, or in the
// one case where the file was renamed but its directory not flushed, possibly the new one.
bool WritePreferences(const std::filesystem::path& directory, const Preferences& preferences, profile::FileSystem& files);
