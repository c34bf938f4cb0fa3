// SPDX-License-Identifier: GPL-3.0-or-later
// Each line is measured first and then written in place, so that a line costs
// one growth of its piece, not one per field.
#include "cli/namecounts.h"

#include "core/parallelparts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Makes the report a block of names at a time: RunParts has each piece of the block written into
// its own string by AppendLine, and the strings then go to the caller's sink in piece order. Only
// one block's text is held at once, however long the index is. The parts share the names and
// counts for reading alone, so they need no lock.
constexpr int blockNames = 1 << 18;
constexpr int pieceNames = 1 << 14;

void AppendLine(std::string& text, std::string_view what, std::string_view name, int count)
{
    char digits[16];
    const size_t digitCount = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
    const std::string_view spells = count == 1 ? " spell\n" : " spells\n";
    const size_t start = text.size();
    // The 2 and 3 are the lengths of the quoting put around the name; the sum must match the puts
    // below, since they copy without a bounds check.
    text.resize(start + what.size() + 2 + name.size() + 3 + digitCount + spells.size());
    char* p = text.data() + start;
    const auto put = [&p](std::string_view part) {
        std::memcpy(p, part.data(), part.size());
        p += part.size();
    };
    put(what);
    put(" \"");
    put(name);
    put("\": ");
    put({digits, digitCount});
    put(spells);
}

}  // namespace

void WriteNameCounts(std::string_view what, const CNameIndex& names, const std::vector<int>& counts,
                     const std::function<void(std::string_view)>& write)
{
    std::vector<std::string> pieces;
    for (int block = 0; block < names.Count(); block += blockNames) {
        const int blockEnd = std::min(names.Count(), block + blockNames);
        // Rounded up so that a short tail gets a piece: 300000 names make 16 pieces, then 3 for
        // the remaining 37856.
        pieces.resize(static_cast<size_t>((blockEnd - block + pieceNames - 1) / pieceNames));
        RunParts(static_cast<int>(pieces.size()), [&](int piece) {
            std::string& text = pieces[static_cast<size_t>(piece)];
            text.clear();
            const int start = block + piece * pieceNames;
            for (int i = start; i < std::min(blockEnd, start + pieceNames); ++i)
                AppendLine(text, what, names.Name(i), counts[static_cast<size_t>(i)]);
        });
        for (const std::string& text : pieces)
            write(text);
    }
}
