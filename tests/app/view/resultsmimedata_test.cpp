// SPDX-License-Identifier: GPL-3.0-or-later
// What Copy hands on gives each format as Qt's copy of the selection gives it with a block to
// each paragraph, whether our writers or Qt's make it: a long report kept in groups, a list
// and a horizontal rule, which Qt's own path writes.
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/paragraphinserter.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/resultsmimedata.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

void Report(QTextDocument& document)
{
    QTextCursor cursor(&document);
    CParagraphInserter inserter(cursor, 4200);
    for (int i = 0; i < 4200; ++i)
        inserter.Add(i % 100 == 99 ? QString() : QStringLiteral("  Spell %1 (Type: Arcane)").arg(i));
    inserter.Flush();
}

void List(QTextDocument& document)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before"));
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("item one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("item two"));
}

void Rule(QTextDocument& document) { document.setHtml(QStringLiteral("<p>above</p><hr/><p>below <b>bold</b></p>")); }

TEST(ResultsMimeData, EachFormatIsWhatQtsSplitCopyGives)
{
    const std::vector<std::pair<const char*, std::function<void(QTextDocument&)>>> cases = {
        {"report", Report}, {"list", List}, {"rule", Rule}};
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        QTextDocument source;
        build(source);
        QTextCursor selection(&source);
        selection.setPosition(3);
        selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        const CResultsMimeData data(selection);

        QTextDocument theirs;
        QTextCursor(&theirs).insertFragment(selection.selection());
        ParagraphGroups::SplitGroups(theirs);
        EXPECT_EQ(data.text().toStdString(), theirs.toPlainText().toStdString());
        EXPECT_EQ(data.data(QStringLiteral("text/html")).toStdString(),
                  QTextDocumentFragment(&theirs).toHtml().toUtf8().toStdString());
        EXPECT_EQ(data.data(QStringLiteral("text/rtf")).toStdString(), WriteRtf(theirs).toStdString());
        EXPECT_TRUE(data.data(QStringLiteral("application/vnd.oasis.opendocument.text")).startsWith("PK"));
    }
}

}  // namespace
