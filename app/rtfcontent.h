// SPDX-License-Identifier: GPL-3.0-or-later
// What the RTF reader has taken from a file: paragraphs of formatted text and pictures,
// collected first so that a document is only touched once the whole input has been read.
// A paragraph too long for one block, in characters or in runs of one format, goes into several,
// each after a soft break (TextProperties::kSoftBreak), so that no block takes long to lay out.
#pragma once

#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>

#include <vector>

class QTextDocument;

class CRtfContent {
public:
    CRtfContent();

    // Formats are kept once; runs refer to them by the number this returns.
    int AddFormat(const QTextCharFormat& format);
    void AppendText(const QString& text, int format);
    // A picture as its document resource (its encoded bytes, or a CKeptPicture), under its name.
    void AppendPicture(const QVariant& resource, const QString& name, QSizeF shownSize, int format);
    // Ends the open paragraph; the format is that of its paragraph mark.
    void EndParagraph(int markFormat);
    bool ParagraphIsEmpty() const { return paragraphs.back().pieces.empty(); }
    // A table row ends with a cell mark that has nothing after it.
    void DropTrailingTab();

    // Replaces the document's content, its pictures and its undo history with what was read.
    // A last paragraph left open and empty is no paragraph: word processors end every one.
    void FillDocument(QTextDocument& document) const;

private:
    struct Piece {
        QString text;
        int format = 0;
        int picture = -1;
    };
    struct Paragraph {
        std::vector<Piece> pieces;
        int markFormat = -1;
        qsizetype length = 0;
        bool lineBreak = false;  // holds a line separator of its own
    };
    struct Picture {
        QVariant resource;
        QString name;
        QSizeF shownSize;
    };

    int MarkOf(const Paragraph& paragraph) const;
    static bool TooLongForABlock(const Paragraph& paragraph);

    std::vector<QTextCharFormat> formats;
    std::vector<Paragraph> paragraphs;
    std::vector<Picture> pictures;
};
