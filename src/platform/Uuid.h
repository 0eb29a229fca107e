#pragma once

#include <string>
#include <string_view>

namespace platform {

// A random (version 4) UUID in its 36-character lower-case form, from the operating system's
// random source: never from the game's seeded generator, so that a repeated run gets new ids.
std::string NewUuidV4();

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" with hexadecimal digits (either case).
bool IsUuid(std::string_view text);

} // namespace platform
