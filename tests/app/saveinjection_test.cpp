// SPDX-License-Identifier: GPL-3.0-or-later
// Failure injection for every save, with real files: the spell source file and the
// results document are saved onto a full disk, a read-only mount, a folder, into a
// folder that vanished and under names the system refuses. Each failure must leave
// the old file byte for byte, say so, keep the unsaved changes, and lose nothing:
// a save to a good place afterwards writes all of them.
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "core/textfile.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Trouble {
    DiskTooSmall,   // the old file fits, the new one does not
    DiskFull,       // not a byte left
    ReadOnlyMount,  // the file system was remounted read-only
    ReadOnlyBindMount,
    TargetIsAFolder,  // a folder now stands where the file was
    FolderVanished,   // the folder went away after it was chosen
    NameTooLong,      // one byte over NAME_MAX
    PathTooLong,      // over PATH_MAX as a whole
};

enum class Save {
    SourceFile,         // Save Source File, through its dialog
    ResultsDocumentAs,  // Save As, through its dialog
    ResultsDocument,    // Save of a document saved to that file before
};

struct TroubleCase {
    const char* name;
    Trouble trouble;
    bool needsMount;
    // A file was saved there before the trouble began; a name the system refuses
    // never held one.
    bool oldFile;
};

const TroubleCase troubles[] = {
    {"disk_too_small", Trouble::DiskTooSmall, true, true},
    {"disk_full", Trouble::DiskFull, true, true},
    {"read_only_mount", Trouble::ReadOnlyMount, true, true},
    {"read_only_bind_mount", Trouble::ReadOnlyBindMount, true, true},
    {"target_is_a_folder", Trouble::TargetIsAFolder, false, true},
    {"folder_vanished", Trouble::FolderVanished, false, true},
    {"name_too_long", Trouble::NameTooLong, false, false},
    {"path_too_long", Trouble::PathTooLong, false, false},
};

struct InjectionCase {
    TroubleCase trouble;
    Save save;
};

std::vector<InjectionCase> AllCases()
{
    std::vector<InjectionCase> cases;
    for (const TroubleCase& trouble : troubles) {
        for (const Save save : {Save::SourceFile, Save::ResultsDocumentAs, Save::ResultsDocument}) {
            if (save != Save::ResultsDocument || trouble.oldFile)
                cases.push_back({trouble, save});
        }
    }
    return cases;
}

void PrintTo(const InjectionCase& c, std::ostream* out) { *out << c.trouble.name; }

std::string CaseName(const testing::TestParamInfo<InjectionCase>& info)
{
    const char* save = info.param.save == Save::SourceFile ? "source_file"
        : info.param.save == Save::ResultsDocumentAs       ? "results_document_save_as"
                                                           : "results_document_save";
    return std::string(info.param.trouble.name) + "_" + save;
}

std::string ReadBytes(const fs::path& path)
{
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path.string(), bytes), FileResult::Ok) << path;
    return bytes;
}

// A path over PATH_MAX cannot even be asked about; it exists for no one.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// Enough that neither save fits the small disk.
constexpr int bigSpellCount = 3000;

std::string SpellLine(int i)
{
    return "Tome of Many Pages|Spell number " + std::to_string(i) + "|Arcane|1|" + std::to_string(i % 300);
}

class SaveInjectionTest : public testing::TestWithParam<InjectionCase> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zellomir-inject-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        std::ofstream(base / "start.qvl", std::ios::binary) << "* small list\nTome|Spark|Fire|1|12\n";
        services.AnswerFileDialog(true, (base / "start.qvl").string());
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        services.calls.clear();
    }

    void TearDown() override
    {
        EXPECT_TRUE(services.ScriptUsedUp());
        doc.reset();
        view.reset();
        for (auto mountPoint = mounts.rbegin(); mountPoint != mounts.rend(); ++mountPoint)
            umount2(mountPoint->c_str(), MNT_DETACH);
        fs::remove_all(base);
    }

    std::string Ext() const { return GetParam().save == Save::SourceFile ? ".qvl" : ".qvn"; }

    // Mounts a tmpfs of the given size; false (and the test skips) where mounting is not allowed.
    bool MountDisk(const fs::path& where, const char* size)
    {
        fs::create_directories(where);
        if (geteuid() != 0 || mount("tmpfs", where.c_str(), "tmpfs", 0, size) != 0)
            return false;
        mounts.push_back(where.string());
        return true;
    }

    // Where the save goes, with the place made ready; empty when the test must skip.
    fs::path Place(Trouble trouble)
    {
        const std::string name = "target" + Ext();
        switch (trouble) {
        case Trouble::DiskTooSmall: return MountDisk(base / "disk", "size=64k") ? base / "disk" / name : fs::path();
        case Trouble::DiskFull: return MountDisk(base / "disk", "size=256k") ? base / "disk" / name : fs::path();
        case Trouble::ReadOnlyMount: return MountDisk(base / "disk", "size=1m") ? base / "disk" / name : fs::path();
        case Trouble::ReadOnlyBindMount: {
            fs::create_directories(base / "files");
            fs::create_directories(base / "view");
            if (geteuid() != 0 ||
                mount((base / "files").c_str(), (base / "view").c_str(), nullptr, MS_BIND, nullptr) != 0)
                return fs::path();
            mounts.push_back((base / "view").string());
            return base / "view" / name;
        }
        case Trouble::TargetIsAFolder: return base / name;
        case Trouble::FolderVanished: fs::create_directories(base / "gone"); return base / "gone" / name;
        case Trouble::NameTooLong: return base / (std::string(NAME_MAX + 1 - Ext().size(), 'n') + Ext());
        case Trouble::PathTooLong: {
            fs::path path = base;
            while (path.string().size() <= PATH_MAX)
                path /= std::string(200, 'd');
            return path / name;
        }
        }
        return fs::path();
    }

    // The trouble strikes after the old file was saved and before the next save.
    void Spoil(Trouble trouble, const fs::path& target)
    {
        switch (trouble) {
        case Trouble::DiskFull: {
            // Fill every last block; the old file stays.
            std::ofstream filler(target.parent_path() / "filler", std::ios::binary);
            const std::string chunk(4096, 'f');
            while (filler.write(chunk.data(), std::streamsize(chunk.size())) && filler.flush()) { }
            break;
        }
        case Trouble::ReadOnlyMount:
            ASSERT_EQ(mount("tmpfs", target.parent_path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
            break;
        case Trouble::ReadOnlyBindMount:
            ASSERT_EQ(mount(nullptr, target.parent_path().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr),
                      0);
            break;
        case Trouble::TargetIsAFolder:
            fs::remove(target);
            fs::create_directory(target);
            std::ofstream(target / "inside", std::ios::binary) << "keep";
            break;
        case Trouble::FolderVanished:
            // While the save dialog is up, so the name chosen is already gone; a save without a dialog
            // finds it gone at once.
            if (GetParam().save == Save::ResultsDocument) {
                fs::remove_all(target.parent_path());
            } else {
                services.whileShowing = [target](const ServiceCall& call) {
                    if (call.kind == ServiceCall::Kind::SaveDialog)
                        fs::remove_all(target.parent_path());
                };
            }
            break;
        case Trouble::DiskTooSmall:
        case Trouble::NameTooLong:
        case Trouble::PathTooLong: break;
        }
    }

    // A save that succeeds, the way the user makes one.
    void SaveWell(const fs::path& target)
    {
        if (GetParam().save == Save::SourceFile) {
            services.AnswerFileDialog(true, target.string());
            ASSERT_TRUE(SaveSourceFileOfDocument());
        } else {
            ASSERT_TRUE(doc->SaveDocumentTo(QString::fromStdString(target.string())));
        }
    }

    bool SaveSourceFileOfDocument()
    {
        doc->OnSaveSourceFile();
        return doc->SpellList().modified == 0;
    }

    // Changes worth keeping, and more of them than the small disk holds.
    void Edit()
    {
        if (GetParam().save == Save::SourceFile) {
            for (int i = 0; i < bigSpellCount; ++i)
                doc->SpellList().AddSpell(0, CDynString(("Spell number " + std::to_string(i)).c_str()),
                                          CDynString("Tome of Many Pages"), CDynString("Arcane"), CDynString(""),
                                          CDynString(std::to_string(i % 300).c_str()));
            ASSERT_EQ(doc->SpellList().modified, 1);
            return;
        }
        for (int i = 0; i < bigSpellCount; ++i)
            doc->SpellList().AddSpellLine(CDynString(SpellLine(i).c_str()));
        doc->SpellList().SetLevelEnabled(0, 1);
        doc->SpellList().SetRequestedCount(0, bigSpellCount);
        doc->OnGenerate();
        QTest::keyClicks(view.get(), "Notes for tonight");
        ASSERT_TRUE(doc->IsModified());
    }

    // What a good save would write now.
    std::string Unsaved() const
    {
        if (GetParam().save == Save::SourceFile)
            return FormatSpellSourceFile(doc->SpellList());
        return WriteRtf(*view->document()).toStdString();
    }

    std::vector<std::string> EntriesOf(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path base;
    std::vector<std::string> mounts;
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_P(SaveInjectionTest, AFailedSaveKeepsTheOldFileSaysSoAndKeepsTheChanges)
{
    const TroubleCase& trouble = GetParam().trouble;
    const Save save = GetParam().save;
    const fs::path target = Place(trouble.trouble);
    if (target.empty())
        GTEST_SKIP() << "mounting needs root and a system that allows it";

    std::string oldBytes;
    std::vector<std::string> folderBefore;
    if (trouble.oldFile) {
        if (save != Save::SourceFile)
            QTest::keyClicks(view.get(), "First results");
        SaveWell(target);
        oldBytes = ReadBytes(target);
        ASSERT_FALSE(oldBytes.empty());
    }
    Edit();
    Spoil(trouble.trouble, target);
    if (Exists(target.parent_path()))
        folderBefore = EntriesOf(target.parent_path());
    const QString fileNameBefore = doc->FileName();
    const std::string unsaved = Unsaved();
    services.calls.clear();

    bool saved = true;
    std::string expectedMessage;
    switch (save) {
    case Save::SourceFile:
        services.AnswerFileDialog(true, target.string());
        services.AnswerMessage(MessageAnswer::Ok);
        saved = SaveSourceFileOfDocument();
        expectedMessage = "There was an error saving file: " + target.string();
        break;
    case Save::ResultsDocumentAs:
        services.AnswerFileDialog(true, target.string());
        services.AnswerMessage(MessageAnswer::Ok);
        saved = doc->OnSaveDocumentAs();
        expectedMessage = "Could not save " + target.string() + ". The file on disk was left as it was.";
        break;
    case Save::ResultsDocument:
        ASSERT_EQ(doc->FileName(), QString::fromStdString(target.string()));
        services.AnswerMessage(MessageAnswer::Ok);
        saved = doc->OnSaveDocument();
        expectedMessage = "Could not save " + target.string() + ". The file on disk was left as it was.";
        break;
    }
    EXPECT_FALSE(saved);

    // The error is shown, once, as the save's own box.
    const std::vector<ServiceCall> messages = services.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, expectedMessage);
    EXPECT_EQ(messages[0].caption, save == Save::SourceFile ? "Error" : "Zellomir");
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);

    // The old file, byte for byte, and nothing left beside it.
    switch (trouble.trouble) {
    case Trouble::TargetIsAFolder:
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(ReadBytes(target / "inside"), "keep");
        break;
    case Trouble::FolderVanished: EXPECT_FALSE(Exists(target.parent_path())); break;
    default:
        if (trouble.oldFile) {
            EXPECT_EQ(ReadBytes(target), oldBytes);
        }
        break;
    }
    if (Exists(target.parent_path())) {
        EXPECT_EQ(EntriesOf(target.parent_path()), folderBefore);
    }
    if (!trouble.oldFile) {
        EXPECT_EQ(EntriesOf(base), std::vector<std::string>{"start.qvl"});
    }

    // The changes are still unsaved, and all of them are still there.
    if (save == Save::SourceFile) {
        EXPECT_EQ(doc->SpellList().modified, 1);
    } else {
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->FileName(), fileNameBefore);
    }
    EXPECT_EQ(Unsaved(), unsaved);
    services.whileShowing = nullptr;
    const fs::path rescue = base / ("rescue" + Ext());
    SaveWell(rescue);
    EXPECT_EQ(ReadBytes(rescue), unsaved);
}

INSTANTIATE_TEST_SUITE_P(EverySave, SaveInjectionTest, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
