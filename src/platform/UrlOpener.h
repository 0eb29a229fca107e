#pragma once

#include <string>
#include <string_view>

namespace platform {

// Hands addresses (a store page, a mailto: link) to the desktop's default handler through
// SDL_OpenURL. Headless runs and tests only record them: nothing is launched.
class UrlOpener {
public:
    explicit UrlOpener(bool launch) : _launch(launch) {}

    // True when the address was handed over (or, not launching, recorded).
    bool Open(const std::string& url);

    // The address last opened; "" before the first.
    const std::string& LastOpened() const { return _last; }
    int OpenedCount() const { return _count; }

private:
    bool _launch;
    std::string _last;
    int _count = 0;
};

// Whether `url` may go to the desktop's handler as a web page: http(s), a host, no spaces or
// control characters (a remote value must not start a program or open a local file).
bool IsWebAddress(std::string_view url);
// Whether `address` looks like one e-mail address ("name@host", nothing that would add
// recipients, headers or a body to a mailto: link).
bool IsMailAddress(std::string_view address);

} // namespace platform
