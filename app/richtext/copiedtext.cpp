// SPDX-License-Identifier: GPL-3.0-or-later
// A stretch of a document copied as characters, runs and blocks.
#include "app/richtext/copiedtext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>

#include <algorithm>
#include <set>

std::optional<CCopiedText> CCopiedText::Of(const QTextCursor& selection)
{
    const QTextDocument& document = *selection.document();
    // This looks at the whole document: a table or frame outside the selection also gives nothing.
    if (!document.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    CCopiedText copy;
    copy.formats = document.allFormats();
    // Added behind the document's own formats, so that the indexes its blocks and fragments give
    // stay right. NewBlockFormat and NewCharFormat count from the end of the list, so these two
    // must stay last and in this order.
    copy.formats.append(QTextBlockFormat());
    copy.formats.append(QTextCharFormat());
    copy.defaultFont = document.defaultFont();
    copy.rootFrameFormat = document.rootFrame()->frameFormat();
    copy.defaultTextOption = document.defaultTextOption();
    copy.title = document.metaInformation(QTextDocument::DocumentTitle);
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    copy.text.reserve(end - start);

    QTextBlock block = document.findBlock(start);
    // A block's length counts its separator, so 1 means an empty block.
    const bool keepsFirst = start == 0 && end > 0 && block.length() > 1;
    copy.blocks.push_back({keepsFirst ? block.blockFormatIndex() : copy.NewBlockFormat(),
                           keepsFirst ? block.charFormatIndex() : copy.NewCharFormat(), 0});
    for (;;) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment may reach past either end of the stretch: one at 10 of length 8, with a
            // stretch of 12 to 15, gives from 12, to 15 and the 3 characters at offset 2.
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from >= to)
                continue;
            const int format = fragment.charFormatIndex();
            // The first test holds only once this block has a run, so a run never goes on across a
            // separator.
            if (copy.runs.size() > copy.blocks.back().firstRun && copy.runs.back().format == format)
                copy.runs.back().length += to - from;
            else
                copy.runs.push_back({copy.text.size(), to - from, format});
            copy.text += QStringView(fragment.text()).mid(from - fragment.position(), to - from);
        }
        // The block's separator is in the stretch when the next block starts within it.
        if (block.position() + block.length() > end)
            break;
        // There is a next block here, since a selection ends at the last block's separator at the
        // latest.
        block = block.next();
        copy.text += QChar::ParagraphSeparator;
        copy.blocks.push_back({block.blockFormatIndex(), block.charFormatIndex(), copy.runs.size()});
    }

    // A list's items carry the list in their block format.
    std::set<int> blockFormats;
    for (const Block& each : copy.blocks)
        blockFormats.insert(each.blockFormat);
    for (const int format : blockFormats) {
        // A first block that took the new format passes, even when it was cut from a list item.
        if (copy.formats[format].objectIndex() != -1)
            return std::nullopt;
    }
    // Pictures are resources of their document; they go along with the text.
    std::set<int> runFormats;
    for (const Run& run : copy.runs)
        runFormats.insert(run.format);
    for (const int format : runFormats) {
        if (!copy.formats[format].isImageFormat())
            continue;
        const QUrl name(copy.formats[format].toImageFormat().name());
        const QVariant picture = document.resource(QTextDocument::ImageResource, name);
        if (picture.isValid())
            copy.pictures.emplace_back(name, picture);
    }
    return copy;
}

void CCopiedText::RenamePictures(const std::function<QString(const QVariant& picture)>& name)
{
    std::set<int> runFormats;
    for (const Run& run : runs)
        runFormats.insert(run.format);
    // Each format is renamed once, however many runs share it; a second pass would look for the
    // picture under its new name.
    for (const int format : runFormats) {
        if (!formats[format].isImageFormat())
            continue;
        QTextImageFormat image = formats[format].toImageFormat();
        const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                          [&](const auto& each) { return each.first == QUrl(image.name()); });
        const QString newName = name(picture == pictures.end() ? QVariant() : picture->second);
        if (newName.isEmpty())
            continue;
        image.setName(newName);
        formats[format] = image;
    }
}

QString CCopiedText::PlainText() const
{
    QString plain = text;
    for (QChar& c : plain) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return plain;
}

std::unique_ptr<QTextDocument> CCopiedText::ToDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(defaultFont);
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const QTextBlockFormat blockFormat = formats[blocks[i].blockFormat].toBlockFormat();
        const QTextCharFormat charFormat = formats[blocks[i].charFormat].toCharFormat();
        // A new document already has one block, so the first is formatted in place; inserting it
        // would leave an empty paragraph ahead.
        if (i == 0) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(charFormat);
        } else {
            cursor.insertBlock(blockFormat, charFormat);
        }
        // An empty block's firstRun equals its RunsEnd, so nothing is inserted.
        for (std::size_t r = blocks[i].firstRun; r < RunsEnd(i); ++r)
            cursor.insertText(text.mid(runs[r].start, runs[r].length), formats[runs[r].format].toCharFormat());
    }
    cursor.endEditBlock();
    for (const auto& [name, picture] : pictures)
        document->addResource(QTextDocument::ImageResource, name, picture);
    return document;
}
