// SPDX-License-Identifier: GPL-3.0-or-later
// The files' objects are read through their cross-reference tables. Only what
// the chosen pages reach is copied, renumbered: the dictionaries are written out
// again token by token with the new object numbers, the streams' bytes as they
// are. Each sheet gets a page object of its own in one new page tree. Anything
// unexpected (a page reached from elsewhere than the page tree, a page tree node
// with attributes to inherit) gives up, and the job is left to Qt's engine.
#include "app/printing/pdfsheets.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>

namespace {

// The null byte counts as white space here, as the PDF syntax has it, so padding with zero bytes
// splits tokens just as blanks do.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
        c == '%';
}

// The text is a view into the file's own bytes, so tokens hold good only while that data lives.
// Opening and closing brackets carry the depth outside them: in "<< /Kids [ 4 0 R ] >>" the outer
// pair has 0, /Kids and both square brackets 1, and 4, 0 and R 2. ValueOf and Walk rely on these
// numbers.
struct Token {
    std::string_view text;
    int depth;  // how many dictionaries and arrays it lies in
};

bool IsInteger(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Only plain digits pass, so a sign, a decimal point or an empty text gives nothing, and so does a
// number too large for a long.
std::optional<long> Integer(std::string_view text)
{
    long value = 0;
    if (!IsInteger(text) || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// The tokens of an object's value from the start of body, up to the keyword
// "stream" or "endobj" (or the end); stop is then where that keyword begins.
// Comments are dropped. False when a string or a nesting does not end.
bool Tokenize(std::string_view body, std::vector<Token>& tokens, size_t& stop)
{
    int depth = 0;
    size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        const size_t from = i;
        if (c == '%') {
            while (i < body.size() && body[i] != '\n' && body[i] != '\r')
                ++i;
            continue;
        }
        if (c == '(') {
            int open = 0;
            for (; i < body.size(); ++i) {
                // A backslash takes the next character with it, so an escaped parenthesis does not
                // count. Unescaped ones nest: "(a(b)c)" is one token, ended where open falls back
                // to 0.
                if (body[i] == '\\')
                    ++i;
                else if (body[i] == '(')
                    ++open;
                else if (body[i] == ')' && --open == 0)
                    break;
            }
            if (i >= body.size())
                return false;
            // Steps past the closing parenthesis, so that the token pushed at the end of the loop
            // includes both ends of the string.
            ++i;
        } else if (c == '<' && i + 1 < body.size() && body[i + 1] == '<') {
            i += 2;
            tokens.push_back({body.substr(from, 2), depth++});
            continue;
        } else if (c == '>' && i + 1 < body.size() && body[i + 1] == '>') {
            i += 2;
            if (--depth < 0)
                return false;
            tokens.push_back({body.substr(from, 2), depth});
            continue;
        } else if (c == '<') {
            // A single "<" begins a hexadecimal string, which is kept whole, blanks included. The
            // test for "<<" has to come first, or a dictionary would be taken for such a string.
            i = body.find('>', i);
            if (i == std::string_view::npos)
                return false;
            ++i;
        } else if (c == '[') {
            ++i;
            tokens.push_back({body.substr(from, 1), depth++});
            continue;
        } else if (c == ']') {
            ++i;
            if (--depth < 0)
                return false;
            tokens.push_back({body.substr(from, 1), depth});
            continue;
        } else {
            // A name, a number or a keyword, up to the next space or delimiter.
            ++i;
            // The first character was taken without a look, which lets the slash begin a name
            // although it is a delimiter: "/Type/Page" gives the two tokens "/Type" and "/Page".
            while (i < body.size() && !IsSpace(body[i]) && !IsDelimiter(body[i]))
                ++i;
            const std::string_view word = body.substr(from, i - from);
            // Only outside all brackets do these words end the value. The keyword is not pushed as
            // a token; stop tells the caller where it lies, and Object reads the stream's bytes
            // from there.
            if (depth == 0 && (word == "stream" || word == "endobj")) {
                stop = from;
                return true;
            }
        }
        tokens.push_back({body.substr(from, i - from), depth});
    }
    // Running out of text is no error here, since the trailer and the number after "startxref" end
    // without a keyword. Object, which needs one, recognises this case by stop being the body's
    // size.
    stop = body.size();
    return depth == 0;
}

// Whether tokens at i are a reference "N G R"; its object number then.
std::optional<long> ReferenceAt(const std::vector<Token>& tokens, size_t i)
{
    // Looks at three tokens and so tells a reference from a plain number: in "[ 1 2 0 R ]" the 1
    // is no reference, as the third token from it is 0, while the 2 is one. The generation is
    // checked to be a number but not returned.
    if (i + 2 >= tokens.size() || tokens[i + 2].text != "R" || !IsInteger(tokens[i + 1].text))
        return std::nullopt;
    return Integer(tokens[i].text);
}

// The index of the value of a key of the outermost dictionary, or nothing.
std::optional<size_t> ValueOf(const std::vector<Token>& tokens, std::string_view key)
{
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].depth == 1 && tokens[i].text == key)
            return i + 1;
    return std::nullopt;
}

// One input file. Read must succeed before the other methods are of use: it fills the offset
// table, finds the catalog and information objects and collects the pages in order. The class
// keeps a view and no copy, so the file's bytes must outlive it.
class CSource {
public:
    explicit CSource(std::string_view data) : data(data) { }

    bool Read()
    {
        // The search runs from the end, because the last "startxref" is the one that counts.
        const size_t at = data.rfind("startxref");
        if (at == std::string_view::npos)
            return false;
        std::vector<Token> tokens;
        size_t stop = 0;
        if (!Tokenize(data.substr(at + 9), tokens, stop) || tokens.empty())
            return false;
        const std::optional<long> xref = Integer(tokens[0].text);
        if (!xref || size_t(*xref) >= data.size() || data.substr(size_t(*xref), 4) != "xref")
            return false;
        size_t i = size_t(*xref) + 4;
        for (;;) {
            while (i < data.size() && IsSpace(data[i]))
                ++i;
            if (data.substr(i, 7) == "trailer")
                break;
            // A subsection: its first object number and count, then 20 bytes an entry.
            const size_t lineEnd = data.find('\n', i);
            if (lineEnd == std::string_view::npos)
                return false;
            std::vector<Token> head;
            if (!Tokenize(data.substr(i, lineEnd - i), head, stop) || head.size() != 2)
                return false;
            const std::optional<long> first = Integer(head[0].text);
            const std::optional<long> count = Integer(head[1].text);
            // No file holds more objects than it has bytes for entries.
            if (!first || !count || *count > long(data.size() / 20) || *first > long(data.size() / 20))
                return false;
            i = lineEnd + 1;
            if (i + size_t(*count) * 20 > data.size())
                return false;
            // A later subsection may begin beyond the earlier ones, so the table grows to first +
            // count and the gap stays 0, meaning no such object.
            offsets.resize(std::max(offsets.size(), size_t(*first + *count)), 0);
            for (long n = 0; n < *count; ++n, i += 20) {
                const std::optional<long> offset = Integer(data.substr(i, 10));
                if (!offset)
                    return false;
                // An entry is ten digits of offset, a blank, five digits of generation and a
                // blank, which puts the letter at 10 + 1 + 5 + 1 = 17. Entries marked free leave
                // the offset at 0.
                if (data[i + 17] == 'n')
                    offsets[size_t(*first + n)] = size_t(*offset);
            }
        }
        tokens.clear();
        // A /Prev entry points to an older table whose objects would be absent from offsets, so
        // such a file is refused.
        if (!Tokenize(data.substr(i + 7), tokens, stop) || ValueOf(tokens, "/Prev"))
            return false;
        const std::optional<size_t> root = ValueOf(tokens, "/Root");
        const std::optional<size_t> info = ValueOf(tokens, "/Info");
        // Object number 0 is not a usable object in a PDF, so it stands for "none" in catalog and
        // information alike. A missing catalog refuses the file; a missing information object does
        // not.
        if (!root || !(catalog = ReferenceAt(tokens, *root).value_or(0)))
            return false;
        if (info)
            information = ReferenceAt(tokens, *info).value_or(0);
        return CollectPages();
    }

    // The object's value (and its stream's bytes), or false.
    bool Object(long number, std::vector<Token>& tokens, std::string_view& stream) const
    {
        if (number <= 0 || size_t(number) >= offsets.size() || offsets[size_t(number)] == 0 ||
            offsets[size_t(number)] >= data.size())
            return false;
        const std::string_view rest = data.substr(offsets[size_t(number)]);
        // An object begins like "12 0 obj", where head is 5. The number read there must be the one
        // asked for, so a table entry that points at some other object is refused.
        const size_t head = rest.find("obj");
        if (head == std::string_view::npos || head > 24)
            return false;
        std::vector<Token> name;
        size_t stop = 0;
        if (!Tokenize(rest.substr(0, head), name, stop) || name.size() != 2 || Integer(name[0].text) != number)
            return false;
        const std::string_view body = rest.substr(head + 3);
        tokens.clear();
        if (!Tokenize(body, tokens, stop) || stop >= body.size())
            return false;
        // A default view has a null data pointer, while a stream of length 0 gets a view into the
        // body that is not null. Callers test stream.data(), not the size, to know whether the
        // object is a stream.
        stream = {};
        if (body.substr(stop, 6) != "stream")
            return true;
        size_t start = stop + 6;
        if (body.substr(start, 2) == "\r\n")
            start += 2;
        else if (body.substr(start, 1) == "\n")
            start += 1;
        else
            return false;
        const std::optional<size_t> lengthAt = ValueOf(tokens, "/Length");
        if (!lengthAt)
            return false;
        // For "/Length 7 0 R" this first reads the 7, which is an object number and not a length;
        // the reference branch below then replaces it with the value held in object 7.
        std::optional<long> length = Integer(tokens[*lengthAt].text);
        if (const std::optional<long> lengthObject = ReferenceAt(tokens, *lengthAt)) {
            std::vector<Token> value;
            std::string_view none;
            if (*lengthObject == number || !Object(*lengthObject, value, none) || value.size() != 1)
                return false;
            length = Integer(value[0].text);
        }
        if (!length || start + size_t(*length) > body.size())
            return false;
        stream = body.substr(start, size_t(*length));
        return true;
    }

    const std::vector<long>& Pages() const { return pages; }
    bool IsPageTree(long number) const { return number == catalog || treeNodes.count(number) || pageSet.count(number); }
    long Information() const { return information; }

private:
    // A missing reference becomes object 0, which Object refuses, so Walk needs no test of its own
    // for it.
    bool CollectPages()
    {
        std::vector<Token> tokens;
        std::string_view stream;
        if (!Object(catalog, tokens, stream))
            return false;
        const std::optional<size_t> root = ValueOf(tokens, "/Pages");
        return root && Walk(ReferenceAt(tokens, *root).value_or(0), 0);
    }

    // Goes depth first through the kids in their order, so pages ends up in reading order and
    // PdfSheet's page can index it. A node met a second time, whether through a cycle or through
    // two parents, refuses the file, as does a tree deeper than 32 levels.
    bool Walk(long node, int level)
    {
        std::vector<Token> tokens;
        std::string_view stream;
        if (level > 32 || treeNodes.count(node) || pageSet.count(node) || !Object(node, tokens, stream))
            return false;
        const std::optional<size_t> type = ValueOf(tokens, "/Type");
        if (type && tokens[*type].text == "/Page") {
            pages.push_back(node);
            pageSet.insert(node);
            return true;
        }
        if (!type || tokens[*type].text != "/Pages")
            return false;
        // Entered before the kids are walked, so that a kid pointing back to this node is found
        // out.
        treeNodes.insert(node);
        // Nothing for the pages to inherit: each page must say all it needs itself.
        for (const std::string_view key : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"})
            if (ValueOf(tokens, key))
                return false;
        const std::optional<size_t> kids = ValueOf(tokens, "/Kids");
        if (!kids || tokens[*kids].text != "[")
            return false;
        // The kids lie at depth 2 and the closing bracket at 1, which ends the loop. Each
        // reference takes three tokens, hence the step.
        for (size_t i = *kids + 1; i < tokens.size() && tokens[i].depth > 1; i += 3) {
            const std::optional<long> kid = ReferenceAt(tokens, i);
            if (!kid || !Walk(*kid, level + 1))
                return false;
        }
        return true;
    }

    std::string_view data;
    std::vector<size_t> offsets;  // per object number, where it begins; 0 for none
    long catalog = 0;
    long information = 0;
    std::vector<long> pages;
    std::set<long> pageSet;
    std::set<long> treeNodes;
};

// Gives out the new object numbers and copies what they stand for. Number queues an object when it
// is first referred to, Rewrite calls Number for each reference it writes, and CopyQueued works
// the queue off, which may lengthen it on the way.
class CJoiner {
public:
    CJoiner(std::vector<CSource>& sources, size_t sheetCount) : sources(sources)
    {
        // Numbers 1 and 2 and one for each sheet are set aside, so with 3 sheets the pages are 3
        // to 5 and the first copied object is 6.
        next = firstPageObject + long(sheetCount);
    }

    static constexpr long catalogObject = 1;
    static constexpr long pagesObject = 2;
    static constexpr long firstPageObject = 3;

    // The new number of an object of a file, queued to be copied.
    long Number(size_t file, long old)
    {
        if (sources[file].IsPageTree(old))
            return -1;  // a page or the tree reached from elsewhere: left to Qt's engine
        // The file belongs to the key because two files may use the same object number for
        // different things. An object already numbered is not queued again, so shared fonts are
        // copied once and references in a circle come to an end.
        const auto [at, added] = numbers.try_emplace({file, old}, next);
        if (added) {
            ++next;
            queue.push_back({file, old});
        }
        return at->second;
    }

    // The tokens written out again, references renumbered; a page's parent becomes the new tree.
    bool Rewrite(size_t file, const std::vector<Token>& tokens, bool page, std::string& out)
    {
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (page && tokens[i].depth == 1 && tokens[i].text == "/Parent" && ReferenceAt(tokens, i + 1)) {
                // The number written here must stay equal to pagesObject. With the loop's own
                // step, i += 3 passes the four tokens "/Parent N G R"; the old parent is thus not
                // numbered, which would refuse the page.
                out += "/Parent 2 0 R ";
                i += 3;
                continue;
            }
            if (const std::optional<long> old = ReferenceAt(tokens, i)) {
                const long number = Number(file, *old);
                if (number < 0)
                    return false;
                // The generation is written as 0 whatever it was, matching the "0 obj" headers and
                // the table at the end.
                out += std::to_string(number) + " 0 R ";
                i += 2;
                continue;
            }
            out += tokens[i].text;
            // The blank keeps neighbours such as two numbers from running together; it adds to the
            // length of dictionaries but not to that of streams, whose bytes are not tokens.
            out += ' ';
        }
        return true;
    }

    // Copies every object queued so far, and those they reach.
    bool CopyQueued(std::string& file, std::vector<size_t>& offsets)
    {
        std::vector<Token> tokens;
        std::string_view stream;
        while (!queue.empty()) {
            const auto [source, old] = queue.front();
            queue.pop_front();
            if (!sources[source].Object(old, tokens, stream))
                return false;
            const long number = numbers.at({source, old});
            offsets.resize(std::max(offsets.size(), size_t(number) + 1), 0);
            // The offset is taken before the header is written, since the table must point at the
            // object's number.
            offsets[size_t(number)] = file.size();
            file += std::to_string(number) + " 0 obj\n";
            if (!Rewrite(source, tokens, false, file))
                return false;
            if (stream.data()) {
                // The line breaks around the bytes are not part of the stream's length, so the
                // copied /Length still fits. If it is a reference, its object has been queued by
                // Rewrite and is copied like the others.
                file += "\nstream\n";
                file.append(stream);
                file += "\nendstream";
            }
            file += "\nendobj\n";
        }
        return true;
    }

    long ObjectCount() const { return next - 1; }

private:
    std::vector<CSource>& sources;
    long next;
    std::map<std::pair<size_t, long>, long> numbers;
    std::deque<std::pair<size_t, long>> queue;
};

}  // namespace

// Returns the joined file, or an empty string as soon as an input cannot be read, a sheet names a
// file or page that does not exist, or an object cannot be copied. The views in files must stay
// valid during the call.
std::string JoinPdfSheets(const std::vector<std::string_view>& files, const std::vector<PdfSheet>& sheets)
{
    std::vector<CSource> sources;
    for (const std::string_view data : files) {
        sources.emplace_back(data);
        if (!sources.back().Read())
            return {};
    }
    if (sources.empty() || sheets.empty())
        return {};
    CJoiner joiner(sources, sheets.size());
    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Indexed by object number, with slot 0 left unused; CopyQueued lengthens it for the objects
    // after the pages.
    std::vector<size_t> offsets(size_t(CJoiner::firstPageObject) + sheets.size(), 0);

    const auto object = [&](long number, const std::string& body) {
        offsets[size_t(number)] = file.size();
        file += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(CJoiner::catalogObject, "<< /Type /Catalog /Pages " + std::to_string(CJoiner::pagesObject) + " 0 R >>");
    std::string kids;
    for (size_t i = 0; i < sheets.size(); ++i)
        kids += std::to_string(CJoiner::firstPageObject + long(i)) + " 0 R ";
    object(CJoiner::pagesObject,
           "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(sheets.size()) + " >>");

    // A page shown on several sheets is written out once and repeated.
    std::map<std::pair<size_t, size_t>, std::string> pageBodies;
    std::vector<Token> tokens;
    std::string_view stream;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const PdfSheet& sheet = sheets[i];
        if (sheet.file >= sources.size() || sheet.page >= sources[sheet.file].Pages().size())
            return {};
        auto [at, added] = pageBodies.try_emplace({sheet.file, sheet.page});
        // The body is built only on the page's first appearance; that also queues what the page
        // refers to. A repeated sheet gets its own object number with the same body, so both share
        // the same contents and fonts. A page that is itself a stream is refused.
        if (added &&
            (!sources[sheet.file].Object(sources[sheet.file].Pages()[sheet.page], tokens, stream) || stream.data() ||
             !joiner.Rewrite(sheet.file, tokens, true, at->second)))
            return {};
        object(CJoiner::firstPageObject + long(i), at->second);
    }
    const long information = sources[0].Information();
    // Only the first file's information is kept. It has to be numbered before CopyQueued runs, or
    // its object would not be written. Here 0 means there is none and -1 that it belongs to the
    // page tree.
    const long info = information > 0 ? joiner.Number(0, information) : 0;
    if (info < 0 || !joiner.CopyQueued(file, offsets))
        return {};

    // Taken when the last object is written, as this is the position that "startxref" must name.
    const size_t xref = file.size();
    const long count = joiner.ObjectCount();
    // The table covers 0 to count, hence count + 1 entries; entry 0 is the head of the list of
    // free objects that the format requires.
    file += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n";
    for (long number = 1; number <= count; ++number) {
        char entry[24];
        // Each entry must be 20 bytes long, the blank before the line break included. Object 1
        // follows the 15 bytes of the file's header, so its entry is "0000000015 00000 n ".
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[size_t(number)]);
        file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R";
    if (info > 0)
        file += " /Info " + std::to_string(info) + " 0 R";
    file += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}
