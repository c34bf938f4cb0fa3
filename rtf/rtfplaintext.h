// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text and RTF without Qt: a report as the results view saves it after Generate!, and the
// text of a results document as the program shows it, for the command-line tool.
#pragma once

#include <string>
#include <string_view>

struct RtfTextFont {
    std::string_view family;  // UTF-8; written into the font table as it is given
    int points;
};

// The results view's font. The view sets it itself rather than taking the desktop's, so that a
// saved report has the same bytes on every machine, and the same as the command-line tool's.
inline constexpr RtfTextFont kResultsFont{"Sans Serif", 10};

// The bytes that the program saves for a results view that holds exactly this text in the
// font and nothing else: lines split as the view splits them (CR LF, LF, CR, U+2029), each
// line a paragraph, the empty one after a last line break included.
std::string PlainTextToRtf(std::string_view utf8Text, const RtfTextFont& font = kResultsFont);

// The text that the program shows for an RTF document, in UTF-8: paragraphs and line breaks
// end in LF (the last paragraph has none), a no-break space reads as a space, and pictures are
// left out. False, with one line in error, when the bytes are not RTF at all.
bool RtfToPlainText(std::string_view rtf, std::string& utf8, std::string& error);
