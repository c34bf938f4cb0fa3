// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF writer's bytes. Formatting is written as changes from the run before, so that writing
// what was read gives the same bytes; only the header depends on what the document used.
#include "rtf/rtfoutput.h"

#include "rtf/rtfcodepage.h"

namespace {

// Hex digits on a line, so 64 picture bytes. Keep it even: Picture counts in steps of two and
// tests for equality.
constexpr std::size_t kHexLineLength = 128;
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// \uN takes a signed 16-bit number.
int SignedUnit(char16_t unit) { return unit > 0x7FFF ? int(unit) - 0x10000 : int(unit); }

// Font names: braces and backslashes escaped, the entry separator dropped, the rest as \uN.
void AppendFontName(std::string& out, std::u16string_view name)
{
    for (const char16_t unit : name) {
        // A semicolon would end the entry in the middle of the name when the file is read.
        if (unit == u';')
            continue;
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == u'\\' || unit == u'{' || unit == u'}')
                out += '\\';
            out += char(unit);
        } else {
            out += "\\u" + std::to_string(SignedUnit(unit)) + '?';
        }
    }
}

}  // namespace

// state holds what the output so far leaves in force. It starts with the RtfRunProps defaults,
// which match what \plain in the header sets, so a first run with these defaults writes nothing.
// Going from bold 14 point to plain 12 point in the same font gives \fs24\b0.
void CRtfOutput::SwitchTo(const RtfRunProps& props)
{
    if (props.font != state.font)
        Word("f", props.font);
    if (props.halfPoints != state.halfPoints)
        Word("fs", props.halfPoints);
    if (props.bold != state.bold)
        props.bold ? Word("b") : Word("b", 0);
    if (props.italic != state.italic)
        props.italic ? Word("i") : Word("i", 0);
    if (props.underline != state.underline)
        props.underline ? Word("ul") : Word("ulnone");
    if (props.strike != state.strike)
        props.strike ? Word("strike") : Word("strike", 0);
    if (props.color != state.color)
        Word("cf", props.color);
    state = props;
}

void CRtfOutput::Text(std::u16string_view text)
{
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0x20 && unit < 0x7F) {
            // Without the space, \b and the text "old" would read as the word bold. Text that
            // starts with a space needs one too, since the reader takes the first space as the
            // delimiter.
            if (needsDelimiter) {
                body += ' ';
                needsDelimiter = false;
            }
            if (unit == u'\\' || unit == u'{' || unit == u'}')
                body += '\\';
            body += char(unit);
        } else if (unit == u'\t') {
            Word("tab");
        } else if (unit == 0x2028) {
            Word("line");
        } else if (IsHighSurrogate(unit) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
            // Beyond U+FFFF: both halves of the pair, each with its own fallback.
            Unicode(unit, -1);
            // Steps over the low half, which is written here; a half without its partner goes to
            // the branch below.
            Unicode(text[++i], -1);
        } else {
            Unicode(unit, CRtfCodePage::EncodeWindows1252(unit));
        }
    }
}

// Only Jpeg is told apart; any other value is labelled as PNG, so the caller has to keep to these
// two.
void CRtfOutput::Picture(RtfBlip blip, int width, int height, int goalWidth, int goalHeight, std::string_view data)
{
    body += std::string(blip == RtfBlip::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip") + "\\picw" +
        std::to_string(width) + "\\pich" + std::to_string(height) + "\\picwgoal" + std::to_string(goalWidth) +
        "\\pichgoal" + std::to_string(goalHeight) + "\r\n";
    std::size_t column = 0;
    for (const char c : data) {
        const unsigned char byte = (unsigned char)c;
        body += kHexDigits[byte >> 4];
        body += kHexDigits[byte & 15];
        column += 2;
        if (column == kHexLineLength) {
            body += "\r\n";
            column = 0;
        }
    }
    if (column != 0)
        body += "\r\n";
    body += '}';
    needsDelimiter = false;
}

// The braces must balance. state stays as it is, because formatting set inside the group ends with
// it.
void CRtfOutput::Group(std::string_view group)
{
    body += group;
    needsDelimiter = false;
}

void CRtfOutput::EndParagraph()
{
    Word("par");
    body += "\r\n";
    needsDelimiter = false;
}

// A font's place in the vector is its \f number. The lone semicolon after colortbl is entry 0, the
// automatic colour, so colors[0] becomes \cf1.
std::string CRtfOutput::Document(const std::vector<std::u16string>& fonts, const std::vector<RtfColor>& colors) const
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        AppendFontName(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const RtfColor& color : colors) {
        out += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) + "\\blue" +
            std::to_string(color.blue) + ';';
    }
    out += "}\r\n\\uc1\\pard\\plain\r\n";
    out.reserve(out.size() + body.size() + 3);
    out += body;
    out += "}\r\n";
    return out;
}

void CRtfOutput::Word(std::string_view word)
{
    body += '\\';
    body += word;
    needsDelimiter = true;
}

void CRtfOutput::Word(std::string_view word, int parameter)
{
    Word(word);
    body += std::to_string(parameter);
}

// The one character after \uN is for readers without Unicode.
void CRtfOutput::Unicode(char16_t unit, int fallback)
{
    Word("u", SignedUnit(unit));
    if (fallback >= 0x80) {
        body += "\\'";
        body += kHexDigits[fallback >> 4];
        body += kHexDigits[fallback & 15];
    } else {
        body += '?';
    }
    // The fallback has ended the control word; a space now would show up as text.
    needsDelimiter = false;
}
