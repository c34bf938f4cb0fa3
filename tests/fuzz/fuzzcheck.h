// SPDX-License-Identifier: GPL-3.0-or-later
// FuzzCheck: stops a fuzz target when a property fails. The message goes where the
// sanitizers report, which stays open when libFuzzer closes stderr (-close_fd_mask=2)
// to keep the image decoders' chatter out of the log.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

inline void FuzzCheck(bool condition, const char* target, const char* what)
{
    if (condition)
        return;
    __sanitizer_report_error_summary((std::string(target) + ": " + what).c_str());
    std::abort();
}
