// SPDX-License-Identifier: GPL-3.0-or-later
// Bounding JSON's tokens on their way to the parser. A text is cut only where
// what is handed over stays well-formed: not inside an escape, between the two
// halves of a surrogate pair, or inside a UTF-8 character. A control character
// in the part read past is handed over all the same, so that the parser refuses
// the text as it would have.
#include "importing/jsoninput.h"

namespace {

constexpr size_t chunkSize = 65536;

bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsStructural(int c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"'; }

int HexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

CJsonInput::CJsonInput(CByteSource& source, size_t tokenBound) : source(source), bound(tokenBound) { }

int CJsonInput::Raw()
{
    if (at == buffer.size()) {
        if (ended)
            return -1;
        buffer.resize(chunkSize);
        buffer.resize(source.Read(buffer.data(), chunkSize));
        at = 0;
        if (buffer.empty()) {
            ended = true;
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer[at++]);
}

int CJsonInput::Get()
{
    if (tokenTooLong)
        return -1;
    for (;;) {
        const int c = Raw();
        if (c < 0)
            return c;
        switch (state) {
        case State::Between:
            if (c == '"') {
                state = State::Text;
                run = 0;
                escapeLeft = 0;
                afterHighSurrogate = false;
                lastTextCut = false;
                return c;
            }
            if (IsWhiteSpace(c)) {
                // The parser keeps the white space before a token; a long run is left out.
                if (++run > bound)
                    continue;
                return c;
            }
            if (!IsStructural(c)) {
                state = State::Word;
                run = 1;
                return c;
            }
            run = 0;
            return c;
        case State::Word:
            if (IsWhiteSpace(c) || IsStructural(c)) {
                state = c == '"' ? State::Text : State::Between;
                run = IsWhiteSpace(c) ? 1 : 0;
                if (c == '"') {
                    escapeLeft = 0;
                    afterHighSurrogate = false;
                    lastTextCut = false;
                }
                return c;
            }
            if (++run > bound) {
                tokenTooLong = true;
                return -1;
            }
            return c;
        case State::Text: {
            const bool safe = escapeLeft == 0 && !afterHighSurrogate && (c & 0xC0) != 0x80;
            if (++run > bound && safe && c != '"' && c >= 0x20) {
                state = State::Skipping;
                lastTextCut = true;
                // The escape state stays; what follows is only read past.
                if (c == '\\')
                    escapeLeft = 1;
                continue;
            }
            if (escapeLeft > 0) {
                if (escapeIsUnicode) {
                    const int digit = HexValue(c);
                    unicode = (unicode << 4) | static_cast<unsigned>(digit < 0 ? 0 : digit);
                    if (--escapeLeft == 0)
                        afterHighSurrogate = unicode >= 0xD800 && unicode <= 0xDBFF;
                } else if (c == 'u') {
                    escapeIsUnicode = true;
                    escapeLeft = 4;
                    unicode = 0;
                } else
                    escapeLeft = 0;
                return c;
            }
            if (c == '\\') {
                escapeLeft = 1;
                escapeIsUnicode = false;
                return c;
            }
            afterHighSurrogate = false;
            if (c == '"') {
                state = State::Between;
                run = 0;
            }
            return c;
        }
        case State::Skipping:
            if (escapeLeft > 0) {
                --escapeLeft;
                continue;
            }
            if (c == '\\') {
                escapeLeft = 1;
                continue;
            }
            if (c == '"') {
                state = State::Between;
                run = 0;
                return c;
            }
            if (c < 0x20)
                return c;
            continue;
        }
    }
}

void CJsonInput::Iterator::Advance()
{
    const int c = input ? input->Get() : -1;
    if (c < 0)
        input = nullptr;
    else
        current = static_cast<char>(c);
}
