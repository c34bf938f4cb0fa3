// SPDX-License-Identifier: GPL-3.0-or-later
// CLineReplacement: lines of the results text replaced in place by others, as a re-roll does.
// The first of the old lines becomes the first text, the second the second and so on, so that
// whatever stands between them (the user's notes) keeps its place after the line it followed.
// Old lines beyond the texts go, each with the break before it; texts beyond the old lines
// follow the last old line (or, with none, the line that ends at `after`) as lines of their own.
#pragma once

#include <QStringList>

#include <vector>

struct CLineReplacement {
    std::vector<int> starts;   // where the old lines start, ascending
    std::vector<int> lengths;  // their lengths, without their breaks
    QStringList texts;
    int after = -1;

    // Where each text's line starts once the replacement is done.
    std::vector<int> NewStarts() const;
    // How far everything behind the last old line (or behind `after`) moves.
    int Shift() const;
};
