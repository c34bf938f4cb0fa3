// SPDX-License-Identifier: GPL-3.0-or-later
// What an array of a loaded file does when it cannot grow.
#include "core/valuearray.h"

#include <cstdio>

// As with a pointer array: its owner has nothing sensible left to do.
void ValueArrayOutOfMemory()
{
    std::fputs("out of memory for a list\n", stderr);
    std::abort();
}
