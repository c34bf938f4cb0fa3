// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a spell source file into the list and writing the list back.
#include "spells/spellsourcefile.h"

#include "core/textlines.h"
#include "spells/spelllineparser.h"
#include "spells/spelllist.h"
#include "spells/spelltable.h"

#include <cstdint>
#include <cstring>

bool EveryLineFits(const std::vector<std::string>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        CTextLines lines = CTextLines::OfPiece(pieces[i], i);
        for (std::string_view line; lines.Next(line);) {
            if (line.size() > static_cast<size_t>(CDynString::maxLength))
                return false;
        }
    }
    return true;
}

void LoadSpellLines(CSpellList& list, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        list.AddSpellLine(CDynString(line.c_str()));
}

int LoadSpellPieces(CSpellList& list, std::vector<std::string>& pieces, const std::function<bool(double)>& goOn)
{
    size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    size_t done = 0;
    int count = 0;
    // One line at a time, terminated as the parser reads it (up to a NUL, as from a whole line).
    std::string line;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CTextLines lines = CTextLines::OfPiece(pieces[i], i);
        for (std::string_view view; lines.Next(view); ++count) {
            line.assign(view);
            list.AddSpellLine(CDynString(line.c_str()));
        }
        done += pieces[i].size();
        std::string().swap(pieces[i]);
        if (!goOn(static_cast<double>(done) / static_cast<double>(total)))
            return -1;
    }
    return count;
}

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The file is written as a text-mode stream writes on the platform the format
// comes from: every line feed goes out as CR LF.
void AppendTextMode(std::string& out, std::string_view text)
{
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        out.append(text.substr(0, end));
        out += "\r\n";
        text.remove_prefix(end + 1);
    }
    out.append(text);
}

// A reader drops a byte-order mark at the very start, so a first line that
// begins with those bytes (a source typed with U+FEFF first) would lose them;
// a mark ahead of it is the one dropped.
void KeepLeadingByteOrderMark(std::string& out)
{
    if (out.starts_with(byteOrderMark))
        out.insert(0, byteOrderMark);
}

}  // namespace

std::string FormatSpellSourceFile(CSpellList& list)
{
    std::string out;
    for (int i = 0; i < list.GetCommentCount(); ++i)
        AppendTextMode(out, list.GetCommentLine(i));
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int k = 0; k < list.GetSpellCount(level); ++k)
            AppendTextMode(out, list.FormatSpellLine(level, k));
    }
    KeepLeadingByteOrderMark(out);
    return out;
}

// A table's texts come from lines, so they hold no line feed to turn into CR LF.
std::string FormatSpellSourceFile(const CSpellTable& table)
{
    std::string out;
    for (const std::string_view comment : table.GetCommentLines()) {
        out += comment;
        out += "\r\n";
    }
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        for (int k = 0; k < table.GetSpellCount(level); ++k) {
            const SpellLine spell = table.GetSpell(level, k);
            AppendSpellLine(out, spell.MarkText(), spell.source, spell.name, spell.type, level, spell.page);
            out += "\r\n";
        }
    }
    KeepLeadingByteOrderMark(out);
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Plain ASCII, the bulk of most lists, eight bytes at a time.
        if (end - p >= 8) {
            uint64_t eight;
            std::memcpy(&eight, p, 8);
            if ((eight & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char low = 0x80;   // the range of the second byte, which rules out
        unsigned char high = 0xBF;  // overlong forms, surrogates and values past U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

bool AllLinesValidUtf8(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (!IsValidUtf8(line))
            return false;
    }
    return true;
}

bool AllPieceLinesValidUtf8(const std::vector<std::string>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        CTextLines lines = CTextLines::OfPiece(pieces[i], i);
        for (std::string_view line; lines.Next(line);) {
            if (!IsValidUtf8(line))
                return false;
        }
    }
    return true;
}
