// SPDX-License-Identifier: GPL-3.0-or-later
// Which reader takes the bytes, and how a left-out row reads in the report.
#include "importing/spellimport.h"

#include "importing/csvimport.h"
#include "importing/jsonimport.h"
#include "importing/shorttext.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Bytes come in through ImportSpellData, which passes them to the JSON or CSV reader and returns
// what that reader filled in. The format comes from the file name when its extension is known;
// otherwise the first significant character decides. Rows the reader left out are later turned
// into report lines by DescribeLeftOut. Only text is lowered in this comparison, so suffix must be
// given in lower case.
bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        // std::tolower needs a value in unsigned char range; a plain char above 127 could be
        // negative.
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
    // Empty or all-white input gives false and so goes to the CSV reader.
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

// The first chunk of a source, kept to be looked at, then handed on ahead of the rest.
class CHeadSource : public CByteSource {
public:
    explicit CHeadSource(CByteSource& source) : source(source)
    {
        // A pipe hands over what it has; the head is read until it is full or the input ends.
        head.resize(65536);
        size_t got = 0;
        for (size_t n = 1; n > 0 && got < head.size(); got += n)
            n = source.Read(head.data() + got, head.size() - got);
        head.resize(got);
    }
    std::string_view Head() const { return head; }
    size_t Read(char* buffer, size_t most) override
    {
        if (at < head.size()) {
            const size_t n = std::min(most, head.size() - at);
            std::memcpy(buffer, head.data() + at, n);
            at += n;
            return n;
        }
        return source.Read(buffer, most);
    }
    std::string Error() const override { return source.Error(); }

private:
    CByteSource& source;
    std::string head;
    size_t at = 0;
};

}  // namespace

ImportFormat ImportFormatOfName(const std::string& fileName)
{
    if (EndsWithIgnoringCase(fileName, ".json"))
        return ImportFormat::Json;
    if (EndsWithIgnoringCase(fileName, ".csv") || EndsWithIgnoringCase(fileName, ".tsv"))
        return ImportFormat::Csv;
    return ImportFormat::Detect;
}

ImportSummary ImportSpellData(CByteSource& source, ImportFormat format, IImportSink& sink)
{
    // The start of the input tells its encoding and, if need be, its format;
    // the readers get it back ahead of the rest.
    CHeadSource head(source);
    ImportSummary summary;
    if (!source.Error().empty()) {
        SetError(summary, {"%1", source.Error()});
        return summary;
    }
    if (const char* encoding = WideEncoding(head.Head())) {
        SetError(
            summary,
            {QT_TRANSLATE_NOOP("Importing", "the file is in %1, not UTF-8: save it as UTF-8 to import it"), encoding});
        return summary;
    }
    if (format == ImportFormat::Detect)
        format = LooksLikeJson(head.Head()) ? ImportFormat::Json : ImportFormat::Csv;
    if (format == ImportFormat::Json)
        ImportJson(head, sink, summary);
    else
        ImportCsv(head, sink, summary);
    return summary;
}

ImportResult ImportSpellData(std::string_view bytes, ImportFormat format)
{
    class CKeepAll : public IImportSink {
    public:
        bool TakeLine(int, std::string_view line) override
        {
            lines.emplace_back(line);
            return true;
        }
        bool TakeLeftOut(const LeftOutRow& row) override
        {
            leftOut.push_back(row);
            return true;
        }
        std::vector<std::string> lines;
        std::vector<LeftOutRow> leftOut;
    } kept;
    CTextSource source(bytes);
    const ImportSummary summary = ImportSpellData(source, format, kept);
    ImportResult result;
    result.readable = summary.readable;
    result.error = summary.error;
    result.errorText = summary.errorText;
    if (summary.readable) {
        result.rows = static_cast<int>(summary.rows);
        result.lines = std::move(kept.lines);
        result.leftOut = std::move(kept.leftOut);
    }
    return result;
}

std::string DescribeLeftOut(const std::string& fileName, const LeftOutRow& row)
{
    // Saying nothing for every text makes the overload below fall back to the English.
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
