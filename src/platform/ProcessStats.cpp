/*
 * Reads the system's counters for the calling thread's CPU time and the whole process's memory
 * peak.
 */
#include "platform/ProcessStats.h"

#include <sys/resource.h>
#include <time.h>

namespace platform {

std::int64_t ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Rounds down: 2 s and 345,678 ns give 2,000,345.
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // ru_maxrss is in KiB on Linux
}

} // namespace platform
