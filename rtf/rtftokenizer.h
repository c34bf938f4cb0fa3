// SPDX-License-Identifier: GPL-3.0-or-later
// Splits RTF bytes into groups, control words, control symbols, text runs and binary data.
// It never fails: whatever the bytes are, it moves forward and ends at the end of the input.
#pragma once

#include <cstddef>
#include <string_view>

struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text, Binary };
    Kind kind = Kind::End;
    // The letters of a control word, the bytes of a text run or of binary data.
    std::string_view text;
    bool hasParameter = false;
    int parameter = 0;       // clamped to the range of int
    char symbol = 0;         // of a control symbol
    unsigned char byte = 0;  // of a hex escape
};

class CRtfTokenizer {
public:
    explicit CRtfTokenizer(std::string_view input) : data(input) { }

    RtfToken Next();
    // How far into the input the tokens read so far reach, and where the last one starts.
    std::size_t Position() const { return position; }
    std::size_t TokenStart() const { return tokenStart; }

private:
    RtfToken ReadControl();

    std::string_view data;
    std::size_t position = 0;
    std::size_t tokenStart = 0;
};
