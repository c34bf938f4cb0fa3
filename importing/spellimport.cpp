// SPDX-License-Identifier: GPL-3.0-or-later
// Which reader takes the bytes, and how a left-out row reads in the report.
#include "importing/spellimport.h"

#include "importing/csvimport.h"
#include "importing/jsonimport.h"
#include "importing/shorttext.h"

#include <cctype>

namespace {

bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(c) != suffix[i])
            return false;
    }
    return true;
}

bool LooksLikeJson(std::string_view bytes)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (bytes[first] == '[' || bytes[first] == '{');
}

// Spell data in UTF-16 or UTF-32 reads as neither format; its byte-order mark,
// or the zero bytes of its first characters where it has none, give it away.
const char* WideEncoding(std::string_view bytes)
{
    const auto starts = [&bytes](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    using namespace std::string_view_literals;
    if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv))
        return "UTF-32";
    if (starts("\xFF\xFE"sv) || starts("\xFE\xFF"sv))
        return "UTF-16";
    if (bytes.size() >= 4 &&
        ((bytes[0] != '\0' && bytes.substr(1, 3) == "\0\0\0"sv) ||
         (bytes.substr(0, 3) == "\0\0\0"sv && bytes[3] != '\0')))
        return "UTF-32";
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'))
        return "UTF-16";
    return nullptr;
}

}  // namespace

ImportFormat ImportFormatOfName(const std::string& fileName)
{
    if (EndsWithIgnoringCase(fileName, ".json"))
        return ImportFormat::Json;
    if (EndsWithIgnoringCase(fileName, ".csv") || EndsWithIgnoringCase(fileName, ".tsv"))
        return ImportFormat::Csv;
    return ImportFormat::Detect;
}

ImportResult ImportSpellData(std::string_view bytes, ImportFormat format)
{
    if (format == ImportFormat::Detect)
        format = LooksLikeJson(bytes) ? ImportFormat::Json : ImportFormat::Csv;
    ImportResult result;
    if (const char* encoding = WideEncoding(bytes)) {
        SetError(
            result,
            {QT_TRANSLATE_NOOP("Importing", "the file is in %1, not UTF-8: save it as UTF-8 to import it"), encoding});
        return result;
    }
    if (format == ImportFormat::Json)
        ImportJson(bytes, result);
    else
        ImportCsv(bytes, result);
    return result;
}

std::string DescribeLeftOut(const std::string& fileName, const LeftOutRow& row)
{
    return DescribeLeftOut(fileName, row, [](const LocalText&) { return std::string(); });
}

std::string DescribeLeftOut(const std::string& fileName, const LeftOutRow& row,
                            const std::function<std::string(const LocalText&)>& say)
{
    // A row made without its texts (or said as nothing) reads as the English.
    const auto said = [&say](const LocalText& text, const std::string& english) {
        const std::string words = *text.text ? say(text) : std::string();
        return words.empty() ? english : words;
    };
    std::string line = fileName + ": " + said(row.whereText, row.where) + ": ";
    if (!row.name.empty()) {
        // A name with a line break in it keeps the report one line a row.
        std::string name = ShortText(row.name);
        for (char& c : name)
            c = c == '\r' || c == '\n' ? ' ' : c;
        line += "\"" + name + "\": ";
    }
    return line + said(row.reasonText, row.reason);
}
