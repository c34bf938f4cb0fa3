// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixed-size blocks for the millions of short texts and string objects of a
// large spell list: no per-block header, and a free block is reused at once.
#pragma once

#include <cstddef>

void* AllocateSmallBlock(size_t size);
void FreeSmallBlock(void* block, size_t size);
