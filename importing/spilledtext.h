// SPDX-License-Identifier: GPL-3.0-or-later
// CSpilledText: text appended piece by piece and read back in order once, held
// in memory up to a bound and beyond it in an unnamed temporary file (in TMPDIR,
// else /tmp), so that the lines and the report of a large import never stand in
// memory whole.
#pragma once

#include "core/filedescriptor.h"

#include <functional>
#include <string>
#include <string_view>

class CSpilledText {
public:
    explicit CSpilledText(size_t memoryBound = size_t(1) << 20) : bound(memoryBound) { }

    // False when the temporary file cannot be made or written; Error() says why.
    bool Append(std::string_view text);
    bool Empty() const { return size == 0; }
    size_t Size() const { return size; }
    const std::string& Error() const { return error; }

    // Hands the whole text to put in pieces, in order; false when reading the
    // file back fails or put returns false.
    bool ForEachPiece(const std::function<bool(std::string_view)>& put);

private:
    bool Spill();

    size_t bound;
    std::string held;
    CFileDescriptor file;
    size_t size = 0;
    size_t inFile = 0;
    std::string error;
};
