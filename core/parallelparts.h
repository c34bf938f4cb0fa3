// SPDX-License-Identifier: GPL-3.0-or-later
// Work on a large file split into parts that run at once, on as many threads as
// the process has cores to run on. The parts themselves say what they share.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// The cores this process may run on, at least one.
int UsableCores();

// How many parts a job of the given size is split into: about one per
// bytesPerPart, at least one and at most a few dozen, however many cores there
// are, so that the parts and what they hold are the same on any machine.
int PartsFor(size_t bytes, size_t bytesPerPart);

// Whether the process may start threads to help: not under a limit of its
// address space or data, where each thread's stack and memory pool would count
// against it and so the same input could fit on one core and fail on ten.
bool MayStartHelpers();

// Runs work(part) for every part from 0 to parts - 1 and returns when all are
// done. The calling thread and up to one thread per further core take the next
// part that nobody has taken until none is left; parts run in no given order.
// The first exception that a part throws stops the taking of parts and is
// thrown again here, once every thread is done.
template <class Work> void RunParts(int parts, const Work& work)
{
    std::atomic<int> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    const auto takeParts = [&] {
        try {
            for (int part = next++; part < parts; part = next++)
                work(part);
        } catch (...) {
            next = parts;
            const std::lock_guard<std::mutex> lock(failing);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    const int helpers = MayStartHelpers() ? std::min(parts, UsableCores()) - 1 : 0;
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
    if (failure)
        std::rethrow_exception(failure);
}
