// The RTF writer. Every paragraph ends with \par, as word processors write it, and formatting
// is written as changes from the run before, so that writing what was read gives the same bytes.
#include "app/rtfwriter.h"

#include "core/rtfcodepage.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch
constexpr qsizetype kHexLineLength = 128;

// A run's formatting as RTF sees it: numbers into the font and colour tables.
struct RunProps {
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;  // 0: automatic
};

class CRtfWriterState {
public:
    explicit CRtfWriterState(const QTextDocument& document);
    QByteArray Write();

private:
    const RunProps& PropsOf(int formatIndex, const QTextCharFormat& format);
    void SwitchTo(const RunProps& props);
    void Word(const char* word);
    void Word(const char* word, int parameter);
    void Text(const QString& text);
    void Unicode(char16_t unit, int fallback);
    void Picture(const QTextImageFormat& format);
    QImage ImageOf(const QTextImageFormat& format) const;
    static void Escaped(QByteArray& out, const QString& text);

    const QTextDocument& document;
    const QFont baseFont;
    QStringList fonts;
    std::vector<QColor> colors;
    QHash<int, RunProps> propsByFormat;
    QByteArray body;
    RunProps state;
    bool needsDelimiter = false;
};

CRtfWriterState::CRtfWriterState(const QTextDocument& source)
    : document(source), baseFont(source.defaultFont()), fonts{source.defaultFont().family()} {}

QByteArray CRtfWriterState::Write() {
    body.reserve(qsizetype(document.characterCount()) * 11 / 10 + 64);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            SwitchTo(PropsOf(fragment.charFormatIndex(), format));
            empty = false;
            if (format.isImageFormat()) {
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    Picture(format.toImageFormat());
            } else {
                Text(fragment.text());
            }
        }
        // An empty paragraph keeps the format of its mark, which sets its height.
        if (empty)
            SwitchTo(PropsOf(block.charFormatIndex(), block.charFormat()));
        Word("par");
        body += "\r\n";
        needsDelimiter = false;
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        Escaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const QColor& color : colors) {
        out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
               "\\blue" + QByteArray::number(color.blue()) + ';';
    }
    out += "}\r\n\\uc1\\pard\\plain\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

const RunProps& CRtfWriterState::PropsOf(int formatIndex, const QTextCharFormat& format) {
    const auto known = propsByFormat.constFind(formatIndex);
    if (known != propsByFormat.constEnd())
        return *known;
    const QFont font = format.font().resolve(baseFont);
    RunProps props;
    const QString family = font.family();
    props.font = int(fonts.indexOf(family));
    if (props.font < 0) {
        fonts.append(family);
        props.font = int(fonts.size()) - 1;
    }
    double points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0;
    props.halfPoints = std::clamp(qRound(points * 2), 1, kMaxHalfPoints);
    props.bold = font.weight() >= QFont::DemiBold;
    props.italic = font.italic();
    props.underline = font.underline();
    props.strike = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor color = format.foreground().color().toRgb();
        const QColor opaque(color.red(), color.green(), color.blue());
        const auto found = std::find(colors.begin(), colors.end(), opaque);
        props.color = int(found - colors.begin()) + 1;
        if (found == colors.end())
            colors.push_back(opaque);
    }
    return *propsByFormat.insert(formatIndex, props);
}

void CRtfWriterState::SwitchTo(const RunProps& props) {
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

void CRtfWriterState::Word(const char* word) {
    body += '\\';
    body += word;
    needsDelimiter = true;
}

void CRtfWriterState::Word(const char* word, int parameter) {
    Word(word);
    body += QByteArray::number(parameter);
}

void CRtfWriterState::Text(const QString& text) {
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F) {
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
        } else if (QChar::isHighSurrogate(unit) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // Beyond U+FFFF: both halves of the pair, each with its own fallback.
            Unicode(unit, -1);
            Unicode(text[++i].unicode(), -1);
        } else {
            Unicode(unit, CRtfCodePage::EncodeWindows1252(unit));
        }
    }
}

// \uN takes a signed 16-bit number; the one character after it is for readers without Unicode.
void CRtfWriterState::Unicode(char16_t unit, int fallback) {
    Word("u", unit > 0x7FFF ? int(unit) - 0x10000 : int(unit));
    if (fallback >= 0x80) {
        static const char digits[] = "0123456789abcdef";
        body += "\\'";
        body += digits[fallback >> 4];
        body += digits[fallback & 15];
    } else {
        body += '?';
    }
    needsDelimiter = false;
}

QImage CRtfWriterState::ImageOf(const QTextImageFormat& format) const {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QImage: return resource.value<QImage>();
    case QMetaType::QPixmap: return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(resource.toByteArray());
    default: return QImage();
    }
}

void CRtfWriterState::Picture(const QTextImageFormat& format) {
    const QImage image = ImageOf(format);
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    body += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
            QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(qRound(width * kTwipsPerPixel)) +
            "\\pichgoal" + QByteArray::number(qRound(height * kTwipsPerPixel)) + "\r\n";
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += kHexLineLength) {
        body += hex.mid(at, kHexLineLength);
        body += "\r\n";
    }
    body += '}';
    needsDelimiter = false;
}

// Font names: braces and backslashes escaped, the entry separator dropped, the rest as \uN.
void CRtfWriterState::Escaped(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u';')
            continue;
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == u'\\' || unit == u'{' || unit == u'}')
                out += '\\';
            out += char(unit);
        } else {
            out += "\\u" + QByteArray::number(unit > 0x7FFF ? int(unit) - 0x10000 : int(unit)) + '?';
        }
    }
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) {
    return CRtfWriterState(document).Write();
}
