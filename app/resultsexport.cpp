// SPDX-License-Identifier: GPL-3.0-or-later
// The export writers. HTML and Markdown name a picture by its source, which for
// the view's pictures is a name that only the view resolves; a copy of the text
// carries each picture itself instead.
#include "app/resultsexport.h"

#include "app/richtext/copiedtext.h"
#include "app/richtext/htmlfragment.h"
#include "app/richtext/paragraphgroups.h"
#include "core/markdownreport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QThread>

#include <memory>

namespace {

QString DataUrl(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A copy of the document with a block to each paragraph, as other programs read paragraphs.
std::unique_ptr<QTextDocument> Ungrouped(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setUndoRedoEnabled(false);
    ParagraphGroups::SplitGroups(*copy);
    return copy;
}

// A copy of the document whose pictures are named by data: URLs, with a block to each paragraph
// or in groups as the document has them.
std::unique_ptr<QTextDocument> WithPicturesInline(const QTextDocument& document, bool split)
{
    std::unique_ptr<QTextDocument> copy;
    if (split) {
        copy = Ungrouped(document);
    } else {
        copy.reset(document.clone());
        copy->setUndoRedoEnabled(false);
    }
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

// The HTML of the document with its pictures inline. Our writer takes a copy of its characters
// and formats, which costs a fraction of what Qt's copy split into a block to each line costs;
// what it does not take Qt writes.
QByteArray HtmlOf(const QTextDocument& document)
{
    QTextCursor whole(const_cast<QTextDocument*>(&document));
    whole.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    if (std::optional<CCopiedText> copy = CCopiedText::Of(whole)) {
        copy->RenamePictures([](const QVariant& picture) {
            const QImage image = picture.value<QImage>();
            return image.isNull() ? QString() : DataUrl(image);
        });
        if (std::optional<QByteArray> html = HtmlDocumentOf(*copy))
            return *html;
    }
    return WithPicturesInline(document, true)->toHtml().toUtf8();
}

// The report's own lines (its "Level N:" headers, the pick lines of their
// blocks and the empty lines that end them) go through the tool's Markdown
// writer; every other run of paragraphs, a note or a picture, is written by Qt
// as it stands. A pick line keeps its text, not its character formats.
std::string MarkdownOf(const QTextDocument& document)
{
    std::string markdown;
    const auto separate = [&markdown] {
        while (!markdown.empty() && !markdown.ends_with("\n\n"))
            markdown += '\n';
    };
    int restFrom = -1;  // where the run of other paragraphs began; -1 when none is open
    int restTo = 0;
    const auto writeRest = [&] {
        if (restFrom < 0)
            return;
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        cursor.setPosition(restFrom);
        cursor.setPosition(restTo, QTextCursor::KeepAnchor);
        restFrom = -1;
        // Empty paragraphs only part what Markdown parts with its blank lines.
        if (cursor.selectedText().trimmed().isEmpty() &&
            !cursor.selectedText().contains(QChar::ObjectReplacementCharacter))
            return;
        QTextDocument rest;
        QTextCursor(&rest).insertFragment(cursor.selection());
        ParagraphGroups::SplitGroups(rest);
        separate();
        markdown += rest.toMarkdown().toStdString();
        separate();
    };
    bool inLevel = false;
    // Paragraph by paragraph, a group's lines each as one.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype start = 0;
        for (const int end : ParagraphGroups::ParagraphEnds(block)) {
            const QStringView paragraph = QStringView(text).mid(start, end - start);
            const std::string line = paragraph.toString().toStdString();
            const int position = block.position() + int(start);
            start = end + 1;
            const bool header = IsReportHeader(line);
            if (header || (inLevel && (IsPickLine(line) || line.empty()))) {
                writeRest();
                AppendMarkdownReportLine(markdown, line);
                inLevel = header || !line.empty();
                continue;
            }
            if (restFrom < 0)
                restFrom = position;
            restTo = position + int(paragraph.size());
        }
    }
    writeRest();
    return markdown;
}

}  // namespace

std::unique_ptr<QTextDocument> OpenDocumentCopy(const QTextDocument& document)
{
    // The clone carries the document's resources, the pictures among them, which the writer
    // reads from the copy alone.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setUndoRedoEnabled(false);
    copy->moveToThread(nullptr);
    return copy;
}

std::optional<QByteArray> WriteOpenDocument(std::unique_ptr<QTextDocument> copy,
                                            const std::function<bool(double done)>& goOn)
{
    // A document of no thread may be taken by any.
    copy->moveToThread(QThread::currentThread());
    // The split is about half the work; Qt's writer, the rest, cannot be stopped or asked.
    if (!goOn(0) || !ParagraphGroups::SplitGroups(*copy, [&goOn](double done) { return goOn(done / 2); }) || !goOn(0.5))
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTextDocumentWriter writer(&buffer, "odf");
    writer.write(copy.get());
    if (!goOn(1))
        return std::nullopt;
    return bytes;
}

std::optional<ExportFormat> ExportFormatOfName(const QString& path)
{
    // Only the last extension counts: "list.v2.HTML" gives "html". A name without a dot gives an
    // empty suffix and so no format.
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
    case ExportFormat::OpenDocument: return *WriteOpenDocument(OpenDocumentCopy(document), [](double) { return true; });
    case ExportFormat::Html: return HtmlOf(document);
    case ExportFormat::Markdown: return QByteArray::fromStdString(MarkdownOf(*WithPicturesInline(document, false)));
    case ExportFormat::PlainText: break;
    }
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.toUtf8();
}
