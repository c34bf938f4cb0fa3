// SPDX-License-Identifier: GPL-3.0-or-later
// CJsonInput: the bytes of a JSON file for the parser, a chunk at a time, with
// every token kept to a bound so that the parser never holds one whole: a text
// longer than the bound is handed over cut (its end read past, and LastTextCut()
// true until the next text begins), a number or word longer than it ends the
// input (TokenTooLong()), and white space past it is left out.
#pragma once

#include "importing/bytesource.h"

#include <cstddef>
#include <iterator>
#include <string>

class CJsonInput {
public:
    CJsonInput(CByteSource& source, size_t tokenBound);

    // The next byte, or -1 at the end.
    int Get();
    bool LastTextCut() const { return lastTextCut; }
    bool TokenTooLong() const { return tokenTooLong; }
    std::string SourceError() const { return source.Error(); }

    // A single-pass iterator over Get(), for the parser's iterator input.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(CJsonInput* input) : input(input) { Advance(); }
        const char& operator*() const { return current; }
        Iterator& operator++()
        {
            Advance();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            Advance();
            return was;
        }
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }

    private:
        void Advance();
        bool AtEnd() const { return input == nullptr; }

        CJsonInput* input = nullptr;
        char current = '\0';
    };

private:
    int Raw();
    int Next();

    CByteSource& source;
    size_t bound;
    std::string buffer;
    size_t at = 0;
    bool ended = false;

    enum class State { Between, Text, Skipping, Word };
    State state = State::Between;
    size_t run = 0;      // bytes of the current text, word or white space
    int escapeLeft = 0;  // bytes still to come of an escape in a text
    bool escapeIsUnicode = false;
    unsigned unicode = 0;  // the four hex digits of a \u escape so far
    bool afterHighSurrogate = false;
    bool lastTextCut = false;
    bool tokenTooLong = false;
};
