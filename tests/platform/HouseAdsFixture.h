#pragma once

#include "engine/ui/Interaction.h"
#include "engine/ui/UiHost.h"
#include "platform/HouseAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// A headless UI host whose frames end with the house ads' layer, as the program draws them:
// `underneath` stands for the panels drawn before the ad. The pointer is driven like a finger.
class HouseAdsScreen {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit HouseAdsScreen(platform::HouseAds& ads) : _ads(ads), _host(engine::ui::UiHost::CreateHeadless({})) {}

    std::function<void(engine::ui::UiFrame&)> underneath;

    void Frame() {
        engine::ui::UiFrame& ui = _host->BeginFrame(kDt);
        if (underneath) underneath(ui);
        _ads.OnUi(ui);
        _host->EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until `seconds` of real time have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    // Hover, press, release at `screen`, one frame each (a click counts on the release).
    void Tap(glm::vec2 screen) {
        for (bool down : {false, true, false}) {
            _host->SetPointer(screen, down);
            Frame();
        }
        _host->SetPointerAway();
    }

    std::optional<engine::ui::TapTarget> Target(std::string_view name) const {
        for (const engine::ui::TapTarget& target : _host->TapTargets())
            if (target.name == name) return target;
        return std::nullopt;
    }
    // Taps the named target of the last frame; fails the test when there is none.
    void TapTarget(std::string_view name) {
        const auto target = Target(name);
        ASSERT_TRUE(target) << "no tap target " << name;
        Tap(target->screenRect.Center());
    }

    engine::ui::UiHost& Host() { return *_host; }

private:
    platform::HouseAds& _ads;
    std::unique_ptr<engine::ui::UiHost> _host;
};

// Settings fixed by the test instead of remote values.
inline platform::HouseAdsDefinition FixedHouseAds(float fillRate, float seconds = 1.0f, float loadSeconds = 0.0f,
                                                  std::uint64_t seed = 1) {
    platform::HouseAdsDefinition definition;
    definition.settings = [=] {
        platform::HouseAdsSettings settings;
        settings.fillRate = fillRate;
        settings.seconds = seconds;
        settings.loadSeconds = loadSeconds;
        return settings;
    };
    definition.seed = seed;
    return definition;
}
