// SPDX-License-Identifier: GPL-3.0-or-later
// CCopiedText: a stretch of a document held as its characters, their runs of one format and
// their blocks, with the formats and pictures they use. Taking it is a walk over the stretch's
// fragments, a small part of what a QTextDocument copy of the same text costs, so that Copy of
// a long text answers at once; what another program asks for is made from it later.
//
// It holds what QTextCursor::insertFragment gives a new document for the stretch: the first
// block keeps its formats only when the stretch starts a document at a block with text (else it
// has a new document's), every later block those of the block it copies, and the characters of
// one format within a block are one run.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <QTextOption>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextCursor;
class QTextDocument;

class CCopiedText {
public:
    struct Run {
        qsizetype start;  // in Text()
        qsizetype length;
        int format;
    };
    struct Block {
        int blockFormat;
        int charFormat;
        std::size_t firstRun;  // its runs go up to the next block's first
    };

    // Nothing when the stretch holds a list, a table or a frame, which only a document keeps.
    static std::optional<CCopiedText> Of(const QTextCursor& selection);

    // As QTextDocument::toPlainText gives it for the copy.
    QString PlainText() const;
    // The copy as a document, its pictures included.
    std::unique_ptr<QTextDocument> ToDocument() const;

    // The stretch's characters, a paragraph separator between blocks.
    const QString& Text() const { return text; }
    const std::vector<Block>& Blocks() const { return blocks; }
    const std::vector<Run>& Runs() const { return runs; }
    std::size_t RunsEnd(std::size_t block) const
    {
        return block + 1 < blocks.size() ? blocks[block + 1].firstRun : runs.size();
    }
    const QTextFormat& Format(int index) const { return formats[index]; }
    // Each picture's format takes the name given for its picture, unless that is empty.
    void RenamePictures(const std::function<QString(const QVariant& picture)>& name);

    // The document's own settings, which a whole copy of it (QTextDocument::clone) takes along.
    const QFont& DefaultFont() const { return defaultFont; }
    const QTextFrameFormat& RootFrameFormat() const { return rootFrameFormat; }
    const QTextOption& DefaultTextOption() const { return defaultTextOption; }
    const QString& Title() const { return title; }
    // The formats of a new document's block, which an empty first paragraph has in Qt's HTML.
    int NewBlockFormat() const { return int(formats.size()) - 2; }
    int NewCharFormat() const { return int(formats.size()) - 1; }

private:
    CCopiedText() = default;

    QString text;
    QList<QTextFormat> formats;
    std::vector<Block> blocks;
    std::vector<Run> runs;
    QFont defaultFont;
    QTextFrameFormat rootFrameFormat;
    QTextOption defaultTextOption;
    QString title;
    std::vector<std::pair<QUrl, QVariant>> pictures;
};
