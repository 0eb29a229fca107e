#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// The pulses the game asks for: a light tap, a medium one (a throw), a success (a goal) and the
// plain vibration (a destructible hit).
enum class HapticKind : std::uint8_t { Light, Medium, Success, Plain };

// The phone's vibration as the game uses it: four pulses and an on/off switch (the player's
// vibration setting). A pulse while switched off does nothing.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void SetEnabled(bool on) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Pulse(HapticKind kind) = 0;

    void Light() { Pulse(HapticKind::Light); }
    void Medium() { Pulse(HapticKind::Medium); }
    void Success() { Pulse(HapticKind::Success); }
    void Vibrate() { Pulse(HapticKind::Plain); }
};

// The desktop's: a rumble on the first game controller when one is plugged in and SDL runs (a
// window is open; headless runs and tests never start SDL); every pulse given while on is also
// counted per kind (what tests read) and logged at debug level.
class DesktopHaptics final : public Haptics {
public:
    DesktopHaptics() = default;
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void SetEnabled(bool on) override;
    bool IsEnabled() const override { return _enabled; }
    void Pulse(HapticKind kind) override;

    // Pulses given while on, of one kind.
    int Count(HapticKind kind) const { return _counts[static_cast<std::size_t>(kind)]; }

private:
    void Rumble(HapticKind kind);

    bool _enabled = true;
    std::array<int, 4> _counts{};
    void* _controller = nullptr;   // SDL_GameController, opened on the first pulse that finds one
    bool _startedControllers = false;    // this started SDL's controller support (and ends it)
    bool _controllersUnavailable = false;
};

} // namespace platform
