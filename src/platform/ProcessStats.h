#pragma once

#include <cstdint>

namespace platform {

// CPU time the calling thread has used, in microseconds: waits on the disk or the scheduler
// do not count, so frame costs compare across busy and idle machines.
std::int64_t ThreadCpuMicros();

// The process's peak resident memory so far, in MiB.
double PeakRssMb();

} // namespace platform
