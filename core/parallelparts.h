// SPDX-License-Identifier: GPL-3.0-or-later
// Work on a large file split into parts that run at once, on as many threads as
// the process has cores to run on. The parts themselves say what they share.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// The cores this process may run on, at least one.
int UsableCores();

// How many parts a job of the given size is split into: about one per
// bytesPerPart, at least one, and a few per core, so that a core slowed by other
// work hands its share to the others.
int PartsFor(size_t bytes, size_t bytesPerPart);

// Runs work(part) for every part from 0 to parts - 1 and returns when all are
// done. The calling thread and up to one thread per further core take the next
// part that nobody has taken until none is left; parts run in no given order.
template <class Work> void RunParts(int parts, const Work& work)
{
    std::atomic<int> next{0};
    const auto takeParts = [&next, &work, parts] {
        for (int part = next++; part < parts; part = next++)
            work(part);
    };
    std::vector<std::thread> threads;
    const int helpers = std::min(parts, UsableCores()) - 1;
    for (int i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(takeParts);
        } catch (const std::system_error&) {
            break;  // the threads there are take all the parts
        }
    }
    takeParts();
    for (std::thread& thread : threads)
        thread.join();
}
