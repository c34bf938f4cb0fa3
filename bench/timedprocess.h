// SPDX-License-Identifier: GPL-3.0-or-later
// A command run as its user waits for it: the whole process, timed from its start to its
// exit, with its peak resident memory; the tool's benchmarks share it.
#pragma once

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TimedRun {
    double seconds;
    double peakBytes;
    int status;  // the exit status, -1 when the process did not exit
};

// Standard error is thrown away, and standard output too unless keepOutput.
inline TimedRun RunTimed(const std::vector<std::string>& command, bool keepOutput = false)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (!keepOutput)
            dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage { };
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(usage.ru_maxrss) * 1024,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
