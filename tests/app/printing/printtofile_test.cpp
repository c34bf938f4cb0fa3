// SPDX-License-Identifier: GPL-3.0-or-later
// Printing to a file is saving a file: whichever engine draws the pages, a print
// that is refused or fails leaves the old file byte for byte, says so once, and
// leaves nothing beside it; one that succeeds keeps the file's link and mode.
#include "app/printing/pageprinter.h"
#include "app/printing/printcommands.h"
#include "core/textfile.h"
#include "guisupport/pdfreading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The content of a document decides which engine prints it, so the tests choose an engine through
// the text they build. Fill turns a kind into such a text, and the suite at the end runs each
// TEST_P once per kind.
enum class Kind {
    PlainReport,  // drawn by our own PDF writer
    OneBoldWord,  // drawn by Qt's print engine
};

struct KindCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    Kind kind;
};

const KindCase kinds[] = {{"plain_report", Kind::PlainReport}, {"one_bold_word", Kind::OneBoldWord}};

void Fill(QTextDocument& text, Kind kind, int lines)
{
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QStringList all;
    for (int i = 1; i <= lines; ++i)
        all << QStringLiteral("Line%1 Magic Missile (Players Handbook) page %2").arg(i).arg(100 + i);
    text.setPlainText(all.join('\n'));
    if (kind == Kind::OneBoldWord) {
        QTextCursor cursor(&text);
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
}

// A failed read marks the test as failed but does not stop it.
std::string Read(const fs::path& path)
{
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path.string(), bytes), FileResult::Ok) << path;
    return bytes;
}

std::vector<std::string> EntriesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared with a fixed list. Comparing the whole list also catches a temporary file left
    // behind.
    std::sort(names.begin(), names.end());
    return names;
}

class PrintToFileTest : public testing::TestWithParam<KindCase> {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zellomir-print-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        // Each report is collected, so comparing with a list of one text checks the wording and
        // that it was said only once.
        commands.SetFailureReporter([this](const std::string& text) { failures.push_back(text); });
    }

    void TearDown() override
    {
        // The mount has to go before the folder is removed, since a mount point cannot be deleted.
        // MNT_DETACH takes it out of the tree even if something still has a file open there.
        if (mounted)
            umount2((base / "disk").c_str(), MNT_DETACH);
        fs::remove_all(base);
    }

    // Calls the page printer directly, and sets the target again each time so that one printer can
    // serve several files.
    bool Print(const QTextDocument& text, const fs::path& target)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target.string()));
        return pages.PrintDirect(text, printer);
    }

    fs::path base;
    bool mounted = false;
    QPrinter printer{QPrinter::HighResolution};
    CPrintCommands commands;
    // Refers to the page printer that commands hands out, so it must be declared after commands.
    CPagePrinter& pages = commands.Pages();
    std::vector<std::string> failures;
};

TEST_P(PrintToFileTest, ALinkPlantedInAStickyFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a link another owner needs root";
    fs::create_directory(base / "victim");
    std::ofstream(base / "victim" / "precious.txt") << "precious";
    fs::create_directory(base / "shared");
    // World-writable with the sticky bit, like /tmp: anyone may put an entry here, but only its
    // owner, the folder's owner or root may remove it.
    ASSERT_EQ(chmod((base / "shared").c_str(), 01777), 0);
    const fs::path link = base / "shared" / "out.pdf";
    fs::create_symlink(base / "victim" / "precious.txt", link);
    // lchown changes the link itself, where chown would follow it and change precious.txt. The
    // link now belongs to neither root nor the owner of the folder.
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);

    QTextDocument text;
    Fill(text, GetParam().kind, 40);
    EXPECT_FALSE(Print(text, link));
    EXPECT_EQ(failures, std::vector<std::string>{"Could not print to the file " + link.string() + "."});
    EXPECT_EQ(Read(base / "victim" / "precious.txt"), "precious");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(EntriesOf(base / "shared"), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(EntriesOf(base / "victim"), std::vector<std::string>{"precious.txt"});
}

TEST_P(PrintToFileTest, AFullDiskLeavesTheOldFileWhole)
{
    fs::create_directory(base / "disk");
    // The mount is tried only as root, and a system that forbids it even then skips the test. The
    // small size lets the disk be filled quickly.
    if (geteuid() != 0 || mount("tmpfs", (base / "disk").c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "mounting needs root and a system that allows it";
    mounted = true;
    const fs::path target = base / "disk" / "old.pdf";
    QTextDocument small;
    Fill(small, GetParam().kind, 3);
    // The old file is a real print made while there is still room, and its bytes are kept for
    // comparison.
    ASSERT_TRUE(Print(small, target));
    const std::string old = Read(target);
    {
        std::ofstream filler(base / "disk" / "filler", std::ios::binary);
        const std::string chunk(4096, 'f');
        // Flushing after each block brings the error out as soon as the disk is full, instead of
        // leaving data in the stream's buffer. At most 64 blocks of 4096 bytes fit in 256k. The
        // enclosing block closes the file before the print starts.
        while (filler.write(chunk.data(), std::streamsize(chunk.size())) && filler.flush()) { }
    }
    const std::vector<std::string> before = EntriesOf(base / "disk");

    QTextDocument text;
    Fill(text, GetParam().kind, 400);
    EXPECT_FALSE(Print(text, target));
    EXPECT_EQ(failures, std::vector<std::string>{"Could not print to the file " + target.string() + "."});
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(EntriesOf(base / "disk"), before);
}

TEST_P(PrintToFileTest, PrintingOverAFileKeepsItsLinkAndItsMode)
{
    const fs::path target = base / "kept.pdf";
    std::ofstream(target) << "old text";
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The link's target is relative, so it is resolved from the folder that holds the link.
    fs::create_symlink("kept.pdf", base / "link.pdf");

    QTextDocument text;
    Fill(text, GetParam().kind, 3);
    ASSERT_TRUE(Print(text, base / "link.pdf"));
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(fs::is_symlink(base / "link.pdf"));
    struct stat status { };
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(PdfPageWords(QString::fromStdString(target.string()), 1), Words(text.toPlainText()));
    EXPECT_EQ(EntriesOf(base), (std::vector<std::string>{"kept.pdf", "link.pdf"}));
}

TEST_P(PrintToFileTest, ACancelledPrintLeavesTheOldFileWhole)
{
    const fs::path target = base / "old.pdf";
    std::ofstream(target) << "old text";
    QTextDocument text;
    Fill(text, GetParam().kind, 400);

    // Cancelled on the fourth sheet.
    std::vector<PrintStep> steps;
    pages.SetProgress([&](PrintStep step, int done, int) {
        steps.push_back(step);
        // Returning false cancels. Laying out may go on, and printing passes with 0, 1 and 2
        // sheets done and stops when 3 are.
        return step != PrintStep::Printing || done < 3;
    });
    EXPECT_FALSE(Print(text, target));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), PrintStep::LayingOut);
    EXPECT_EQ(steps.back(), PrintStep::Printing);
    // The callback refers to the local steps and would cancel the later jobs too, so it is removed
    // before them.
    pages.SetProgress({});

    // Cancel in the progress dialog, here shown at once.
    commands.SetProgressDelay(0);
    QString shown;
    // Fires once, when events are first processed inside PrintDirect, so the dialog must already
    // be visible by then. Being a single shot, it leaves the second PrintDirect below alone.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible()) {
                shown = dialog->labelText();
                dialog->findChild<QPushButton*>()->click();
            }
    });
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(target.string()));
    EXPECT_FALSE(commands.PrintDirect(text, printer));
    EXPECT_EQ(shown, QStringLiteral("Laying out the pages..."));

    // Neither cancelled job may count as a failure: the user asked for it and needs no message.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(Read(target), "old text");
    EXPECT_EQ(EntriesOf(base), std::vector<std::string>{"old.pdf"});
    // Without Cancel, the same job prints.
    EXPECT_TRUE(commands.PrintDirect(text, printer));
    EXPECT_EQ(PdfPageWords(QString::fromStdString(target.string()), 1).first(), QStringLiteral("Line1"));
}

// A bold word on top of a long report: its first page goes to Qt's engine, the
// others to our writer, and the two are joined. Cancelled at any step of that,
// the job writes nothing.
TEST_F(PrintToFileTest, ACancelledJobOfBothEnginesLeavesTheOldFileWhole)
{
    const fs::path target = base / "old.pdf";
    QTextDocument text;
    Fill(text, Kind::OneBoldWord, 1500);
    // Counts the printing reports of a job that runs to its end, which gives the cancel points
    // below. Laying out is not counted.
    int calls = 0;
    pages.SetProgress([&](PrintStep step, int, int) {
        calls += step == PrintStep::Printing;
        return true;
    });
    ASSERT_TRUE(Print(text, target));
    const QString pdf = QString::fromStdString(target.string());
    // The font list shows that both engines contributed: a font under the tag ZLMRAA+, and the
    // bold face of the first word. Without this the test could pass with one engine doing
    // everything.
    EXPECT_TRUE(RunTool({"pdffonts", pdf}).contains(QStringLiteral("ZLMRAA+")));
    EXPECT_TRUE(RunTool({"pdffonts", pdf}).contains(QStringLiteral("DejaVuSans-Bold")));
    const int printingCalls = calls;
    ASSERT_GT(printingCalls, 30);

    // The first report, the middle, the last but one and the very last. Even a cancel at the last
    // one must come before the old file is replaced.
    for (const int cancelAt : {1, printingCalls / 2, printingCalls - 1, printingCalls}) {
        SCOPED_TRACE(cancelAt);
        std::ofstream(target) << "old text";
        calls = 0;
        pages.SetProgress([&](PrintStep step, int, int) {
            calls += step == PrintStep::Printing;
            // With cancelAt 1 the first printing report is refused, while laying out passes
            // because calls is still 0.
            return calls < cancelAt;
        });
        EXPECT_FALSE(Print(text, target));
        EXPECT_TRUE(failures.empty());
        EXPECT_EQ(Read(target), "old text");
        EXPECT_EQ(EntriesOf(base), std::vector<std::string>{"old.pdf"});
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, PrintToFileTest, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
