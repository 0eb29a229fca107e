#include "profile/file/ProfileSaveLoad.h"

#include "meta/DateTimeWrapper.h"
#include "profile/ReadErrors.h"
#include "profile/Serialization.h"
#include "profile/file/StartLevel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace profile {
namespace {

// "20270305-101500": the local date and time of `ticks`, sortable as text.
std::string SortableTime(std::int64_t ticks) {
    using namespace std::chrono;
    const std::int64_t sinceEpoch = ticks - platform::kUnixEpochTicks;
    std::int64_t days = sinceEpoch / platform::kTicksPerDay;
    std::int64_t rest = sinceEpoch % platform::kTicksPerDay;
    if (rest < 0) {
        rest += platform::kTicksPerDay;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const std::int64_t seconds = rest / platform::kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

} // namespace

ProfileSaveLoad::ProfileSaveLoad(FileSystem& fileSystem, const std::filesystem::path& saveFileName, BallType starterBall)
    : _fileSystem(fileSystem),
      _dirName(saveFileName.has_parent_path() ? saveFileName.parent_path() : std::filesystem::path(".")),
      _saveFileName(saveFileName),
      _tempFileName(WithSuffix(saveFileName, ".temp")),
      _backupFileName(WithSuffix(saveFileName, ".backup")),
      _starterBall(starterBall) {}

ProfileSaveLoad::ProfileSaveLoad(const std::filesystem::path& dirName, FileSystem& fileSystem, BallType starterBall)
    : ProfileSaveLoad(fileSystem, dirName / kSaveFileName, starterBall) {}

ProfileSaveLoad ProfileSaveLoad::ForFile(const std::filesystem::path& saveFileName, FileSystem& fileSystem,
                                         BallType starterBall) {
    return ProfileSaveLoad(fileSystem, saveFileName, starterBall);
}

ProfileSaveLoad::Failure ProfileSaveLoad::Failed(const char* operation, const std::filesystem::path& path,
                                                 std::error_code error) const {
    return Failure{std::string(operation) + " " + path.filename().string() + ": " + error.message()};
}

// ---- loading ----------------------------------------------------------------------------

std::optional<Profile> ProfileSaveLoad::LoadProfile() {
    _savingWouldLoseUnreadable = false;
    bool mainExists = false;
    bool backupExists = false;
    std::optional<Failure> failure;
    if (auto error = _fileSystem.Exists(_saveFileName, mainExists)) failure = Failed("look for", _saveFileName, error);
    if (!failure) {
        if (auto error = _fileSystem.Exists(_backupFileName, backupExists)) failure = Failed("look for", _backupFileName, error);
    }
    if (!failure && !mainExists && !backupExists) return std::nullopt;

    if (!failure && backupExists) failure = RecoverBackup();
    Profile profile;
    if (!failure) failure = ReadMainFile(profile);
    if (!failure) {
        const std::int32_t read = profile.currentLevel;
        if (ClampCurrentLevel(profile)) {
            spdlog::warn("[ProfileSaveLoad] current level {} is out of range; corrected to {}", read, profile.currentLevel);
            SaveProfile(profile);
        }
        return profile;
    }

    spdlog::error("[ProfileSaveLoad] {}", failure->what);
    spdlog::error("Error during load profile!");
    KeepUnreadableAside();
    return std::nullopt;
}

// A backup exists only while a save is switching files, or after one was interrupted there: it
// holds the profile from before that save, which is taken back. (When the main file is missing
// too, the backup is all there is.) One rename replaces the main file, so there is no moment
// without one.
std::optional<ProfileSaveLoad::Failure> ProfileSaveLoad::RecoverBackup() {
    spdlog::error("Found backup file! Replace save to backup");
    if (auto error = _fileSystem.Rename(_backupFileName, _saveFileName)) return Failed("rename", _backupFileName, error);
    // The file is in place either way; the next save syncs the directory again.
    if (auto error = _fileSystem.SyncDirectory(_dirName))
        spdlog::warn("[ProfileSaveLoad] the recovered save is in place, but syncing its directory failed: {}",
                     error.message());
    return std::nullopt;
}

std::optional<ProfileSaveLoad::Failure> ProfileSaveLoad::ReadMainFile(Profile& profile) {
    std::vector<std::uint8_t> bytes;
    // One byte over the limit is enough for the reader to refuse an oversized file by its size.
    if (auto error = _fileSystem.ReadAll(_saveFileName, kMaxSaveBytes + 1, bytes)) return Failed("read", _saveFileName, error);
    try {
        profile = DeSerialize<Profile>(bytes);
    } catch (const std::exception& error) {
        return Failure{_saveFileName.filename().string() + " is not a profile: " + DescribeReadError(error)};
    }
    CheckOptionalFields(profile, _starterBall);
    return std::nullopt;
}

// Before the owner saves a new profile over it, a file that could not be used gets a name that
// says so. When that is impossible, saving is refused: the file may still hold the player's
// progress.
void ProfileSaveLoad::KeepUnreadableAside() {
    std::vector<std::string> kept;
    for (const auto& file : {_saveFileName, _backupFileName}) {
        bool exists = false;
        if (auto error = _fileSystem.Exists(file, exists)) {
            spdlog::error("[ProfileSaveLoad] cannot look for {}: {}; saves are off until the next load", file.string(),
                          error.message());
            _savingWouldLoseUnreadable = true;
            continue;
        }
        if (!exists) continue;

        const std::string stem = _saveFileName.filename().string() + ".unreadable-" + SortableTime(DateTimeWrapper::Now());
        std::filesystem::path aside = _dirName / stem;
        std::error_code error;
        for (int n = 2;; ++n) {   // two in the same second: "-2", "-3", ...
            bool taken = false;
            if ((error = _fileSystem.Exists(aside, taken)) || !taken) break;
            if (n > 99) {
                error = std::make_error_code(std::errc::file_exists);
                break;
            }
            aside = _dirName / (stem + "-" + std::to_string(n));
        }
        if (!error) error = _fileSystem.Rename(file, aside);
        if (error) {
            spdlog::error("[ProfileSaveLoad] cannot keep {} aside: {}; saves are off until the next load", file.string(),
                          error.message());
            _savingWouldLoseUnreadable = true;
            continue;
        }
        spdlog::warn("[ProfileSaveLoad] kept the unreadable save aside as {}", aside.string());
        kept.push_back(aside.filename().string());
    }
    if (!kept.empty()) RemoveOldUnreadable(kept);
}

// The newest kMaxUnreadableKept files kept aside stay; older ones go. The time in their names
// sorts them.
void ProfileSaveLoad::RemoveOldUnreadable(const std::vector<std::string>& justKept) {
    std::vector<std::string> names;
    if (auto error = _fileSystem.List(_dirName, names)) {
        spdlog::warn("[ProfileSaveLoad] cannot list {} to remove old unreadable saves: {}", _dirName.string(),
                     error.message());
        return;
    }
    const std::string prefix = _saveFileName.filename().string() + ".unreadable-";
    std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + kMaxUnreadableKept < names.size(); ++i) {
        if (std::find(justKept.begin(), justKept.end(), names[i]) != justKept.end()) continue;
        if (auto error = _fileSystem.Remove(_dirName / names[i]))
            spdlog::warn("[ProfileSaveLoad] cannot remove the old unreadable save {}: {}", names[i], error.message());
        else
            spdlog::info("[ProfileSaveLoad] removed the old unreadable save {}", names[i]);
    }
}

// ---- creating and completing --------------------------------------------------------------

Profile ProfileSaveLoad::CreateProfile() const {
    Profile profile;
    CheckOptionalFields(profile, _starterBall);
    profile.system.__set_tutorialIsFinished(false);
    return profile;
}

// One "ensure" of the completion step: CheckNotNullOrCreate on a record's field, then its flag is
// set, so the next save writes it. (The flags are bit-fields, which no reference can reach.)
#define ENSURE(record, field) \
    (ProfileSaveLoad::CheckNotNullOrCreate((record).field, (record).__isset.field), (record).__isset.field = true, (record).field)

void ProfileSaveLoad::CheckOptionalFields(Profile& profile, BallType starterBall) {
    SystemData& system = ENSURE(profile, system);

    Inventory& inventory = ENSURE(profile, inventory);
    ENSURE(inventory, cards);
    Deck& activeDeck = ENSURE(inventory, activeDeck);
    ENSURE(activeDeck, cards);
    ENSURE(inventory, obtainedCards);
    ENSURE(inventory, obtainedCardsStackable);
    ENSURE(inventory, specialItems);

    Market& market = ENSURE(system, market);
    ENSURE(market, dailySingleBalls);
    ENSURE(market, freeBallsPackTimer);
    ENSURE(market, dailySingleBallsTimer);
    ENSURE(market, received);

    RewardedVideoState& adsState = ENSURE(system, adsState);
    ENSURE(adsState, upgradeCards);
    ENSURE(adsState, renewQuest);
    ENSURE(adsState, renewDailySingleBalls);

    ENSURE(system, dailyReward);

    NotificationsData& notifications = ENSURE(system, notificationsData);
    ENSURE(notifications, plannedNotificationsTime);

    profile.__set_isAutoMirroring(true);

    QuestStatus& questStatus = ENSURE(profile, questStatus);
    ActiveQuests& activeQuests = ENSURE(questStatus, activeQuests);
    ENSURE(activeQuests, easyQuest);
    ENSURE(activeQuests, mediumQuest);
    ENSURE(activeQuests, hardQuest);
    ENSURE(questStatus, easyQuestOrder);
    ENSURE(questStatus, mediumQuestOrder);
    ENSURE(questStatus, hardQuestOrder);

    if (inventory.cards.empty()) GetStarterBall(profile, starterBall);

    if (!profile.__isset.settings) {
        SettingsData settings;
        settings.__set_isMusicOn(true);
        settings.__set_isVibrationOn(true);
        settings.__set_isSFXOn(true);
        profile.__set_settings(std::move(settings));
    }

    if (system.nextRateUSShowTime == 0 && system.rateUSShowedCount == 0)
        system.__set_nextRateUSShowTime(DateTimeWrapper::Now());
}

#undef ENSURE

void ProfileSaveLoad::GetStarterBall(Profile& profile, BallType starterBall) {
    const BallCard card = NewBallCard(starterBall, 0);
    profile.inventory.cards.push_back(card);
    profile.inventory.__isset.cards = true;
    profile.inventory.activeDeck.cards.push_back(card);
    profile.inventory.activeDeck.__isset.cards = true;
    profile.inventory.__isset.activeDeck = true;
    profile.__isset.inventory = true;
}

// ---- saving and deleting ----------------------------------------------------------------

bool ProfileSaveLoad::SaveProfile(const Profile& profile) {
    std::optional<Failure> failure;
    if (_savingWouldLoseUnreadable) {
        failure = Failure{"an unreadable save could not be kept aside, and saving would replace it"};
    } else {
        std::vector<std::uint8_t> bytes;
        try {
            bytes = Serialize(profile);
        } catch (const std::exception& error) {
            failure = Failure{std::string("cannot encode the profile: ") + error.what()};
        }
        if (!failure) failure = WriteTempFile(bytes);
        if (!failure) failure = SwitchToTempFile();
    }
    if (!failure) return true;
    spdlog::error("[ProfileSaveLoad] {}", failure->what);
    spdlog::error("Error during save profile!");
    return false;
}

// The new bytes, durable before anything refers to them. After a failure the partial file is
// removed (it may be what filled the disk) and nothing is tried again.
std::optional<ProfileSaveLoad::Failure> ProfileSaveLoad::WriteTempFile(std::span<const std::uint8_t> bytes) {
    FileSystem::Handle handle = -1;
    if (auto error = _fileSystem.OpenForWriting(_tempFileName, handle)) return Failed("open", _tempFileName, error);
    std::optional<Failure> failure;
    std::error_code error = _fileSystem.Write(handle, bytes);
    if (error) failure = Failed("write", _tempFileName, error);
    if (!failure && (error = _fileSystem.Sync(handle))) failure = Failed("fsync", _tempFileName, error);
    error = _fileSystem.Close(handle);
    if (!failure && error) failure = Failed("close", _tempFileName, error);
    if (failure) _fileSystem.Remove(_tempFileName);
    return failure;
}

// Every name a load looks at refers to a complete profile at every moment: the main file is
// the old or the new one (the rename is atomic), and a backup is always the old one. The first
// directory sync makes the new main file durable before the backup may go, the second makes the
// backup's removal durable, so a load after a power cut cannot go back to the old profile once
// this has returned.
std::optional<ProfileSaveLoad::Failure> ProfileSaveLoad::SwitchToTempFile() {
    bool mainExists = false;
    bool backupExists = false;
    bool linked = false;
    // Until the rename, the main file is untouched: a failure only tidies up.
    auto failBeforeRename = [&](const char* operation, const std::filesystem::path& path, std::error_code error) {
        if (linked) _fileSystem.Remove(_backupFileName);   // the same file as the main one
        _fileSystem.Remove(_tempFileName);
        return Failed(operation, path, error);
    };
    if (auto error = _fileSystem.Exists(_saveFileName, mainExists)) return failBeforeRename("look for", _saveFileName, error);
    if (auto error = _fileSystem.Exists(_backupFileName, backupExists))
        return failBeforeRename("look for", _backupFileName, error);
    if (mainExists) {
        // A backup beside a main file is older than it: left by a save that could not remove it.
        if (backupExists) {
            if (auto error = _fileSystem.Remove(_backupFileName)) return failBeforeRename("remove", _backupFileName, error);
        }
        if (auto error = _fileSystem.Link(_saveFileName, _backupFileName))
            return failBeforeRename("link", _backupFileName, error);
        linked = backupExists = true;
    }
    if (auto error = _fileSystem.Rename(_tempFileName, _saveFileName)) return failBeforeRename("rename", _tempFileName, error);
    if (auto error = _fileSystem.SyncDirectory(_dirName)) return Failed("fsync", _dirName, error);
    if (backupExists) {
        if (auto error = _fileSystem.Remove(_backupFileName)) return Failed("remove", _backupFileName, error);
        if (auto error = _fileSystem.SyncDirectory(_dirName)) return Failed("fsync", _dirName, error);
    }
    return std::nullopt;
}

void ProfileSaveLoad::DeleteProfile() {
    bool removed = false;
    for (const auto& file : {_saveFileName, _backupFileName}) {
        bool exists = false;
        if (auto error = _fileSystem.Exists(file, exists)) {
            spdlog::error("[ProfileSaveLoad] cannot look for {}: {}", file.string(), error.message());
            continue;
        }
        if (!exists) continue;
        if (auto error = _fileSystem.Remove(file)) {
            spdlog::error("[ProfileSaveLoad] cannot delete {}: {}", file.string(), error.message());
            continue;
        }
        removed = true;
    }
    if (!removed) return;
    if (auto error = _fileSystem.SyncDirectory(_dirName))
        spdlog::warn("[ProfileSaveLoad] deleted the profile, but syncing its directory failed: {}", error.message());
    spdlog::info("[ProfileSaveLoad] deleted the profile {}", _saveFileName.string());
}

} // namespace profile
