// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: CSV and JSON spell data of any shape. Whatever the bytes, every
// line an import makes must load as exactly one spell, and every row it read
// is either taken or reported, never both.
#include "fuzzcheck.h"
#include "importing/spellimport.h"
#include "spells/spelllist.h"

#include <cstdint>
#include <string_view>

namespace {

void Check(bool condition, const char* what) { FuzzCheck(condition, "fuzz_import", what); }

int SpellTotal(const CSpellList& list)
{
    int total = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        total += list.GetSpellCount(level);
    return total;
}

}  // namespace

// The first byte chooses the reader (CSV, JSON, or by content); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ImportFormat formats[] = {ImportFormat::Csv, ImportFormat::Json, ImportFormat::Detect};
    const ImportFormat format = formats[data[0] % 3];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const ImportResult result = ImportSpellData(bytes, format);
    if (!result.readable) {
        Check(!result.error.empty(), "an unreadable file without a reason");
        Check(result.lines.empty() && result.leftOut.empty(), "an unreadable file gave rows");
        return 0;
    }
    Check(result.leftOut.size() <= static_cast<size_t>(result.rows), "more rows left out than read");
    Check(result.lines.size() >= static_cast<size_t>(result.rows) - result.leftOut.size(),
          "a row taken without a line");
    CSpellList list;
    list.Reset();
    for (const std::string& line : result.lines) {
        const int before = SpellTotal(list);
        list.AddSpellLine(CDynString(line.c_str()));
        Check(SpellTotal(list) == before + 1, "an imported line is not one spell");
        Check(list.GetCommentCount() == 0, "an imported line reads as a comment");
    }
    for (const LeftOutRow& row : result.leftOut)
        Check(!row.where.empty() && !row.reason.empty(), "a left-out row without its place or reason");
    return 0;
}
