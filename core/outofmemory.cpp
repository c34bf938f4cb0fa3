// SPDX-License-Identifier: GPL-3.0-or-later
// One message on standard error, then an abort, as a pointer array does.
#include "core/outofmemory.h"

#include <cstdio>
#include <cstdlib>

void ListOutOfMemory()
{
    std::fputs("out of memory for a list\n", stderr);
    std::abort();
}
