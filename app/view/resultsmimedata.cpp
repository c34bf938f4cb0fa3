// SPDX-License-Identifier: GPL-3.0-or-later
// The results view's clipboard data: the selection copied as characters and formats (or, for
// lists, tables and frames, as a document), from which each format is made when asked for.
#include "app/view/resultsmimedata.h"

#include "app/richtext/htmlfragment.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfwriter.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kHtml = QStringLiteral("text/html");
const QString kRtf = QStringLiteral("text/rtf");
const QString kOdf = QStringLiteral("application/vnd.oasis.opendocument.text");

// Qt's copy of the selection, its pictures included.
std::unique_ptr<QTextDocument> DocumentCopy(const QTextCursor& selection)
{
    const QTextDocument& source = *selection.document();
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(source.defaultFont());
    QTextCursor(copy.get()).insertFragment(selection.selection());
    // Pictures are resources of their document; they go along with the text.
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant image = source.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                copy->addResource(QTextDocument::ImageResource, name, image);
        }
    }
    return copy;
}

}  // namespace

CResultsMimeData::CResultsMimeData(const QTextCursor& selection) : copied(CCopiedText::Of(selection))
{
    if (!copied)
        document = DocumentCopy(selection);
}

CResultsMimeData::~CResultsMimeData() = default;

QStringList CResultsMimeData::formats() const { return {kPlain, kHtml, kRtf, kOdf}; }

bool CResultsMimeData::hasFormat(const QString& format) const { return formats().contains(format); }

QTextDocument& CResultsMimeData::Document() const
{
    if (!document)
        document = copied->ToDocument();
    return *document;
}

QTextDocument& CResultsMimeData::Split() const
{
    if (!split) {
        ParagraphGroups::SplitGroups(Document());
        split = true;
    }
    return *document;
}

QVariant CResultsMimeData::retrieveData(const QString& format, QMetaType type) const
{
    Q_UNUSED(type);
    // Plain text has a line feed for every paragraph end and line break alike.
    if (format == kPlain)
        return copied ? copied->PlainText() : Document().toPlainText();
    if (format == kHtml) {
        if (copied) {
            if (std::optional<QByteArray> html = HtmlFragmentOf(*copied))
                return *html;
        }
        return QTextDocumentFragment(&Split()).toHtml();
    }
    // The writer ends a paragraph at each line of a group.
    if (format == kRtf)
        return WriteRtf(Document());
    if (format != kOdf)
        return {};
    QByteArray odf;
    QBuffer buffer(&odf);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter(&buffer, "ODF").write(&Split());
    return odf;
}
