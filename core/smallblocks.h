// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixed-size blocks for the millions of short texts and string objects of a
// large spell list: no per-block header, and a free block is reused at once.
#pragma once

#include <cstddef>

void* AllocateSmallBlock(size_t size);
void FreeSmallBlock(void* block, size_t size);

// The blocks a thread has on hand: its free blocks and the rest of its slab. Work
// moved to another thread for a while takes its thread's stock along and gives it
// back when it ends, so that what a list freed on one thread is used again by one
// built on the other, and what the worker leaves is not lost with it.
struct SmallFreeBlock;
struct SmallSlab;
struct SmallBlockStock {
    SmallFreeBlock* freeLists[8] = {};
    char* next = nullptr;
    size_t left = 0;
    // Every slab stays listed here; slabs live until the process ends.
    SmallSlab* slabs = nullptr;
};
// All of the calling thread's stock, which it then starts again without.
SmallBlockStock TakeSmallBlocks();
// Adds a stock taken from a thread to the calling thread's own.
void AddSmallBlocks(SmallBlockStock& stock);
