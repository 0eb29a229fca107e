#include "services/ZavoAnalytics.h"

#include "engine/assets/JsonReader.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/AnalyticsUploader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;
using platform::AnalyticsEvent;

const char* FlagText(bool value) { return value ? "True" : "False"; }

// A float as the shortest decimal that reads back as the same float, with a dot whatever the
// locale; not finite (a progress over a target of 0): null, so the record stays JSON.
std::optional<std::string> FloatText(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

Json FloatNumber(float value) {
    const std::optional<std::string> text = FloatText(value);
    if (!text) return nullptr;
    double number = 0.0;
    std::from_chars(text->data(), text->data() + text->size(), number);
    return number;
}

Json FloatTextJson(float value) {
    const std::optional<std::string> text = FloatText(value);
    return text ? Json(*text) : Json(nullptr);
}

Json Design(std::string id) {
    Json event = Json::object();
    event["design"] = std::move(id);
    return event;
}

Json Design(std::string id, Json value) {
    Json event = Design(std::move(id));
    event["value"] = std::move(value);
    return event;
}

Json Progression(const char* status, std::vector<std::string> ids, std::optional<int> score = std::nullopt) {
    Json event = Json::object();
    event["progression"] = status;
    event["ids"] = std::move(ids);
    if (score) event["score"] = *score;
    return event;
}

AnalyticsEvent Event(std::string name, Json params, Json ga) {
    AnalyticsEvent event;
    event.name = std::move(name);
    event.params = std::move(params);
    event.ga = std::move(ga);
    return event;
}

// An event of one parameter and one game-analytics design event.
AnalyticsEvent OneParameter(std::string name, const char* key, Json value, Json design) {
    Json params = Json::object();
    params[key] = std::move(value);
    return Event(std::move(name), std::move(params), Json::array({std::move(design)}));
}

// An event of one flag; its design id ends in "True" or "False".
AnalyticsEvent OneFlag(std::string name, const char* key, bool flag, const std::string& idStart) {
    return OneParameter(std::move(name), key, flag, Design(idStart + FlagText(flag)));
}

// An event without parameters that the game-analytics side gets under its own name.
AnalyticsEvent Plain(std::string name, bool withZero) {
    Json ga = Json::array({withZero ? Design(name, 0) : Design(name)});
    return Event(std::move(name), Json::object(), std::move(ga));
}

std::string BallName(std::int32_t ballType) {
    const auto name = profile::EnumName(profile::FromWire<profile::BallType>(ballType));
    return name ? std::string(*name) : std::to_string(ballType);
}

// The level events: a progression event, then one design event per parameter with its value.
AnalyticsEvent LevelResult(const char* name, const char* status, int levelIndex, int ringIndex, int totalPoint,
                           int shootCount) {
    Json params = Json::object();
    params["levelIndex"] = levelIndex;
    params["ring"] = ringIndex;
    params["totalPoint"] = totalPoint;
    params["shootCount"] = shootCount;
    Json ga = Json::array();
    ga.push_back(Progression(status, {"Level: " + std::to_string(levelIndex), "Ring: " + std::to_string(ringIndex)},
                             totalPoint));
    for (const auto& [key, value] : params.items()) ga.push_back(Design(std::string(name) + " " + key, value));
    return Event(name, std::move(params), std::move(ga));
}

bool IsAttributionKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

ZavoAnalytics::ZavoAnalytics(std::unique_ptr<platform::AnalyticsRecorder> recorder, platform::AnalyticsUploader* uploader,
                             Settings settings)
    : _recorder(std::move(recorder)), _uploader(uploader), _settings(std::move(settings)) {}

ZavoAnalytics::~ZavoAnalytics() = default;

ZavoAnalytics::Settings ZavoAnalytics::ReadSettings(const std::filesystem::path& file) {
    Settings settings;
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("[ZavoAnalytics] no settings file {}", file.string());
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    engine::JsonReader reader(json, file.string());
    if (json.is_discarded() || !json.is_object() || !reader.Optional("attributionKey", settings.attributionKey)) {
        spdlog::warn("[ZavoAnalytics] {}: {}; no attribution key", file.string(),
                     reader.Failed() ? reader.Error() : "not a JSON object");
        return Settings{};
    }
    return settings;
}

// --- Initialisation and the application's life -------------------------------------------------

void ZavoAnalytics::Init() {
    if (_initialised) return;
    _initialised = true;
    spdlog::info("[ZavoAnalytics] no advertising identifier on this platform");
    ConnectAttribution(false);
    spdlog::info("[ZavoAnalytics] social SDK initialised");
    LogInit();
}

void ZavoAnalytics::LogInit() { Send(false, Plain("Analytics Init", true)); }

void ZavoAnalytics::ConnectAttribution(bool again) const {
    // The key itself is never written anywhere: it is a secret of the attribution account.
    if (_settings.attributionKey.empty()) {
        if (!again) spdlog::info("[ZavoAnalytics] install attribution: no key set");
    } else if (!IsAttributionKey(_settings.attributionKey)) {
        spdlog::warn("[ZavoAnalytics] install attribution: the key set is not 32 upper-case letters and digits; not used");
    } else {
        spdlog::info("[ZavoAnalytics] install attribution: key set{}; this platform has no attribution service",
                     again ? " (resumed)" : "");
    }
}

void ZavoAnalytics::OnApplicationPause(bool paused) {
    if (paused) {
        if (_uploader) _uploader->Flush();
    } else if (_initialised) {
        ConnectAttribution(true);
    }
}

void ZavoAnalytics::AllowUpload(bool allowed) {
    if (_uploader) _uploader->AllowUpload(allowed);
}

void ZavoAnalytics::Send(bool always, AnalyticsEvent event) {
    Init();
    if (!_enabled && !always) return;
    _recorder->Record(std::move(event));
}

// --- The catalogue ---------------------------------------------------------------------------

void ZavoAnalytics::StartGame() { Send(false, Plain("Start game", false)); }

void ZavoAnalytics::LogLoadingEvent(std::string_view loadingPoint) {
    const std::string id = "LoadingEvent: " + std::string(loadingPoint);
    Send(true, OneParameter("LoadingEvent", "loadingPoint", loadingPoint, Design(id)));
}

void ZavoAnalytics::LogCinematicLevelModule(int levelModule) {
    const std::string id = "module: " + std::to_string(levelModule);
    Send(true, OneParameter("CinematicLevelModule", "module", levelModule, Design(id)));
}

void ZavoAnalytics::LogSlowMoIsOnForCinematic(bool isOn) {
    Send(true, OneFlag("SlowMoIsOnForCinematic", "state", isOn, "SlowMoIsOnForCinematic: "));
}

void ZavoAnalytics::LogRemoteSettingsMark(std::string_view mark) {
    Send(true, OneParameter("Remote settings mark", "mark", mark, Design("Remote settings mark: " + std::string(mark))));
}

void ZavoAnalytics::SendIsMirroring() { Send(false, Plain("IsMirroring", true)); }

void ZavoAnalytics::SendNoMirroring() { Send(false, Plain("NoMirroring", true)); }

void ZavoAnalytics::LogHandBallsOnPlayStart(const std::vector<profile::BallCard>& ballCards) {
    Json all = Json::object();
    std::string allId = "StartBalls ";
    for (auto card = ballCards.rbegin(); card != ballCards.rend(); ++card) {
        if (card->ballType == 0) continue;   // an empty slot has no ball to report
        const std::string name = BallName(card->ballType);
        Json params = Json::object();
        params["ballType"] = name;
        Send(false, Event("StartBall", std::move(params), Json::array({Design("StartBall " + name)})));
        // One key per ball: a ball twice in the deck is still one key.
        all[name] = 1;
        allId += name + ";";
    }
    Send(false, Event("StartBalls", std::move(all), Json::array({Design(std::move(allId))})));
}

void ZavoAnalytics::StartLevel(int levelIndex) {
    Json params = Json::object();
    params["levelIndex"] = levelIndex;
    Json ga = Json::array(
        {Progression("start", {"Level: " + std::to_string(levelIndex)}), Design("Start level", levelIndex)});
    Send(false, Event("Start level", std::move(params), std::move(ga)));
}

void ZavoAnalytics::WinGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) {
    Send(false, LevelResult("Win game", "complete", levelIndex, ringIndex, totalPoint, shootCount));
}

void ZavoAnalytics::LoseGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) {
    Send(false, LevelResult("Lose game", "fail", levelIndex, ringIndex, totalPoint, shootCount));
}

void ZavoAnalytics::FirstShotFail() { Send(false, Plain("First Shot Fail", false)); }

void ZavoAnalytics::SendFirstShotFailCountBeforeGoal(int count, int level) {
    Json params = Json::object();
    params["count"] = std::to_string(count);
    params["level"] = std::to_string(level);
    Json ga = Json::array({Design("FirstShotFailCountBeforeGoal", count),
                           Design("FirstShotFailCountBeforeGoal Level: " + std::to_string(level), count)});
    Send(false, Event("FirstShotFailCountBeforeGoal", std::move(params), std::move(ga)));
}

void ZavoAnalytics::LogDestructibleDestroy(std::string_view destructibleName, int levelIdx, int ringIdx) {
    Json params = Json::object();
    params["name"] = destructibleName;
    params["levelIdx"] = std::to_string(levelIdx);
    params["ringIdx"] = std::to_string(ringIdx);
    // Two blanks before "levelIdx:", one before "ringIdx:", none after either colon.
    std::string id = "Destructible destroy name: " + std::string(destructibleName) + "  levelIdx:" +
                     std::to_string(levelIdx) + " ringIdx:" + std::to_string(ringIdx);
    Send(false, Event("Destructible destroy", std::move(params), Json::array({Design(std::move(id))})));
}

void ZavoAnalytics::LogQuestUpdate(std::string_view difficulty, std::string_view ballType, std::string_view countType,
                                   std::string_view questType, int targetValue, bool useBallType, float progress,
                                   float progressTime) {
    Json params = Json::object();
    params["difficulty"] = difficulty;
    params["ballType"] = ballType;
    params["countType"] = countType;
    params["questType"] = questType;
    params["targetValue"] = std::to_string(targetValue);
    params["useBallType"] = FlagText(useBallType);
    params["progress"] = FloatTextJson(progress);
    params["activeTime"] = FloatNumber(progressTime);
    const std::string quest = "difficulty: " + std::string(difficulty) + "; ballType: " + std::string(ballType) +
                              ";countType: " + std::string(countType) + ";questType: " + std::string(questType) +
                              ";targetValue:" + std::to_string(targetValue) + ";useBallType: " + FlagText(useBallType);
    Json ga = Json::array({Design("Quest Update progress " + quest, FloatNumber(progress)),
                           Design("Quest Update progressTime " + quest, FloatNumber(progressTime))});
    Send(false, Event("Quest Update", std::move(params), std::move(ga)));
}

void ZavoAnalytics::LogADSOffer(AnalyticsADSType type, AnalyticsADSResult result) {
    Json params = Json::object();
    params["ADS type"] = ToString(type);
    params["ADS result"] = ToString(result);
    std::string id = "ADS offer " + std::string(ToString(type)) + " " + std::string(ToString(result));
    Send(false, Event("ADS offer", std::move(params), Json::array({Design(std::move(id))})));
}

void ZavoAnalytics::InGameSkipClick() { Send(true, Plain("InGameSkipClick", false)); }

void ZavoAnalytics::SkipClickByOffer() { Send(true, Plain("inGameSkipByOffer", false)); }

void ZavoAnalytics::OpenSceen(AnalyticsScreen screen) {
    const std::string id = "Open screen " + std::string(ToString(screen));
    Send(false, OneParameter("Open screen", "screen", ToString(screen), Design(id, 0)));
}

void ZavoAnalytics::RateUSShow() { Send(false, Plain("RateUSShow", true)); }

void ZavoAnalytics::LeaderboardsShow(bool isSucces) {
    Send(false, OneFlag("LeaderboardsShowTrying", "Succes", isSucces, "LeaderboardsShowTrying: "));
}

void ZavoAnalytics::LogHardTutorialMissClick() { Send(false, Plain("Hard Tutorial Miss Click", true)); }

void ZavoAnalytics::LogHardTutorialGotItClick() { Send(false, Plain("Hard Tutorial Got It Click", true)); }

void ZavoAnalytics::LogOpenFromPushNotification(profile::NotificationType pushType) {
    std::string type;
    switch (pushType) {
        case profile::NotificationType::Gift: type = "Gift Notification"; break;
        case profile::NotificationType::Daily: type = "Daily Notification"; break;
        default: type = "Notification " + std::to_string(static_cast<int>(pushType)); break;
    }
    const std::string id = "Open from Push Notification: " + type;
    Send(false, OneParameter("Open from Push Notification", "Push type", type, Design(id)));
}

void ZavoAnalytics::LogPushNotificationsEnabled(bool isEnabled) {
    Send(false, OneFlag("Push Notifications State", "Enabled", isEnabled, "Push Notifications Enabled: "));
}

void ZavoAnalytics::LogAllowNotifications(bool isEnabled) {
    Send(false, OneFlag("Allow notification popup button click", "Enabled", isEnabled,
                        "Allow notification popup button click: "));
}

void ZavoAnalytics::LogFreeBallsPackCollect() { Send(false, Plain("Collect FreeBallsPack", false)); }
