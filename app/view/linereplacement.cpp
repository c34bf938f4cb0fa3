// SPDX-License-Identifier: GPL-3.0-or-later
// Where the lines of a replacement end up: each line moves by what the lines before it grew.
#include "app/view/linereplacement.h"

#include <algorithm>

// Places each text at its old line's start plus the growth summed so far, then lines up surplus
// texts behind the last one. Starts {0, 10}, lengths {3, 4} and texts of 5 and 2 characters give
// {0, 12}. Shift sums the same growth for whatever follows.
std::vector<int> CLineReplacement::NewStarts() const
{
    const size_t replaced = std::min(starts.size(), size_t(texts.size()));
    std::vector<int> moved;
    moved.reserve(size_t(texts.size()));
    int shift = 0;
    for (size_t i = 0; i < replaced; ++i) {
        moved.push_back(starts[i] + shift);
        shift += int(texts[qsizetype(i)].size()) - lengths[i];
    }
    if (size_t(texts.size()) <= starts.size())
        return moved;
    // Here `end` is where the break goes; the next line starts one further, so `after` = -1 puts
    // the first text at 0.
    int end = starts.empty() ? after : moved.back() + int(texts[qsizetype(replaced - 1)].size());
    for (size_t i = replaced; i < size_t(texts.size()); ++i) {
        moved.push_back(end + 1);
        end = moved.back() + int(texts[qsizetype(i)].size());
    }
    return moved;
}

int CLineReplacement::Shift() const
{
    int shift = 0;
    // A dropped line of 4 characters counts -5, its break included.
    for (size_t i = 0; i < starts.size(); ++i)
        shift += i < size_t(texts.size()) ? int(texts[qsizetype(i)].size()) - lengths[i] : -(lengths[i] + 1);
    for (size_t i = starts.size(); i < size_t(texts.size()); ++i)
        shift += int(texts[qsizetype(i)].size()) + 1;
    return shift;
}
