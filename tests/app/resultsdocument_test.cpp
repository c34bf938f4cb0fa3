// SPDX-License-Identifier: GPL-3.0-or-later
// The results document without the program: after Generate! the program saves exactly the bytes
// that PlainTextToRtf and zellomir-cli write for the same list and seed, whatever the machine's
// fonts, and RtfToPlainText reads from any RTF the text the program shows.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "core/textfile.h"
#include "rtf/rtfcodepage.h"
#include "rtf/rtfplaintext.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Runs one spell list through the document and view, the RTF writer of the core and the built
// command line tool, and compares what they produce. The fixture writes a list to a temporary
// folder, scripts the file dialogs, and lets the tests generate with a fixed seed, save, and run
// the tool with matching arguments. The second half needs no fixture: it feeds RTF to the view's
// reader and to the plain text reader and requires both to agree, first on whether the input can
// be read, then on the text. Dialog answers have to be queued before the call that asks for them,
// and TearDown checks that none is left over.
struct ListCase {
    const char* name;
    std::string list;
    // Picks the encoding the document is expected to detect and whether its report must be decoded
    // before it is compared with UTF-8 text.
    bool windows1252;
};

// googletest finds this by its name and signature; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// The fields are source, name, type, level and an optional page. The second list cannot pass as
// UTF-8: its C9 byte would need a continuation byte after it, but a plain v follows.
std::vector<ListCase> ListCases()
{
    // The literals are broken before "break" because a hex escape takes in all the hex digits that
    // follow, and b is one: \xA0b would be a single value too large for a char.
    return {
        {"utf8",
         "* UTF-8, with characters inside and beyond Windows-1252\n"
         "!Tome|\xC3\x89vard\xE2\x80\x99s Tentacles|Ice|1|3\n"
         "Tome|Caf\xC3\xA9 Cr\xC3\xA8me|Fire|1|12\n"
         "\xE4\xB8\xAD\xE6\x96\x87 Codex|\xE5\xAF\x92\xE5\x86\xB0|Ice|1\n"
         "Tome|Grin \xF0\x9F\x98\x80|Light|1|4\n"
         "Tome|Braces {and} back\\slash|Fire|2|40\n"
         "Tome|Tab\tSeparated|Fire|2\n"
         "Codex|No\xC2\xA0"
         "break|Ice|2|7\n",
         false},
        {"windows_1252",
         "* Windows-1252: every byte is a character\n"
         "!Tome|\xC9vard\x92s Tentacles|Ice|1|3\n"
         "Tome|Caf\xE9 \x80\x81\x9F|Fire|1|12\n"
         "Tome|Split\rName|Fire|1\n"
         "Codex|No\xA0"
         "break \xFF|Ice|2|7\n"
         "Codex|Braces {and} back\\slash|Ice|2\n",
         true},
    };
}

// One instance runs for each list. The program's side and the tool's side must be set up alike, so
// a changed level or count here needs the same change in GenerateArguments.
class ResultsDocumentTest : public testing::TestWithParam<ListCase> {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zellomir-results-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        list = (folder / "list.qvl").string();
        std::ofstream(list, std::ios::binary) << GetParam().list;
        // Queued before the document is made, because the spell list is already in use a few lines
        // further down.
        services.AnswerFileDialog(true, list);
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        // Levels count from 0 here and from 1 in the tool, so index 0 with count 2 is the tool's
        // 1=2. Level 2 is asked for five picks, more than either list has entries for, which
        // covers the short supply as well.
        doc->SpellList().SetLevelEnabled(0, 1);
        doc->SpellList().SetRequestedCount(0, 2);
        doc->SpellList().SetLevelEnabled(1, 1);
        doc->SpellList().SetRequestedCount(1, 5);
    }
    // The view was built with a reference to the document, so it goes first; the folder goes once
    // neither is left.
    void TearDown() override
    {
        EXPECT_TRUE(services.ScriptUsedUp());
        view.reset();
        doc.reset();
        fs::remove_all(folder);
    }

    void Generate(unsigned seed)
    {
        // Seeded directly before generating, so that no other rand() call can shift the sequence
        // that the tool starts from the same number.
        std::srand(seed);
        doc->OnGenerate();
    }

    // The report as the results view decodes it.
    std::string ReportUtf8() const
    {
        // A report from a Windows-1252 list is in that list's bytes, so E9 has to become C3 A9
        // before it can be compared with UTF-8. The other report is UTF-8 already.
        return GetParam().windows1252 ? CRtfCodePage().ToUtf8(doc->ReportText()) : doc->ReportText();
    }

    // Queues its own dialog answer, so it can be called repeatedly; later calls write over the
    // same file. It uses EXPECT because googletest's ASSERT macros cannot return from a function
    // that has a result.
    std::string Saved()
    {
        const std::string path = (folder / "saved.qvn").string();
        services.AnswerFileDialog(true, path);
        EXPECT_TRUE(doc->OnSaveDocumentAs());
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), FileResult::Ok);
        return bytes;
    }

    // zellomir-cli with the same list, levels and seed; its standard output, or OUT's bytes.
    std::string Cli(const QStringList& arguments, const char* out = nullptr)
    {
        // A missing tool fails the test and does not skip it, so a wrongly configured build cannot
        // pass unnoticed.
        const char* program = std::getenv("ZELLOMIR_CLI");
        if (program == nullptr || !fs::exists(program)) {
            ADD_FAILURE() << "ZELLOMIR_CLI does not name the built program";
            return {};
        }
        QProcess process;
        QStringList all = arguments;
        // With a file name given, the tool writes there and the bytes are read back from disk;
        // otherwise its standard output is the result.
        if (out != nullptr)
            all << QStringLiteral("-o") << QString::fromStdString((folder / out).string());
        process.start(QString::fromLocal8Bit(program), all);
        // Waits at most 30 seconds, so a tool that hangs fails the test and does not block the
        // whole run.
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        if (out == nullptr)
            return process.readAllStandardOutput().toStdString();
        std::string bytes;
        EXPECT_EQ(ReadFileBytes((folder / out).string(), bytes), FileResult::Ok);
        return bytes;
    }

    // Must say the same as SetUp: level 1 with two picks, level 2 with five.
    QStringList GenerateArguments(unsigned seed) const
    {
        return {QStringLiteral("generate"), QString::fromStdString(list), QStringLiteral("--level"),
                QStringLiteral("1=2"),      QStringLiteral("--level"),    QStringLiteral("2=5"),
                QStringLiteral("--seed"),   QString::number(seed)};
    }

    fs::path folder;
    std::string list;
    // Declared before the document, which holds on to it, so that it is destroyed after the
    // document.
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_P(ResultsDocumentTest, TheProgramTheCoreAndTheToolWriteTheSameBytes)
{
    // A wrong guess at the encoding would make every comparison below fail in a confusing way, so
    // the test stops here first.
    ASSERT_EQ(doc->Encoding(), GetParam().windows1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8);
    for (const unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        Generate(seed);
        // Makes sure that a report with both levels exists; two empty texts would also compare
        // equal.
        ASSERT_NE(doc->ReportText().find("Level 2:"), std::string::npos);
        const std::string written = WriteRtf(*view->document()).toStdString();
        // Compares the live document, as the RTF writer sees it with all its formats, against RTF
        // made from the bare text.
        EXPECT_EQ(written, PlainTextToRtf(ReportUtf8()));
        EXPECT_EQ(Saved(), written);
        // The file of the last seed stays in the folder and is read back after the loop, when the
        // view still shows that same report.
        EXPECT_EQ(Cli(GenerateArguments(seed), "tool.qvn"), written);
        EXPECT_EQ(Cli(GenerateArguments(seed), "tool.RTF"), written) << "the extension's case does not matter";
        // Compared with the undecoded report: for the Windows-1252 list the tool has to keep the
        // list's own bytes and not turn them into UTF-8.
        EXPECT_EQ(Cli(GenerateArguments(seed), "tool.txt"), doc->ReportText()) << "other names get the report";
    }
    // What the tool prints of a results document is what the view shows.
    EXPECT_EQ(Cli({QStringLiteral("text"), QString::fromStdString((folder / "tool.qvn").string())}),
              view->toPlainText().toStdString());
}

// Neither what was typed before Generate! nor the desktop's font shows in the saved bytes.
TEST_P(ResultsDocumentTest, TheBytesDoNotDependOnTheMachineOrOnEarlierText)
{
    // The font belongs to the whole process, so it is kept here and put back below for the tests
    // that follow.
    const QFont desktop = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Serif"), 17, QFont::Bold));
    QApplication::processEvents();  // the widgets hear of it by events
    QFont bold = view->currentFont();
    bold.setBold(true);
    bold.setPointSize(30);
    // Sets the format of what is typed next, so the keys below leave bold 30 point text in the
    // view before the report arrives.
    view->setCurrentFont(bold);
    QTest::keyClicks(view.get(), "notes in another format");
    Generate(3);
    // Taken while the foreign font is still in force; after the restore the test would prove
    // nothing about it.
    const std::string written = WriteRtf(*view->document()).toStdString();
    QApplication::setFont(desktop);
    QApplication::processEvents();
    EXPECT_EQ(written, PlainTextToRtf(ReportUtf8()));
}

// The case names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lists, ResultsDocumentTest, testing::ValuesIn(ListCases()),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The text the program shows, less the characters that stand for its pictures.
QString ShownWithoutPictures(const QTextDocument& document)
{
    // Paragraph ends and pictures take one character each in this string, as they do in the
    // document, so fragment positions can serve as indexes into it.
    QString text = document.toPlainText();
    std::vector<QTextFragment> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back(it.fragment());
        }
    }
    // Goes from the last picture to the first, so that the positions still to come stay right.
    // With pictures at 3 and 7, removing the one at 3 first would move the other to 6. Equal
    // pictures side by side can share a fragment, hence length() and not 1.
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture)
        text.remove(picture->position(), picture->length());
    return text;
}

// The same text as the program shows after reading, and the same answer whether it reads at all.
void ExpectSameText(const QByteArray& rtf)
{
    QTextDocument document;
    const bool read = ReadRtf(rtf, document).ok;
    // Input that both readers refuse counts as agreement, and then no text is compared.
    std::string text = "unread";
    std::string error;
    ASSERT_EQ(RtfToPlainText(rtf.toStdString(), text, error), read) << error;
    if (read) {
        EXPECT_EQ(text, ShownWithoutPictures(document).toStdString());
    }
}

QByteArray Fixture(const char* name)
{
    // The data folder is a string literal macro, joined to the rest at compile time. A file that
    // cannot be opened fails the test by name.
    QFile file(QStringLiteral(ZELLOMIR_TEST_DATA "/rtf/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(RtfToPlainTextAgainstTheReader, FilesOfWordProcessors)
{
    for (const char* name : {"libreoffice_formatted.rtf", "libreoffice_plain.rtf", "wordpad_style.rtf"}) {
        SCOPED_TRACE(name);
        ExpectSameText(Fixture(name));
    }
}

TEST(RtfToPlainTextAgainstTheReader, DocumentsTheProgramWrites)
{
    QTextDocument document;
    // Registered under the name that the picture format below uses, so that the writer can find
    // the image.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p.png")),
                         QImage(4, 3, QImage::Format_RGB32));
    QTextCursor cursor(&document);
    // One string holds Windows line ends, an accented letter, a tab, an emoji that needs a
    // surrogate pair, a no-break space and a line separator that breaks the line without ending
    // the paragraph.
    cursor.insertText(QString::fromUtf8("Level 1:\r\n  Caf\xC3\xA9\tMagic \xF0\x9F\x98\x80\xC2\xA0x\xE2\x80\xA8y\r\n"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("bold"), bold);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("p.png"));
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("\n"));
    cursor.insertImage(picture);
    // The plain format is passed explicitly, so that this text does not carry on the format in
    // front of the cursor.
    cursor.insertText(QString::fromUtf8("\r\n\xE4\xB8\xAD \\{}\r\n\r\n"), QTextCharFormat());
    ExpectSameText(WriteRtf(document));
    ExpectSameText(QByteArray::fromStdString(PlainTextToRtf("Level 1:\r\n  Sp\xC3\xA9ll\r\n\r\n")));
}

TEST(RtfToPlainTextAgainstTheReader, Constructs)
{
    const char* const inputs[] = {
        R"({\rtf1 a\par b\line c})",
        "{\\rtf1 a\\\nb\\\r\nc}",
        "{\\rtf1 a\tb\x01"
        "c}",
        R"({\rtf1 \b bold\b0  two\tab  x})",
        R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80\'9f\'81})",
        R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})",
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'cf\f0\'cf})",
        R"({\rtf1 \uc2\u233\'e9\'e9x\u233 abx {\uc0 \u233 y}\u8220\ldblquote z})",
        R"({\rtf1 \u-10179?\u-8704? \u-3? \u55357?x})",
        R"({\rtf1 a\~b\-c\_d \emdash\bullet})",
        R"({\rtf1 a{\*\unknownthing secret {\b nested}}b{\stylesheet s}{\info i}})",
        R"({\rtf1 see {\field{\*\fldinst HYPERLINK "https://example.invalid/"}{\fldrslt shown}} here})",
        R"({\rtf1 {\object\objemb{\*\objclass Paint}{\*\objdata 0105}{\result kept}}})",
        R"({\rtf1 {\listtext 1.\tab}Item {\upr{ansi copy}{\*\ud{unicode \u233?}}}})",
        R"({\rtf1 a{\v hidden}b\v c\v0 d})",
        R"({\rtf1 a\page b\par\page c\sect d})",
        R"({\rtf1 \trowd\cellx100\cellx200 a\cell b\cell\row c\tab\row\cell\row})",
        R"({\rtf1 a\par\par})",
        R"({\rtf1 a\u13?\u10?b\u13?{\b\u10?}c\u8233?d\u64976?e\u8232?f\u160?g})",
        R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a}\par})",
        R"({\rtf1 an object replacement character as text: \u-4?})",
        R"({\rtf1})",
        "\xEF\xBB\xBF \r\n\t{\\rtf1 a}",
        R"({\rtf1 {\b a {\i b)",
        "{\\rtf1 a\\bin3 xyzb{\\*\\foo \\bin4 {}\\{}c}",
        "hello",
        "x{\\rtf1 a}",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        ExpectSameText(QByteArray(input));
    }
}

// Both braces stand in the table twice, which doubles their odds, so that groups open and close
// often.
TEST(RtfToPlainTextAgainstTheReader, Garbage)
{
    // Pieces of RTF's own syntax in random order, so that the garbage reaches every state.
    const char* const pieces[] = {"{",
                                  "}",
                                  "{",
                                  "}",
                                  "\\par ",
                                  "\\line ",
                                  "\\tab",
                                  "\\cell",
                                  "\\row",
                                  "\\page",
                                  "\\sect",
                                  "\\b ",
                                  "\\v ",
                                  "\\v0 ",
                                  "\\plain ",
                                  "\\f1 ",
                                  "\\deff1",
                                  "\\uc2 ",
                                  "\\uc0",
                                  "\\u233?",
                                  "\\u13?",
                                  "\\u10?",
                                  "\\u160 ",
                                  "\\u8233?",
                                  "\\'e9",
                                  "\\'8",
                                  "\\*",
                                  "\\*\\unknown ",
                                  "\\fonttbl",
                                  "{\\fonttbl{\\f1\\fcharset204 C;}}",
                                  "\\colortbl",
                                  "\\field",
                                  "\\fldinst",
                                  "\\fldrslt",
                                  "\\upr",
                                  "\\ud",
                                  "\\stylesheet",
                                  "\\bin2 ",
                                  "\\~",
                                  "\\\r\n",
                                  "\\{",
                                  "\\\\",
                                  ";",
                                  "abc",
                                  " ",
                                  "\t",
                                  "\r\n",
                                  "\xE9",
                                  "\x01"};
    // The fixed seed makes a failing input come back on the next run.
    std::mt19937 random(5);
    // Both ends of the distribution are included, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 200);
    for (int i = 0; i < 500; ++i) {
        // Starts as RTF does, so that the random pieces act on a document that has begun; whether
        // its groups are ever closed is left to chance.
        QByteArray rtf = "{\\rtf1 ";
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            rtf += pieces[pick(random)];
        SCOPED_TRACE(rtf.toStdString());
        ExpectSameText(rtf);
    }
}

}  // namespace
