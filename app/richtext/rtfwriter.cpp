// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF writer: a QTextDocument's paragraphs, fragments and formats, handed as runs to the
// core's RTF output, which also writes the results of the command-line tool. Pictures read as
// PNG or JPEG go back as the bytes they came in, those of other kinds as their whole group;
// pasted ones go as PNG.
#include "app/richtext/rtfwriter.h"

#include "app/richtext/keptpicture.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/textproperties.h"
#include "rtf/rtfoutput.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QImageReader>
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

// Walks the document's blocks once, switching the output to a fragment's run properties before
// sending its text or picture. Those properties are worked out the first time a format index turns
// up and then kept, and new fonts and colours get their numbers at that moment. Both tables are
// therefore complete only after the walk, which is why the output is asked for the finished
// document last. The output gathers content as it goes, so one state serves one call of WriteRtf.
constexpr int kMaxHalfPoints = 3276;
constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch

// The view borrows the string's buffer, so the string must outlive it and stay unchanged
// meanwhile.
std::u16string_view Utf16(const QString& text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

class CRtfWriterState {
public:
    explicit CRtfWriterState(const QTextDocument& document);
    QByteArray Write();

private:
    // The reference points into propsByFormat and holds only until the next call, which may insert
    // an entry and move the others.
    const RtfRunProps& PropsOf(int formatIndex, const QTextCharFormat& format);
    void Picture(const QTextImageFormat& format);
    QImage ImageOf(const QVariant& resource) const;

    const QTextDocument& document;
    const QFont baseFont;
    // A family's place in this list is its font number and fontNumbers is the way back, so the two
    // must grow together. The constructor gives number 0 to the document's default family.
    QStringList fonts;
    QHash<QString, int> fontNumbers;
    // Colour numbers count from 1: colour n stands at place n - 1 here.
    std::vector<RtfColor> colors;
    QHash<QRgb, int> colorNumbers;
    // Keyed by Qt's index into the document's formats, which names the same format as long as the
    // document is not edited during the walk.
    QHash<int, RtfRunProps> propsByFormat;
    CRtfOutput output;
};

CRtfWriterState::CRtfWriterState(const QTextDocument& source)
    : document(source),
      baseFont(source.defaultFont()), fonts{source.defaultFont().family()}, fontNumbers{
                                                                                {source.defaultFont().family(), 0}}
{
}

QByteArray CRtfWriterState::Write()
{
    // Room for a tenth more than the character count, plus 64: 1,000 characters ask for 1,164.
    output.Reserve(std::size_t(document.characterCount()) * 11 / 10 + 64);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // True while the open paragraph has had no run, so that its mark's format still has to be
        // sent before the paragraph ends.
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const RtfRunProps& props = PropsOf(fragment.charFormatIndex(), format);
            if (format.isImageFormat()) {
                output.SwitchTo(props);
                empty = false;
                // Qt joins neighbouring characters of equal format into one fragment, so the same
                // picture twice in a row arrives as one fragment of length 2 and has to be written
                // twice.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    Picture(format.toImageFormat());
                continue;
            }
            const QString text = fragment.text();
            if (!ParagraphGroups::EndsParagraph(format)) {
                output.SwitchTo(props);
                empty = false;
                output.Text(Utf16(text));
                continue;
            }
            // A group's line separator ends a paragraph, whose mark has the separator's format.
            qsizetype start = 0;
            // With | for the separator, "ab||cd" sends "ab" and ends a paragraph, then finds an
            // empty piece, switches format and ends an empty paragraph, then sends "cd" and
            // leaves. The paragraph of "cd" stays open for the fragments that follow, or for the
            // end of the block.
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
        // A paragraph too long for one block goes on after a soft break.
        const QTextBlock next = block.next();
        // The mark sits on the block after the break, so it is the next block that is asked. A
        // paragraph spread over three blocks gets its one end after the third.
        if (next.isValid() && next.charFormat().boolProperty(TextProperties::kSoftBreak))
            continue;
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

// Run properties of a format, taken from the cache or built and stored; building one may add a
// font and a colour to the tables.
const RtfRunProps& CRtfWriterState::PropsOf(int formatIndex, const QTextCharFormat& format)
{
    const auto known = propsByFormat.constFind(formatIndex);
    if (known != propsByFormat.constEnd())
        return *known;
    // Attributes the format leaves unset come from the document's default font.
    const QFont font = format.font().resolve(baseFont);
    RtfRunProps props;
    // A family the view shows in its own font is still the text's family.
    const QString family =
        !format.hasProperty(QTextFormat::FontFamilies) && format.hasProperty(TextProperties::kFamilyKey)
        ? format.stringProperty(TextProperties::kFamilyKey)
        : font.family();
    const auto number = fontNumbers.constFind(family);
    if (number != fontNumbers.constEnd()) {
        props.font = *number;
    } else {
        props.font = int(fonts.size());
        fonts.append(family);
        fontNumbers.insert(family, props.font);
    }
    double points = font.pointSizeF();
    // A font sized in pixels reports no point size: 16 pixels become 12 points, hence 24
    // half-points.
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0;
    props.halfPoints = std::clamp(qRound(points * 2), 1, kMaxHalfPoints);
    // Weights from DemiBold up become plain bold and lighter ones, Medium included, become normal,
    // as the run has only an on/off flag.
    props.bold = font.weight() >= QFont::DemiBold;
    props.italic = font.italic();
    props.underline = font.underline();
    props.strike = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor color = format.foreground().color().toRgb();
        // Built without the alpha, so colours that differ only in transparency share one entry.
        const QRgb rgb = qRgb(color.red(), color.green(), color.blue());
        const auto colorNumber = colorNumbers.constFind(rgb);
        if (colorNumber != colorNumbers.constEnd()) {
            props.color = *colorNumber;
        } else {
            colors.push_back(RtfColor{color.red(), color.green(), color.blue()});
            // Taken after the push, so the first colour gets 1.
            props.color = int(colors.size());
            colorNumbers.insert(rgb, props.color);
        }
    }
    return *propsByFormat.insert(formatIndex, props);
}

// Decodes a resource for the PNG route in Picture; the result is null for other types and for
// bytes that cannot be decoded.
QImage CRtfWriterState::ImageOf(const QVariant& resource) const
{
    switch (resource.typeId()) {
    case QMetaType::QImage: return resource.value<QImage>();
    case QMetaType::QPixmap: return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(resource.toByteArray());
    default: return QImage();
    }
}

// Tries three routes in turn: a kept group as it is, the encoded bytes of a PNG or JPEG, and
// otherwise the decoded image saved as PNG. A picture that yields no image or no size is left out.
void CRtfWriterState::Picture(const QTextImageFormat& format)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // The group is written whole, so the width and height in the format play no part here.
    if (resource.metaType() == QMetaType::fromType<CKeptPicture>()) {
        const QByteArray group = resource.value<CKeptPicture>().group;
        output.Group(std::string_view(group.constData(), std::size_t(group.size())));
        return;
    }
    QByteArray bytes;
    RtfBlip blip = RtfBlip::Png;
    QSize size;
    if (resource.typeId() == QMetaType::QByteArray) {
        // The bytes a picture came in, when RTF can name their kind; their header gives the size.
        bytes = resource.toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The kind is detected from the content. A GIF, for instance, has its bytes cleared below,
        // which sends it on to be decoded from the resource and saved as PNG.
        const QByteArray kind = reader.format();
        size = reader.size();
        if (kind == "png" || kind == "jpeg")
            blip = kind == "png" ? RtfBlip::Png : RtfBlip::Jpeg;
        else
            bytes.clear();
    }
    if (bytes.isEmpty()) {
        const QImage image = ImageOf(resource);
        if (image.isNull())
            return;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return;
        blip = RtfBlip::Png;
        size = image.size();
    }
    // Also catches a header from which the reader got no size, as an invalid QSize counts as
    // empty.
    if (size.isEmpty())
        return;
    // Each side falls back by itself to the picture's own pixels: a 100 by 50 picture with a
    // format width of 200 and no height is shown at 3000 by 750 twips.
    const double width = format.width() > 0 ? format.width() : size.width();
    const double height = format.height() > 0 ? format.height() : size.height();
    output.Picture(blip, size.width(), size.height(), qRound(width * kTwipsPerPixel), qRound(height * kTwipsPerPixel),
                   std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) { return CRtfWriterState(document).Write(); }
