// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a text file's bytes as views into them, without their breaks: LF
// ends a line and a CR just before it is dropped; a last line without a break
// counts; a UTF-8 byte-order mark at the very start is not part of the first line.
#pragma once

#include <cstddef>
#include <string_view>

class CTextLines {
public:
    explicit CTextLines(std::string_view bytes);
    // The lines of bytes that follow a line break of a text whose start was read
    // already: a byte-order mark there is text.
    static CTextLines Continuing(std::string_view bytes);
    // The lines of piece number index of a text read in pieces that end at line
    // breaks: only the first piece may begin with a byte-order mark.
    static CTextLines OfPiece(std::string_view piece, size_t index);
    // The next line into line; false after the last one.
    bool Next(std::string_view& line);

private:
    CTextLines() = default;

    std::string_view rest;
};
