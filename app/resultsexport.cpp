// SPDX-License-Identifier: GPL-3.0-or-later
// The export writers. HTML and Markdown name a picture by its source, which for
// the view's pictures is a name that only the view resolves; a copy of the text
// carries each picture itself instead.
#include "app/resultsexport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextImageFormat>

#include <memory>

namespace {

QString DataUrl(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A copy of the document whose pictures are named by data: URLs.
std::unique_ptr<QTextDocument> WithPicturesInline(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull())
                continue;
            QTextImageFormat named = format;
            named.setName(DataUrl(image));
            QTextCursor cursor(copy.get());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(named);
        }
    }
    return copy;
}

}  // namespace

std::optional<ExportFormat> ExportFormatOfName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("odt"))
        return ExportFormat::OpenDocument;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ExportFormat::Html;
    if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown"))
        return ExportFormat::Markdown;
    if (suffix == QLatin1String("txt"))
        return ExportFormat::PlainText;
    return std::nullopt;
}

QByteArray ExportDocument(const QTextDocument& document, ExportFormat format)
{
    switch (format) {
    case ExportFormat::OpenDocument: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QTextDocumentWriter writer(&buffer, "odf");
        writer.write(&document);
        return bytes;
    }
    case ExportFormat::Html: return WithPicturesInline(document)->toHtml().toUtf8();
    case ExportFormat::Markdown: return WithPicturesInline(document)->toMarkdown().toUtf8();
    case ExportFormat::PlainText: break;
    }
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.toUtf8();
}
