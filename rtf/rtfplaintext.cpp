// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text into RTF through the writer's own output, and RTF into plain text through the
// reader's own parser, so that both give what the program gives for the same content.
#include "rtf/rtfplaintext.h"

#include "core/unicodeconversion.h"
#include "rtf/rtfoutput.h"
#include "rtf/rtfparser.h"
#include "rtf/rtfsink.h"

#include <vector>

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kNoBreakSpace = 0x00A0;
// The marks a rich-text editor keeps for the start and the end of a frame; inserted as text,
// each one ends a paragraph.
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;

bool EndsParagraph(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == kParagraphSeparator || unit == kFrameStart || unit == kFrameEnd;
}

// The editor splits inserted text into paragraphs at each of those marks, a CR LF counting once.
std::vector<std::u16string_view> SplitParagraphs(std::u16string_view text)
{
    std::vector<std::u16string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!EndsParagraph(text[i]))
            continue;
        paragraphs.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// The report's CR LF line ends become LF before the results view takes the text.
std::u16string ReportLines(std::string_view utf8Text)
{
    const std::u16string text = Utf8ToUtf16(utf8Text);
    std::u16string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        lines += text[i];
    }
    return lines;
}

// Collects a document's text as the reader's content would hold it, a paragraph of pieces at a
// time: text of one format is one piece, the way it is inserted into the document, and what
// inserting and showing do to the text happens piece by piece.
class CPlainTextSink : public IRtfSink {
public:
    std::string Result() const { return Utf16ToUtf8(text); }
    void Finish()
    {
        if (!pieces.empty())
            CommitParagraph();
    }

    int AddFormat(const RtfCharFormat&) override { return formatCount++; }
    void Text(std::u16string_view run, int format) override;
    void EndParagraph(int) override { CommitParagraph(); }
    void EndRow(int) override;
    void PageBreak(int) override
    {
        if (!pieces.empty())
            CommitParagraph();
    }
    // Whether the data can be shown is only known to a picture decoder; a picture that the
    // program would drop still counts here as content of its paragraph.
    void Picture(const RtfPicture&, int) override { pieces.push_back(Piece{std::u16string(), -1, true}); }

private:
    struct Piece {
        std::u16string text;
        int format = 0;
        bool picture = false;
    };

    void CommitParagraph();

    std::u16string text;
    bool anyParagraph = false;
    std::vector<Piece> pieces;
    int formatCount = 0;
};

void CPlainTextSink::Text(std::u16string_view run, int format)
{
    if (run.empty())
        return;
    if (!pieces.empty() && !pieces.back().picture && pieces.back().format == format)
        pieces.back().text += run;
    else
        pieces.push_back(Piece{std::u16string(run), format, false});
}

void CPlainTextSink::EndRow(int)
{
    if (!pieces.empty() && !pieces.back().picture && !pieces.back().text.empty() &&
        pieces.back().text.back() == u'\t') {
        pieces.back().text.pop_back();
        if (pieces.back().text.empty())
            pieces.pop_back();
    }
    CommitParagraph();
}

void CPlainTextSink::CommitParagraph()
{
    if (anyParagraph)
        text += u'\n';
    anyParagraph = true;
    for (const Piece& piece : pieces) {
        const std::u16string& run = piece.text;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const char16_t unit = run[i];
            if (EndsParagraph(unit) || unit == kLineSeparator) {
                if (unit == u'\r' && i + 1 < run.size() && run[i + 1] == u'\n')
                    ++i;
                text += u'\n';
            } else {
                text += unit == kNoBreakSpace ? u' ' : unit;
            }
        }
    }
    pieces.clear();
}

}  // namespace

std::string PlainTextToRtf(std::string_view utf8Text, const RtfTextFont& font)
{
    const std::u16string lines = ReportLines(utf8Text);
    RtfRunProps props;
    props.halfPoints = font.points * 2;
    CRtfOutput output;
    output.Reserve(lines.size() * 11 / 10 + 64);
    for (const std::u16string_view paragraph : SplitParagraphs(lines)) {
        output.SwitchTo(props);
        output.Text(paragraph);
        output.EndParagraph();
    }
    return output.Document({Utf8ToUtf16(font.family)}, {});
}

bool RtfToPlainText(std::string_view rtf, std::string& utf8, std::string& error)
{
    const std::size_t start = FindRtfStart(rtf);
    if (start == std::string_view::npos) {
        error = kNotRtfMessage;
        return false;
    }
    CPlainTextSink sink;
    ParseRtf(rtf.substr(start), sink);
    sink.Finish();
    utf8 = sink.Result();
    error.clear();
    return true;
}
