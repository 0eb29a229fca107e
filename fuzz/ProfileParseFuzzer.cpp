// Parse: any bytes end in a profile or in a Thrift error, with no crash, leak, undefined
// behaviour or allocation over the limit that `fuzz/run-fuzzers` sets.
#include "profile/Serialization.h"
#include "profile/TextForm.h"

#include <thrift/Thrift.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto profile = profile::DeSerialize<profile::Profile>({data, size});
        // Whatever reads can be shown: the log form and the inspector's form.
        (void)profile::ToText(profile);
        (void)profile::ToIndentedText(profile);
    } catch (const apache::thrift::TException&) {
    }
    return 0;
}
