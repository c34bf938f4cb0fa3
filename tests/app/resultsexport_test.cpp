// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Results: the view's text as OpenDocument, HTML, Markdown or plain
// text, chosen by the name given in the scripted save dialog; pictures where the
// format can hold them; Save and Save As untouched.
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/resultsexport.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/paragraphinserter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFragment>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Drives the results export on two levels. The fixture starts the application with a two-spell
// list, generates a report, and exports through the menu command with scripted answers, so the
// tests see the dialog, the messages and the file on disk. The tests after it call the export
// functions directly and compare them with reference output, made by Qt's own writers from a copy
// split into one block for each paragraph. That matters for long texts, which the view keeps as
// groups of lines in a single block: the groups must not show in what is exported. Scripted
// answers are queued before the command that uses them.
std::string ReadAll(const QString& path)
{
    // A file that does not exist reads as an empty string, so a failed export shows up as missing
    // text in the comparison.
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResultsExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Settings live in a file of the temporary folder, so the tests neither read nor change
        // those of the person running them.
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const QString list = folder.filePath(QStringLiteral("list.qvl"));
        // The first name holds &, < and >, which HTML, XML and Markdown have to escape, each in
        // its own way. Each level gets one spell, so the report is the same whatever the random
        // numbers are.
        std::ofstream(list.toStdString()) << "!Tome|Spark & <Ember>|Fire|1|12\n!Codex|Frost|Ice|2\n";
        services.AnswerFileDialog(true, list.toStdString());
        ASSERT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
        CZellomirDoc& doc = *app.Document();
        doc.SpellList().SetLevelEnabled(0, 1);
        doc.SpellList().SetLevelEnabled(1, 1);
        app.Frame()->OnCommand(ID_GENERATOR_GENERATE);
        // Forgets the calls made while starting, so that the tests count only the dialogs and
        // messages of their own exports.
        services.calls.clear();
    }

    // Exports through the menu command into name; the bytes written.
    std::string Export(const QString& name)
    {
        // The extension in the name chooses the format. The path is always in the temporary
        // folder, and the file can be looked at again after the call.
        const QString path = folder.filePath(name);
        services.AnswerFileDialog(true, path.toStdString());
        app.Frame()->OnCommand(ID_FILE_EXPORTRESULTS);
        return ReadAll(path);
    }

    void AddPicture()
    {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QMimeData data;
        data.setImageData(picture);
        CZellomirView* view = app.Frame()->View();
        // At the end the picture follows the report and leaves the report's own lines as they were
        // generated.
        view->moveCursor(QTextCursor::End);
        // Takes the last of the formats that the view offers for data holding nothing but an
        // image.
        ASSERT_TRUE(view->PasteAs(&data, CZellomirView::PasteFormats(&data).last()));
    }

    // Members are destroyed from the last to the first: the application goes before the services
    // and settings it was started with, and the folder goes after them all.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    CZellomirApp app;
};

TEST_F(ResultsExportTest, PlainTextIsTheViewsTextInUtf8WithoutPictures)
{
    // The picture has to vanish without a trace, not even a placeholder character at the end of
    // the text. The capital extension checks that its case does not matter.
    AddPicture();
    EXPECT_EQ(Export(QStringLiteral("draw.TXT")),
              "Level 1:\n  Spark & <Ember> (Type: Fire; Source: Tome, pg. 12)\n\nLevel 2:\n  Frost (Type: Ice; "
              "Source: Codex)\n\n");
    const std::vector<ServiceCall> dialogs = services.CallsOf(ServiceCall::Kind::SaveDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.title, "Export Results");
    // A document that was never saved has no name of its own, so the suggestion is Untitled with
    // the extension of the first filter.
    EXPECT_EQ(dialogs[0].request.initialName, "Untitled.odt");
    EXPECT_EQ(dialogs[0].request.filter,
              "OpenDocument Text (*.odt) | *.odt; | Web Page (*.html) | *.html; *.htm; | Markdown (*.md) | *.md; "
              "*.markdown; | Plain Text (*.txt) | *.txt; ||");
    EXPECT_TRUE(dialogs[0].request.overwritePrompt);
    EXPECT_TRUE(services.Messages().empty());
}

TEST_F(ResultsExportTest, HtmlAndMarkdownCarryTheTextAndThePicture)
{
    AddPicture();
    // The picture has to be inside the page as a data: URL, because the name the view uses for it
    // means nothing to a browser.
    const std::string html = Export(QStringLiteral("draw.html"));
    EXPECT_NE(html.find("Spark &amp; &lt;Ember&gt; (Type: Fire; Source: Tome, pg. 12)"), std::string::npos) << html;
    EXPECT_NE(html.find("<img src=\"data:image/png;base64,"), std::string::npos) << html;
    EXPECT_EQ(html.find("zellomir-object:"), std::string::npos) << "a name only the view resolves";

    const std::string markdown = Export(QStringLiteral("draw.md"));
    // The report's "Level 2:" turns into a heading without its colon, and the indented pick line
    // into a list item.
    EXPECT_NE(markdown.find("## Level 2\n\n- Frost (Type: Ice; Source: Codex)\n"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("Frost (Type: Ice; Source: Codex)"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("](data:image/png;base64,"), std::string::npos) << markdown;
    // The view itself keeps its own picture name.
    EXPECT_TRUE(app.Frame()->View()->toHtml().contains(QStringLiteral("zellomir-object:")));
}

TEST_F(ResultsExportTest, OpenDocumentHoldsTheTextAndThePicture)
{
    AddPicture();
    const std::string odt = Export(QStringLiteral("draw.odt"));
    // Zip archives begin with the letters PK; rfind with position 0 looks at the start of the
    // string and nowhere else.
    ASSERT_EQ(odt.rfind("PK", 0), 0u) << "an OpenDocument file is a zip archive";
    // These can be found without unpacking: the media type is stored uncompressed, and a zip
    // archive keeps the names of its members as plain text.
    EXPECT_NE(odt.find("application/vnd.oasis.opendocument.text"), std::string::npos);
    EXPECT_NE(odt.find("content.xml"), std::string::npos);
    EXPECT_NE(odt.find("Pictures/"), std::string::npos);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // The checks on the raw archive have already run by now, so a machine without unzip still
    // tests that much.
    if (unzip.isEmpty())
        GTEST_SKIP() << "no unzip here to read content.xml";
    QProcess process;
    // With -p unzip writes the member to standard output and creates no files.
    process.start(unzip,
                  {QStringLiteral("-p"), folder.filePath(QStringLiteral("draw.odt")), QStringLiteral("content.xml")});
    ASSERT_TRUE(process.waitForFinished());
    const QString content = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Spark &amp; &lt;Ember&gt; (Type: Fire; Source: Tome, pg. 12)")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Frost (Type: Ice; Source: Codex)")));
    EXPECT_TRUE(content.contains(QStringLiteral("Pictures/")));
}

TEST_F(ResultsExportTest, ExportingLeavesTheDocumentItsNameAndItsModifiedState)
{
    const QString saved = folder.filePath(QStringLiteral("week1.qvn"));
    // Saving gives the document a name and leaves it unmodified; the insertion after it is what
    // makes it modified again. The export must change neither.
    ASSERT_TRUE(app.Document()->SaveDocumentTo(saved));
    app.Frame()->View()->insertPlainText(QStringLiteral("notes"));
    ASSERT_TRUE(app.Document()->IsModified());
    EXPECT_NE(Export(QStringLiteral("week1.txt")).find("notes"), std::string::npos);
    // The suggestion keeps the folder and the base name of the saved document and swaps the
    // extension: week1.qvn becomes week1.odt.
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::SaveDialog).back().request.initialName,
              folder.filePath(QStringLiteral("week1.odt")).toStdString());
    EXPECT_EQ(app.Document()->FileName(), saved);
    EXPECT_TRUE(app.Document()->IsModified());
    // Qt keeps [*] in the title as the place of its modified mark, so the expected string holds it
    // whether or not the mark is shown.
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("week1.qvn[*] - Quorvane"));
}

TEST_F(ResultsExportTest, ANameOfNoKnownTypeOrAFailedWriteSaysSoAndWritesNothing)
{
    // RTF is the format of Save and not of the export, so the name is refused with a message and
    // no file appears.
    const QString rtf = folder.filePath(QStringLiteral("draw.rtf"));
    services.AnswerFileDialog(true, rtf.toStdString());
    services.AnswerMessage(MessageAnswer::Ok);
    app.Frame()->OnCommand(ID_FILE_EXPORTRESULTS);
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text,
              "Could not export " + rtf.toStdString() +
                  ": the name must end in .odt, .html, .htm, .md, .markdown or .txt.");
    EXPECT_FALSE(QFile::exists(rtf));

    const QString txt = folder.filePath(QStringLiteral("draw.txt"));
    // Makes the next replacement of a file fail, so that the error path runs without a full or
    // write-protected disk.
    services.FailNextReplace(FileResult::WriteFailed);
    services.AnswerFileDialog(true, txt.toStdString());
    services.AnswerMessage(MessageAnswer::Ok);
    app.Frame()->OnCommand(ID_FILE_EXPORTRESULTS);
    // Two messages exist by now, and back() is the one about the failed write.
    EXPECT_EQ(services.Messages().back().text,
              "Could not export " + txt.toStdString() + ". The file on disk was left as it was.");
    EXPECT_FALSE(QFile::exists(txt));

    // A cancelled dialog makes the command return false and needs no message answer; the script
    // being used up shows that nothing was left unasked.
    services.AnswerFileDialog(false, "");
    EXPECT_FALSE(app.Document()->OnExportResults());
    EXPECT_TRUE(services.ScriptUsedUp());
}

TEST_F(ResultsExportTest, ACancelledOrFailedOpenDocumentExportLeavesTheOldFileWhole)
{
    const QString path = folder.filePath(QStringLiteral("draw.odt"));
    std::ofstream(path.toStdString()) << "the old export";
    // Hidden files are listed too, since a temporary file beside the target could be one. The same
    // listing is compared after the failure and after the success.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    services.CancelNextProgress();
    services.AnswerFileDialog(true, path.toStdString());
    EXPECT_FALSE(app.Document()->OnExportResults());
    ASSERT_EQ(services.CallsOf(ServiceCall::Kind::Progress).size(), 1u);
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::Progress)[0].text, "Exporting the results...");
    // Cancelling stops the export before the old file is touched, and the next line shows that it
    // is silent: the user asked for it and needs no message.
    EXPECT_TRUE(services.CallsOf(ServiceCall::Kind::ReplaceFile).empty());
    EXPECT_TRUE(services.Messages().empty());
    EXPECT_EQ(ReadAll(path), "the old export");

    // This time the export is written to the end and fails at the last step, when the new file
    // should take the place of the old one.
    services.FailNextReplace(FileResult::WriteFailed);
    services.AnswerFileDialog(true, path.toStdString());
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(app.Document()->OnExportResults());
    // One message in total, so the cancelled attempt before it added none.
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text,
              "Could not export " + path.toStdString() + ". The file on disk was left as it was.");
    EXPECT_EQ(ReadAll(path), "the old export");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files) << "no file left beside it";

    // Not cancelled, it replaces the old file, through a file of its own that it leaves nowhere.
    EXPECT_EQ(Export(QStringLiteral("draw.odt")).rfind("PK", 0), 0u);
    // The same names as before: the new export took over the existing name and added no second
    // file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_TRUE(services.ScriptUsedUp());
}

// The report's lines leave as the tool writes them, headings and list items
// with Markdown's characters escaped, and a reader gives back each pick line's
// text as it stood; other paragraphs are Qt's Markdown.
TEST(ResultsExportMarkdown, PickLinesComeBackAsTheyStood)
{
    const char* const names[] = {
        "*star*",        "_u_",         "a `tick` b",    "[x](y)",    "<Co> and more",
        "#1 ~x~ | y",    "back\\slash", "![pic](p.png)", "A &amp; B", "&copy; &#169; &#xA9;",
        "Salt & Pepper",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The type and the source hold an underscore and angle brackets, so escaping is tested in
        // the whole line and not just in the name.
        const QString line =
            QStringLiteral("%1 (Type: Fire_Type; Source: <Tome>, pg. 12)").arg(QString::fromUtf8(name));
        QTextDocument document;
        // An ordinary paragraph comes first and has to stay a paragraph. Level 10 checks that a
        // number of two digits is still taken for a level header.
        document.setPlainText(QStringLiteral("A note, kept\nLevel 3:\n  ") + line + QStringLiteral("\n  ") + line +
                              QStringLiteral("\n\nLevel 10:\n  ") + line + QStringLiteral("\n"));
        const QByteArray markdown = ExportDocument(document, ExportFormat::Markdown);
        EXPECT_NE(markdown.indexOf("## Level 3\n\n- "), -1) << markdown.toStdString();
        EXPECT_NE(markdown.indexOf("\n\n## Level 10\n\n- "), -1) << markdown.toStdString();

        // Qt's own Markdown reader is the judge: what it shows must be the original text, with the
        // escapes gone.
        QTextDocument read;
        read.setMarkdown(QString::fromUtf8(markdown));
        QStringList blocks;
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        // Eight blocks went in and six come back: the blank ones become spacing, the headers lose
        // their colon and the pick lines their indent.
        const QStringList expected{
            QStringLiteral("A note, kept"), QStringLiteral("Level 3"), line, line, QStringLiteral("Level 10"), line};
        EXPECT_EQ(blocks.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << markdown.toStdString();
    }
}

TEST(ResultsExportMarkdown, AReportIsWrittenAsTheToolWritesIt)
{
    // The whole output is compared, so this also fixes the blank lines around headings and the
    // single line end at the close. The ampersand becomes \& and the angle brackets \< and \>.
    QTextDocument document;
    document.setPlainText(
        QStringLiteral("Level 1:\n  Spark & <Ember> (Type: Fire; Source: Tome, pg. 12)\n\nLevel "
                       "2:\n  Frost (Type: Ice; Source: Codex)\n\n"));
    EXPECT_EQ(
        ExportDocument(document, ExportFormat::Markdown).toStdString(),
        "## Level 1\n\n- Spark \\& \\<Ember\\> (Type: Fire; Source: Tome, pg. 12)\n\n## Level 2\n\n- Frost (Type: "
        "Ice; Source: Codex)\n");
}

// The paragraphs of an OpenDocument file, from its content.xml; -1 where unzip is missing.
qsizetype OpenDocumentParagraphs(const QByteArray& odt)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QTemporaryDir folder;
    // -1 sets "cannot tell" apart from a file that has no paragraphs, so the caller can leave out
    // the comparison.
    if (unzip.isEmpty() || !folder.isValid())
        return -1;
    const QString path = folder.filePath(QStringLiteral("export.odt"));
    std::ofstream(path.toStdString(), std::ios::binary) << odt.toStdString();
    QProcess process;
    process.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    process.waitForFinished();
    // Counts opening tags alone, since a closing tag has a slash between the bracket and the name.
    return QString::fromUtf8(process.readAllStandardOutput()).count(QStringLiteral("<text:p"));
}

// Every member of an OpenDocument file, one after the other in the archive's order; empty where
// unzip is missing. The archive itself holds the time it was written.
QByteArray OpenDocumentMembers(const QByteArray& odt)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QTemporaryDir folder;
    if (unzip.isEmpty() || !folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("export.odt"));
    std::ofstream(path.toStdString(), std::ios::binary) << odt.toStdString();
    QProcess process;
    // Without a member name, -p prints the contents of all members in a row. The times in the
    // archive's headers are left out, so two exports made at different moments can be compared.
    process.start(unzip, {QStringLiteral("-p"), path});
    process.waitForFinished();
    return process.readAllStandardOutput();
}

// OpenDocument as it was written before, all on the window's thread: Qt's writer on a copy split
// into a block to each paragraph.
QByteArray QtOpenDocument(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Splitting changes the document it is given, which is why it works on a clone and leaves the
    // caller's text alone.
    ParagraphGroups::SplitGroups(*copy);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTextDocumentWriter(&buffer, "odf").write(copy.get());
    return bytes;
}

// Covers character formats (weight, colour, slant, underline, size) and block formats (alignment,
// indent), which are written as styles of different kinds.
void AddFormats(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(Qt::darkRed);
    cursor.insertText(QStringLiteral("Bold red "), strong);
    QTextCharFormat slanted;
    slanted.setFontItalic(true);
    slanted.setFontUnderline(true);
    slanted.setFontPointSize(17);
    cursor.insertText(QStringLiteral("italic & <underlined>"), slanted);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setIndent(2);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("centred, indented"));
}

void AddPictures(QTextDocument& document)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 30));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("shown")), image);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Before "));
    // The second picture has a name that leads to no resource, so the writers also have to deal
    // with an image they cannot load.
    for (const char* name : {"shown", "not a resource"}) {
        QTextImageFormat picture;
        picture.setName(QString::fromLatin1(name));
        cursor.insertImage(picture);
    }
    cursor.insertText(QStringLiteral(" after"));
}

void AddGroups(QTextDocument& document, int lines)
{
    QTextCursor cursor(&document);
    CParagraphInserter inserter(cursor, lines);
    // A cycle of 300 lines: a header at 0, pick lines, and a blank line at 299. With 3000 lines
    // this gives levels 1 to 10.
    for (int i = 0; i < lines; ++i)
        inserter.Add(i % 300 == 0         ? QStringLiteral("Level %1:").arg(i / 300 + 1)
                         : i % 300 == 299 ? QString()
                                          : QStringLiteral("  Spell <%1> & co (Type: Arcane)").arg(i));
    // Comes before the positions below are used, so that the lines they point into are all in the
    // document.
    inserter.Flush();
    cursor.setPosition(100);
    // With some 33 characters to a line, 100 to 1900 covers about fifty lines, so the bold text
    // runs over many paragraphs and starts and ends inside a line.
    cursor.setPosition(1900, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("inside")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("inside"));
    // The end of the found text lies in the middle of a pick line, so the picture has to stay
    // inside its paragraph when the group is split.
    cursor.setPosition(document.find(QStringLiteral("Spell <1501>")).selectionEnd());
    cursor.insertImage(picture);
}

// The copy taken on this thread and split and written on the window's worker gives what Qt wrote
// all on this thread, member for member; the document itself is left as it was.
TEST(ResultsExportOpenDocument, WrittenOnTheWorkerItIsWhatQtWroteHere)
{
    // The rows run from no text at all to long grouped text. The one with empty lines has them at
    // the start, doubled in the middle and at the end, where a splitter could easily lose or add
    // one.
    const std::pair<const char*, std::function<void(QTextDocument&)>> rows[] = {
        {"empty", [](QTextDocument&) {}},
        {"formats", AddFormats},
        {"pictures", AddPictures},
        {"empty lines", [](QTextDocument& document) { document.setPlainText(QStringLiteral("\n\nA\n\n\nB\n")); }},
        {"groups", [](QTextDocument& document) { AddGroups(document, 3000); }},
    };
    // The real services, not the scripted ones, because the test is about the thread the work runs
    // on.
    CQtServices services;
    for (const auto& [name, fill] : rows) {
        QTextDocument document;
        // The same named font for each row, so that the reference and the export begin from the
        // same default style.
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        fill(document);
        // Taken before any export, to show afterwards that neither the copying nor the writing
        // changed the document.
        const QString html = document.toHtml();
        const QByteArray before = QtOpenDocument(document);
        // The copy is made here, on the thread that owns the document; the worker then gets the
        // copy alone and never touches the original.
        std::unique_ptr<QTextDocument> copy = OpenDocumentCopy(document);
        std::optional<QByteArray> after;
        std::thread::id writer;
        services.RunWithProgress("Exporting", [&](const IServices::ProgressReport& report) {
            // Remembers which thread did the writing, so that the test can tell work on the worker
            // from work done here.
            writer = std::this_thread::get_id();
            after = WriteOpenDocument(std::move(copy), report);
        });
        // An empty optional would mean that the export was cancelled, and nothing here cancels it.
        ASSERT_TRUE(after) << name;
        EXPECT_NE(writer, std::this_thread::get_id()) << name;
        EXPECT_EQ(document.toHtml(), html) << name;
        const QByteArray members = OpenDocumentMembers(before);
        if (members.isEmpty())
            GTEST_SKIP() << "no unzip here to read the archives";
        // Compares the unpacked members and not the archives, whose recorded times can differ. The
        // check after it holds the export made in a single call to the same result.
        EXPECT_EQ(members.toStdString(), OpenDocumentMembers(*after).toStdString()) << name;
        EXPECT_EQ(members.toStdString(),
                  OpenDocumentMembers(ExportDocument(document, ExportFormat::OpenDocument)).toStdString())
            << name;
    }
}

// Cancelled before, during or after the split, or while Qt writes, the export gives nothing.
TEST(ResultsExportOpenDocument, ACancelledWriteGivesNothing)
{
    QTextDocument document;
    AddGroups(document, 30000);
    // The split can be cancelled halfway only if there is something to split, so the test first
    // makes sure that the 30000 lines lie in far fewer blocks.
    ASSERT_LT(document.blockCount(), 10000) << "the text is in groups";
    // The callback refuses as soon as the reported share reaches this value. At 0.0 the very first
    // report is refused; at 0.5 reports up to just below one half pass; at 1.0 the refusal comes
    // with the last report, and even then no bytes may be given.
    for (const double stopAt : {0.0, 0.2, 0.5, 1.0}) {
        std::vector<double> told;
        const std::optional<QByteArray> bytes = WriteOpenDocument(OpenDocumentCopy(document), [&](double done) {
            told.push_back(done);
            return done < stopAt;
        });
        EXPECT_FALSE(bytes) << stopAt;
        // Progress may repeat a value but must not go backwards.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << stopAt;
        // Shows that the export ended because of the refusal and not earlier for some other
        // reason.
        EXPECT_GE(told.back(), stopAt) << stopAt;
    }
    // The same export without a refusal: it gives bytes, and its last report is exactly 1.0.
    std::vector<double> told;
    ASSERT_TRUE(WriteOpenDocument(OpenDocumentCopy(document), [&](double done) {
        told.push_back(done);
        return true;
    }));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.size(), 3u) << "the split tells how far it came";
    EXPECT_EQ(told.back(), 1.0);
}

TEST(ResultsExportLongText, EveryLineOfALongReportIsAParagraphOfItsOwn)
{
    // Long enough for the view to keep its lines in groups; one line holds a line break.
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << (i % 400 == 0  ? QStringLiteral("Level %1:").arg(i / 400 + 1)
                      : i == 77 ? QStringLiteral("broken") + QChar(QChar::LineSeparator) + QStringLiteral("line")
                                : QStringLiteral("  Spell %1 (Type: Arcane)").arg(i));
    CScriptedServices services;
    // The document is made without a list: the file dialog is cancelled and one message is
    // answered. Both answers have to be waiting before the constructor runs.
    services.AnswerFileDialog(false, "");
    services.AnswerMessage(MessageAnswer::Ok);
    CZellomirDoc doc(services);
    CZellomirView view(doc.Services(), doc);
    view.ReplaceAll(lines.join(QLatin1Char('\n')));
    // Fewer than 1000 blocks for 5000 lines means that the view did group them; otherwise the two
    // texts would be alike from the start and the test would show nothing.
    ASSERT_LT(view.document()->blockCount(), 1000);
    QTextDocument plain;
    // Both documents get the same default font, so that a difference between the exports can come
    // from the grouping alone.
    plain.setDefaultFont(view.document()->defaultFont());
    plain.setPlainText(lines.join(QLatin1Char('\n')));

    // Counts the opening paragraph tags in the exported HTML.
    const auto htmlParagraphs = [](const QTextDocument& text) {
        return QString::fromUtf8(ExportDocument(text, ExportFormat::Html)).count(QStringLiteral("<p "));
    };
    EXPECT_EQ(htmlParagraphs(*view.document()), htmlParagraphs(plain));
    // Pins the number itself, since the comparison before it would also hold if both counts were
    // wrong in the same way.
    EXPECT_EQ(htmlParagraphs(plain), 5000);
    EXPECT_EQ(ExportDocument(*view.document(), ExportFormat::Markdown), ExportDocument(plain, ExportFormat::Markdown));
    const qsizetype odf = OpenDocumentParagraphs(ExportDocument(*view.document(), ExportFormat::OpenDocument));
    // A negative count means that unzip could not be used, and then this part is left out without
    // failing.
    if (odf >= 0) {
        EXPECT_EQ(odf, OpenDocumentParagraphs(ExportDocument(plain, ExportFormat::OpenDocument)));
    }
}

// HTML export as Qt wrote it before: a whole copy of the document split into a block to each
// paragraph, each picture that is an image named by a data: URL.
QByteArray QtHtml(const QTextDocument& document)
{
    // The pictures are renamed and the groups split in a clone, so the document under test stays
    // as it is for the comparison.
    std::unique_ptr<QTextDocument> copy(document.clone());
    ParagraphGroups::SplitGroups(*copy);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // For a fragment of ordinary text this gives an invalid format, which the check below
            // passes over.
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            // A picture whose name leads to no image keeps that name in the HTML.
            if (!format.isValid() || image.isNull())
                continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            format.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
            QTextCursor cursor(copy.get());
            // Selects the whole fragment, which can hold several equal pictures side by side, and
            // changes its format alone. The text keeps its length, so later positions still fit.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return copy->toHtml().toUtf8();
}

// Exports of a text kept in groups give what Qt wrote of it split (HTML), and what the text
// with a block to each paragraph gives (Markdown): level headers, pick lines, notes among them
// in groups, bold across groups, pictures.
TEST(ResultsExportLongText, HtmlAndMarkdownAreWhatTheSplitTextGives)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("shown")), image);
    QTextCursor cursor(&document);
    CParagraphInserter inserter(cursor, 4500);
    // Repeats every 300 lines, with notes at 50, 150 and 250 inside the run of pick lines. A note
    // is not a report line and has to be written as an ordinary paragraph, though it shares its
    // group with lines that become list items.
    for (int i = 0; i < 4500; ++i)
        inserter.Add(i % 300 == 0         ? QStringLiteral("Level %1:").arg(i / 300 + 1)
                         : i % 300 == 299 ? QString()
                         : i % 100 == 50  ? QStringLiteral("A note *%1*").arg(i)
                                          : QStringLiteral("  Spell <%1> & co (Type: Arcane)").arg(i));
    inserter.Flush();
    // As above, the comparison means something only if the lines really are grouped.
    ASSERT_LT(document.blockCount(), 1000);
    cursor.setPosition(100);
    // The bold range begins and ends inside lines and crosses many paragraphs, so its formatting
    // has to be divided among them.
    cursor.setPosition(900, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    for (const char* name : {"shown", "shown", "not a resource"}) {
        QTextImageFormat picture;
        picture.setName(QString::fromLatin1(name));
        // The place is looked up anew for each picture and lies directly behind the note, so a
        // later picture lands in front of the earlier ones. The final order is "not a resource",
        // "shown", "shown".
        cursor.setPosition(document.find(QStringLiteral("A note *150*")).selectionEnd());
        cursor.insertImage(picture);
    }
    EXPECT_EQ(ExportDocument(document, ExportFormat::Html).toStdString(), QtHtml(document).toStdString());
    std::unique_ptr<QTextDocument> split(document.clone());
    // Gives Markdown its reference: the same document with one block for each paragraph, passed
    // through the same export function.
    ParagraphGroups::SplitGroups(*split);
    const QByteArray markdown = ExportDocument(document, ExportFormat::Markdown);
    EXPECT_EQ(markdown.toStdString(), ExportDocument(*split, ExportFormat::Markdown).toStdString());
    // The missing picture keeps its name and comes first, as it was inserted last; the image that
    // exists follows as a data: URL. On failure the message shows the 160 bytes from the note on.
    EXPECT_NE(markdown.indexOf("A note *150*![image](not a resource)\n![image](data:image/png;base64,"), -1)
        << markdown.mid(markdown.indexOf("note *150"), 160).toStdString();
}

TEST(ResultsExportFormat, TheNameChoosesTheFormat)
{
    // The last extension alone decides, in any case of letters: "a.odt.bak" has no format although
    // .odt is in it, and "odt" without a dot has no extension. The program's own .qvn and .rtf
    // give none either, so the export cannot be mistaken for Save As.
    const std::pair<const char*, std::optional<ExportFormat>> rows[] = {
        {"a.odt", ExportFormat::OpenDocument},
        {"a.ODT", ExportFormat::OpenDocument},
        {"a.html", ExportFormat::Html},
        {"a.htm", ExportFormat::Html},
        {"a.md", ExportFormat::Markdown},
        {"a.Markdown", ExportFormat::Markdown},
        {"a.txt", ExportFormat::PlainText},
        {"a.qvn", std::nullopt},
        {"a.rtf", std::nullopt},
        {"odt", std::nullopt},
        {"a.odt.bak", std::nullopt},
    };
    for (const auto& [name, format] : rows)
        EXPECT_EQ(ExportFormatOfName(QString::fromLatin1(name)), format) << name;
}

}  // namespace
