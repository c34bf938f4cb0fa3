// SPDX-License-Identifier: GPL-3.0-or-later
// Reading CSV records. A quote that opens a field starts quoting; anywhere else
// it is an ordinary character, as spreadsheets write and read such files. A
// record ends at LF, CR LF or a lone CR outside quotes: spreadsheets still
// write CR alone, the old Macintosh line end.
#include "importing/csvreader.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr size_t chunkSize = 65536;
// The first record decides the separator; a longer one is judged by its start.
constexpr size_t separatorLookahead = size_t(1) << 20;
constexpr size_t maxFields = 65536;

// The separator that the first record uses most, counted outside quotes; whether
// the text held the first record's end.
char DetectSeparator(std::string_view text, bool& complete)
{
    const char candidates[] = {',', ';', '\t'};
    size_t counts[3] = {0, 0, 0};
    bool quoted = false;
    complete = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) {
            complete = true;
            break;
        } else if (!quoted) {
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

CCsvReader::CCsvReader(std::string_view text, size_t fieldBound)
    : ownSource(std::make_unique<CTextSource>(text)), source(ownSource.get()), fieldBound(fieldBound)
{
    Start();
}

CCsvReader::CCsvReader(CByteSource& source, size_t fieldBound) : source(&source), fieldBound(fieldBound) { Start(); }

// Reads ahead until the first record is whole (or long enough to judge), so
// that the separator is known before the first field is cut.
void CCsvReader::Start()
{
    bool complete = false;
    while (!ended && buffer.size() < separatorLookahead) {
        const size_t had = buffer.size();
        buffer.resize(had + chunkSize);
        const size_t got = source->Read(buffer.data() + had, chunkSize);
        buffer.resize(had + got);
        ended = got == 0;
        const std::string_view text(buffer);
        DetectSeparator(text.substr(text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0), complete);
        if (complete)
            break;
    }
    if (std::string_view(buffer).starts_with(byteOrderMark))
        at = byteOrderMark.size();
    separator = DetectSeparator(std::string_view(buffer).substr(at), complete);
}

bool CCsvReader::Fill()
{
    if (at < buffer.size())
        return true;
    if (ended)
        return false;
    buffer.resize(chunkSize);
    const size_t got = source->Read(buffer.data(), chunkSize);
    buffer.resize(got);
    at = 0;
    ended = got == 0;
    return got > 0;
}

void CCsvReader::Append(std::string& field, std::string_view bytes, size_t index)
{
    blank = blank && bytes.empty();
    if (!kept.empty() && (index >= kept.size() || !kept[index]))
        return;
    if (field.size() + bytes.size() <= fieldBound) {
        field.append(bytes);
        return;
    }
    field.append(bytes.substr(0, fieldBound - std::min(fieldBound, field.size())));
    if (longField == std::string::npos)
        longField = index;
}

bool CCsvReader::Next(std::vector<std::string>& fields, size_t& row)
{
    fields.clear();
    longField = std::string::npos;
    blank = true;
    if (failed || !Fill())
        return false;
    row = nextRow++;
    std::string field;
    bool quoted = false;
    bool fieldStart = true;
    // Runs of ordinary characters are copied whole; only the ones that matter stop.
    const char stops[] = {separator, '\n', '\r', '"'};
    const std::string_view unquotedStops(stops, sizeof stops);
    while (Fill()) {
        const std::string_view text(buffer);
        const size_t run = text.find_first_of(quoted ? std::string_view("\"") : unquotedStops, at);
        const size_t end = run == std::string_view::npos ? text.size() : run;
        if (end > at) {
            Append(field, text.substr(at, end - at), fields.size());
            if (!quoted)
                fieldStart = false;
            at = end;
            continue;
        }
        const char c = text[at++];
        if (quoted) {
            // A quote inside quotes: "" is one quote, any other ends the quoting.
            if (Fill() && buffer[at] == '"') {
                Append(field, "\"", fields.size());
                ++at;
            } else
                quoted = false;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == separator) {
            // Fields past any header's columns are read past, not kept.
            if (fields.size() < maxFields)
                fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
        } else if (c == '\n') {
            fields.push_back(std::move(field));
            return true;
        } else if (c == '\r') {
            if (Fill() && buffer[at] == '\n')
                ++at;
            fields.push_back(std::move(field));
            return true;
        } else {
            Append(field, std::string_view(&c, 1), fields.size());
            fieldStart = false;
        }
    }
    if (!source->Error().empty()) {
        fields.clear();
        return false;
    }
    if (quoted) {
        failed = true;
        fields.clear();
        return false;
    }
    fields.push_back(std::move(field));
    return true;
}
