// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF writer: a QTextDocument's paragraphs, fragments and formats, handed as runs to the
// core's RTF output, which also writes the results of the command-line tool; pictures go as PNG.
#include "app/rtfwriter.h"

#include "app/paragraphgroups.h"
#include "rtf/rtfoutput.h"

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
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a QTextDocument into RTF bytes in one walk over its blocks and their fragments. For each
// fragment PropsOf translates the character format into run properties, and the output is switched
// to these before the text or pictures that use them. On the way PropsOf collects the font
// families and colours it meets, and runs refer to them by number. The two tables are therefore
// complete only after the walk, when Document puts them together with the runs.
constexpr int kMaxHalfPoints = 3276;
// A twip is 1/1440 inch, so a pixel is 1440 / 96 = 15 twips.
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch

// The view borrows the string's buffer, so it holds only while that string lives unchanged.
std::u16string_view Utf16(const QString& text) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

// Good for one Write: the output and the tables only grow and are not reset. It refers to the
// document, which must outlive it.
class CRtfWriterState {
public:
    explicit CRtfWriterState(const QTextDocument& document);
    QByteArray Write();

private:
    const RtfRunProps& PropsOf(int formatIndex, const QTextCharFormat& format);
    void Picture(const QTextImageFormat& format);
    QImage ImageOf(const QTextImageFormat& format) const;

    const QTextDocument& document;
    const QFont baseFont;
    // A run's font number is a position here, so entries are only appended. The default font's
    // family comes first, as number 0.
    QStringList fonts;
    std::vector<RtfColor> colors;
    QHash<int, RtfRunProps> propsByFormat;
    CRtfOutput output;
};

CRtfWriterState::CRtfWriterState(const QTextDocument& source)
    : document(source), baseFont(source.defaultFont()), fonts{source.defaultFont().family()} {}

QByteArray CRtfWriterState::Write() {
    // Only a first guess at the size: 1000 characters reserve 1000 * 11 / 10 + 64 = 1164.
    output.Reserve(std::size_t(document.characterCount()) * 11 / 10 + 64);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool group = ParagraphGroups::IsGroup(block);
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The reference points into the hash, where a later insertion may move it; use it
            // before the next call of PropsOf.
            const RtfRunProps& props = PropsOf(fragment.charFormatIndex(), format);
            if (format.isImageFormat()) {
                output.SwitchTo(props);
                empty = false;
                // Equal pictures side by side share one fragment, with one character for each, so
                // its length is the number of pictures.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    Picture(format.toImageFormat());
                continue;
            }
            const QString text = fragment.text();
            if (!group) {
                output.SwitchTo(props);
                empty = false;
                output.Text(Utf16(text));
                continue;
            }
            // In a group a line separator ends a paragraph, whose mark has the separator's format.
            qsizetype start = 0;
            // For "a", two separators and "b", the rounds end paragraph "a", end an empty
            // paragraph, then write "b", which is ended after the fragments. A separator at the
            // very end leaves empty true, so the block closes with an empty paragraph.
            for (;;) {
                const qsizetype end = text.indexOf(QChar::LineSeparator, start);
                const QStringView piece = QStringView(text).mid(start, end < 0 ? -1 : end - start);
                if (!piece.isEmpty()) {
                    output.SwitchTo(props);
                    output.Text(std::u16string_view(reinterpret_cast<const char16_t*>(piece.utf16()),
                                                    std::size_t(piece.size())));
                    empty = false;
                }
                if (end < 0)
                    break;
                if (empty)
                    output.SwitchTo(props);
                output.EndParagraph();
                empty = true;
                start = end + 1;
            }
        }
        // An empty paragraph keeps the format of its mark, which sets its height.
        if (empty)
            output.SwitchTo(PropsOf(block.charFormatIndex(), block.charFormat()));
        output.EndParagraph();
    }

    std::vector<std::u16string> fontNames;
    for (const QString& font : fonts)
        fontNames.emplace_back(Utf16(font));
    return QByteArray::fromStdString(output.Document(fontNames, colors));
}

// Works out each format index once and answers from the hash afterwards. A new format may add a
// font or a colour to the tables.
const RtfRunProps& CRtfWriterState::PropsOf(int formatIndex, const QTextCharFormat& format) {
    const auto known = propsByFormat.constFind(formatIndex);
    if (known != propsByFormat.constEnd())
        return *known;
    // What the format leaves unset comes from the document's default font.
    const QFont font = format.font().resolve(baseFont);
    RtfRunProps props;
    const QString family = font.family();
    props.font = int(fonts.indexOf(family));
    if (props.font < 0) {
        fonts.append(family);
        props.font = int(fonts.size()) - 1;
    }
    // Qt gives -1 here for a font sized in pixels; 16 pixels then become 16 * 72 / 96 = 12 points.
    double points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0;
    // Sizes go out in half-points: 10.5 points give 21. The limits keep the result between 1 and
    // 3276, which is 1638 points.
    props.halfPoints = std::clamp(qRound(points * 2), 1, kMaxHalfPoints);
    props.bold = font.weight() >= QFont::DemiBold;
    props.italic = font.italic();
    props.underline = font.underline();
    props.strike = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor color = format.foreground().color().toRgb();
        const RtfColor opaque{color.red(), color.green(), color.blue()};
        const auto found = std::find(colors.begin(), colors.end(), opaque);
        // Colours are numbered from 1. With two in the table, a new one gets 2 + 1 = 3, the place
        // it takes below. The number is taken first because push_back may invalidate the iterator.
        props.color = int(found - colors.begin()) + 1;
        if (found == colors.end())
            colors.push_back(opaque);
    }
    return *propsByFormat.insert(formatIndex, props);
}

// The resource may be held as an image, a pixmap or the bytes of a picture file. Anything else, or
// bytes that do not decode, gives a null image, which Picture leaves out.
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
    // A format without a size of its own gives 0, and the image's pixels count instead. A picture
    // of 200 pixels shown 100 wide is passed as 200 pixels and 1500 twips.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    output.Picture(image.width(), image.height(), qRound(width * kTwipsPerPixel), qRound(height * kTwipsPerPixel),
                   std::string_view(png.constData(), std::size_t(png.size())));
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) {
    return CRtfWriterState(document).Write();
}
