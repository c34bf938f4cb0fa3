// SPDX-License-Identifier: GPL-3.0-or-later
// SpellKey: what eligibility and the draw look at of one spell, kept beside its
// texts so that neither has to follow pointers or compare names.
#pragma once

struct SpellKey {
    int source;  // position of the spell's source among the listed sources, -1 when not listed
    int type;    // the same among the listed types
    char mark;   // the first character of its special mark
};
