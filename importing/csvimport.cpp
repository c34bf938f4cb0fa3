// SPDX-License-Identifier: GPL-3.0-or-later
// CSV rows into spell source lines. Blank rows (empty lines, or rows of empty
// fields) are skipped without a word; a row shorter than the header has empty
// fields where it ends.
#include "importing/csvimport.h"

#include "importing/csvreader.h"
#include "importing/importedspell.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Streams CSV rows from a byte source to a sink as spell source lines. The header row is matched
// first to fix which field feeds which column; then each later row becomes an ImportedSpell, which
// AppendSpellLines turns into lines or refuses with a reason. Accepted lines and left-out rows go
// to the sink at once, so no list of spells builds up here. A failure of the input, the header or
// the sink ends the import with an error in the summary.
enum Column { name, source, classes, level, page, columnCount };

// The header names of each column, lower case.
constexpr const char* unclosedQuote =
    QT_TRANSLATE_NOOP("Importing", "a quoted field that begins in row %1 is never closed");

// Indexed by Column, so the order must match the enum. The first name of an entry is the one shown
// when a required column is absent.
const std::vector<std::string_view> headerNames[columnCount] = {
    {"name"}, {"source", "book"}, {"type", "class", "classes"}, {"level"}, {"page"}};

// Makes header texts comparable: outer spaces and tabs go, then letters become lower case, so "
// Book " gives "book". The cast to unsigned char is needed because tolower is undefined for
// negative values.
std::string HeaderKey(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string key(text);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

void ImportCsv(CByteSource& input, IImportSink& sink, ImportSummary& summary)
{
    CCsvReader reader(input);
    std::vector<std::string> fields;
    size_t row = 0;
    // Next returns false both at the end and on a failure, so this is asked after each reading
    // loop to tell them apart. It records the error itself; a source error goes before an unclosed
    // quote.
    const auto readFailed = [&] {
        if (!reader.SourceError().empty())
            SetError(summary, {"%1", reader.SourceError()});
        else if (reader.Failed())
            SetError(summary, {unclosedQuote, std::to_string(row)});
        else
            return false;
        return true;
    };
    bool hasHeader = false;
    while (!hasHeader && reader.Next(fields, row))
        hasHeader = !reader.Blank();
    if (!hasHeader) {
        if (!readFailed())
            SetError(summary, {QT_TRANSLATE_NOOP("Importing", "no header row naming the columns")});
        return;
    }

    // The first column of the header that carries one of a column's names.
    int at[columnCount];
    // -1 marks a column the header does not have.
    std::fill(std::begin(at), std::end(at), -1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string key = HeaderKey(fields[i]);
        for (int column = 0; column < columnCount; ++column) {
            const auto& names = headerNames[column];
            // The first match wins: with the header "Book,Source,Name,Level" the source is field
            // 0, and field 1 is ignored.
            if (at[column] < 0 && std::find(names.begin(), names.end(), key) != names.end())
                at[column] = static_cast<int>(i);
        }
    }
    for (const Column required : {name, level}) {
        if (at[required] < 0) {
            SetError(summary,
                     {QT_TRANSLATE_NOOP("Importing", "no \"%1\" column in the header row"),
                      std::string(headerNames[required].front())});
            return;
        }
    }
    // Copied because Next refills fields with each row, while the header names are still needed
    // for the message about a field that is too long.
    const std::vector<std::string> header = fields;
    std::vector<bool> used(header.size(), false);
    for (const int column : at) {
        if (column >= 0)
            used[static_cast<size_t>(column)] = true;
    }
    // Must come after the header is matched and before the first spell row is read.
    reader.KeepOnly(used);

    std::vector<std::string> lines;
    while (reader.Next(fields, row)) {
        if (reader.Blank())
            continue;
        // Counted before the row is judged, so rows left out are included.
        ++summary.rows;
        const auto field = [&](Column column) -> std::string {
            const int i = at[column];
            return i >= 0 && static_cast<size_t>(i) < fields.size() ? fields[static_cast<size_t>(i)] : std::string();
        };
        ImportedSpell spell;
        spell.name = field(name);
        spell.source = field(source);
        AddClasses(spell, field(classes));
        spell.page = field(page);
        const std::string levelText = field(level);
        // An empty level field leaves level and levelText as they were made, so it stays distinct
        // from a text that names no level.
        if (!levelText.empty()) {
            spell.level = LevelInText(levelText);
            spell.levelText = levelText;
        }
        // Only a column that is read can make a row too long.
        for (int column = 0; column < columnCount && reader.LongField() != std::string::npos; ++column) {
            if (at[column] == static_cast<int>(reader.LongField())) {
                spell.longField = HeaderKey(header[reader.LongField()]);
                spell.fieldBound = reader.FieldBound();
            }
        }
        LocalText reason;
        lines.clear();
        // A refused row does not end the import: it is counted and handed to the sink with its row
        // number and reason. Only a sink that answers false stops the loop.
        if (!AppendSpellLines(spell, lines, reason)) {
            ++summary.leftOutCount;
            if (!sink.TakeLeftOut(
                    LeftOut({QT_TRANSLATE_NOOP("Importing", "row %1"), std::to_string(row)}, spell.name, reason)))
                return SetError(summary, {"%1", sink.Error()});
            continue;
        }
        for (const std::string& line : lines) {
            ++summary.lineCount;
            // The level is dereferenced here, so AppendSpellLines must accept only spells that
            // have one.
            if (!sink.TakeLine(static_cast<int>(*spell.level), line))
                return SetError(summary, {"%1", sink.Error()});
        }
    }
    // Checked before the empty-list test, so a broken input is reported as such. Lines already
    // given to the sink are not taken back.
    if (readFailed())
        return;
    // An empty list is no import: most likely the file is not what it seems.
    if (summary.rows == 0) {
        SetError(summary, {QT_TRANSLATE_NOOP("Importing", "no rows below the header row")});
        return;
    }
    // Reached only when the input was read to its end with at least one row, even if every row was
    // left out.
    summary.readable = true;
}
