#include "platform/UrlOpener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {
namespace {

bool HasNoBlanksOrControls(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

} // namespace

bool UrlOpener::Open(const std::string& url) {
    ++_count;
    _last = url;
    if (!_launch) {
        spdlog::info("[UrlOpener] {} (recorded, not launched)", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("[UrlOpener] {} could not be opened: {}", url, SDL_GetError());
        return false;
    }
    spdlog::info("[UrlOpener] opened {}", url);
    return true;
}

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) rest = url.substr(8);
    else if (url.starts_with("http://")) rest = url.substr(7);
    else return false;
    return !rest.empty() && rest.front() != '/' && HasNoBlanksOrControls(url);
}

bool IsMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    return HasNoBlanksOrControls(address) && address.find_first_of("?&,;:/<>\"%\\") == std::string_view::npos;
}

} // namespace platform
