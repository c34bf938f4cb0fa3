// SPDX-License-Identifier: GPL-3.0-or-later
// The cores are those of the process's affinity mask, so that a tool pinned to a
// few of a machine's cores does not start a thread for each of them all.
#include "core/parallelparts.h"

#include <sched.h>
#include <sys/resource.h>

namespace {

// The most parts in all: enough for the cores of a large machine to even out,
// few enough that each part's own start and end stay small beside its work.
constexpr size_t mostParts = 64;

bool Unlimited(int resource)
{
    struct rlimit limit;
    return getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY;
}

}  // namespace

int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cores));
}

bool MayStartHelpers() { return Unlimited(RLIMIT_AS) && Unlimited(RLIMIT_DATA); }

int PartsFor(size_t bytes, size_t bytesPerPart)
{
    return static_cast<int>(std::clamp<size_t>(bytes / bytesPerPart, 1, mostParts));
}
