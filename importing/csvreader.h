// SPDX-License-Identifier: GPL-3.0-or-later
// CCsvReader: the records of a CSV text one at a time, with RFC 4180 quoting
// ("" inside quotes is one quote; quoted fields may hold separators and line
// breaks). The separator (comma, semicolon or tab) is the one the first record
// uses most, comma when none. A UTF-8 byte-order mark at the start is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CCsvReader {
public:
    explicit CCsvReader(std::string_view text);

    // The next record's fields and its row (1 for the first record; a blank line
    // is a row too, read as one empty field). False at the end of the text, or
    // when a quoted field is never closed: then Failed() is true and row is the
    // row in which that field began.
    bool Next(std::vector<std::string>& fields, int& row);
    bool Failed() const { return failed; }
    char Separator() const { return separator; }

private:
    std::string_view text;
    size_t at = 0;
    int nextRow = 1;
    char separator = ',';
    bool failed = false;
};
