// SPDX-License-Identifier: GPL-3.0-or-later
// Reading CSV records. A quote that opens a field starts quoting; anywhere else
// it is an ordinary character, as spreadsheets write and read such files. A
// record ends at LF, CR LF or a lone CR outside quotes: spreadsheets still
// write CR alone, the old Macintosh line end.
#include "importing/csvreader.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The separator that the first record uses most, counted outside quotes.
char DetectSeparator(std::string_view text)
{
    const char candidates[] = {',', ';', '\t'};
    size_t counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted) {
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i] ? 1 : 0;
        }
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return candidates[best];
}

}  // namespace

CCsvReader::CCsvReader(std::string_view input) : text(input)
{
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    separator = DetectSeparator(text);
}

bool CCsvReader::Next(std::vector<std::string>& fields, int& row)
{
    fields.clear();
    if (failed || at >= text.size())
        return false;
    row = nextRow++;
    std::string field;
    bool quoted = false;
    bool fieldStart = true;
    // Runs of ordinary characters are copied whole; only the ones that matter stop.
    const char stops[] = {separator, '\n', '\r', '"'};
    const std::string_view unquotedStops(stops, sizeof stops);
    while (at < text.size()) {
        const size_t run = text.find_first_of(quoted ? std::string_view("\"") : unquotedStops, at);
        const size_t end = run == std::string_view::npos ? text.size() : run;
        if (end > at) {
            field.append(text.substr(at, end - at));
            if (!quoted)
                fieldStart = false;
            at = end;
            continue;
        }
        const char c = text[at++];
        if (quoted) {
            if (at < text.size() && text[at] == '"') {
                field += '"';
                ++at;
            } else
                quoted = false;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == separator) {
            fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
        } else if (c == '\n') {
            fields.push_back(std::move(field));
            return true;
        } else if (c == '\r') {
            if (at < text.size() && text[at] == '\n')
                ++at;
            fields.push_back(std::move(field));
            return true;
        } else {
            field += c;
            fieldStart = false;
        }
    }
    if (quoted) {
        failed = true;
        fields.clear();
        return false;
    }
    fields.push_back(std::move(field));
    return true;
}
