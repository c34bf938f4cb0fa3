// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF parser: a loop over tokens with an explicit stack of group states. Text is gathered
// and handed to the sink whenever its format may change, with the format resolved at that time.
#include "rtf/rtfparser.h"

#include "rtf/rtfcodepage.h"
#include "rtf/rtfkeywords.h"
#include "rtf/rtfsink.h"
#include "rtf/rtftokenizer.h"

#include <algorithm>
#include <compare>
#include <map>
#include <string>
#include <vector>

namespace {

// Deeper groups share the state of the deepest one kept; their text is still read.
constexpr std::size_t kMaxGroupDepth = 10000;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;

// Where the content of a group goes. A new group inherits it, and a group once set to Skip stays
// so until it closes: no control word leads back.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// Formatting as the numbers in the document, looked up in the tables only by FormatOf. The
// ordering makes it a map key there, and comparing two of them tells Text and Character when to
// flush.
struct CharProps {
    int font = -1;  // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int color = 0;
    auto operator<=>(const CharProps&) const = default;
};

// Copied when a group opens and dropped when it closes, which is what ends formatting with its
// group.
struct GroupState {
    Destination destination = Destination::Text;
    CharProps props;
    int unicodeSkip = 1;
    bool skipNextGroup = false;  // set by `\upr`
};

struct FontEntry {
    std::u16string name;
    int charset = -1;
};

// An entry of the colour table; one without \red, \green or \blue means "automatic".
struct TableColor {
    bool given = false;
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct PictureState {
    bool open = false;
    std::size_t depth = 0;  // stack size while its group is open
    RtfPicture picture;
    // First digit of a pair, or -1 when none waits. Kept here because a pair can be split between
    // two calls of PictureBytes.
    int highNibble = -1;
    std::size_t start = 0;  // of its \pict in the input
    bool cut = false;       // binary data ran past the end of the input
    std::string group;      // when something stands between its group's brace and its \pict
};

// The Windows code page that a font's character set implies; 0 for "the document's".
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    // Also reached with -1, a font without \fcharset, so that the document's code page applies to
    // it.
    default: return 0;
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// White space as Unicode has it: the blanks around a font name are not part of it.
bool IsSpace(char16_t unit)
{
    return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D) || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
        (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F ||
        unit == 0x3000;
}

std::u16string Trimmed(const std::u16string& text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && IsSpace(text[start]))
        ++start;
    while (end > start && IsSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

class CRtfParser {
public:
    // Both the view and the tokenizer work on the caller's bytes, which must stay in place for the
    // whole run; FinishPicture cuts picture groups out of input by the tokenizer's positions.
    CRtfParser(std::string_view input, IRtfSink& sink) : input(input), tokenizer(input), sink(sink) { }

    void Run();

private:
    // Needs an open group. The reference must not be used after a group has been pushed or popped.
    GroupState& Top() { return stack.back(); }
    void OpenGroup();
    void CloseGroup();
    void ControlWord(const RtfToken& token);
    void ControlSymbol(char symbol);
    void Text(std::string_view bytes);
    void Character(char16_t unit);
    void TableText(std::u16string_view text);
    void PictureBytes(std::string_view bytes, bool hex);
    // end: where its group ends in the input; npos when the input ended first.
    void FinishPicture(std::size_t end);
    void CommitFont();
    void EndParagraph();
    const CRtfCodePage& CurrentCodePage();
    int FormatOf(const CharProps& props);
    void FormatsChanged();
    void FlushText();

    std::string_view input;
    CRtfTokenizer tokenizer;
    IRtfSink& sink;
    std::vector<GroupState> stack;
    // Groups open beyond kMaxGroupDepth; their closing braces are counted off before any kept
    // group is popped.
    std::size_t overflowDepth = 0;
    bool truncated = false;  // the input ended inside a group
    bool starPending = false;
    int skipCharacters = 0;

    int documentCodePage = 1252;
    int defaultFont = 0;
    std::map<int, FontEntry> fonts;
    int pendingFont = -1;
    FontEntry pendingFontEntry;
    std::vector<TableColor> colors;
    TableColor pendingColor;
    PictureState picture;

    // Decoders already built, by code page. References into a std::map survive later insertions,
    // so CurrentCodePage can return one.
    std::map<int, CRtfCodePage> codePages;
    std::map<CharProps, int> formatIndex;
    CharProps lastProps;
    // The answer for lastProps, so that runs in the same format need no map lookup; -1 when there
    // is none.
    int lastFormat = -1;

    // Text not yet given to the sink, the whole of it in the format of pendingProps.
    std::u16string pendingText;
    CharProps pendingProps;
};

// Feeds tokens to the handlers until the outermost group closes or the input ends. The first token
// has to open a group: with any other the stack is still empty at the check below and the loop
// ends at once.
void CRtfParser::Run()
{
    for (;;) {
        const RtfToken token = tokenizer.Next();
        if (token.kind == RtfToken::Kind::End)
            break;
        if (skipCharacters > 0 && token.kind != RtfToken::Kind::GroupOpen && token.kind != RtfToken::Kind::GroupClose) {
            // The fallback after `\uN`: characters, escapes and whole control words count one each.
            if (token.kind == RtfToken::Kind::Text) {
                const std::size_t skipped = std::min<std::size_t>(std::size_t(skipCharacters), token.text.size());
                skipCharacters -= int(skipped);
                if (skipped < token.text.size())
                    Text(token.text.substr(skipped));
            } else {
                --skipCharacters;
            }
            continue;
        }
        switch (token.kind) {
        case RtfToken::Kind::GroupOpen:
            skipCharacters = 0;
            OpenGroup();
            break;
        case RtfToken::Kind::GroupClose:
            skipCharacters = 0;
            CloseGroup();
            break;
        case RtfToken::Kind::ControlWord: ControlWord(token); break;
        case RtfToken::Kind::ControlSymbol: ControlSymbol(token.symbol); break;
        case RtfToken::Kind::HexByte:
            if (stack.empty())
                break;
            // In a picture the escape is one raw byte of data, not a character to decode or a pair
            // of hex digits.
            if (Top().destination == Destination::Picture)
                PictureBytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1), false);
            else
                Character(CurrentCodePage().Decode(token.byte));
            break;
        case RtfToken::Kind::Text: Text(token.text); break;
        case RtfToken::Kind::Binary:
            if (!stack.empty() && Top().destination == Destination::Picture) {
                PictureBytes(token.text, false);
                // Fewer bytes than \binN announced means that the picture's group cannot be copied
                // whole from the input.
                picture.cut |= token.text.size() < std::size_t(std::max(token.parameter, 0));
            }
            break;
        case RtfToken::Kind::End: break;
        }
        if (stack.empty())
            break;  // the outermost group has ended, and with it the document
    }
    // Truncated input: close whatever is still open, keeping what was read.
    truncated = true;
    while (!stack.empty()) {
        // With a count left over, CloseGroup would only lower it and pop nothing; cleared, each
        // round removes one group.
        overflowDepth = 0;
        CloseGroup();
    }
    // Works with an empty stack, since FlushText goes by pendingProps and not by the current
    // group.
    FlushText();
}

void CRtfParser::OpenGroup()
{
    starPending = false;
    // From here on groups are only counted, and the words in them act on the deepest state kept.
    if (stack.size() >= kMaxGroupDepth) {
        ++overflowDepth;
        return;
    }
    if (stack.empty()) {
        stack.emplace_back();
        return;
    }
    GroupState child = Top();
    child.skipNextGroup = false;
    if (Top().skipNextGroup) {
        Top().skipNextGroup = false;
        child.destination = Destination::Skip;
    }
    stack.push_back(child);
}

void CRtfParser::CloseGroup()
{
    starPending = false;
    if (overflowDepth > 0) {
        --overflowDepth;
        return;
    }
    const Destination closing = Top().destination;
    // Saves a last font that has no semicolon. Groups of single fonts inherit this destination and
    // come here too; after a semicolon pendingFont is -1 and nothing is stored twice.
    if (closing == Destination::FontTable)
        CommitFont();
    stack.pop_back();
    // Comes after the pop, because FinishPicture judges and formats the picture by the group
    // around it. Groups nested in the picture keep the stack at depth or above and do not end it.
    if (picture.open && stack.size() < picture.depth)
        FinishPicture(truncated ? std::string_view::npos : tokenizer.Position());
}

// Applies one word to the innermost group kept. Formatting words only change that group's props;
// text already gathered keeps pendingProps and is flushed when text with other props arrives.
void CRtfParser::ControlWord(const RtfToken& token)
{
    const RtfKeyword* keyword = FindRtfKeyword(token.text);
    const bool starred = starPending;
    starPending = false;
    if (stack.empty())
        return;
    GroupState& top = Top();
    const int parameter = token.parameter;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !token.hasParameter || parameter != 0;
    // Beyond the depth limit top belongs to an outer group, so a new destination set here would
    // outlast the group that asked for it and could hide the text after it.
    const bool deep = overflowDepth > 0;
    if (keyword == nullptr) {
        if (starred && !deep)
            top.destination = Destination::Skip;
        return;
    }
    // A picture's group is written back as it came, in the middle of the text: what it holds
    // besides the picture, in groups of its own too, must change nothing outside it.
    if (picture.open &&
        (keyword->action == RtfAction::FontTable || keyword->action == RtfAction::ColorTable ||
         keyword->action == RtfAction::CodePage || keyword->action == RtfAction::DefaultFont))
        return;
    switch (keyword->action) {
    case RtfAction::SkipGroup:
        if (!deep)
            top.destination = Destination::Skip;
        break;
    case RtfAction::KeepGroup: break;
    case RtfAction::UnicodePair: top.skipNextGroup = true; break;
    case RtfAction::FontTable:
    case RtfAction::ColorTable:
        if (!deep && top.destination != Destination::Skip) {
            top.destination =
                keyword->action == RtfAction::FontTable ? Destination::FontTable : Destination::ColorTable;
        }
        break;
    case RtfAction::Picture:
        if (deep)
            break;
        // Hex data must not turn up as text, so a picture in a place where it cannot be used is
        // skipped. There is room for one open picture only.
        if (top.destination != Destination::Text || picture.open) {
            top.destination = Destination::Skip;
            break;
        }
        top.destination = Destination::Picture;
        picture = PictureState();
        picture.open = true;
        picture.depth = stack.size();
        picture.start = tokenizer.TokenStart();
        break;
    case RtfAction::Character:
        if (top.destination == Destination::Text)
            Character(char16_t(keyword->value));
        break;
    case RtfAction::ParagraphEnd:
        if (top.destination == Destination::Text)
            EndParagraph();
        break;
    case RtfAction::RowEnd:
        if (top.destination == Destination::Text) {
            FlushText();
            sink.EndRow(FormatOf(top.props));
        }
        break;
    case RtfAction::PageBreak:
        if (top.destination == Destination::Text) {
            FlushText();
            sink.PageBreak(FormatOf(top.props));
        }
        break;
    case RtfAction::Bold: top.props.bold = on; break;
    case RtfAction::Italic: top.props.italic = on; break;
    case RtfAction::Underline: top.props.underline = on; break;
    case RtfAction::UnderlineNone: top.props.underline = false; break;
    case RtfAction::Strike: top.props.strike = on; break;
    case RtfAction::Hidden: top.props.hidden = on; break;
    case RtfAction::FontSize:
        // \fs, \fs0 and negative sizes give 24, \fs9999 gives 3276.
        top.props.halfPoints =
            token.hasParameter && parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
        break;
    case RtfAction::Font:
        if (top.destination == Destination::FontTable) {
            // A new number also ends the entry before it, should that one lack its semicolon.
            CommitFont();
            pendingFont = std::max(parameter, 0);
        } else {
            top.props.font = std::max(parameter, 0);
        }
        break;
    case RtfAction::Color: top.props.color = std::max(parameter, 0); break;
    case RtfAction::Plain: top.props = CharProps(); break;
    case RtfAction::CodePage: documentCodePage = keyword->value != 0 ? keyword->value : parameter; break;
    case RtfAction::DefaultFont:
        defaultFont = std::max(parameter, 0);
        // Props with font -1 are resolved through defaultFont, so formats worked out before are
        // out of date.
        FormatsChanged();
        break;
    case RtfAction::UnicodeSkip:
        if (token.hasParameter)
            top.unicodeSkip = std::clamp(parameter, 0, 16);
        break;
    case RtfAction::Unicode: {
        if (!token.hasParameter)
            break;
        // Word writes units above 32767 as negative numbers.
        const int unit = std::clamp(parameter, -32768, 65535);
        // For example, -4064 becomes 61472, which is U+F020.
        Character(char16_t(unit < 0 ? unit + 65536 : unit));
        skipCharacters = top.unicodeSkip;
        break;
    }
    case RtfAction::FontCharset: pendingFontEntry.charset = parameter; break;
    case RtfAction::Red:
        pendingColor.red = std::clamp(parameter, 0, 255);
        pendingColor.given = true;
        break;
    case RtfAction::Green:
        pendingColor.green = std::clamp(parameter, 0, 255);
        pendingColor.given = true;
        break;
    case RtfAction::Blue:
        pendingColor.blue = std::clamp(parameter, 0, 255);
        pendingColor.given = true;
        break;
    case RtfAction::Blip:
        if (top.destination == Destination::Picture) {
            picture.picture.blip = RtfBlip(keyword->value);
            picture.picture.blipKnown = true;
        }
        break;
    case RtfAction::PictureGoalWidth: picture.picture.goalWidth = std::max(parameter, 0); break;
    case RtfAction::PictureGoalHeight: picture.picture.goalHeight = std::max(parameter, 0); break;
    case RtfAction::PictureScaleX: picture.picture.scaleX = std::clamp(parameter, 1, 10000); break;
    case RtfAction::PictureScaleY: picture.picture.scaleY = std::clamp(parameter, 1, 10000); break;
    case RtfAction::PictureWidth: picture.picture.width = std::max(parameter, 0); break;
    case RtfAction::PictureHeight: picture.picture.height = std::max(parameter, 0); break;
    }
}

void CRtfParser::ControlSymbol(char symbol)
{
    if (symbol == '*') {
        // Holds for the next control word only; other symbols, text and braces cancel it.
        starPending = true;
        return;
    }
    starPending = false;
    if (stack.empty())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': Character(char16_t(symbol)); break;
    case '~': Character(0x00A0); break;
    case '-': Character(0x00AD); break;
    case '_': Character(0x2011); break;
    // A backslash at the end of a line counts as \par.
    case '\r':
    case '\n':
        if (Top().destination == Destination::Text)
            EndParagraph();
        break;
    default: break;
    }
}

void CRtfParser::Text(std::string_view bytes)
{
    starPending = false;
    if (stack.empty())
        return;
    const Destination destination = Top().destination;
    if (destination == Destination::Skip)
        return;
    if (destination == Destination::Picture) {
        PictureBytes(bytes, true);
        return;
    }
    const CRtfCodePage& codePage = CurrentCodePage();
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const unsigned char byte = (unsigned char)c;
        // Other control bytes are dropped: line breaks in the source of an RTF file are layout,
        // not text.
        if (byte == '\t')
            text += u'\t';
        else if (byte >= 0x20)
            text += codePage.Decode(byte);
    }
    if (destination == Destination::Text) {
        if (Top().props.hidden)
            return;
        // In "one\b two", this sends "one" off without bold before "two" is gathered.
        if (pendingProps != Top().props)
            FlushText();
        pendingProps = Top().props;
        pendingText += text;
        return;
    }
    TableText(text);
}

void CRtfParser::Character(char16_t unit)
{
    if (stack.empty() || unit == 0)
        return;
    const Destination destination = Top().destination;
    if (destination == Destination::Text) {
        if (Top().props.hidden)
            return;
        if (pendingProps != Top().props)
            FlushText();
        pendingProps = Top().props;
        pendingText += unit;
    } else if (destination == Destination::FontTable || destination == Destination::ColorTable) {
        TableText(std::u16string_view(&unit, 1));
    }
}

// Font and colour table entries end with a semicolon.
void CRtfParser::TableText(std::u16string_view text)
{
    if (Top().destination == Destination::FontTable) {
        for (const char16_t c : text) {
            if (c == u';')
                CommitFont();
            else
                pendingFontEntry.name += c;
        }
        return;
    }
    for (const char16_t c : text) {
        if (c != u';')
            continue;
        // An empty entry counts as well: ;\red255; gives entry 0 without a colour and entry 1 in
        // red, which is what \cf1 then finds.
        colors.push_back(pendingColor);
        pendingColor = TableColor();
        FormatsChanged();
    }
}

void CRtfParser::CommitFont()
{
    // With -1, no \f has come since the last commit, and what was gathered is thrown away. A
    // number defined again replaces the earlier font.
    if (pendingFont >= 0) {
        FontEntry entry = pendingFontEntry;
        entry.name = Trimmed(entry.name);
        fonts[pendingFont] = entry;
        FormatsChanged();
    }
    pendingFont = -1;
    pendingFontEntry = FontEntry();
}

void CRtfParser::PictureBytes(std::string_view bytes, bool hex)
{
    std::string& data = picture.picture.data;
    if (!hex) {
        data.append(bytes);
        return;
    }
    for (const char c : bytes) {
        const int value = HexValue(c);
        if (value < 0)
            continue;
        // The digits 4 and a give 4 * 16 + 10 = 74. Characters that are no hex digits, such as
        // line breaks, do not disturb a pair.
        if (picture.highNibble < 0) {
            picture.highNibble = value;
        } else {
            data += char(picture.highNibble * 16 + value);
            picture.highNibble = -1;
        }
    }
}

void CRtfParser::FinishPicture(std::size_t end)
{
    // Moved out and reset before the checks, so that no picture counts as open afterwards, whether
    // or not this one is used.
    PictureState finished = std::move(picture);
    picture = PictureState();
    if (stack.empty() || Top().destination != Destination::Text || Top().props.hidden)
        return;
    if (end != std::string_view::npos && !finished.cut) {
        // From the brace before \pict; whatever else opened its group went its own way.
        const std::string_view rest = input.substr(finished.start, end - finished.start);
        // A group that starts with {\pict is copied from the input as it is. With {\*\word\pict
        // the brace is farther back, so a new one is put before the text from \pict on, and the
        // word is left out.
        if (finished.start > 0 && input[finished.start - 1] == '{') {
            finished.picture.group = input.substr(finished.start - 1, rest.size() + 1);
        } else {
            finished.group = "{" + std::string(rest);
            finished.picture.group = finished.group;
        }
    }
    // Text read before the picture has to reach the sink before it.
    FlushText();
    sink.Picture(finished.picture, FormatOf(Top().props));
}

void CRtfParser::EndParagraph()
{
    FlushText();
    sink.EndParagraph(FormatOf(Top().props));
}

void CRtfParser::FlushText()
{
    if (pendingText.empty())
        return;
    sink.Text(pendingText, FormatOf(pendingProps));
    pendingText.clear();
}

const CRtfCodePage& CRtfParser::CurrentCodePage()
{
    int codePage = documentCodePage;
    const int font = Top().props.font < 0 ? defaultFont : Top().props.font;
    const auto entry = fonts.find(font);
    // The font's character set goes before the document's code page: text in a font with
    // \fcharset204 is decoded as 1251 even under \ansicpg1252.
    if (entry != fonts.end() && CodePageOfCharset(entry->second.charset) != 0)
        codePage = CodePageOfCharset(entry->second.charset);
    auto found = codePages.find(codePage);
    if (found == codePages.end())
        found = codePages.emplace(codePage, CRtfCodePage(codePage)).first;
    return found->second;
}

// A font or colour defined after text used it changes what that text's numbers mean.
void CRtfParser::FormatsChanged()
{
    // Format numbers the sink has already given out are left alone; the next text asks AddFormat
    // for a new one.
    formatIndex.clear();
    lastFormat = -1;
}

// Turns props into the sink's format number. AddFormat is called once for each distinct set of
// props until a table or the default font changes.
int CRtfParser::FormatOf(const CharProps& props)
{
    if (lastFormat >= 0 && props == lastProps)
        return lastFormat;
    auto found = formatIndex.find(props);
    if (found == formatIndex.end()) {
        RtfCharFormat format;
        const auto font = fonts.find(props.font < 0 ? defaultFont : props.font);
        if (font != fonts.end())
            format.family = font->second.name;
        format.halfPoints = props.halfPoints;
        format.bold = props.bold;
        format.italic = props.italic;
        format.underline = props.underline;
        format.strike = props.strike;
        // Colour 0, numbers past the end of the table and entries without a colour of their own
        // leave hasColor untouched.
        if (props.color > 0 && std::size_t(props.color) < colors.size() && colors[props.color].given) {
            const TableColor& color = colors[props.color];
            format.hasColor = true;
            format.red = color.red;
            format.green = color.green;
            format.blue = color.blue;
        }
        found = formatIndex.emplace(props, sink.AddFormat(format)).first;
    }
    lastProps = props;
    lastFormat = found->second;
    return lastFormat;
}

}  // namespace

// Passes over a UTF-8 byte order mark and blanks and returns the position of the opening brace,
// which ParseRtf needs as its first token. Anything else in front, or empty input, gives npos. The
// version number after \rtf is not looked at.
std::size_t FindRtfStart(std::string_view input)
{
    std::size_t i = 0;
    if (input.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\r' || input[i] == '\n'))
        ++i;
    return input.substr(i, 5) == "{\\rtf" ? i : std::string_view::npos;
}

void ParseRtf(std::string_view rtf, IRtfSink& sink) { CRtfParser(rtf, sink).Run(); }
