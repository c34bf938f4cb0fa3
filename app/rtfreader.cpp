// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: the core's parser fills the collected content, which turns its formats
// into QTextCharFormats and decodes pictures; the document is touched once, at the end.
#include "app/rtfreader.h"

#include "app/rtfcontent.h"
#include "rtf/rtfparser.h"
#include "rtf/rtfsink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace {

// The core's message, spelt out where lupdate finds it.
constexpr const char* notRtfMessage = QT_TRANSLATE_NOOP("CRtfReader", "The file is not a Rich Text Format document.");
static_assert(std::string_view(notRtfMessage) == kNotRtfMessage);

constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch
constexpr double kMaxPictureSide = 32767.0;

QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

class CDocumentSink : public IRtfSink {
public:
    const CRtfContent& Content() const { return content; }

    int AddFormat(const RtfCharFormat& source) override;
    void Text(std::u16string_view text, int format) override { content.AppendText(ToQString(text), format); }
    void EndParagraph(int markFormat) override { content.EndParagraph(markFormat); }
    void EndRow(int markFormat) override {
        content.DropTrailingTab();
        content.EndParagraph(markFormat);
    }
    void PageBreak(int markFormat) override {
        if (!content.ParagraphIsEmpty())
            content.EndParagraph(markFormat);
    }
    void Picture(const RtfPicture& picture, int format) override;

private:
    CRtfContent content;
};

int CDocumentSink::AddFormat(const RtfCharFormat& source) {
    QTextCharFormat format;
    if (!source.family.empty())
        format.setFontFamilies(QStringList{ToQString(source.family)});
    format.setFontPointSize(source.halfPoints / 2.0);
    format.setFontWeight(source.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(source.italic);
    format.setFontUnderline(source.underline);
    format.setFontStrikeOut(source.strike);
    if (source.hasColor)
        format.setForeground(QColor(source.red, source.green, source.blue));
    return content.AddFormat(format);
}

void CDocumentSink::Picture(const RtfPicture& picture, int format) {
    const char* type = !picture.blipKnown ? nullptr : picture.blip == RtfBlip::Png ? "PNG" : "JPEG";
    const QByteArray data = QByteArray::fromRawData(picture.data.data(), qsizetype(picture.data.size()));
    const QImage image = QImage::fromData(data, type);
    if (image.isNull())
        return;
    // The goal size is the size shown, in twips; without it, the picture's own pixels.
    double width = picture.goalWidth > 0 ? picture.goalWidth / kTwipsPerPixel : image.width();
    double height = picture.goalHeight > 0 ? picture.goalHeight / kTwipsPerPixel : image.height();
    width = std::clamp(width * picture.scaleX / 100.0, 1.0, kMaxPictureSide);
    height = std::clamp(height * picture.scaleY / 100.0, 1.0, kMaxPictureSide);
    // Named after its bytes: the same picture pasted twice, or read into a document that
    // already holds pictures from another file, can never take another picture's place.
    const QString name = QStringLiteral("rtfpict:") +
                         QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
    content.AppendPicture(image, name, QSizeF(width, height), format);
}

}  // namespace

RtfReadResult ReadRtf(const QByteArray& bytes, QTextDocument& document) {
    RtfReadResult result;
    const std::string_view input(bytes.constData(), std::size_t(bytes.size()));
    const std::size_t start = FindRtfStart(input);
    if (start == std::string_view::npos) {
        result.error = QCoreApplication::translate("CRtfReader", notRtfMessage);
        return result;
    }
    CDocumentSink sink;
    ParseRtf(input.substr(start), sink);
    sink.Content().FillDocument(document);
    result.ok = true;
    return result;
}
