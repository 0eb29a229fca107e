#include "platform/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace platform {
namespace {

// Bytes from getrandom(2), taken a block at a time: one system call serves 256 ids.
class OsRandomBytes {
public:
    void Fill(std::uint8_t* out, std::size_t count) {
        while (count > 0) {
            if (_used == _block.size()) Refill();
            const std::size_t take = std::min(count, _block.size() - _used);
            std::memcpy(out, _block.data() + _used, take);
            _used += take;
            out += take;
            count -= take;
        }
    }

private:
    void Refill() {
        std::size_t got = 0;
        while (got < _block.size()) {
            const ssize_t n = ::getrandom(_block.data() + got, _block.size() - got, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Without getrandom (a very old kernel) the C++ library's device, also the OS's source.
        if (got < _block.size()) {
            std::random_device device;
            for (std::size_t i = got; i < _block.size(); ++i) _block[i] = static_cast<std::uint8_t>(device());
        }
        _used = 0;
    }

    std::array<std::uint8_t, 4096> _block{};
    std::size_t _used = 4096;
};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

std::string NewUuidV4() {
    thread_local OsRandomBytes random;
    std::array<std::uint8_t, 16> bytes;
    random.Fill(bytes.data(), bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

} // namespace platform
