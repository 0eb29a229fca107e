#include "settings/Preferences.h"

#include "profile/file/FileSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxBytes = 64 * 1024;   // a few volumes: anything bigger is not ours
constexpr const char* kSoundKey = "soundVolume";
constexpr const char* kMusicKey = "musicVolume";

float ReadVolume(const nlohmann::ordered_json& document, const char* key, float fallback, const std::filesystem::path& file) {
    const auto found = document.find(key);
    if (found == document.end()) return fallback;
    if (found->is_number()) {
        const double value = found->get<double>();
        if (value >= 0.0 && value <= 1.0) return WholePercent(static_cast<float>(value));
    }
    spdlog::warn("[Preferences] {}: \"{}\" is {}, not a number from 0 to 1; it is {} now", file.string(), key,
                 found->dump(), fallback);
    return fallback;
}

}  // namespace

float WholePercent(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;   // NaN too
    return std::round(std::min(volume, 1.0f) * 100.0f) / 100.0f;
}

Preferences ReadPreferences(const std::filesystem::path& directory, profile::FileSystem& files) {
    const std::filesystem::path file = directory / Preferences::kFileName;
    Preferences preferences;
    bool exists = false;
    if (const std::error_code error = files.Exists(file, exists); error || !exists) {
        if (error) spdlog::warn("[Preferences] {} cannot be looked at ({}); the default volumes", file.string(), error.message());
        return preferences;
    }
    std::vector<std::uint8_t> bytes;
    if (const std::error_code error = files.ReadAll(file, kMaxBytes + 1, bytes)) {
        spdlog::warn("[Preferences] {} cannot be read ({}); the default volumes", file.string(), error.message());
        return preferences;
    }
    if (bytes.size() > kMaxBytes) {
        spdlog::warn("[Preferences] {} is over {} bytes; the default volumes", file.string(), kMaxBytes);
        return preferences;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_object()) {
        spdlog::warn("[Preferences] {} is not a JSON object; the default volumes", file.string());
        return preferences;
    }
    preferences.soundVolume = ReadVolume(document, kSoundKey, Preferences::kDefaultSoundVolume, file);
    preferences.musicVolume = ReadVolume(document, kMusicKey, Preferences::kDefaultMusicVolume, file);
    document.erase(kSoundKey);
    document.erase(kMusicKey);
    preferences.otherKeys = std::move(document);
    return preferences;
}

bool WritePreferences(const std::filesystem::path& directory, const Preferences& preferences, profile::FileSystem& files) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    // Doubles of whole percent, so the file reads 0.6 rather than a float's 0.6000000238.
    document[kSoundKey] = static_cast<double>(std::lround(WholePercent(preferences.soundVolume) * 100.0f)) / 100.0;
    document[kMusicKey] = static_cast<double>(std::lround(WholePercent(preferences.musicVolume) * 100.0f)) / 100.0;
    for (const auto& item : preferences.otherKeys.items())
        if (!document.contains(item.key())) document[item.key()] = item.value();
    const std::string text = document.dump(2) + "\n";

    const std::filesystem::path file = directory / Preferences::kFileName;
    const std::filesystem::path temp = directory / (std::string(Preferences::kFileName) + ".temp");
    profile::FileSystem::Handle handle = -1;
    std::error_code error = files.OpenForWriting(temp, handle);
    if (!error) {
        error = files.Write(handle, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        if (!error) error = files.Sync(handle);
        const std::error_code closed = files.Close(handle);
        if (!error) error = closed;
    }
    if (!error) error = files.Rename(temp, file);
    if (error) {
        spdlog::warn("[Preferences] {} not written ({}); the volumes are kept for this run only", file.string(), error.message());
        files.Remove(temp);
        return false;
    }
    // The rename lasts a power cut only once the directory is on the disk too.
    if (const std::error_code synced = files.SyncDirectory(directory)) {
        spdlog::warn("[Preferences] {} written, but its directory was not flushed ({}); it may not last a power cut",
                     file.string(), synced.message());
        return false;
    }
    return true;
}
