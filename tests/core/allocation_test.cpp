// SPDX-License-Identifier: GPL-3.0-or-later
// The allocators and the parallel parts that the loaders stand on: small blocks by
// size class, zeroed arrays of any size, and parts run once each on the cores
// there are, with what a part throws reaching the caller.
#include "core/parallelparts.h"
#include "core/plainallocation.h"
#include "core/smallblocks.h"
#include "core/zeroedarray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

struct BlockCase {
    const char* name;
    size_t freed;  // the size of a block that is freed
    size_t next;   // the size asked for right after
    bool reused;   // whether the slabs hand the freed block out again
};

class SmallBlocks : public testing::TestWithParam<BlockCase> { };

// From 1 to 64 bytes, sizes that round up to the same multiple of 8 share a class and
// a freed block is the next one of its class; other classes, and blocks past the
// largest class, never get it. Every block holds its bytes and is aligned.
TEST_P(SmallBlocks, AFreedBlockServesItsOwnClassOnly)
{
    const BlockCase& c = GetParam();
    void* first = AllocateSmallBlock(c.freed);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5A, c.freed);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
    FreeSmallBlock(first, c.freed);

    void* next = AllocateSmallBlock(c.next);
    ASSERT_NE(next, nullptr);
    std::memset(next, 0xA5, c.next);
#ifdef ZELLOMIR_PLAIN_ALLOCATION
    // The sanitizer's build takes every block from the global allocator, which
    // keeps a freed block back so that a late use of it is reported.
    (void)c.reused;
#else
    if (c.reused) {
        EXPECT_EQ(next, first);
    } else if (c.freed > 0 && c.freed <= 64 && c.next > 0 && c.next <= 64) {
        EXPECT_NE(next, first);
    }
#endif
    FreeSmallBlock(next, c.next);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBlocks,
                         testing::Values(BlockCase{"one_byte", 1, 1, true}, BlockCase{"three_then_eight", 3, 8, true},
                                         BlockCase{"nine_then_sixteen", 9, 16, true},
                                         BlockCase{"largest_class", 57, 64, true},
                                         BlockCase{"eight_then_nine", 8, 9, false},
                                         BlockCase{"sixteen_then_eight", 16, 8, false},
                                         BlockCase{"past_the_largest_class", 65, 65, false},
                                         BlockCase{"far_past_it", 4000, 64, false}, BlockCase{"empty", 0, 0, false}),
                         [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Many live blocks of one class never overlap, across the slabs they fill.
TEST(SmallBlocksMany, LiveBlocksNeverShareBytes)
{
    std::vector<char*> blocks;
    for (int i = 0; i < 300000; ++i) {
        char* block = static_cast<char*>(AllocateSmallBlock(24));
        std::memset(block, i & 0x7F, 24);
        blocks.push_back(block);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (int k = 0; k < 24; ++k)
            ASSERT_EQ(blocks[i][k], static_cast<char>(i & 0x7F)) << i;
    }
    for (char* block : blocks)
        FreeSmallBlock(block, 24);
}

// Work on another thread that takes a thread's stock gets the blocks that thread
// freed, and what it leaves comes back: a list built on a worker and freed where it
// is used costs its blocks once, however often it is loaded again.
TEST(SmallBlocksStock, BlocksFreedOnOneThreadServeTheWorkThatTookTheirStock)
{
    constexpr int count = 1000;
    std::set<void*> freed;
    for (int i = 0; i < count; ++i)
        freed.insert(AllocateSmallBlock(40));
    for (void* block : freed)
        FreeSmallBlock(block, 40);

    SmallBlockStock stock = TakeSmallBlocks();
    std::set<void*> taken;
    std::vector<void*> live;
    std::thread worker([&] {
        AddSmallBlocks(stock);
        std::vector<void*> blocks;
        for (int i = 0; i < count; ++i)
            blocks.push_back(AllocateSmallBlock(40));
        taken.insert(blocks.begin(), blocks.end());
        // Half go back to the stock, and with it to the first thread.
        for (int i = 0; i < count / 2; ++i)
            FreeSmallBlock(blocks[static_cast<size_t>(i)], 40);
        live.assign(blocks.begin() + count / 2, blocks.end());
        stock = TakeSmallBlocks();
    });
    worker.join();
    AddSmallBlocks(stock);
    std::set<void*> again;
    for (int i = 0; i < count / 2; ++i)
        again.insert(AllocateSmallBlock(40));
#ifndef ZELLOMIR_PLAIN_ALLOCATION
    EXPECT_EQ(taken, freed);
    for (void* block : again)
        EXPECT_EQ(freed.count(block), 1u);
#endif
    for (void* block : again)
        FreeSmallBlock(block, 40);
    for (void* block : live)
        FreeSmallBlock(block, 40);
}

class ZeroedArrays : public testing::TestWithParam<size_t> { };

// Small and large, on the heap or in a mapping of its own: every value zero at
// first, every one writable, and a move leaves the source empty.
TEST_P(ZeroedArrays, StartZeroedAndMoveWhole)
{
    CZeroedArray<uint64_t> values(GetParam());
    ASSERT_EQ(values.size(), GetParam());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(values[i], 0u) << i;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i * 3 + 1;
    CZeroedArray<uint64_t> moved(std::move(values));
    EXPECT_EQ(values.size(), 0u);
    ASSERT_EQ(moved.size(), GetParam());
    for (size_t i = 0; i < moved.size(); ++i)
        ASSERT_EQ(moved[i], i * 3 + 1) << i;
    values = std::move(moved);
    EXPECT_EQ(values.size(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroedArrays, testing::Values(0, 1, 1000, 8191, 8192, 1 << 20));

class Parts : public testing::TestWithParam<int> {
protected:
    static int Cores() { return UsableCores(); }
};

// Every part runs exactly once, however many parts there are beside the cores,
// and all have run when RunParts returns.
TEST_P(Parts, EachPartRunsOnce)
{
    const int parts = GetParam() >= 0 ? GetParam() : Cores() * -GetParam() + 1;
    std::vector<std::atomic<int>> runs(static_cast<size_t>(std::max(parts, 1)));
    RunParts(parts, [&](int part) { ++runs[static_cast<size_t>(part)]; });
    for (int part = 0; part < parts; ++part)
        EXPECT_EQ(runs[static_cast<size_t>(part)].load(), 1) << part;
    if (parts == 0) {
        EXPECT_EQ(runs[0].load(), 0);
    }
}

// 0 and 1 part, a few, and (negative: times the cores, plus one) more than cores.
INSTANTIATE_TEST_SUITE_P(Counts, Parts, testing::Values(0, 1, 2, 7, -1, -3));

TEST(PartsFailing, WhatAPartThrowsReachesTheCallerOnceAllAreDone)
{
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    const auto work = [&](int part) {
        ++running;
        if (part == 5)
            throw std::runtime_error("part 5");
        ++finished;
        --running;
    };
    try {
        RunParts(64, work);
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "part 5");
    }
    // No part still runs once the caller has the exception.
    EXPECT_EQ(running.load(), 1);
    EXPECT_LE(finished.load(), 63);
}

struct PartsForCase {
    size_t bytes;
    size_t bytesPerPart;
    int parts;
};

class PartsForSize : public testing::TestWithParam<PartsForCase> { };

// By the size alone, at least one and at most 64, on one core as on all.
TEST_P(PartsForSize, DependOnTheSizeAlone)
{
    EXPECT_EQ(PartsFor(GetParam().bytes, GetParam().bytesPerPart), GetParam().parts);
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableCores(), 1);
    EXPECT_EQ(PartsFor(GetParam().bytes, GetParam().bytesPerPart), GetParam().parts);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartsForSize,
                         testing::Values(PartsForCase{0, 1 << 20, 1}, PartsForCase{(1 << 20) - 1, 1 << 20, 1},
                                         PartsForCase{5 << 20, 1 << 20, 5},
                                         PartsForCase{size_t{1} << 40, 1 << 20, 64}));

// Under a limit of the address space the parts run on the calling thread alone.
TEST(PartsUnderALimit, RunOnTheCallingThread)
{
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    if (old.rlim_cur != RLIM_INFINITY)
        GTEST_SKIP() << "the address space is limited already";
    const rlimit limited{rlim_t{1} << 46, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    EXPECT_FALSE(MayStartHelpers());
    std::mutex lock;
    std::set<std::thread::id> threads;
    RunParts(32, [&](int) {
        const std::lock_guard<std::mutex> locked(lock);
        threads.insert(std::this_thread::get_id());
    });
    ASSERT_EQ(setrlimit(RLIMIT_AS, &old), 0);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
