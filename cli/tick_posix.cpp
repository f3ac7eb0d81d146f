#include <time.h>

#include "tick_count.h"

// CLOCK_BOOTTIME counts from system start like the Windows tick count does,
// suspended time included.
std::uint32_t millisecondsSinceStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}
