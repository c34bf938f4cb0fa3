// SPDX-License-Identifier: GPL-3.0-or-later
// A copied stretch of text gives what Qt's own copy of it gives: the same plain text, the same
// document, the same RTF, and the HTML that Qt's exporter writes once the groups are split into
// a block to each paragraph, for formats, pictures, bidi, special characters, groups, and
// selections that start or end anywhere.
#include "app/richtext/copiedtext.h"
#include "app/richtext/htmlfragment.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/paragraphinserter.h"
#include "app/richtext/rtfwriter.h"

#include <QBrush>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt's copy of a selection, as Copy made it before: a new document, the fragment inserted,
// and the pictures it shows added.
std::unique_ptr<QTextDocument> QtCopy(const QTextCursor& selection)
{
    const QTextDocument& source = *selection.document();
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    // toHtml() writes the document's default font into the body's style, so the copy needs the
    // source's font. With another one the HTML would differ for Formats, which sets DejaVu Sans at
    // 10 points.
    copy->setDefaultFont(source.defaultFont());
    QTextCursor(copy.get()).insertFragment(selection.selection());
    // A picture in the text is only a name in a character format; its data is a resource of the
    // document and is looked up by that name. A name the source has no resource for gives an
    // invalid QVariant and is passed over, as with "not a resource" in Pictures.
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

QTextCharFormat Bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

void Lines(QTextCursor& cursor, const QStringList& lines)
{
    // A block is inserted between lines only, so the first line goes into the paragraph where the
    // cursor already stands. A null string inserts nothing and leaves its paragraph empty.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i]);
    }
}

void Formats(QTextDocument& document)
{
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("plain "));
    cursor.insertText(QStringLiteral("bold "), Bold());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    cursor.insertText(QStringLiteral("italic underlined "), italic);
    QTextCharFormat font;
    // The apostrophe matters: a family name that holds one cannot simply be put in single quotes
    // in an HTML style.
    font.setFontFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("O'Brien")});
    // RTF gives font sizes in half points, so 17.5 can be written exactly, as 35.
    font.setFontPointSize(17.5);
    font.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("serif "), font);
    QTextCharFormat colours;
    colours.setForeground(QColor(200, 10, 30));
    colours.setBackground(QColor(250, 250, 0));
    colours.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("coloured"), colours);
    // Without formats of its own, insertBlock() passes on those at the cursor. The new paragraph's
    // mark is therefore coloured superscript while its text starts in bold.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("bold again "), Bold());
    // The empty format is given on purpose: insertText() without one would go on in bold.
    cursor.insertText(QStringLiteral("and plain"), QTextCharFormat());
    QTextCharFormat link;
    link.setAnchor(true);
    // The address and the tip hold an ampersand, quotes and angle brackets, all of which have to
    // come out escaped inside HTML attributes.
    link.setAnchorHref(QStringLiteral("https://example.org/?a=1&b=\"2\""));
    link.setToolTip(QStringLiteral("a <tip>"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("linked"), link);
    QTextCharFormat tip;
    tip.setToolTip(QStringLiteral("only a tip"));
    cursor.insertText(QStringLiteral(" tipped"), tip);
    QTextCharFormat pixels;
    // Only the pixel size is set, so fontPointSize() gives 0 for this run and a writer that asks
    // for point sizes alone would lose its size.
    pixels.setProperty(QTextFormat::FontPixelSize, 30);
    pixels.setFontCapitalization(QFont::SmallCaps);
    cursor.insertText(QStringLiteral(" pixels"), pixels);
}

// Positions count UTF-16 units, so the emoji takes two. The lone 0xD800 has no UTF-8 form, and
// what is written in its place has to match what Qt writes. The line separator breaks a line
// inside one paragraph, while the two null strings make two empty paragraphs in a row.
void Characters(QTextDocument& document)
{
    QTextCursor cursor(&document);
    Lines(cursor,
          {QStringLiteral("tab\tand\u00a0nbsp  two spaces"), QStringLiteral("<markup> & \"quotes\" 'single'"),
           QStringLiteral("line") + QChar(QChar::LineSeparator) + QStringLiteral("break"),
           QStringLiteral("\U0001F600 surrogates, a lone") + QChar(0xD800) + QStringLiteral(" one"), QString(),
           QString(), QStringLiteral("\r carriage return")});
}

// A paragraph with no direction set takes that of its first strong character. Digits, brackets and
// the emoji are not strong, so "123 " before Hebrew still gives right to left, while "abc " before
// it gives left to right. U+200F is strong although it shows nothing, and the Phoenician letter is
// a surrogate pair, so its two units must be read as one character.
void Bidi(QTextDocument& document)
{
    QTextCursor cursor(&document);
    Lines(cursor,
          {QStringLiteral("\u05d0\u05d1\u05d2"), QStringLiteral("abc \u05d0\u05d1\u05d2"),
           QStringLiteral("123 \u05d0\u05d1\u05d2"), QStringLiteral("(\u05d0\u05d1\u05d2)"),
           QStringLiteral("\u0645\u0631\u062d\u0628\u0627"), QStringLiteral("\u200fabc"),
           QStringLiteral("\U0001F600 \u05d0"), QStringLiteral("\U00010900 phoenician"), QString()});
    // From here the direction is set on the block and goes against what the text alone would give.
    QTextBlockFormat leftToRight;
    leftToRight.setLayoutDirection(Qt::LeftToRight);
    cursor.insertBlock(leftToRight);
    cursor.insertText(QStringLiteral("\u05d0 set left to right"));
    QTextBlockFormat rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    cursor.insertBlock(rightToLeft);
    cursor.insertText(QStringLiteral("set right to left"));
    // With no text in this paragraph, its direction can come only from the block format.
    cursor.insertBlock(rightToLeft);
}

void BlockFormats(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    first.setTopMargin(12);
    // The document already has its first paragraph, so no insertBlock() gives that one its
    // formats; they are set on it in place.
    cursor.setBlockFormat(first);
    QTextCharFormat large;
    large.setFontPointSize(24);
    cursor.setBlockCharFormat(large);
    cursor.insertText(QStringLiteral("centred first"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(30);
    right.setIndent(2);
    right.setTextIndent(7);
    cursor.insertBlock(right, Bold());
    cursor.insertText(QStringLiteral("right"));
    QTextBlockFormat heading;
    heading.setHeadingLevel(2);
    heading.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Only a block format is given, so the bold of the paragraph before is passed on to this one
    // and, in the same way, to the next.
    cursor.insertBlock(heading);
    cursor.insertText(QStringLiteral("heading"));
    QTextBlockFormat pre;
    pre.setNonBreakableLines(true);
    pre.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    pre.setBackground(QColor(0, 0, 255));
    cursor.insertBlock(pre);
    cursor.insertText(QStringLiteral("pre  formatted"));
    // Empty paragraphs show the formats of their marks.
    cursor.insertBlock(QTextBlockFormat(), Bold());
    cursor.insertBlock(right, large);
    // The empty character format keeps the 24 points of the paragraph before out of this one.
    cursor.insertBlock(heading, QTextCharFormat());
    cursor.insertText(QStringLiteral("last"));
}

void Pictures(QTextDocument& document)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic1")), image);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pic1"));
    cursor.insertImage(picture);
    // Two pictures with equal formats side by side come out of a block's iterator as one fragment
    // of two object characters, so one fragment may have to give more than one picture.
    cursor.insertImage(picture);
    QTextImageFormat sized = picture;
    sized.setWidth(40);
    sized.setHeight(30);
    sized.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertText(QStringLiteral(" between "));
    cursor.insertImage(sized);
    cursor.insertBlock();
    QTextImageFormat missing;
    missing.setName(QStringLiteral("not a resource"));
    cursor.insertImage(missing);
    cursor.insertBlock();
    // An object that is no picture: Qt's HTML leaves its fragment out.
    cursor.insertText(QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("b"));
    cursor.insertText(QStringLiteral(" c"), Bold());
}

// Long enough for groups of 64 paragraphs: a report's lines, a user's line break, empty lines,
// bold across a group's end and a line of other formats.
void Groups(QTextDocument& document)
{
    QTextCursor cursor(&document);
    CParagraphInserter inserter(cursor, 5000);
    for (int i = 0; i < 5000; ++i) {
        if (i % 500 == 0)
            inserter.Add(QStringLiteral("Level %1:").arg(i / 500 + 1));
        else if (i % 500 == 499 || i == 1)
            inserter.Add(QString());
        else
            inserter.Add(QStringLiteral("  Spell <%1> & more (Type: Arcane)").arg(i));
    }
    inserter.Flush();
    QTextCursor edit(&document);
    // Gives the position of the "S", after the line's two leading spaces. The closing bracket
    // keeps 60 from matching 600. The line must be a spell line: for 0, 1 or 500 find() gives a
    // null cursor and the position is -1. Each call searches anew, because the line break inserted
    // below moves all that follows it by one.
    const auto at = [&](int line) {
        QTextCursor find = document.find(QStringLiteral("Spell <%1>").arg(line));
        return find.selectionStart();
    };
    edit.setPosition(at(60));
    edit.setPosition(at(70), QTextCursor::KeepAnchor);
    // Merging adds bold and leaves the other properties of the text as they are; setting the
    // format would replace them, with whatever the groups keep there.
    edit.mergeCharFormat(Bold());
    edit.setPosition(at(100) + 3);
    edit.insertText(QString(QChar::LineSeparator), ParagraphGroups::Ungrouped(edit.charFormat()));
    edit.setPosition(at(200));
    edit.setPosition(at(200) + 5, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    edit.mergeCharFormat(red);
    // In groups of 64, 5000 lines take about 79 blocks; with a block to each line there would be
    // 5000 and the groups would go untested. A failed ASSERT returns from this function only, so
    // the test still goes on with the document.
    ASSERT_LT(document.blockCount(), 200) << "the text is kept in groups";
}

// Groups whose first line is empty, in bold: the first paragraph shows a new document's formats.
void GroupsFromAnEmptyLine(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // With nothing selected, this sets the format that the cursor's next insertions take.
    cursor.setCharFormat(Bold());
    CParagraphInserter inserter(cursor, 4500);
    for (int i = 0; i < 4500; ++i)
        inserter.Add(i % 3 == 0 ? QString() : QStringLiteral("line %1").arg(i));
    inserter.Flush();
}

// The build function fills a new document, and only then is the selection worked out, since most
// selections depend on the finished text.
struct Case {
    const char* name;
    std::function<void(QTextDocument&)> build;
    // The first number becomes the cursor's anchor and the second its position. They may be equal,
    // for an empty selection.
    std::function<std::pair<int, int>(const QTextDocument&)> select;
};

// characterCount() includes the separator that ends the last paragraph, so the last position a
// cursor can take is one less. An empty document has a count of 1 and gives {0, 0}.
std::pair<int, int> Whole(const QTextDocument& document) { return {0, document.characterCount() - 1}; }

// From `from` characters after the start to `to` characters before the end.
std::function<std::pair<int, int>(const QTextDocument&)> Inside(int from, int to)
{
    // For Pictures, (8, 2) passes over the seven characters of "before " and the first picture,
    // and leaves out the " c" at the end.
    return [from, to](const QTextDocument& document) { return std::pair{from, document.characterCount() - 1 - to}; };
}

std::function<std::pair<int, int>(const QTextDocument&)> Between(const QString& from, const QString& to)
{
    // Both texts are searched for from the start of the document and the first match counts, so
    // the end can lie before the start; the selection then runs backwards. In Characters "b\tand"
    // is found at 2 and "<markup>" at 25, which selects from 4, just after the tab, to 28.
    return [from, to](const QTextDocument& document) {
        return std::pair{document.find(from).selectionStart() + 2, document.find(to).selectionStart() + 3};
    };
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"formats_whole", Formats, Whole},
        {"formats_inside_lines", Formats, Inside(3, 4)},
        {"formats_from_a_line_end", Formats, Between(QStringLiteral("ured"), QStringLiteral("plain"))},
        {"characters", Characters, Whole},
        {"characters_to_a_paragraph_start", Characters, Between(QStringLiteral("b\tand"), QStringLiteral("<markup>"))},
        {"characters_from_an_empty_line", Characters, Inside(89, 0)},
        {"bidi", Bidi, Whole},
        {"block_formats_whole", BlockFormats, Whole},
        {"block_formats_from_the_second_character", BlockFormats, Inside(1, 0)},
        {"block_formats_from_the_second_block", BlockFormats,
         Between(QStringLiteral("ed first"), QStringLiteral("last"))},
        {"pictures", Pictures, Whole},
        {"pictures_inside", Pictures, Inside(8, 2)},
        {"empty_first_line",
         [](QTextDocument& d) {
             QTextCursor cursor(&d);
             cursor.setBlockCharFormat(Bold());
             Lines(cursor, {QString(), QStringLiteral("abc"), QString(), QStringLiteral("def")});
         },
         Whole},
        {"empty_selection", Formats,
         [](const QTextDocument&) {
             // An empty selection still has to give a copied text, since the test asserts that
             // there is one.
             return std::pair{4, 4};
         }},
        {"empty_document", [](QTextDocument&) {}, Whole},
        {"document_settings",
         [](QTextDocument& d) {
             // Title, margin and text option belong to the document and not to any stretch of
             // text, so they matter most where the whole document is written.
             d.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("A <title>"));
             d.setDocumentMargin(11);
             QTextOption option;
             option.setTextDirection(Qt::RightToLeft);
             d.setDefaultTextOption(option);
             Formats(d);
         },
         Whole},
        {"groups_whole", Groups, Whole},
        {"groups_from_an_empty_line", GroupsFromAnEmptyLine, Whole},
        {"groups_inside", Groups, Between(QStringLiteral("Spell <30>"), QStringLiteral("Spell <4000>"))},
        {"groups_from_a_group_end", Groups,
         [](const QTextDocument& d) {
             const int end = d.find(QStringLiteral("Spell <64>")).selectionStart() - 1;
             return std::pair{end, d.find(QStringLiteral("Spell <300>")).selectionStart()};
         }},
        {"groups_to_after_a_paragraph_end", Groups,
         [](const QTextDocument& d) {
             return std::pair{0, d.find(QStringLiteral("  Spell <130>")).selectionStart()};
         }},
    };
    return cases;
}

TEST(CopiedText, GivesWhatQtsCopyGives)
{
    for (const Case& c : Cases()) {
        // A failed EXPECT lets the loop go on, so the trace has to say which case it was. A failed
        // ASSERT ends the test, and the cases after it do not run.
        SCOPED_TRACE(c.name);
        QTextDocument source;
        c.build(source);
        const auto [from, to] = c.select(source);
        QTextCursor selection(&source);
        selection.setPosition(from);
        selection.setPosition(to, QTextCursor::KeepAnchor);

        const std::unique_ptr<QTextDocument> theirs = QtCopy(selection);
        const std::optional<CCopiedText> ours = CCopiedText::Of(selection);
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(ours->PlainText().toStdString(), theirs->toPlainText().toStdString());
        const std::unique_ptr<QTextDocument> document = ours->ToDocument();
        EXPECT_EQ(document->toHtml().toStdString(), theirs->toHtml().toStdString());
        // Taken before the groups are split, because it is compared again afterwards.
        const QByteArray rtf = WriteRtf(*theirs);
        EXPECT_EQ(WriteRtf(*document).toStdString(), rtf.toStdString());

        // This changes the reference in place, so the comparisons with Qt's copy as it was made
        // have to come first.
        ParagraphGroups::SplitGroups(*theirs);
        const QByteArray html = QTextDocumentFragment(theirs.get()).toHtml().toUtf8();
        const std::optional<QByteArray> ourHtml = HtmlFragmentOf(*ours);
        ASSERT_TRUE(ourHtml.has_value());
        EXPECT_EQ(ourHtml->toStdString(), html.toStdString());
        // Whether the groups are split or not, RTF gives each paragraph its own.
        EXPECT_EQ(WriteRtf(*theirs).toStdString(), rtf.toStdString());

        // A copy of the whole document writes as Qt writes a whole copy of it.
        if (std::pair{from, to} == Whole(source)) {
            // The clone is split in place of the source, which the selection still refers to. The
            // condition compares positions, so any case that happens to cover the whole text comes
            // here, the empty document too.
            const std::unique_ptr<QTextDocument> clone(source.clone());
            ParagraphGroups::SplitGroups(*clone);
            const std::optional<QByteArray> ourDocument = HtmlDocumentOf(*ours);
            ASSERT_TRUE(ourDocument.has_value());
            EXPECT_EQ(ourDocument->toStdString(), clone->toHtml().toUtf8().toStdString());
        }
    }
}

// What our writer does not take goes to Qt: a list copies as a document, and a horizontal rule
// is Qt's HTML to write.
TEST(CopiedText, LeavesListsAndRulesToQt)
{
    QTextDocument listed;
    QTextCursor cursor(&listed);
    cursor.insertText(QStringLiteral("before"));
    cursor.insertBlock();
    // The list starts at the cursor's paragraph, so "before" stays outside it: one list item in a
    // selection is enough for the copy to be refused.
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("item"));
    cursor.select(QTextCursor::Document);
    EXPECT_FALSE(CCopiedText::Of(cursor).has_value());

    QTextDocument ruled;
    ruled.setHtml(QStringLiteral("<p>above</p><hr/><p>below</p>"));
    QTextCursor all(&ruled);
    all.select(QTextCursor::Document);
    const std::optional<CCopiedText> copied = CCopiedText::Of(all);
    ASSERT_TRUE(copied.has_value());
    // The copy succeeds and only the HTML is refused, so a caller has to check both results.
    EXPECT_FALSE(HtmlFragmentOf(*copied).has_value());
}

}  // namespace
