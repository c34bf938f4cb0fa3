// SPDX-License-Identifier: GPL-3.0-or-later
// Collected RTF content and how it goes into a QTextDocument in one edit, without undo steps.
#include "app/rtfcontent.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

CRtfContent::CRtfContent() : paragraphs(1) {}

int CRtfContent::AddFormat(const QTextCharFormat& format) {
    formats.push_back(format);
    return int(formats.size()) - 1;
}

void CRtfContent::AppendText(const QString& text, int format) {
    if (text.isEmpty())
        return;
    std::vector<Piece>& pieces = paragraphs.back().pieces;
    if (!pieces.empty() && pieces.back().picture < 0 && pieces.back().format == format)
        pieces.back().text += text;
    else
        pieces.push_back(Piece{text, format, -1});
}

void CRtfContent::AppendPicture(const QImage& image, const QString& name, QSizeF shownSize, int format) {
    pictures.push_back(Picture{image, name, shownSize});
    paragraphs.back().pieces.push_back(Piece{QString(), format, int(pictures.size()) - 1});
}

void CRtfContent::EndParagraph(int markFormat) {
    paragraphs.back().markFormat = markFormat;
    paragraphs.emplace_back();
}

void CRtfContent::DropTrailingTab() {
    std::vector<Piece>& pieces = paragraphs.back().pieces;
    if (pieces.empty() || pieces.back().picture >= 0 || !pieces.back().text.endsWith(u'\t'))
        return;
    pieces.back().text.chop(1);
    if (pieces.back().text.isEmpty())
        pieces.pop_back();
}

void CRtfContent::FillDocument(QTextDocument& document) const {
    std::size_t count = paragraphs.size();
    if (paragraphs.back().pieces.empty())
        --count;

    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < count; ++i) {
        const Paragraph& paragraph = paragraphs[i];
        int mark = paragraph.markFormat;
        if (mark < 0)
            mark = paragraph.pieces.back().format;
        if (i == 0)
            cursor.setBlockCharFormat(formats[mark]);
        else
            cursor.insertBlock(QTextBlockFormat(), formats[mark]);
        for (const Piece& piece : paragraph.pieces) {
            if (piece.picture < 0) {
                cursor.insertText(piece.text, formats[piece.format]);
                continue;
            }
            const Picture& picture = pictures[piece.picture];
            document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.image);
            QTextImageFormat image;
            image.merge(formats[piece.format]);
            image.setName(picture.name);
            image.setWidth(picture.shownSize.width());
            image.setHeight(picture.shownSize.height());
            cursor.insertImage(image);
        }
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}
