// SPDX-License-Identifier: GPL-3.0-or-later
// The import command's work, apart from reading FILE and writing OUT.
#include "cli/importcommand.h"

#include "importing/spellimport.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

namespace {

std::string Count(size_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

ImportOutput ImportToSourceFile(const std::string& bytes, const std::string& fileName)
{
    ImportOutput output;
    const ImportResult result = ImportSpellData(bytes, ImportFormatOfName(fileName));
    if (!result.readable) {
        output.error = result.error;
        return output;
    }
    output.readable = true;
    for (const LeftOutRow& row : result.leftOut)
        output.report += DescribeLeftOut(fileName, row) + "\n";
    output.report += fileName + ": " + Count(static_cast<size_t>(result.rows), "row") + ", " +
        Count(result.lines.size(), "spell line") + ", " + std::to_string(result.leftOut.size()) + " left out\n";
    output.leftOut = !result.leftOut.empty();
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, result.lines);
    output.list = FormatSpellSourceFile(list);
    return output;
}
