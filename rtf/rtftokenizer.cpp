// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF tokenizer: a control word is a backslash, letters, an optional signed number and an
// optional space; `\binN` takes the next N bytes as they are; line breaks in the input mean nothing.
#include "rtf/rtftokenizer.h"

#include <climits>
#include <cstdint>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for any other character lets callers test for a hex digit with >= 0.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken CRtfTokenizer::Next()
{
    RtfToken token;
    // Skipped before tokenStart is set, so TokenStart gives the token's own first byte. Text on
    // both sides of a line break arrives as two Text tokens.
    while (position < data.size() && (data[position] == '\r' || data[position] == '\n'))
        ++position;
    tokenStart = position;
    // The token still has its default kind, End, and position stays put, so further calls return
    // End again.
    if (position >= data.size())
        return token;
    const char c = data[position];
    if (c == '{' || c == '}') {
        ++position;
        token.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
        return token;
    }
    if (c == '\\')
        return ReadControl();
    const std::size_t start = position;
    // The first byte has already been found to be none of the stopping characters, so a run takes
    // at least one byte and Next always moves forward.
    while (position < data.size()) {
        const char d = data[position];
        if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n')
            break;
        ++position;
    }
    token.kind = RtfToken::Kind::Text;
    token.text = data.substr(start, position - start);
    return token;
}

RtfToken CRtfTokenizer::ReadControl()
{
    RtfToken token;
    ++position;  // the backslash
    if (position >= data.size())
        return token;
    const char c = data[position];
    if (!IsLetter(c)) {
        ++position;
        // With \'e9 the byte is 14 * 16 + 9 = 233. Without two hex digits after it the apostrophe
        // becomes an ordinary control symbol, and what follows is read as the next token.
        if (c == '\'' && position + 1 < data.size() && HexValue(data[position]) >= 0 &&
            HexValue(data[position + 1]) >= 0) {
            token.kind = RtfToken::Kind::HexByte;
            token.byte = (unsigned char)(HexValue(data[position]) * 16 + HexValue(data[position + 1]));
            position += 2;
            return token;
        }
        token.kind = RtfToken::Kind::ControlSymbol;
        token.symbol = c;
        return token;
    }
    const std::size_t start = position;
    while (position < data.size() && IsLetter(data[position]))
        ++position;
    token.kind = RtfToken::Kind::ControlWord;
    token.text = data.substr(start, position - start);
    bool negative = false;
    // A minus sign belongs to the number only when a digit follows; in \b-x the word is b without
    // a parameter, and -x comes next as text.
    if (position + 1 < data.size() && data[position] == '-' && IsDigit(data[position + 1])) {
        negative = true;
        ++position;
    }
    if (position < data.size() && IsDigit(data[position])) {
        // Every digit is read so that none turns into text, but the value stops growing.
        std::int64_t value = 0;
        while (position < data.size() && IsDigit(data[position])) {
            // Testing before the multiplication keeps value below about 2.2e10, well within 64
            // bits. For 99999999999 it stops at 9999999999 and is then cut to INT_MAX.
            if (value <= INT_MAX)
                value = value * 10 + (data[position] - '0');
            ++position;
        }
        if (value > INT_MAX)
            value = INT_MAX;
        token.hasParameter = true;
        token.parameter = int(negative ? -value : value);
    }
    // Just one space ends the word; a second one is text.
    if (position < data.size() && data[position] == ' ')
        ++position;
    // This has to come after the space is skipped, since the data starts right behind it. A zero
    // or negative count gives an empty Binary token, and a count past the end takes what is left.
    if (token.text == "bin" && token.hasParameter) {
        const std::size_t length = token.parameter > 0 ? std::size_t(token.parameter) : 0;
        const std::size_t available = data.size() - position;
        token.kind = RtfToken::Kind::Binary;
        token.text = data.substr(position, length < available ? length : available);
        position += token.text.size();
    }
    return token;
}
