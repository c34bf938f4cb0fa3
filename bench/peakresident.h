// SPDX-License-Identifier: GPL-3.0-or-later
// PeakResident: the process's peak resident memory in bytes, read from the kernel's
// high-water mark, which `reset` first sets back to what is resident now.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

inline size_t PeakResident(bool reset)
{
    if (reset) {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
    }
    return 0;
}
