// SPDX-License-Identifier: GPL-3.0-or-later
// CCsvReader: the records of CSV one at a time, read from a byte source a chunk
// at a time, with RFC 4180 quoting ("" inside quotes is one quote; quoted fields
// may hold separators and line breaks). The separator (comma, semicolon or tab)
// is the one the first record uses most, comma when none. A UTF-8 byte-order
// mark at the start is skipped. A field keeps at most a bound of bytes; the
// rest of a longer one is read past and the record says which field it was.
// A record keeps its first 65,536 fields.
#pragma once

#include "importing/bytesource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCsvReader {
public:
    static constexpr size_t defaultFieldBound = size_t(1) << 20;

    explicit CCsvReader(std::string_view text, size_t fieldBound = defaultFieldBound);
    explicit CCsvReader(CByteSource& source, size_t fieldBound = defaultFieldBound);

    // The next record's fields and its row (1 for the first record; a blank line
    // is a row too, read as one empty field). False at the end of the text, when
    // a quoted field is never closed (then Failed() is true and row is the row in
    // which that field began), or when the source fails (SourceError() says why).
    bool Next(std::vector<std::string>& fields, size_t& row);
    bool Failed() const { return failed; }
    std::string SourceError() const { return source->Error(); }
    char Separator() const { return separator; }
    // The first field of the last record that was longer than the bound, cut
    // there; npos when none was.
    size_t LongField() const { return longField; }
    size_t FieldBound() const { return fieldBound; }
    // Whether every field of the last record was empty (an empty line is one empty field).
    bool Blank() const { return blank; }
    // From now on only the fields of these columns keep their text; the others
    // read as empty, though a text in them still makes a record not blank.
    void KeepOnly(std::vector<bool> columns) { kept = std::move(columns); }

private:
    void Start();
    // At least one byte at `at`, reading on when the buffer is used up; false at the end.
    bool Fill();
    void Append(std::string& field, std::string_view bytes, size_t index);

    std::unique_ptr<CTextSource> ownSource;
    CByteSource* source;
    size_t fieldBound;
    std::string buffer;
    size_t at = 0;
    bool ended = false;
    size_t nextRow = 1;
    char separator = ',';
    bool failed = false;
    size_t longField = std::string::npos;
    bool blank = true;
    std::vector<bool> kept;  // empty: every column
};
