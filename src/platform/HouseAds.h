#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class UiFrame;
}

namespace platform {

// How a rewarded house ad ended for the one who asked for it.
enum class HouseAdResult : std::uint8_t {
    Failed,     // nothing was shown: none loaded, no fill, or another ad was up
    Skipped,    // closed before its count-down ended: no reward
    Finished,   // watched to the end of its count-down, then closed
};

std::string_view ToString(HouseAdResult result);

// What the desktop's ad network does. The game reads the remote values under the keys below
// (RemoteSettingProvider); the ads ask for them at every load (fill rate, load time) and every
// show (length), so new remote values apply to the next ad.
struct HouseAdsSettings {
    static constexpr const char* kFillRateKey = "HouseAdsFillRate";          // 0..1
    static constexpr const char* kSecondsKey = "HouseAdsSeconds";            // the count-down, real seconds
    static constexpr const char* kLoadSecondsKey = "HouseAdsLoadSeconds";    // real seconds per load

    float fillRate = 1.0f;      // the share of loads that bring an ad
    float seconds = 5.0f;       // 0 < seconds <= kMaxSeconds
    float loadSeconds = 0.5f;   // 0 <= loadSeconds <= kMaxLoadSeconds; 0 loads at once

    static constexpr float kMaxSeconds = 120.0f;
    static constexpr float kMaxLoadSeconds = 60.0f;

    // Headless runs (bots, tests) get every ad at once and a one-second count-down.
    static HouseAdsSettings Defaults(bool headless);
};

struct HouseAdsDefinition {
    // Asked at every load and show; empty: the headless defaults.
    std::function<HouseAdsSettings()> settings;
    // Whether a load fills is drawn from a generator of this seed, so runs repeat.
    std::uint64_t seed = 1;
    // Real seconds after a load without fill before the next load starts.
    float noFillRetrySeconds = 5.0f;
};

// The ad-mediation SDK's desktop stand-in: rewarded "videos" that are full-screen ads of our
// own, drawn with the UI kit, with a count-down and a close button.
//
//  - One ad at a time is loaded (it takes the load time of real, unscaled time) and fills or
//    not; a load without fill is retried after a while. Loading starts at construction and
//    again whenever a shown ad closes.
//  - Show puts the loaded ad on the screen. While it is up it covers every panel and takes all
//    pointer input (a modal layer drawn last), and the back key closes it.
//  - The close button ("AdClose") acts only once the count-down has ended: a rewarded ad is
//    watched to its end before its reward is earned, like the phone networks' videos, and a
//    stray tap cannot throw the reward away. The back key leaves early without the reward.
//  - The result reaches the caller in a later UI frame, never inside Show or a close, so a
//    caller may change its state freely in the callback. Main thread only.
//
// Frames, for an ad shown from a button in frame N:
//
//   frame N      Show: the ad is up; OnUi draws it (count-down full)
//   N+1 ...      OnUi runs the count-down by each frame's real time
//   frame M      the close is pressed (or the back key): the ad is down, the next load starts
//   frame M+1    OnUi hands the result to the caller
class HouseAds {
public:
    explicit HouseAds(HouseAdsDefinition definition);
    ~HouseAds();
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    // An ad is loaded with fill and none is on the screen.
    bool IsAvailable() const { return _load == Load::Filled && !_shown; }
    bool IsShowing() const { return _shown.has_value(); }
    // Seconds of the count-down left on the ad on the screen; 0 when none is up.
    float SecondsLeft() const;

    // `placement` names the reason (logged). `onDone` gets the result in a later frame: Failed
    // at once when no ad is available (none loaded, no fill, another one up).
    void Show(std::string_view placement, std::function<void(HouseAdResult)> onDone);
    // The game's back key: closes the ad on the screen; false (not taken) when none is up.
    bool OnBackKey();

    // Once per UI frame, after every panel has drawn: hands over the results of earlier
    // frames, runs the load and the count-down by the frame's real time step, and draws the
    // ad on the screen above everything drawn before it.
    void OnUi(engine::ui::UiFrame& ui);

    // The placement of the ad on the screen ("" when none is up).
    const std::string& ShownPlacement() const;

private:
    enum class Load : std::uint8_t { Loading, Filled, NoFill };
    struct Shown {
        std::string placement;
        std::function<void(HouseAdResult)> onDone;
        float seconds = 1.0f;     // the count-down's length
        float elapsed = 0.0f;     // real seconds on the screen, counted from its first drawn frame on
        bool drawn = false;       // drawn at least once (the count-down runs from the next frame)
    };
    struct Pending {
        std::function<void(HouseAdResult)> onDone;
        HouseAdResult result;
    };

    HouseAdsSettings Settings() const;
    void StartLoad();
    void FinishLoad();
    void Advance(float realSeconds);
    void Close(const char* how);
    bool CountdownDone() const { return _shown && _shown->elapsed >= _shown->seconds; }
    void Draw(engine::ui::UiFrame& ui);
    // A uniform draw in [0, 1).
    double Uniform01();

    HouseAdsDefinition _definition;
    std::mt19937_64 _random;
    Load _load = Load::Loading;
    float _loadLeft = 0.0f;            // real seconds until the load (or its retry) ends
    std::optional<Shown> _shown;       // the ad on the screen
    std::vector<Pending> _pending;     // results for the next OnUi
};

} // namespace platform
