// SPDX-License-Identifier: GPL-3.0-or-later
// The cores are those of the process's affinity mask, so that a tool pinned to a
// few of a machine's cores does not start a thread for each of them all.
#include "core/parallelparts.h"

#include <algorithm>
#include <sched.h>

namespace {

// More threads than this share the memory bus rather than speed a load up.
constexpr int mostParts = 16;

int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cores));
}

}  // namespace

int PartsFor(size_t bytes, size_t bytesPerPart)
{
    const size_t wanted = bytes / bytesPerPart;
    return static_cast<int>(std::clamp<size_t>(wanted, 1, static_cast<size_t>(std::min(UsableCores(), mostParts))));
}
