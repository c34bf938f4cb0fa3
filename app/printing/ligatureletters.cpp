// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's engine writes each font's map back to the characters as a plain stream
// of bfrange entries, one glyph to one UTF-16 unit, and a cross-reference table
// of fixed-width entries after all objects. An entry that gives a presentation
// form becomes an array entry with the letters; the objects after a changed map
// move, so the table and its start are written anew.
#include "app/printing/ligatureletters.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace {

// The letters a presentation form stands for (a ligature, or a letter in one of
// its joined forms), or nothing for any other character. A right-to-left
// ligature stays: readers put the letters of one glyph in a right-to-left word
// the wrong way round (Poppler reads lam-alef as alef-lam), while its
// compatibility character at least decomposes into them in their order.
QString LettersOf(char16_t c)
{
    if (!((c >= 0xFB00 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)))
        return {};
    const QString letters = QString(QChar(c)).normalized(QString::NormalizationForm_KC);
    if (letters == QString(QChar(c)))
        return {};
    if (letters.size() > 1 && std::any_of(letters.begin(), letters.end(), [](QChar letter) {
            return letter.direction() == QChar::DirR || letter.direction() == QChar::DirAL;
        }))
        return {};
    return letters;
}

void AppendHex4(std::string& out, unsigned value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    out += digits;
}

// Reads "<XXXX>" after any spaces at `at`.
bool ReadCode(std::string_view line, size_t& at, unsigned& value)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at + 6 > line.size() || line[at] != '<' || line[at + 5] != '>')
        return false;
    value = 0;
    for (size_t i = at + 1; i < at + 5; ++i) {
        const char c = line[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                               : -1;
        if (digit < 0)
            return false;
        value = value * 16 + unsigned(digit);
    }
    at += 6;
    return true;
}

// One bfrange entry with every character spelled out; false when it holds no
// presentation form or is not as Qt's engine writes it.
bool SpellOutEntry(std::string_view line, std::string& out)
{
    size_t at = 0;
    unsigned first = 0;
    unsigned last = 0;
    if (!ReadCode(line, at, first) || !ReadCode(line, at, last) || last < first)
        return false;
    std::vector<unsigned> characters;
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at < line.size() && line[at] == '[') {
        ++at;
        unsigned c = 0;
        while (ReadCode(line, at, c))
            characters.push_back(c);
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size() || line[at] != ']' || characters.size() != last - first + 1)
            return false;
    } else {
        unsigned c = 0;
        if (!ReadCode(line, at, c))
            return false;
        for (unsigned glyph = first; glyph <= last; ++glyph)
            characters.push_back(c + glyph - first);
    }
    bool spelled = false;
    std::string entry = "<";
    AppendHex4(entry, first);
    entry += "> <";
    AppendHex4(entry, last);
    entry += "> [";
    for (const unsigned c : characters) {
        const QString letters = LettersOf(char16_t(c));
        entry += '<';
        if (letters.isEmpty()) {
            AppendHex4(entry, c);
        } else {
            for (const QChar letter : letters)
                AppendHex4(entry, letter.unicode());
            spelled = true;
        }
        entry += "> ";
    }
    entry += ']';
    if (spelled)
        out += entry;
    return spelled;
}

// The map with its presentation forms spelled out; false when nothing changed.
bool SpellOutMap(std::string& map)
{
    std::string out;
    bool changed = false;
    bool inRanges = false;
    for (size_t start = 0; start < map.size();) {
        size_t end = map.find('\n', start);
        end = end == std::string::npos ? map.size() : end + 1;
        const std::string_view line(map.data() + start, end - start);
        const std::string_view text = line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0));
        if (text.size() >= 12 && text.substr(text.size() - 12) == "beginbfrange") {
            inRanges = true;
        } else if (text == "endbfrange") {
            inRanges = false;
        } else if (inRanges && SpellOutEntry(text, out)) {
            out += line.substr(text.size());
            changed = true;
            start = end;
            continue;
        }
        out += line;
        start = end;
    }
    if (changed)
        map.swap(out);
    return changed;
}

struct Edit {
    size_t at;
    size_t length;
    std::string bytes;
};

}  // namespace

std::string WithLigatureLetters(std::string pdf)
{
    // The cross-reference table, and where each object begins.
    const size_t startxref = pdf.rfind("startxref\n");
    if (startxref == std::string::npos)
        return pdf;
    const size_t xref = std::strtoull(pdf.c_str() + startxref + 10, nullptr, 10);
    if (xref >= startxref || pdf.compare(xref, 7, "xref\n0 ") != 0)
        return pdf;
    char* afterCount = nullptr;
    const size_t objectCount = std::strtoull(pdf.c_str() + xref + 7, &afterCount, 10);
    const size_t firstEntry = size_t(afterCount - pdf.c_str()) + 1;
    constexpr size_t entrySize = 20;
    if (*afterCount != '\n' || objectCount == 0 || objectCount > pdf.size() / entrySize ||
        firstEntry + objectCount * entrySize > startxref)
        return pdf;
    std::vector<size_t> offsets(objectCount, 0);
    for (size_t i = 0; i < objectCount; ++i) {
        const char* entry = pdf.c_str() + firstEntry + i * entrySize;
        if (entry[17] == 'n')
            offsets[i] = std::strtoull(entry, nullptr, 10);
    }

    // Each font's map back to the characters.
    std::set<size_t> maps;
    const std::string_view toUnicode = "/ToUnicode ";
    for (size_t at = pdf.find(toUnicode); at < xref; at = pdf.find(toUnicode, at + 1)) {
        char* end = nullptr;
        const size_t object = std::strtoull(pdf.c_str() + at + toUnicode.size(), &end, 10);
        if (std::strncmp(end, " 0 R", 4) == 0)
            maps.insert(object);
    }
    std::vector<Edit> edits;
    for (const size_t object : maps) {
        if (object >= objectCount || offsets[object] == 0 || offsets[object] >= xref)
            continue;
        const std::string head = std::to_string(object) + " 0 obj\n<< /Length ";
        const size_t lengthAt = offsets[object] + head.size();
        if (pdf.compare(offsets[object], head.size(), head) != 0)
            continue;
        char* lengthEnd = nullptr;
        const size_t length = std::strtoull(pdf.c_str() + lengthAt, &lengthEnd, 10);
        const char* const streamHead = " >>\nstream\n";
        const size_t streamAt = size_t(lengthEnd - pdf.c_str()) + std::strlen(streamHead);
        if (std::strncmp(lengthEnd, streamHead, std::strlen(streamHead)) != 0 || streamAt + length > xref)
            continue;
        std::string map = pdf.substr(streamAt, length);
        if (map.compare(0, 8, "/CIDInit") != 0 || !SpellOutMap(map))
            continue;
        edits.push_back({lengthAt, streamAt + length - lengthAt, std::to_string(map.size()) + streamHead + map});
    }
    if (edits.empty())
        return pdf;
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });

    // Where a byte before the table moves to.
    const auto moved = [&edits](size_t at) {
        long long shift = 0;
        for (const Edit& edit : edits)
            if (edit.at < at)
                shift += static_cast<long long>(edit.bytes.size()) - static_cast<long long>(edit.length);
        return size_t(static_cast<long long>(at) + shift);
    };
    std::string out;
    out.reserve(pdf.size() + 1024);
    size_t copied = 0;
    for (const Edit& edit : edits) {
        out.append(pdf, copied, edit.at - copied);
        out += edit.bytes;
        copied = edit.at + edit.length;
    }
    out.append(pdf, copied, firstEntry - copied);
    for (size_t i = 0; i < objectCount; ++i) {
        std::string entry = pdf.substr(firstEntry + i * entrySize, entrySize);
        if (offsets[i] != 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%010zu", moved(offsets[i]));
            entry.replace(0, 10, number);
        }
        out += entry;
    }
    const size_t afterEntries = firstEntry + objectCount * entrySize;
    out.append(pdf, afterEntries, startxref + 10 - afterEntries);
    out += std::to_string(moved(xref));
    size_t numberEnd = startxref + 10;
    while (numberEnd < pdf.size() && pdf[numberEnd] >= '0' && pdf[numberEnd] <= '9')
        ++numberEnd;
    out.append(pdf, numberEnd, std::string::npos);
    return out;
}
