// SPDX-License-Identifier: GPL-3.0-or-later
// IContentFill: a text that goes into a document a part at a time, while the window answers
// between the parts.
#pragma once

#include <chrono>

class IContentFill {
public:
    virtual ~IContentFill() = default;
    // Goes on until all is in or the time is up; true when all is in.
    virtual bool FillFor(std::chrono::nanoseconds time) = 0;
    virtual bool IsDone() const = 0;
};
