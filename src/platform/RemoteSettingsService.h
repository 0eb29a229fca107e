#pragma once

#include "engine/events/Event.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A typed read of one remote value. `value` is the default unless the service holds a value of
// the right kind; `problem` says why a value that is there could not be used ("is a string, not
// a number", "1e999 is out of range").
template <class T>
struct RemoteValue {
    T value;
    bool present = false;   // the service holds a usable value for the key
    std::string problem;    // empty when the value was used or is absent
};

// The remote-settings service as the game needs it: the values it holds locally, typed reads
// with defaults, a notification when new values arrive and a request to fetch now. Main thread
// only; the notification too.
class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;

    virtual std::size_t ValueCount() const = 0;
    virtual RemoteValue<std::int32_t> GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual RemoteValue<float> GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual RemoteValue<bool> GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual RemoteValue<std::string> GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual engine::Event<>& ValuesUpdated() = 0;
    virtual void FetchNow() = 0;
};

} // namespace platform
