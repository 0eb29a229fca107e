// Round trip: a profile that reads is written, read and written again, and both writes give
// the same bytes. A write that fails for a profile that was read is a fault too (it escapes).
#include "profile/Serialization.h"

#include <thrift/Thrift.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    profile::Profile read;
    try {
        read = profile::DeSerialize<profile::Profile>({data, size});
    } catch (const apache::thrift::TException&) {
        return 0;
    }
    const auto first = profile::Serialize(read);
    const auto second = profile::Serialize(profile::DeSerialize<profile::Profile>(first));
    if (first != second) {
        std::fprintf(stderr, "round trip: the second write differs (%zu and %zu bytes)\n", first.size(), second.size());
        std::abort();
    }
    return 0;
}
