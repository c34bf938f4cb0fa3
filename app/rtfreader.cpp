// The RTF reader: a loop over tokens with an explicit stack of group states, so that neither
// deep nesting nor damaged input can exhaust the C++ stack. Nothing outside the bytes is loaded:
// field instructions and embedded object data are dropped, only their shown results are kept.
#include "app/rtfreader.h"

#include "app/rtfcontent.h"
#include "core/rtfcodepage.h"
#include "core/rtfkeywords.h"
#include "core/rtftokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <compare>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Deeper groups share the state of the deepest one kept; their text is still read.
constexpr std::size_t kMaxGroupDepth = 10000;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch
constexpr double kMaxPictureSide = 32767.0;

enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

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

struct GroupState {
    Destination destination = Destination::Text;
    CharProps props;
    int unicodeSkip = 1;
    bool skipNextGroup = false;  // set by `\upr`
};

struct FontEntry {
    QString name;
    int charset = -1;
};

struct PictureState {
    bool open = false;
    std::size_t depth = 0;  // stack size while its group is open
    RtfBlip blip = RtfBlip::Unsupported;
    bool blipKnown = false;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray data;
    int highNibble = -1;
};

// The Windows code page that a font's character set implies; 0 for "the document's".
int CodePageOfCharset(int charset) {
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
    default: return 0;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class CRtfParser {
public:
    explicit CRtfParser(std::string_view input) : tokenizer(input) {}

    void Run();
    const CRtfContent& Content() const { return content; }

private:
    GroupState& Top() { return stack.back(); }
    void OpenGroup();
    void CloseGroup();
    void ControlWord(const RtfToken& token);
    void ControlSymbol(char symbol);
    void Text(std::string_view bytes);
    void Character(char16_t unit);
    void TableText(const QString& text);
    void PictureBytes(std::string_view bytes, bool hex);
    void FinishPicture();
    void CommitFont();
    void EndParagraph();
    const CRtfCodePage& CurrentCodePage();
    int FormatOf(const CharProps& props);
    void FormatsChanged();
    void FlushText();

    CRtfTokenizer tokenizer;
    CRtfContent content;
    std::vector<GroupState> stack;
    std::size_t overflowDepth = 0;
    bool starPending = false;
    int skipCharacters = 0;

    int documentCodePage = 1252;
    int defaultFont = 0;
    std::map<int, FontEntry> fonts;
    int pendingFont = -1;
    FontEntry pendingFontEntry;
    std::vector<QColor> colors;
    int red = 0, green = 0, blue = 0;
    bool colorGiven = false;
    PictureState picture;

    std::map<int, CRtfCodePage> codePages;
    std::map<CharProps, int> formatIndex;
    CharProps lastProps;
    int lastFormat = -1;

    // Text is gathered here and handed over whenever the format may change.
    QString pendingText;
    CharProps pendingProps;
};

void CRtfParser::Run() {
    for (;;) {
        const RtfToken token = tokenizer.Next();
        if (token.kind == RtfToken::Kind::End)
            break;
        if (skipCharacters > 0 && token.kind != RtfToken::Kind::GroupOpen &&
            token.kind != RtfToken::Kind::GroupClose) {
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
        case RtfToken::Kind::GroupOpen: skipCharacters = 0; OpenGroup(); break;
        case RtfToken::Kind::GroupClose: skipCharacters = 0; CloseGroup(); break;
        case RtfToken::Kind::ControlWord: ControlWord(token); break;
        case RtfToken::Kind::ControlSymbol: ControlSymbol(token.symbol); break;
        case RtfToken::Kind::HexByte:
            if (Top().destination == Destination::Picture)
                PictureBytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1), false);
            else
                Character(CurrentCodePage().Decode(token.byte));
            break;
        case RtfToken::Kind::Text: Text(token.text); break;
        case RtfToken::Kind::Binary:
            if (!stack.empty() && Top().destination == Destination::Picture)
                PictureBytes(token.text, false);
            break;
        case RtfToken::Kind::End: break;
        }
        if (stack.empty())
            break;  // the outermost group has ended, and with it the document
    }
    // Truncated input: close whatever is still open, keeping what was read.
    while (!stack.empty()) {
        overflowDepth = 0;
        CloseGroup();
    }
    FlushText();
}

void CRtfParser::OpenGroup() {
    starPending = false;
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

void CRtfParser::CloseGroup() {
    starPending = false;
    if (overflowDepth > 0) {
        --overflowDepth;
        return;
    }
    const Destination closing = Top().destination;
    if (closing == Destination::FontTable)
        CommitFont();
    stack.pop_back();
    if (picture.open && stack.size() < picture.depth)
        FinishPicture();
}

void CRtfParser::ControlWord(const RtfToken& token) {
    const RtfKeyword* keyword = FindRtfKeyword(token.text);
    const bool starred = starPending;
    starPending = false;
    if (stack.empty())
        return;
    GroupState& top = Top();
    const int parameter = token.parameter;
    const bool on = !token.hasParameter || parameter != 0;
    const bool deep = overflowDepth > 0;
    if (keyword == nullptr) {
        if (starred && !deep)
            top.destination = Destination::Skip;
        return;
    }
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
        if (top.destination != Destination::Text || picture.open) {
            top.destination = Destination::Skip;
            break;
        }
        top.destination = Destination::Picture;
        picture = PictureState();
        picture.open = true;
        picture.depth = stack.size();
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
            content.DropTrailingTab();
            EndParagraph();
        }
        break;
    case RtfAction::PageBreak:
        // A page break inside a paragraph splits it; one between paragraphs adds nothing.
        if (top.destination == Destination::Text) {
            FlushText();
            if (!content.ParagraphIsEmpty())
                EndParagraph();
        }
        break;
    case RtfAction::Bold: top.props.bold = on; break;
    case RtfAction::Italic: top.props.italic = on; break;
    case RtfAction::Underline: top.props.underline = on; break;
    case RtfAction::UnderlineNone: top.props.underline = false; break;
    case RtfAction::Strike: top.props.strike = on; break;
    case RtfAction::Hidden: top.props.hidden = on; break;
    case RtfAction::FontSize:
        top.props.halfPoints =
            token.hasParameter && parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
        break;
    case RtfAction::Font:
        if (top.destination == Destination::FontTable) {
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
        Character(char16_t(unit < 0 ? unit + 65536 : unit));
        skipCharacters = top.unicodeSkip;
        break;
    }
    case RtfAction::FontCharset: pendingFontEntry.charset = parameter; break;
    case RtfAction::Red: red = std::clamp(parameter, 0, 255); colorGiven = true; break;
    case RtfAction::Green: green = std::clamp(parameter, 0, 255); colorGiven = true; break;
    case RtfAction::Blue: blue = std::clamp(parameter, 0, 255); colorGiven = true; break;
    case RtfAction::Blip:
        if (top.destination == Destination::Picture) {
            picture.blip = RtfBlip(keyword->value);
            picture.blipKnown = true;
        }
        break;
    case RtfAction::PictureGoalWidth: picture.goalWidth = std::max(parameter, 0); break;
    case RtfAction::PictureGoalHeight: picture.goalHeight = std::max(parameter, 0); break;
    case RtfAction::PictureScaleX: picture.scaleX = std::clamp(parameter, 1, 10000); break;
    case RtfAction::PictureScaleY: picture.scaleY = std::clamp(parameter, 1, 10000); break;
    }
}

void CRtfParser::ControlSymbol(char symbol) {
    if (symbol == '*') {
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
    case '\r':
    case '\n':
        if (Top().destination == Destination::Text)
            EndParagraph();
        break;
    default: break;
    }
}

void CRtfParser::Text(std::string_view bytes) {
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
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char c : bytes) {
        const unsigned char byte = (unsigned char)c;
        if (byte == '\t')
            text += u'\t';
        else if (byte >= 0x20)
            text += QChar(codePage.Decode(byte));
    }
    if (destination == Destination::Text) {
        if (Top().props.hidden)
            return;
        if (pendingProps != Top().props)
            FlushText();
        pendingProps = Top().props;
        pendingText += text;
        return;
    }
    TableText(text);
}

void CRtfParser::Character(char16_t unit) {
    if (stack.empty() || unit == 0)
        return;
    const Destination destination = Top().destination;
    if (destination == Destination::Text) {
        if (Top().props.hidden)
            return;
        if (pendingProps != Top().props)
            FlushText();
        pendingProps = Top().props;
        pendingText += QChar(unit);
    } else if (destination == Destination::FontTable || destination == Destination::ColorTable) {
        TableText(QString(QChar(unit)));
    }
}

// Font and colour table entries end with a semicolon.
void CRtfParser::TableText(const QString& text) {
    if (Top().destination == Destination::FontTable) {
        for (const QChar c : text) {
            if (c == u';')
                CommitFont();
            else
                pendingFontEntry.name += c;
        }
        return;
    }
    for (const QChar c : text) {
        if (c != u';')
            continue;
        colors.push_back(colorGiven ? QColor(red, green, blue) : QColor());
        red = green = blue = 0;
        colorGiven = false;
        FormatsChanged();
    }
}

void CRtfParser::CommitFont() {
    if (pendingFont >= 0) {
        FontEntry entry = pendingFontEntry;
        entry.name = entry.name.trimmed();
        fonts[pendingFont] = entry;
        FormatsChanged();
    }
    pendingFont = -1;
    pendingFontEntry = FontEntry();
}

void CRtfParser::PictureBytes(std::string_view bytes, bool hex) {
    if (!hex) {
        picture.data.append(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    for (const char c : bytes) {
        const int value = HexValue(c);
        if (value < 0)
            continue;
        if (picture.highNibble < 0) {
            picture.highNibble = value;
        } else {
            picture.data.append(char(picture.highNibble * 16 + value));
            picture.highNibble = -1;
        }
    }
}

void CRtfParser::FinishPicture() {
    const PictureState finished = std::move(picture);
    picture = PictureState();
    if (stack.empty() || Top().destination != Destination::Text || Top().props.hidden)
        return;
    if (finished.blipKnown && finished.blip == RtfBlip::Unsupported)
        return;
    const char* format = !finished.blipKnown ? nullptr : finished.blip == RtfBlip::Png ? "PNG" : "JPEG";
    const QImage image = QImage::fromData(finished.data, format);
    if (image.isNull())
        return;
    // The goal size is the size shown, in twips; without it, the picture's own pixels.
    double width = finished.goalWidth > 0 ? finished.goalWidth / kTwipsPerPixel : image.width();
    double height = finished.goalHeight > 0 ? finished.goalHeight / kTwipsPerPixel : image.height();
    width = std::clamp(width * finished.scaleX / 100.0, 1.0, kMaxPictureSide);
    height = std::clamp(height * finished.scaleY / 100.0, 1.0, kMaxPictureSide);
    // Named after its bytes: the same picture pasted twice, or read into a document that
    // already holds pictures from another file, can never take another picture's place.
    const QString name = QStringLiteral("rtfpict:") +
                         QString::fromLatin1(QCryptographicHash::hash(finished.data, QCryptographicHash::Sha1).toHex());
    FlushText();
    content.AppendPicture(image, name, QSizeF(width, height), FormatOf(Top().props));
}

void CRtfParser::EndParagraph() {
    FlushText();
    content.EndParagraph(FormatOf(Top().props));
}

void CRtfParser::FlushText() {
    if (pendingText.isEmpty())
        return;
    content.AppendText(pendingText, FormatOf(pendingProps));
    pendingText.clear();
}

const CRtfCodePage& CRtfParser::CurrentCodePage() {
    int codePage = documentCodePage;
    const int font = Top().props.font < 0 ? defaultFont : Top().props.font;
    const auto entry = fonts.find(font);
    if (entry != fonts.end() && CodePageOfCharset(entry->second.charset) != 0)
        codePage = CodePageOfCharset(entry->second.charset);
    auto found = codePages.find(codePage);
    if (found == codePages.end())
        found = codePages.emplace(codePage, CRtfCodePage(codePage)).first;
    return found->second;
}

// A font or colour defined after text used it changes what that text's numbers mean.
void CRtfParser::FormatsChanged() {
    formatIndex.clear();
    lastFormat = -1;
}

int CRtfParser::FormatOf(const CharProps& props) {
    if (lastFormat >= 0 && props == lastProps)
        return lastFormat;
    auto found = formatIndex.find(props);
    if (found == formatIndex.end()) {
        QTextCharFormat format;
        const auto font = fonts.find(props.font < 0 ? defaultFont : props.font);
        if (font != fonts.end() && !font->second.name.isEmpty())
            format.setFontFamilies(QStringList{font->second.name});
        format.setFontPointSize(props.halfPoints / 2.0);
        format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(props.italic);
        format.setFontUnderline(props.underline);
        format.setFontStrikeOut(props.strike);
        if (props.color > 0 && std::size_t(props.color) < colors.size() && colors[props.color].isValid())
            format.setForeground(colors[props.color]);
        found = formatIndex.emplace(props, content.AddFormat(format)).first;
    }
    lastProps = props;
    lastFormat = found->second;
    return lastFormat;
}

// RTF starts with "{\rtf", after blanks and perhaps a UTF-8 byte order mark.
bool StartsAsRtf(std::string_view input, std::size_t& start) {
    std::size_t i = 0;
    if (input.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\r' || input[i] == '\n'))
        ++i;
    start = i;
    return input.substr(i, 5) == "{\\rtf";
}

}  // namespace

RtfReadResult ReadRtf(const QByteArray& bytes, QTextDocument& document) {
    RtfReadResult result;
    const std::string_view input(bytes.constData(), std::size_t(bytes.size()));
    std::size_t start = 0;
    if (!StartsAsRtf(input, start)) {
        result.error = QStringLiteral("The file is not a Rich Text Format document.");
        return result;
    }
    CRtfParser parser(input.substr(start));
    parser.Run();
    parser.Content().FillDocument(document);
    result.ok = true;
    return result;
}
