// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outofmemory.h"

#include <new>

// CGrowArrayBase::Grow calls this before changing its fields, so the array stays intact.
void ListOutOfMemory() { throw std::bad_alloc(); }
