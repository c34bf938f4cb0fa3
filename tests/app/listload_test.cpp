// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a spell list in the shown window runs on Qt's worker with its progress
// dialog: the window turns its event loop meanwhile, a finished load is the load
// it always was, and a load that is cancelled, cannot be read or runs out of
// memory leaves the list, the view, the title and Recent Spell Lists as they were;
// so does an import that runs out of memory.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "core/textfile.h"
#include "resources/commandids.h"
#include "spells/spellsourcefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

enum class ReadFault { None, Fails, OutOfMemory };

// Qt's own worker and progress dialog. Boxes and file dialogs are answered here;
// the read on the worker waits until the test lets it go, and then fails as told.
class CWorkerServices : public CQtServices {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons buttons, MessageIcon,
                              MessageOwner) override
    {
        messages.push_back(text);
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override { return {true, chosen}; }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override { return {false, request.initialName}; }
    FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) override
    {
        const FileResult result = ReadTextPieces(path, pieces);
        reading.store(true);
        while (held.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (fault == ReadFault::Fails)
            return FileResult::ReadFailed;
        if (fault == ReadFault::OutOfMemory)
            throw std::bad_alloc();
        return result;
    }

    std::vector<std::string> messages;
    std::string chosen;  // what the open dialog answers
    std::atomic<bool> held{false};
    std::atomic<bool> reading{false};
    std::atomic<ReadFault> fault{ReadFault::None};
};

// What a load must leave alone when it does not happen.
struct Kept {
    std::string list;  // the list as its file would be saved
    std::vector<int> sourceSelected;
    std::vector<int> typeSelected;
    std::vector<int> levelSettings;
    int modified = 0;
    QString view;
    QString title;
    QString status;
    QStringList recent;

    bool operator==(const Kept&) const = default;
};

class ListLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        oldList = Write("old.qvl", "* my own list\nTome|Glow|Light|1\nCodex|Zap|Fire|2|17\n");
        std::string bytes;
        for (int i = 0; i < bigCount; ++i)
            bytes += "Book " + std::to_string(i % 100) + "|Spell of Art " + std::to_string(i) + "|Type " +
                std::to_string(i % 10) + "|" + std::to_string(i % 10 + 1) + "|" + std::to_string(i % 300) + "\n";
        bigList = Write("big.qvl", bytes);
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        settings->setValue(QStringLiteral("RecentSpellLists"), QStringList{bigList});

        doc = std::make_unique<CZellomirDoc>(services, nullptr, StartupSourceFile{oldList, {}, {}});
        frame = std::make_unique<CMainFrame>(*doc, services, *settings);
        ASSERT_TRUE(frame->Create());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Settings of the old list that a load would reset.
        CSpellList& list = doc->SpellList();
        list.SetLevelEnabled(1, 1);
        list.SetRequestedCount(1, 1);
        list.SetSourceSelected(CDynString("Tome"), 0);
        list.modified = 1;
        QTest::keyClicks(doc->View(), QStringLiteral("my notes"));
        ASSERT_EQ(Recent(), (QStringList{oldList, bigList}));
    }

    QString Write(const char* name, const std::string& bytes) const
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    QStringList Recent() const { return settings->value(QStringLiteral("RecentSpellLists")).toStringList(); }

    Kept Now()
    {
        CSpellList& list = doc->SpellList();
        Kept now;
        now.list = FormatSpellSourceFile(list);
        list.GetSelectionFlags(now.sourceSelected, now.typeSelected);
        for (int level = 0; level < CSpellList::levelCount; ++level) {
            now.levelSettings.push_back(list.GetLevelEnabled(level));
            now.levelSettings.push_back(list.GetRequestedCount(level));
        }
        now.modified = list.modified;
        now.view = doc->View()->toPlainText();
        now.title = frame->windowTitle();
        now.status = frame->statusBar()->currentMessage();
        now.recent = Recent();
        return now;
    }

    // Chooses the big list from Recent Spell Lists, or runs another command, its read held
    // until the progress dialog is up; then presses Cancel there, or not, and lets the read go on.
    void LoadBigList(bool cancel, int command = ID_FILE_MRU_SOURCE1 + 1)
    {
        services.held.store(true);
        services.reading.store(false);
        dialogLabel.clear();
        turns = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            ++turns;
            if (!services.held.load() || !services.reading.load())
                return;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                dialogLabel = dialog->labelText();
                if (cancel) {
                    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                        button->click();
                }
                services.held.store(false);
            }
        });
        driver.start(10);
        frame->Actions()->Action(command)->trigger();
        driver.stop();
        services.held.store(false);
    }

    static constexpr int bigCount = 100000;  // some 4 MiB: several pieces
    QTemporaryDir folder;
    QString oldList;
    QString bigList;
    std::unique_ptr<QSettings> settings;
    CWorkerServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QString dialogLabel;
    int turns = 0;
};

struct UnfinishedCase {
    const char* name;
    bool cancel;
    ReadFault fault;
    const char* message;  // what the box says before the file's name; none when empty
    bool staysRecent;     // the list stays in Recent Spell Lists
};

class UnfinishedLoad : public ListLoadTest, public testing::WithParamInterface<UnfinishedCase> { };

TEST_P(UnfinishedLoad, LeavesTheListTheViewTheTitleAndTheRecentListsAsTheyWere)
{
    const UnfinishedCase& c = GetParam();
    const Kept before = Now();
    services.messages.clear();
    services.fault.store(c.fault);
    LoadBigList(c.cancel);

    EXPECT_EQ(dialogLabel, QStringLiteral("Loading the spell list..."));
    EXPECT_GT(turns, 5) << "the window turned its event loop during the load";
    Kept after = Now();
    if (!c.staysRecent) {
        EXPECT_EQ(after.recent, QStringList{oldList});
        after.recent = before.recent;
    }
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.list, before.list);
    EXPECT_EQ(after.status, before.status);
    // The save prompt, answered No, then what went wrong.
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.front(), "Your Source file has changed.  Save the changes?");
    if (std::string(c.message).empty())
        EXPECT_EQ(services.messages.size(), 1u);
    else
        EXPECT_EQ(services.messages.back(),
                  c.message + bigList.toStdString() +
                      (c.fault == ReadFault::OutOfMemory ? "\n\nThe spell list is as it was." : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfinishedLoad,
    testing::Values(UnfinishedCase{"cancelled", true, ReadFault::None, "", true},
                    UnfinishedCase{"read_fails", false, ReadFault::Fails, "There was an error opening file: ", false},
                    UnfinishedCase{"out_of_memory", false, ReadFault::OutOfMemory,
                                   "There was not enough memory to load file: ", true}),
    [](const testing::TestParamInfo<UnfinishedCase>& info) { return std::string(info.param.name); });

TEST_F(ListLoadTest, AFinishedLoadIsTheLoadAsEverWithTheWindowTurningMeanwhile)
{
    const Kept before = Now();
    LoadBigList(false);
    EXPECT_EQ(dialogLabel, QStringLiteral("Loading the spell list..."));
    EXPECT_GT(turns, 5);

    CSpellList& list = doc->SpellList();
    CSpellList direct;
    std::vector<std::string> pieces;
    ASSERT_EQ(ReadTextPieces(bigList.toStdString(), pieces), FileResult::Ok);
    LoadSpellPieces(direct, pieces, [](double) { return true; });
    EXPECT_EQ(FormatSpellSourceFile(list), FormatSpellSourceFile(direct));
    EXPECT_EQ(list.modified, 0);
    for (int level = 0; level < CSpellList::levelCount; ++level)
        EXPECT_EQ(list.GetLevelEnabled(level), 0);
    EXPECT_EQ(list.GetSourceSelected(0), 1);
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("big.qvl: %1 spells, 100 sources, 10 types").arg(QLocale().toString(bigCount)));
    EXPECT_EQ(Recent(), (QStringList{bigList, oldList}));
    EXPECT_EQ(doc->View()->toPlainText(), before.view);
    EXPECT_EQ(frame->windowTitle(), before.title);
}

// Why the address space cannot be limited here; empty when it can.
std::string WhyNoAddressLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    return "the address sanitizer reserves more address space than any limit here";
#else
    rlimit now{};
    if (getrlimit(RLIMIT_AS, &now) != 0 || now.rlim_cur != RLIM_INFINITY)
        return "the address space is limited already";
    return {};
#endif
}

// Memory that truly runs out: the command runs with the address space limited a little above
// what the process holds, room for the file's pieces and the worker but not for a new list.
void UnderAnAddressLimit(const std::function<void()>& command)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0u);
    const rlimit limited{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    command();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &old), 0);
}

// Some 23 MiB of 600,000 spells, whose list takes about 150 MiB: each row as the format gives it.
std::string ManySpells(const std::string& header, char separator)
{
    std::string bytes = header;
    for (int i = 0; i < 600000; ++i)
        bytes += "Book " + std::to_string(i % 100) + separator + "Spell of Art " + std::to_string(i) + separator +
            "Type " + std::to_string(i % 10) + separator + std::to_string(i % 10 + 1) + separator +
            std::to_string(i % 300 + 1) + "\n";
    return bytes;
}

// The worker's load ends in a box, and the old list is still there.
TEST_F(ListLoadTest, ALoadThatRunsOutOfMemorySaysSoAndKeepsTheOldList)
{
    if (const std::string why = WhyNoAddressLimit(); !why.empty())
        GTEST_SKIP() << why;
    services.chosen = Write("huge.qvl", ManySpells("", '|')).toStdString();
    const Kept before = Now();
    services.messages.clear();
    UnderAnAddressLimit([&] { LoadBigList(false, ID_FILE_LOADSOURCE); });

    EXPECT_TRUE(Now() == before);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages.back(),
              "There was not enough memory to load file: " + services.chosen + "\n\nThe spell list is as it was.");
}

// Import Spell List under the same limit: the spells that do not fit are never the list.
TEST_F(ListLoadTest, AnImportThatRunsOutOfMemorySaysSoAndKeepsTheOldList)
{
    if (const std::string why = WhyNoAddressLimit(); !why.empty())
        GTEST_SKIP() << why;
    services.chosen = Write("huge.csv", ManySpells("source,name,classes,level,page\n", ',')).toStdString();
    const Kept before = Now();
    services.messages.clear();
    UnderAnAddressLimit([&] { frame->Actions()->Action(ID_FILE_IMPORTSOURCE)->trigger(); });

    EXPECT_TRUE(Now() == before);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages.back(),
              "There was not enough memory to import file: " + services.chosen + "\n\nThe spell list is as it was.");
}

// A list dropped on the window while Generate! still puts its report in: the draw
// goes on from the list it began with and ends before the load takes that list away.
TEST_F(ListLoadTest, ADrawStillGoingInEndsBeforeTheLoadTakesTheList)
{
    LoadBigList(false);
    CSpellList& list = doc->SpellList();
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        list.SetLevelEnabled(level, 1);
        list.SetRequestedCount(level, bigCount / CSpellList::levelCount);
    }
    frame->Actions()->Action(ID_GENERATOR_GENERATE)->trigger();
    ASSERT_TRUE(doc->View()->IsReading()) << "the report goes in by parts";
    emit doc->View()->fileDropped(oldList);
    EXPECT_FALSE(doc->View()->IsReading());
    for (int level = 0; level < CSpellList::levelCount; ++level)
        EXPECT_EQ(doc->SpellList().GetPickCount(level), bigCount / CSpellList::levelCount) << level;
    EXPECT_TRUE(doc->ReportText().starts_with("Level 1:\r\n"));
    EXPECT_EQ(doc->SourceFileName(), oldList);
    EXPECT_EQ(doc->SpellList().GetSpellCount(0), 1);
}

}  // namespace
