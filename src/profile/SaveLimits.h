#pragma once

#include <cstddef>
#include <cstdint>

// What one encoded record may hold. Reading refuses anything beyond, before allocating for it;
// writing refuses it too, so the game never writes a save it could not read back. The limits are
// far above what play produces and far below what would hurt: with them, no input costs the
// reader more than a few MiB.
namespace profile {

inline constexpr std::size_t kMaxSaveBytes = 4 * 1024 * 1024;
inline constexpr std::int32_t kMaxStringBytes = 64 * 1024;      // longest text: a few dozen bytes
inline constexpr std::int32_t kMaxListElements = 10'000;       // longest list: one entry per ball
inline constexpr int kMaxNesting = 64;                          // Thrift's default recursion limit

} // namespace profile
