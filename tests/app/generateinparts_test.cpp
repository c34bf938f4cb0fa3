// SPDX-License-Identifier: GPL-3.0-or-later
// Generate! of a long report goes into the view in parts while the window answers: what it
// leaves (text, saved bytes, blocks, undo, modified mark, pick lines, the draw) is what the
// same draw put in whole leaves.
#include "app/generationfill.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "generator/dicerolls.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "qtbridge/textconversion.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Generates a large report in parts and compares it with the same seeded draw made in one go. The
// fixture fills a document's spell list and attaches a view; tests then start Generate! or step a
// CGenerationFill themselves. DrawnWhole repeats the draw on the same list and puts the report
// into a second view. That repeat overwrites the list's picks, so whatever the parts left must be
// copied before it runs. The list is this large so that the report is still going in when
// OnGenerate returns.
constexpr int kSpells = 36000;
constexpr int kLevels = 3;
// Both draws of a comparison start from the same seed; without it their picks could not be
// compared at all.
constexpr unsigned kSeed = 11;

// Holds copies, so it stays valid when the document is changed or destroyed. The blocks are kept
// beside the text because plain text writes a paragraph end and a line break inside a paragraph
// alike, as a newline.
struct Shown {
    QString text;
    QByteArray rtf;
    std::vector<QString> blocks;
};

Shown ShownIn(const QTextDocument& document)
{
    Shown shown{document.toPlainText(), WriteRtf(document), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        shown.blocks.push_back(block.text());
    return shown;
}

// Copies the picks in their drawn order, so a comparison also fails when the same spells come in
// another order. It covers every level the list has, not just the filled ones, and so catches a
// stray pick elsewhere.
std::vector<std::vector<int>> PicksOf(CSpellList& list)
{
    std::vector<std::vector<int>> picks(CSpellList::levelCount);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int p = 0; p < list.GetPickCount(level); ++p)
            picks[size_t(level)].push_back(list.GetPick(level, p));
    }
    return picks;
}

class GenerateInPartsTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        // Spell 1 becomes "Tome 1", level 2, page 1. Spell 500 becomes "!Tome 3", level 3, page
        // 200. Spells whose number divides by 3 get no page.
        for (int i = 0; i < kSpells; ++i) {
            // Names of more than one byte in UTF-8, a mark that is always listed, pages or none.
            const std::string line = (i % 500 == 0 ? "!" : "") + std::string("Tome ") + std::to_string(i % 7) +
                "|Zauber \xc3\xa4 " + std::to_string(i) + "|Arcane|" + std::to_string(i % kLevels + 1) +
                (i % 3 ? "|" + std::to_string(i % 300) : "");
            doc->SpellList().AddSpellLine(CDynString(line.c_str()));
        }
        for (int level = 0; level < kLevels; ++level) {
            doc->SpellList().SetLevelEnabled(level, 1);
            // Each level holds 36000 / 3 = 12000 spells and is asked for 11900, so the draw has to
            // choose and leave 100 out. Levels count from 0 here but from 1 in the spell lines.
            doc->SpellList().SetRequestedCount(level, kSpells / kLevels - 100);
        }
    }

    // The same draw put in whole, as in one go: the dice first, as Generate! rolls them.
    Shown DrawnWhole(const QString& before, unsigned seed = kSeed)
    {
        // Seed, dice, spells: both later steps use the same random sequence, so another order
        // would give other picks.
        SeedRandom(seed);
        RollLevelDice(doc->SpellList());
        GenerateSpells(doc->SpellList());
        // A view of its own, not attached to the document, so the text that came in parts is left
        // alone. It starts with the same earlier text, which ReplaceAll then replaces.
        CZellomirView reference(doc->Services(), *doc);
        reference.setPlainText(before);
        reference.ReplaceAll(ToQString(BuildReport(doc->SpellList()), TextEncoding::Utf8));
        return ShownIn(*reference.document());
    }

    // The parts go in from the event loop, so running it by hand moves the fill forward until the
    // view reports that reading is over.
    void WaitForAll()
    {
        while (view->IsReading())
            QApplication::processEvents();
    }

    // Destroyed in reverse order: the view goes before the document it refers to, and both go
    // before the services they were given.
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_F(GenerateInPartsTest, TheReportInPartsIsTheOneInWholeAndOneUndoStep)
{
    struct Case {
        const char* name;
        QString before;
        bool saved;  // the text before was as saved
    };
    const std::vector<Case> cases = {
        {"empty and saved", QString(), true},
        {"a note, changed", QStringLiteral("a note\nof two lines"), false},
        {"a note, saved", QStringLiteral("a saved note"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearAll();
        // setPlainText also empties the undo history. The check for no further undo below relies
        // on that.
        view->setPlainText(c.before);
        // Comes after the text is set, since setting the text touches the same mark.
        view->document()->setModified(!c.saved);
        SeedRandom(kSeed);
        doc->OnGenerate();
        EXPECT_TRUE(view->IsReading()) << "the report should go in by parts";
        WaitForAll();
        // Text, picks and report are taken now, because DrawnWhole draws into the same list.
        const Shown inParts = ShownIn(*view->document());
        const std::vector<std::vector<int>> picks = PicksOf(doc->SpellList());
        const std::string report = doc->ReportText();
        EXPECT_TRUE(view->textCursor().atEnd());
        EXPECT_TRUE(view->document()->isModified());

        const Shown whole = DrawnWhole(c.before);
        EXPECT_EQ(PicksOf(doc->SpellList()), picks);
        EXPECT_EQ(report, BuildReport(doc->SpellList()));
        EXPECT_EQ(inParts.text, whole.text);
        EXPECT_EQ(inParts.blocks, whole.blocks);
        EXPECT_EQ(inParts.rtf, whole.rtf);

        // One undo has to bring back both the old text and its modified mark, with no step left
        // behind it. Had the parts been recorded singly, this would remove only the last of them.
        view->undo();
        EXPECT_EQ(view->toPlainText(), c.before);
        EXPECT_EQ(view->document()->isModified(), !c.saved);
        EXPECT_FALSE(view->document()->isUndoAvailable());
        view->redo();
        EXPECT_EQ(view->toPlainText(), whole.text);
    }
}

// Levels whose draw alone takes many parts, put in one step of the fill at a time: the report
// shows while the draw goes on, and all of it, with where its pick lines stand, is what the same
// seed draws at once.
TEST_F(GenerateInPartsTest, EachShapeOfDrawInPartsIsTheDrawAtOnce)
{
    struct Case {
        const char* name;
        int requested[kLevels];
        bool onePerName;
        Dice dice;  // of level 2
    };
    // The first case asks one level for 36000 spells although 12000 lie on it, so the request
    // exceeds the supply. The dice case asks level 2 for a fixed count of 0 and leaves its number
    // to the dice.
    const std::vector<Case> cases = {
        {"one level, every spell", {kSpells, 0, 0}, false, {}},
        {"one spell per name", {kSpells / kLevels - 30, 0, 500}, true, {}},
        {"a count from dice", {0, 0, 3000}, false, {100, 200, 7}},
    };
    CSpellList& list = doc->SpellList();
    for (const Case& c : cases) {
        for (const unsigned seed : {3u, 2027u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // Run before each of the two draws, so both start from the same requests whatever the
            // first one left in the list.
            const auto setUp = [&] {
                for (int level = 0; level < kLevels; ++level) {
                    // The dice level has a fixed count of 0, so the count alone would leave it
                    // switched off.
                    list.SetLevelEnabled(level, c.requested[level] > 0 || (level == 1 && c.dice.IsSet()));
                    list.SetRequestedCount(level, c.requested[level]);
                }
                list.SetRequestedDice(1, c.dice);
                list.SetOneSpellPerName(c.onePerName);
            };
            setUp();
            SeedRandom(seed);
            RollLevelDice(list);
            std::string report;
            std::vector<CPickLineIndex::Block> blocks;
            const auto drawn = [&] { return list.GetPickCount(0) + list.GetPickCount(1) + list.GetPickCount(2); };
            int drawnWhenShown = -1;
            {
                // The fill lives in an inner block, so it is gone before the view's text is read.
                // Its callback hands over the report and the places of the pick lines, which are
                // checked further down.
                CGenerationFill fill(list, TextEncoding::Utf8, view->BeginReplacing(),
                                     [&](std::string made, const std::vector<CPickLineIndex::Block>& kept) {
                                         report = std::move(made);
                                         blocks = kept;
                                     });
                int parts = 0;
                // One nanosecond is used up at once, so each call does the least work it can and
                // the loop counts the smallest parts. FillFor returns true when the report is
                // complete.
                while (!fill.FillFor(std::chrono::nanoseconds(1))) {
                    ++parts;
                    // An empty QTextDocument already counts one character, its closing paragraph
                    // mark, so more than one means that text is showing. Only the first such
                    // moment is kept; -1 stands for none yet.
                    if (drawnWhenShown < 0 && view->document()->characterCount() > 1)
                        drawnWhenShown = drawn();
                }
                EXPECT_GT(parts, 20);
            }
            EXPECT_GE(drawnWhenShown, 0);
            EXPECT_LT(drawnWhenShown, drawn()) << "the first lines should go in before all is drawn";
            const Shown inParts = ShownIn(*view->document());
            const std::vector<std::vector<int>> picks = PicksOf(list);
            setUp();
            const Shown whole = DrawnWhole(QString(), seed);
            EXPECT_EQ(PicksOf(list), picks);
            EXPECT_EQ(report, BuildReport(list));
            EXPECT_EQ(inParts.text, whole.text);
            EXPECT_EQ(inParts.blocks, whole.blocks);
            // Each level's block: its header, then one paragraph per pick, in the view's places.
            ASSERT_FALSE(blocks.empty());
            for (const CPickLineIndex::Block& block : blocks) {
                const QTextDocument& shown = *view->document();
                ParagraphGroups::Paragraph line = ParagraphGroups::ParagraphAt(shown, block.header);
                // Levels are stored from 0 and shown from 1, so level 0 has the header "Level 1:".
                EXPECT_EQ(line.text, QStringLiteral("Level %1:").arg(block.level + 1));
                ASSERT_EQ(block.spells, picks[size_t(block.level)]);
                // Steps through the view's paragraphs together with the picks, so a blank or extra
                // paragraph between two picks shows up as a wrong start.
                for (std::size_t p = 0; p < block.spells.size(); ++p) {
                    line = ParagraphGroups::NextParagraph(shown, line);
                    ASSERT_EQ(line.start, block.starts[p]);
                    ASSERT_EQ(line.text.size(), block.lengths[p]);
                }
                // The end lies after the last pick's text and before its paragraph mark; for a
                // level without picks it would be the end of the header.
                EXPECT_EQ(block.end, line.start + int(line.text.size()));
            }
        }
    }
}

TEST_F(GenerateInPartsTest, InputElsewhereWaitsForTheWholeReportAndItsPickLines)
{
    QLineEdit elsewhere;
    SeedRandom(kSeed);
    doc->OnGenerate();
    ASSERT_TRUE(view->IsReading());
    EXPECT_EQ(view->Note(),
              QStringLiteral("Putting in the rest of the report; it can be changed once all of it is in"));
    // There is no WaitForAll here: the key goes to another widget, and its arrival alone must
    // bring in the rest of the report.
    QTest::keyClick(&elsewhere, Qt::Key_A);
    EXPECT_FALSE(view->IsReading());
    EXPECT_TRUE(view->Note().isEmpty());
    // The repeat draw leaves the same picks in the list, so the caret checks below still fit the
    // text on show.
    EXPECT_EQ(view->toPlainText(), DrawnWhole(QString()).text);
    // The pick lines are known: the caret on the last line of the first level can re-roll it.
    QTextCursor onLine(view->document());
    // Three characters back from the next header steps over the line ends between the levels, onto
    // the last pick of level 1.
    onLine.setPosition(int(view->toPlainText().indexOf(QStringLiteral("Level 2:"))) - 3);
    view->setTextCursor(onLine);
    EXPECT_EQ(doc->RerollPlaceAtCursor().level, 0);
    EXPECT_TRUE(doc->RerollPlaceAtCursor().spell);
}

TEST_F(GenerateInPartsTest, GivenUpHalfWayTheListHoldsOneWholeDraw)
{
    SeedRandom(kSeed);
    doc->OnGenerate();
    ASSERT_TRUE(view->IsReading());
    // Clearing in the middle of the fill empties the view, yet the draw itself must be finished,
    // so that the list is not left with half its picks.
    doc->ClearContents();
    EXPECT_FALSE(view->IsReading());
    EXPECT_TRUE(view->toPlainText().isEmpty());
    const std::vector<std::vector<int>> picks = PicksOf(doc->SpellList());
    // Called for what it does to the list; the text it returns is not needed.
    DrawnWhole(QString());
    EXPECT_EQ(picks, PicksOf(doc->SpellList()));
}

}  // namespace
