// SPDX-License-Identifier: GPL-3.0-or-later
// The cores are those of the process's affinity mask, so that a tool pinned to a
// few of a machine's cores does not start a thread for each of them all.
#include "core/parallelparts.h"

#include <sched.h>

namespace {

// Parts per core, and the most parts in all: enough for the cores to even out,
// few enough that each part's own start and end stay small beside its work.
constexpr int partsPerCore = 4;
constexpr int mostParts = 64;

}  // namespace

int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cores));
}

int PartsFor(size_t bytes, size_t bytesPerPart)
{
    const size_t most = static_cast<size_t>(std::min(UsableCores() * partsPerCore, mostParts));
    return static_cast<int>(std::clamp<size_t>(bytes / bytesPerPart, 1, most));
}
