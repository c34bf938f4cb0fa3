// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own properties of text formats, which Qt keeps with the text and ignores.
#pragma once

#include <QTextFormat>

namespace TextProperties {

// On every character of a paragraph group (app/richtext/paragraphgroups.h): a line separator that
// has it ends a paragraph, one without it is a line break within one.
inline constexpr int kGrouped = QTextFormat::UserProperty + 1;
// A character format's font family as text: Qt's table of formats hashes every list of
// families alike, so formats that differ only in their font would all collide there. A format
// read with a family the view does not show it in keeps the family's name here alone.
inline constexpr int kFamilyKey = QTextFormat::UserProperty + 2;
// On the block break that the reader puts into a paragraph too long for one block: the
// paragraph goes on in the next block.
inline constexpr int kSoftBreak = QTextFormat::UserProperty + 3;

}  // namespace TextProperties
