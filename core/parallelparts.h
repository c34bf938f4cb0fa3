// SPDX-License-Identifier: GPL-3.0-or-later
// Work on a large file split into parts that run at once, one thread each, on as
// many cores as the process may use. The parts themselves say what they share.
#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// How many parts a job of the given size is split into: about one per
// bytesPerPart, never more than the cores this process may run on, at least one.
int PartsFor(size_t bytes, size_t bytesPerPart);

// Runs work(part) for every part from 0 to parts - 1 and returns when all are
// done; part 0 runs on the calling thread, and so does any part for which no
// thread could be started.
template <class Work>
void RunParts(int parts, const Work& work)
{
    std::vector<std::thread> threads;
    std::vector<int> unstarted;
    for (int part = 1; part < parts; ++part) {
        try {
            threads.emplace_back([&work, part] { work(part); });
        } catch (const std::system_error&) {
            unstarted.push_back(part);
        }
    }
    if (parts > 0)
        work(0);
    for (const int part : unstarted)
        work(part);
    for (std::thread& thread : threads)
        thread.join();
}
