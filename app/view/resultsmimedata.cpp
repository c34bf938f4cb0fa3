// SPDX-License-Identifier: GPL-3.0-or-later
// The results view's clipboard data: a copy of the selection, its pictures included, whose groups
// are split into paragraphs before any format but plain text is made of it.
#include "app/view/resultsmimedata.h"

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

}  // namespace

CResultsMimeData::CResultsMimeData(const QTextCursor& selection) : copy(std::make_unique<QTextDocument>())
{
    const QTextDocument& source = *selection.document();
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
}

QStringList CResultsMimeData::formats() const { return {kPlain, kHtml, kRtf, kOdf}; }

bool CResultsMimeData::hasFormat(const QString& format) const { return formats().contains(format); }

QVariant CResultsMimeData::retrieveData(const QString& format, QMetaType type) const
{
    Q_UNUSED(type);
    // Plain text has a line feed for every paragraph end and line break alike.
    if (format == kPlain)
        return copy->toPlainText();
    if (!hasFormat(format))
        return {};
    if (!split) {
        ParagraphGroups::SplitGroups(*copy);
        split = true;
    }
    if (format == kHtml)
        return QTextDocumentFragment(copy.get()).toHtml();
    if (format == kRtf)
        return WriteRtf(*copy);
    QByteArray odf;
    QBuffer buffer(&odf);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter(&buffer, "ODF").write(copy.get());
    return odf;
}
