// SPDX-License-Identifier: GPL-3.0-or-later
// The document with its view: start-up load, Generate!, clearing, and results
// documents saved and opened, with every box answered through the services.
#include "app/zellomirdoc.h"

#include "app/richtext/rtftestsupport.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "core/textfile.h"
#include "dialogs/choicelist.h"
#include "dialogs/updown.h"
#include "support/scriptedservices.h"

#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The fields are source, name, type, level and an optional page. A "!" line is printed first in
// its level, and a "#" line counts as a spell but stays out of the report. The last name is UTF-8,
// with an accented capital and a curly apostrophe.
const char* const sampleList =
    "* test list\n"
    "!Tome|Always|Fire|1|3\n"
    "Tome|Spark|Fire|1|12\n"
    "Tome|Glow|Light|1\n"
    "#Tome|Never|Fire|1\n"
    "Codex|Frost Lance|Ice|2|40\n"
    "Codex|\xC3\x89vard\xE2\x80\x99s Tentacles|Ice|2\n";

// Each test has a folder of its own with a loaded spell list, and a script that must be used up by
// the end.
class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/zellomir-doc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The temporary stream closes at the end of the statement, so the whole list is on disk
        // before the document's constructor loads it.
        std::ofstream(folder / "spellist.qvl", std::ios::binary) << sampleList;
        services.AnswerFileDialog(true, (folder / "spellist.qvl").string());
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        // Forgets the calls of the start-up load, so the counts of boxes and dialogs in a test
        // begin at zero.
        services.calls.clear();
    }
    void TearDown() override
    {
        // An answer left over means a box or dialog the test expected never came, which the other
        // checks might miss.
        EXPECT_TRUE(services.ScriptUsedUp());
        doc.reset();
        view.reset();
        fs::remove_all(folder);
    }
    // Levels are counted from 0 here, so index 0 is "Level 1". The requests are large enough to
    // take what the list can give: level 2 asks for five and has two. Repeated draws therefore
    // hold the same spells.
    void EnableLevels()
    {
        doc->SpellList().SetLevelEnabled(0, 1);
        doc->SpellList().SetRequestedCount(0, 2);
        doc->SpellList().SetLevelEnabled(1, 1);
        doc->SpellList().SetRequestedCount(1, 5);
    }
    QString Text() const { return view->toPlainText(); }

    fs::path folder;
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_F(DocumentTest, ConstructionLoadsTheSpellSourceFileFirst)
{
    CScriptedServices startup;
    startup.AnswerFileDialog(true, (folder / "spellist.qvl").string());
    // No view is attached yet, so the start-up load has to manage without one.
    CZellomirDoc fresh(startup);
    ASSERT_EQ(startup.calls.size(), 3u);
    EXPECT_EQ(startup.calls[0].kind, ServiceCall::Kind::OpenDialog);
    EXPECT_EQ(startup.calls[0].request.title, "Choose a Quorvane Data Source File");
    // The four level 1 lines are Always, Spark, Glow and Never; the "#" in front of the last does
    // not take it out of the count.
    EXPECT_EQ(fresh.SpellList().GetSpellCount(0), 4);
    EXPECT_EQ(fresh.SpellList().modified, 0);
}

// Each dialog shows the list as the last load left it, in that load's encoding,
// however the loads before it read.
TEST_F(DocumentTest, EveryDialogOpensOnTheListOfTheLatestLoad)
{
    // The bytes are as they stand on disk, in either encoding; the shown texts are what the
    // dialogs should display, written as UTF-8.
    struct Load {
        const char* file;
        const char* bytes;
        const char* shownName;
        const char* shownSource;
    };
    // Some literals are split because a hex escape takes in each hex digit that follows: without
    // the break, the "c" of "clair" would become part of the escape.
    const Load loads[] = {
        {"ansi.qvl", "Tome|\xC9vard\x92s Tentacles|Wizard|4\n", "\xC3\x89vard\xE2\x80\x99s Tentacles", "Tome"},
        {"utf8.qvl",
         "Codex|\xC3\x89"
         "clair|Wizard|4\nCodex|Zap|Cleric|5\n",
         "\xC3\x89"
         "clair",
         "Codex"},
        {"ansi2.qvl",
         "B\xFC"
         "cher|Gl\xFChen|Wizard|4\n",
         "Gl\xC3\xBChen",
         "B\xC3\xBC"
         "cher"},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.file);
        std::ofstream(folder / load.file, std::ios::binary) << load.bytes;
        ASSERT_TRUE(doc->OnLoadNamedSourceFile(QString::fromStdString((folder / load.file).string())).loaded);

        QStringList sources;
        // The dialog call below does not return until the dialog closes, so the check is queued
        // beforehand and runs in the dialog's own event loop. It must end with reject, or the test
        // would hang.
        QTimer::singleShot(0, [&] {
            for (const CChoiceList::Choice& choice : doc->SourcesTypesDialog().sourceListBox->Choices())
                sources << choice.name;
            doc->SourcesTypesDialog().window()->reject();
        });
        doc->OnSelectSourcesTypes();
        // Exactly one source: the two Codex lines of the second file give one entry, and nothing
        // is left of the file loaded before.
        EXPECT_EQ(sources, QStringList{QString::fromUtf8(load.shownSource)});

        QString firstRow;
        int rows = 0;
        QTimer::singleShot(0, [&] {
            CSpellEditorDlg& editor = doc->SpellEditorDialog();
            // Three steps up take the editor from level 1 to level 4, which is index 3 in the list
            // and the level of each file's first spell.
            for (int step = 0; step < 3; ++step)
                QTest::keyClick(editor.levelUpDown->Buddy(), Qt::Key_Up);
            const QAbstractItemModel* model = editor.spellNameList->model();
            rows = model->rowCount();
            firstRow = rows > 0 ? model->index(0, 0).data().toString() : QString();
            editor.window()->reject();
        });
        doc->OnSpellEditor();
        EXPECT_EQ(firstRow, QString::fromUtf8(load.shownName));
        // In the second file Zap is level 5, so level 4 has one row there although the file has
        // two spells.
        EXPECT_EQ(rows, doc->SpellList().GetSpellCount(3));

        // Starts at a value no count can have, so the check fails if the queued lambda never runs.
        int largestCount = -1;
        QTimer::singleShot(0, [&] {
            // The most that can be asked for at a level is the number of spells the list has
            // there, so the limit must follow each load.
            largestCount = doc->LevelsDialog().countUpDown[3]->Upper();
            doc->LevelsDialog().window()->reject();
        });
        doc->OnSelectLevels();
        EXPECT_EQ(largestCount, doc->SpellList().GetSpellCount(3));
    }
}

TEST_F(DocumentTest, AFailedStartUpLoadStillGivesADocumentWithAnEmptyList)
{
    CScriptedServices startup;
    startup.AnswerFileDialog(true, (folder / "missing.qvl").string());
    startup.AnswerMessage(MessageAnswer::Ok);
    CZellomirDoc fresh(startup);
    EXPECT_EQ(startup.Messages().size(), 1u);
    EXPECT_EQ(fresh.SpellList().GetSpellCount(0), 0);
    // Declared after the document, so it is destroyed before it.
    CZellomirView freshView(fresh.Services(), fresh);
    fresh.AttachView(&freshView);
    // The level is switched on, so the report is empty because the list is, and not because
    // nothing was asked for.
    fresh.SpellList().SetLevelEnabled(0, 1);
    fresh.OnGenerate();
    EXPECT_TRUE(freshView.toPlainText().isEmpty());
}

TEST_F(DocumentTest, GenerateReplacesTheWholeTextAsOneUndoStep)
{
    // Typed as keys, not set as text, so that the view has an undo history for Generate! to drop.
    QTest::keyClicks(view.get(), "my own notes");
    ASSERT_TRUE(view->document()->isUndoAvailable());
    EnableLevels();
    doc->OnGenerate();
    const QString first = Text();
    doc->OnGenerate();
    const QString second = Text();
    EXPECT_FALSE(second.contains(QStringLiteral("my own notes")));
    EXPECT_EQ(second.count(QStringLiteral("Level 1:")), 1) << "one report, never two";
    EXPECT_EQ(second.count(QStringLiteral("Level 2:")), 1);
    // The "!" spell comes first under its heading whatever the draw. The page is printed only if
    // the list gives one: this line has it, the Codex one below does not.
    EXPECT_TRUE(second.startsWith(QStringLiteral("Level 1:\n  Always (Type: Fire; Source: Tome, pg. 3)\n")));
    EXPECT_FALSE(second.contains(QStringLiteral("Never")));
    EXPECT_TRUE(second.contains(QString::fromUtf8("\xC3\x89vard\xE2\x80\x99s Tentacles (Type: Ice; Source: Codex)")));
    EXPECT_EQ(first.size(), second.size()) << "the same picks in another order";
    // The stored report ends its lines with CR LF while the view's text has a bare LF. The
    // heading's eight characters and the line end make ten.
    EXPECT_EQ(doc->ReportText().substr(0, 10), "Level 1:\r\n");
    // characterCount includes the final paragraph separator, so the last position a caret can have
    // is one less.
    EXPECT_EQ(view->textCursor().position(), view->document()->characterCount() - 1)
        << "the caret is behind the report";

    // One step back is the text the draw replaced; the history before it is gone.
    view->undo();
    EXPECT_EQ(Text(), first);
    EXPECT_FALSE(view->document()->isUndoAvailable());
    view->redo();
    EXPECT_EQ(Text(), second);
}

TEST_F(DocumentTest, GenerateWithNothingToPickEmptiesTheView)
{
    // No level is enabled, so nothing is drawn; the old text must go all the same instead of
    // staying as if it were the result.
    view->setPlainText(QStringLiteral("old results"));
    doc->OnGenerate();
    EXPECT_TRUE(Text().isEmpty());
    EXPECT_TRUE(doc->ReportText().empty());
}

TEST_F(DocumentTest, NewDocumentKeepsTheSpellListAndItsSettings)
{
    EnableLevels();
    // The choice is made by name before the draw and read back by index below, where Codex, the
    // second source, is 1.
    doc->SpellList().SetSourceSelected(CDynString("Codex"), 0);
    doc->OnGenerate();
    // Generated text counts as a change, so clearing it asks first. "No" drops the text and lets
    // the new document go ahead.
    services.AnswerMessage(MessageAnswer::No);  // the generated results are not saved
    EXPECT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "Save changes to Untitled?");
    EXPECT_EQ(services.Messages()[0].caption, "Zellomir");
    EXPECT_EQ(services.Messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(Text().isEmpty());
    EXPECT_TRUE(doc->ReportText().empty());
    EXPECT_EQ(doc->SpellList().GetSpellCount(0), 4);
    EXPECT_EQ(doc->SpellList().GetSourceSelected(1), 0);
    EXPECT_EQ(doc->SpellList().GetLevelEnabled(0), 1);
    doc->OnGenerate();
    EXPECT_TRUE(Text().startsWith(QStringLiteral("Level 1:")));
    // Both level 2 spells come from Codex, and a level without spells to print gets no heading.
    EXPECT_FALSE(Text().contains(QStringLiteral("Level 2:"))) << "Codex is still deselected";
}

TEST_F(DocumentTest, CancelAtTheSaveQuestionKeepsTheResults)
{
    QTest::keyClicks(view.get(), "keep me");
    services.AnswerMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(doc->OnNewDocument());
    EXPECT_EQ(Text(), QStringLiteral("keep me"));
    services.AnswerMessage(MessageAnswer::Cancel);
    // No file dialog is scripted here: Cancel at the save question must end the command before a
    // file is asked for.
    EXPECT_FALSE(doc->OnOpenDocument());
    EXPECT_EQ(Text(), QStringLiteral("keep me"));
}

TEST_F(DocumentTest, SavedResultsOpenAgainAsTheyWere)
{
    EnableLevels();
    doc->OnGenerate();
    const QString report = Text();
    const fs::path file = folder / "results.qvn";
    // The document has no file name yet, so saving asks for one.
    services.AnswerFileDialog(true, file.string());
    ASSERT_TRUE(doc->OnSaveDocument());
    EXPECT_FALSE(doc->IsModified());
    // "[*]" is Qt's place in a window title for the modified mark, which the window shows or hides
    // by its state.
    EXPECT_EQ(doc->Title(), QStringLiteral("results.qvn[*] - Quorvane"));
    const std::vector<ServiceCall> saves = services.CallsOf(ServiceCall::Kind::SaveDialog);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].request.filter, "Randomly Generated Files (*.qvn) | *.qvn; ||");
    EXPECT_EQ(saves[0].request.defaultExtension, ".qvn");
    EXPECT_TRUE(saves[0].request.overwritePrompt);

    std::string bytes;
    ASSERT_EQ(ReadFileBytes(file.string(), bytes), FileResult::Ok);
    // rfind with position 0 looks only at the very start, so this checks what the file begins
    // with.
    EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);

    const size_t spells = doc->SpellList().GetSpellCount(0);
    // The save cleared the modified state, so no question comes and none is scripted. The text is
    // emptied, so what is shown next must come from the file.
    doc->OnNewDocument();
    services.AnswerFileDialog(true, file.string());
    ASSERT_TRUE(doc->OnOpenDocument());
    EXPECT_EQ(Text(), report);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(static_cast<size_t>(doc->SpellList().GetSpellCount(0)), spells);
}

TEST_F(DocumentTest, APictureIsSavedAndShownAgain)
{
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 40));
    QMimeData mime;
    mime.setImageData(picture);
    view->PasteAs(&mime, QStringLiteral("Picture"));
    const fs::path file = folder / "picture.qvn";
    ASSERT_TRUE(doc->SaveDocumentTo(QString::fromStdString(file.string())));
    // Empties the view first, so the picture found below can only have come from the saved file.
    doc->OnNewDocument();
    ASSERT_TRUE(doc->OpenDocumentFile(QString::fromStdString(file.string())));
    bool found = false;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QImage shown = PictureOf(*view->document(), format.toImageFormat().name());
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown.size(), picture.size());
            // An exact colour match, so the picture has to be stored without loss.
            EXPECT_EQ(shown.pixelColor(3, 3), QColor(200, 30, 40));
            found = true;
        }
    }
    // Without this, a document that came back with no picture would pass, as the loop would check
    // nothing.
    EXPECT_TRUE(found);
}

TEST_F(DocumentTest, AFileThatCannotBeOpenedLeavesTheResults)
{
    std::ofstream(folder / "plain.qvn") << "just some text, not RTF";
    view->setPlainText(QStringLiteral("current results"));
    // With the text marked unmodified, opening has no reason to ask about saving, and the one
    // scripted answer goes to the error box.
    doc->SetModified(false);
    // Two ways to fail: the first file can be read but is not RTF, the second does not exist. Each
    // has its own message, and neither may touch the text.
    const std::string names[] = {(folder / "plain.qvn").string(), (folder / "missing.qvn").string()};
    for (const std::string& name : names) {
        services.AnswerMessage(MessageAnswer::Ok);
        EXPECT_FALSE(doc->OpenDocumentFile(QString::fromStdString(name)));
        EXPECT_EQ(Text(), QStringLiteral("current results"));
    }
    const std::vector<ServiceCall> boxes = services.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("plain.qvn"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("Rich Text"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("cannot be read"), std::string::npos);
    EXPECT_EQ(boxes[0].caption, "Zellomir");
}

TEST_F(DocumentTest, OpenDocumentRefusesAFifoOrADeviceAtOnce)
{
    // Opening a FIFO to read normally waits until something writes to it, and /dev/zero never
    // ends, so these must be refused before any reading or the test would hang.
    ASSERT_EQ(mkfifo((folder / "fifo.qvn").c_str(), 0600), 0);
    // The link has an ordinary name, so the refusal must go by what it points to and not by the
    // path.
    fs::create_symlink("/dev/zero", folder / "zero.qvn");
    view->setPlainText(QStringLiteral("current results"));
    doc->SetModified(false);
    for (const std::string& name :
         {(folder / "fifo.qvn").string(), (folder / "zero.qvn").string(), std::string("/dev/urandom")}) {
        SCOPED_TRACE(name);
        services.AnswerFileDialog(true, name);
        services.AnswerMessage(MessageAnswer::Ok);
        EXPECT_FALSE(doc->OnOpenDocument());
        EXPECT_EQ(Text(), QStringLiteral("current results"));
        EXPECT_EQ(services.Messages().back().text, "Could not open " + name + ": the file cannot be read.");
    }
}

TEST_F(DocumentTest, AFailedSaveKeepsTheOldFileAndTheModifiedState)
{
    const fs::path file = folder / "kept.qvn";
    std::ofstream(file, std::ios::binary) << "{\\rtf1 old}";
    QTest::keyClicks(view.get(), "new results");
    ASSERT_TRUE(doc->IsModified());
    // The write fails at the step that replaces the old file, so the old bytes must still be whole
    // afterwards.
    services.FailNextReplace(FileResult::WriteFailed);
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(doc->SaveDocumentTo(QString::fromStdString(file.string())));
    EXPECT_TRUE(doc->IsModified());
    std::string bytes;
    ReadFileBytes(file.string(), bytes);
    EXPECT_EQ(bytes, "{\\rtf1 old}");
    // A document never saved keeps its empty name: the target of a failed save is not taken over,
    // so a later save does not silently go there.
    EXPECT_EQ(doc->FileName(), QString());
}

TEST_F(DocumentTest, ClosingAsksAboutAChangedSpellList)
{
    doc->SpellList().modified = 1;
    services.AnswerMessage(MessageAnswer::Cancel);
    // False tells the caller to stay open. "No" gives true, which means go on without saving.
    EXPECT_FALSE(doc->SaveModifiedSourceFile());
    services.AnswerMessage(MessageAnswer::No);
    EXPECT_TRUE(doc->SaveModifiedSourceFile());
    ASSERT_EQ(services.Messages().size(), 2u);
    EXPECT_EQ(services.Messages()[0].text, "Your Source file has changed.  Save the changes?");
    EXPECT_EQ(services.Messages()[0].caption, "Warning");
    doc->SpellList().modified = 0;
    // An unchanged list lets closing go on without a box, so no answer is scripted for this call.
    EXPECT_TRUE(doc->SaveModifiedSourceFile());
}

TEST_F(DocumentTest, AWindows1252ListShowsAndSavesItsOwnBytes)
{
    // A C9 byte followed by a plain "v" is not valid UTF-8, so the list has to be taken as
    // Windows-1252, where 92 is the curly apostrophe.
    std::ofstream(folder / "ansi.qvl", std::ios::binary) << "Tome|\xC9vard\x92s Tentacles|Wizard|4\n";
    services.AnswerFileDialog(true, (folder / "ansi.qvl").string());
    doc->OnLoadSourceFile();
    EXPECT_EQ(doc->Encoding(), TextEncoding::Windows1252);
    // Index 3 is level 4, the level of the list's one spell.
    doc->SpellList().SetLevelEnabled(3, 1);
    doc->SpellList().SetRequestedCount(3, 1);
    doc->OnGenerate();
    EXPECT_TRUE(Text().contains(QString::fromUtf8("\xC3\x89vard\xE2\x80\x99s Tentacles")));
    services.AnswerFileDialog(true, (folder / "back.qvl").string());
    doc->OnSaveSourceFile();
    std::string bytes;
    ReadFileBytes((folder / "back.qvl").string(), bytes);
    // The letters go back as the single bytes they were read from, not as UTF-8, while the line
    // end, read as LF, is written as CR LF.
    EXPECT_EQ(bytes, "Tome|\xC9vard\x92s Tentacles|Wizard|4\r\n");
}

}  // namespace
