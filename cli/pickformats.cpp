// SPDX-License-Identifier: GPL-3.0-or-later
// Markdown, JSON and CSV of a draw. JSON is written by the same library that
// imports read it with; Markdown is the report's lines through the writer that
// the window's export uses; CSV quotes as RFC 4180 does and ends its records in
// CR LF.
#include "cli/pickformats.h"

#include "core/markdownreport.h"
#include "generator/report.h"
#include "rtf/rtfcodepage.h"
#include "spells/spelltable.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace {

// Writes the picks of a table's last draw as Markdown, JSON or CSV text in UTF-8. FormatPicks
// turns the lines of the plain report into Markdown, while for JSON and CSV it first gathers Pick
// records, so that both hold the same picks in the same order. A format comes either from a word
// or from a file name's extension. Nothing is kept between calls.
struct Pick {
    int level;  // 1..10
    std::string name;
    std::string type;
    std::string source;
    std::string page;
    std::string mark;
};

// Goes through the levels in order and, within a level, through the picks by their index. The
// table counts levels from 0 and a record from 1, so index 0 becomes level 1.
std::vector<Pick> PicksOf(const CSpellTable& table, bool listIsUtf8)
{
    const CRtfCodePage windows1252;
    const auto text = [&](std::string_view value) {
        const std::string bytes(value);
        return listIsUtf8 ? bytes : windows1252.ToUtf8(bytes);
    };
    std::vector<Pick> picks;
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        for (int p = 0; p < table.GetPickCount(level); ++p) {
            const SpellLine spell = table.GetSpell(level, table.GetPick(level, p));
            picks.push_back({level + 1, text(spell.name), text(spell.type), text(spell.source), text(spell.page),
                             text(spell.MarkText())});
        }
    }
    return picks;
}

// The report's own lines, each written as the window's export writes it.
std::string Markdown(const CSpellTable& table, bool listIsUtf8)
{
    const std::string bytes = BuildReport(table);
    const std::string report = listIsUtf8 ? bytes : CRtfCodePage().ToUtf8(bytes);
    std::string out;
    std::string_view rest(report);
    while (!rest.empty()) {
        // Without a further line break, end is npos and substr takes all that remains. A break at
        // the very end adds no empty line, because rest is then empty: "a\r\n\r\nb\r\n" gives "a",
        // "" and "b".
        const size_t end = rest.find("\r\n");
        AppendMarkdownReportLine(out, rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return out;
}

std::string Json(const std::vector<Pick>& picks)
{
    // The ordered type keeps the keys as they are inserted, where the plain json type would sort
    // them. Starting from an explicit array makes a draw without picks come out as [] and not as
    // null.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const Pick& pick : picks) {
        records.push_back({{"level", pick.level},
                           {"name", pick.name},
                           {"type", pick.type},
                           {"source", pick.source},
                           {"page", pick.page},
                           {"mark", pick.mark}});
    }
    // The replace handler puts U+FFFD for bytes that are not valid UTF-8, where the default
    // handler would throw. That can happen when the list passes as UTF-8, since its bytes are then
    // taken unconverted.
    return records.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Only a comma, a quote or a line break makes quotes necessary; inner quotes are doubled, so a "b"
// becomes "a ""b""".
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Csv(const std::vector<Pick>& picks)
{
    std::string out = "level,name,type,source,page,mark\r\n";
    for (const Pick& pick : picks) {
        out += std::to_string(pick.level) + "," + CsvField(pick.name) + "," + CsvField(pick.type) + "," +
            CsvField(pick.source) + "," + CsvField(pick.page) + "," + CsvField(pick.mark) + "\r\n";
    }
    return out;
}

// The suffix must be in lower case, as only the text's characters are folded.
bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    // Keeps the subtraction below from wrapping round for a text shorter than the suffix.
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i])
            return false;
    }
    return true;
}

}  // namespace

// The word must match exactly, so "JSON" is refused; format is then left as it was.
bool PickFormatOfWord(const std::string& word, PickFormat& format)
{
    const std::pair<const char*, PickFormat> words[] = {{"text", PickFormat::Text},
                                                        {"markdown", PickFormat::Markdown},
                                                        {"json", PickFormat::Json},
                                                        {"csv", PickFormat::Csv}};
    for (const auto& [name, value] : words) {
        if (word == name) {
            format = value;
            return true;
        }
    }
    return false;
}

PickFormat PickFormatOfName(const std::string& fileName)
{
    if (EndsWithIgnoringCase(fileName, ".md") || EndsWithIgnoringCase(fileName, ".markdown"))
        return PickFormat::Markdown;
    if (EndsWithIgnoringCase(fileName, ".json"))
        return PickFormat::Json;
    if (EndsWithIgnoringCase(fileName, ".csv"))
        return PickFormat::Csv;
    return PickFormat::Text;
}

// The caller deals with Text itself, since the switch below takes whatever is not Json as CSV.
std::string FormatPicks(const CSpellTable& table, PickFormat format, bool listIsUtf8)
{
    if (format == PickFormat::Markdown)
        return Markdown(table, listIsUtf8);
    const std::vector<Pick> picks = PicksOf(table, listIsUtf8);
    switch (format) {
    case PickFormat::Json: return Json(picks);
    default: return Csv(picks);
    }
}
