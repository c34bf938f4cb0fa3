// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli's commands. Every argument and the whole file are checked before
// anything is written, and OUT is replaced atomically (a device is written), so
// an error leaves it whole.
#include "cli/clitool.h"

#include "cli/clioptions.h"
#include "cli/importcommand.h"
#include "cli/keptpicks.h"
#include "cli/linecheck.h"
#include "cli/namecounts.h"
#include "cli/pickformats.h"
#include "cli/standardinput.h"
#include "core/filebytes.h"
#include "core/programnotice.h"
#include "core/textfile.h"
#include "generator/dicerolls.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "generator/spellsetup.h"
#include "generator/spellsetupfile.h"
#include "importing/bytesource.h"
#include "importing/spellimport.h"
#include "rtf/rtfcodepage.h"
#include "rtf/rtfplaintext.h"
#include "spells/spellsourcefile.h"
#include "spells/spelltable.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Parses the arguments, runs one command and returns its exit status. Input comes in through
// ReadBytes, or through LoadTable when a command needs the spell table; output leaves through
// WriteOut or Emit, which sends it to OUT or standard output. Check also writes full blocks itself
// while its report grows. The helpers print their own error line through Fail, so a command only
// passes the status on. A CFileBytes has to outlive the table loaded from it, because the table
// views those bytes.
constexpr int exitOk = 0;
constexpr int exitIgnoredLines = 1;
// Shares the value 1 with exitIgnoredLines: check returns the one and import the other, so the
// command tells them apart.
constexpr int exitRowsLeftOut = 1;
constexpr int exitError = 2;

const char* const usage =
    "Usage:\n"
    "  zellomir-cli generate FILE [--setup SETUP] [--level N=COUNT]... [--source NAME]...\n"
    "                             [--type NAME]...\n"
    "                             [--seed S] [--keep REPORT] [--one-per-name]\n"
    "                             [--format FORMAT] [--lf]\n"
    "                             [-o OUT]\n"
    "  zellomir-cli check FILE\n"
    "  zellomir-cli format FILE [--lf] [-o OUT]\n"
    "  zellomir-cli text FILE\n"
    "  zellomir-cli import FILE [--lf] [-o OUT]\n"
    "  zellomir-cli --help | --version\n"
    "\n"
    "generate  Loads the spell source file FILE, draws random spells and writes the\n"
    "          report (CR LF line ends) to standard output, or to OUT. An OUT named\n"
    "          *.qvn or *.rtf gets the results document instead, the bytes that\n"
    "          Save Document writes after Generate!; *.md, *.json and *.csv get\n"
    "          that format.\n"
    "            --setup SETUP    apply the setup file SETUP (levels, counts, sources,\n"
    "                             types, One Spell per Name) before the options below\n"
    "            --level N=COUNT  generate level N (1 to 10), drawing COUNT spells\n"
    "                             besides its \"!\" spells; other levels are left out;\n"
    "                             COUNT may be dice (NdM, NdM+K, NdM-K), rolled first\n"
    "            --source NAME    draw only from the named sources (repeatable)\n"
    "            --type NAME      draw only from the named spell types (repeatable)\n"
    "            --seed S         seed the random generator with S (0 to 4294967295)\n"
    "                             instead of the time, for a repeatable draw\n"
    "            --keep REPORT    keep the pick lines of REPORT (a report or .qvn\n"
    "                             made earlier from FILE) and draw only what each\n"
    "                             level still lacks\n"
    "            --one-per-name   One Spell per Name: never two spells of the same\n"
    "                             name in one level (lists with a line per class)\n"
    "            --format FORMAT  text (the report, the default), markdown (a\n"
    "                             heading per level), json or csv (one record per\n"
    "                             pick: level, name, type, source, page, mark)\n"
    "check     Lists each line of FILE that loading ignores, as FILE:LINE: reason,\n"
    "          then the number of spells per level, per source and per type.\n"
    "format    Writes FILE in the form in which the program saves a spell list.\n"
    "text      Prints the text of the results document FILE (.qvn, or any RTF file)\n"
    "          in UTF-8, each paragraph on a line of its own.\n"
    "import    Reads spell data from CSV (a header row names the columns) or JSON\n"
    "          (an array of spell objects) and writes it as a spell source file.\n"
    "          Rows that a spell source file cannot hold are left out and listed\n"
    "          on standard error.\n"
    "\n"
    "A FILE or REPORT of \"-\" is standard input; \"-o -\" writes to standard output.\n"
    "\n"
    "Reports and lists keep the CR LF line ends of the files the program writes, on\n"
    "a terminal and in a pipe too; --lf (generate, format, import) ends each line\n"
    "with LF alone instead, for shell pipelines.\n"
    "\n"
    "Exit status: 0 done, 1 check found non-empty lines that loading ignores or\n"
    "import left rows out, 2 error (nothing is written and an existing OUT stays\n"
    "as it was).\n"
    "\n"
    "Report bugs at " ZELLOMIR_HOMEPAGE "\n";

// Returns the status so that a command can end with "return Fail(...)"; helpers that return bool
// drop it and return false.
int Fail(std::ostream& err, const std::string& message)
{
    err << "zellomir-cli: " << message << '\n';
    return exitError;
}

std::string Reason() { return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string(); }

// Says in one line why FILE could not be read, with errno as the reader left it.
void FailReading(const std::string& file, FileResult result, std::ostream& err)
{
    struct stat info;
    const bool notAFile = stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    Fail(err,
         std::string(result == FileResult::CannotOpen ? "cannot open '" : "cannot read '") + file + "'" +
             (notAFile ? ": not a regular file" : Reason()));
}

// Gets the whole of a file, or of in when the name is "-". On false the message is already
// printed, so the caller only returns exitError.
bool ReadBytes(const std::string& file, std::string& bytes, std::istream& in, std::ostream& err)
{
    if (file == "-") {
        std::string error;
        if (!ReadStandardInput(in, bytes, error))
            Fail(err, error);
        return error.empty();
    }
    errno = 0;
    const FileResult result = ReadFileBytes(file, bytes);
    if (result == FileResult::Ok)
        return true;
    FailReading(file, result, err);
    return false;
}

// FILE read into a table as the program loads it; the table views bytes.
bool LoadTable(const std::string& file, CFileBytes& bytes, CSpellTable& table, std::istream& in, std::ostream& err)
{
    if (file == "-") {
        std::string taken;
        if (!ReadBytes(file, taken, in, err))
            return false;
        bytes.Take(std::move(taken));
    } else {
        errno = 0;
        const FileResult result = bytes.Read(file);
        if (result != FileResult::Ok) {
            FailReading(file, result, err);
            return false;
        }
    }
    size_t tooLong = 0;
    if (table.Load(bytes.Bytes(), tooLong))
        return true;
    // The program refuses such a file as one it cannot open.
    Fail(err,
         "cannot open '" + file + "': line " + std::to_string(tooLong) + " is longer than " +
             std::to_string(CDynString::maxLength) + " bytes");
    return false;
}

// The flush comes before the test because a stream may hold the bytes back and meet the error only
// when it passes them on. A stream keeps its failed state, so this also catches a failure in
// blocks that Check wrote earlier.
int WriteOut(const std::string& bytes, std::ostream& out, std::ostream& err)
{
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return Fail(err, "cannot write to standard output");
    return exitOk;
}

// An OUT named like a results document gets one; the case of the extension does not matter.
bool IsResultsDocumentName(const std::string& path)
{
    // Without this, size() - 4 would wrap around for a shorter path and substr would throw.
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    // tolower is defined only for unsigned char values and EOF, so a byte above 127 has to be
    // converted first where char is signed.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".qvn" || extension == ".rtf";
}

// Every CR LF of the text as LF alone.
std::string LineFeedsOnly(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Drops only a CR that stands directly before an LF: "a\r\n\rb" becomes "a\n\rb". The
        // length test keeps a CR at the very end of the text from looking past it.
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    }
    return text;
}

// The text goes to OUT when one was given, else (and for "-o -") to standard output.
int EmitContent(const CCliOptions& options, const ContentWriter& content, std::ostream& out, std::ostream& err)
{
    if (!options.hasOutput || options.output == "-") {
        content([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        });
        out.flush();
        if (!out)
            return Fail(err, "cannot write to standard output");
        return exitOk;
    }
    errno = 0;
    if (WriteFileOrDevice(options.output, content) == FileResult::Ok)
        return exitOk;
    // OUT is written as a new file beside it; where that cannot be made, "no such
    // file" would speak of OUT, which is there.
    struct stat info;
    const int error = errno;
    if (error == ENOENT && stat(options.output.c_str(), &info) == 0) {
        const size_t slash = options.output.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
            : slash == 0                                      ? "/"
                                                              : options.output.substr(0, slash);
        return Fail(err,
                    "cannot write '" + options.output + "': no new file can be made in its folder '" + folder +
                        "' to replace it with");
    }
    errno = error;
    return Fail(err, "cannot write '" + options.output + "'" + Reason());
}

int EmitBytes(const CCliOptions& options, const std::string& bytes, std::ostream& out, std::ostream& err)
{
    return EmitContent(
        options, [&bytes](const std::function<bool(std::string_view)>& put) { return put(bytes); }, out, err);
}

// As EmitBytes; with --lf a text's lines end in LF, while a results document keeps its bytes.
int Emit(const CCliOptions& options, const std::string& bytes, std::ostream& out, std::ostream& err)
{
    // The name "-" is too short to be a document name, so --lf still works with "-o -".
    if (options.lineFeeds && !(options.hasOutput && IsResultsDocumentName(options.output)))
        return EmitBytes(options, LineFeedsOnly(bytes), out, err);
    return EmitBytes(options, bytes, out, err);
}

// Appends "N noun" or "N nouns".
void AppendCount(std::string& out, size_t n, std::string_view noun)
{
    // Room for the 20 digits of the largest 64-bit number, so to_chars cannot run out of space. It
    // writes no terminating zero; the returned ptr marks where the digits end.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    out += ' ';
    out += noun;
    // Zero takes the plural too: "0 spells", "1 spell", "2 spells".
    if (n != 1)
        out += 's';
}

// Exactly the named entries stay selected, as the sources and types dialog's OK
// leaves them; a name that is not listed is an error, reported before any change.
bool SelectOnly(CSpellTable& table, const std::vector<std::string>& wanted, bool sources, std::ostream& err)
{
    // No names means no restriction, so the selection stays as loading left it. Going on would
    // deselect every entry.
    if (wanted.empty())
        return true;
    const CNameIndex& listed = sources ? table.GetSources() : table.GetTypes();
    // One flag per listed name, collected before the table is touched. A name given twice just
    // sets its flag again.
    std::vector<int> selected(static_cast<size_t>(listed.Count()), 0);
    for (const std::string& name : wanted) {
        const int i = listed.Find(name);
        if (i < 0) {
            Fail(err, std::string(sources ? "unknown source '" : "unknown type '") + name + "'");
            return false;
        }
        selected[static_cast<size_t>(i)] = 1;
    }
    // Every entry is set, not just the named ones, since those left at 0 have to be deselected.
    for (int i = 0; i < listed.Count(); ++i) {
        if (sources)
            table.SetSourceSelected(i, selected[static_cast<size_t>(i)]);
        else
            table.SetTypeSelected(i, selected[static_cast<size_t>(i)]);
    }
    return true;
}

// A setup's names are UTF-8; a list that is not reads as Windows-1252, so its own
// names are what the setup's stand for.
void SpellSetupNamesAsListBytes(const CSpellTable& table, SpellSetup& setup)
{
    const auto convert = [](const CNameIndex& listed, std::vector<std::string>& names) {
        std::map<std::string, std::string> bytesOf;
        for (int i = 0; i < listed.Count(); ++i)
            bytesOf.emplace(CRtfCodePage().ToUtf8(std::string(listed.Name(i))), std::string(listed.Name(i)));
        for (std::string& name : names) {
            const auto found = bytesOf.find(name);
            if (found != bytesOf.end())
                name = found->second;
        }
    };
    convert(table.GetSources(), setup.sources);
    convert(table.GetTypes(), setup.types);
}

// The names a setup has and the list lacks, one line for sources and one for types.
void WarnMissing(const std::string& file, const SetupMissing& missing, std::ostream& err)
{
    const auto warn = [&](const std::vector<std::string>& names, const char* noun) {
        if (names.empty())
            return;
        std::string line = "zellomir-cli: setup '" + file + "': ";
        AppendCount(line, names.size(), noun);
        line += " not in this list: ";
        for (size_t i = 0; i < names.size(); ++i)
            line += (i > 0 ? ", " : "") + names[i];
        err << line << '\n';
    };
    warn(missing.sources, "source");
    warn(missing.types, "type");
}

// "Rolled: level 3 1d4+1 = 4, level 5 2d6 = 7" on standard error, as the
// program's status bar says it; the report itself stays the program's.
void TellRolls(const std::vector<DiceRoll>& rolls, std::ostream& err)
{
    if (rolls.empty())
        return;
    err << "zellomir-cli: rolled: ";
    for (size_t i = 0; i < rolls.size(); ++i)
        err << (i > 0 ? ", " : "") << "level " << rolls[i].level + 1 << ' ' << DiceText(rolls[i].dice) << " = "
            << rolls[i].count;
    err << '\n';
}

int Generate(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    const bool toDocument = options.hasOutput && IsResultsDocumentName(options.output);
    if (toDocument && options.hasFormat)
        return Fail(err, "--format does not go with a results document ('" + options.output + "')");
    if (options.hasKeep && options.keep == "-" && options.file == "-")
        return Fail(err, "FILE and --keep cannot both be standard input");
    CFileBytes bytes;
    CSpellTable table;
    SpellSetup setup;
    if (options.hasSetup) {
        LocalText error;
        if (!ReadSetupFile(options.setup, setup, error))
            return Fail(err, error.English());
    }
    if (!LoadTable(options.file, bytes, table, in, err))
        return exitError;
    if (options.hasSetup) {
        if (!IsValidUtf8(bytes.Bytes()))
            SpellSetupNamesAsListBytes(table, setup);
        SetupMissing missing = ApplySetup(setup, table);
        // Names given on the line replace the setup's, whose missing ones then do not matter.
        if (!options.sources.empty())
            missing.sources.clear();
        if (!options.types.empty())
            missing.types.clear();
        WarnMissing(options.setup, missing, err);
    }
    for (const CCliOptions::LevelRequest& request : options.levels) {
        table.SetLevelEnabled(request.level, 1);
        table.SetRequestedCount(request.level, request.count);
        table.SetRequestedDice(request.level, request.dice);
    }
    if (!SelectOnly(table, options.sources, true, err) || !SelectOnly(table, options.types, false, err))
        return exitError;
    table.SetOneSpellPerName(options.onePerName || (options.hasSetup && setup.onePerName));
    const PickFormat format = options.hasFormat ? options.format
        : options.hasOutput                     ? PickFormatOfName(options.output)
                                                : PickFormat::Text;
    // The list's text reads as the program reads it: as UTF-8 when every line is,
    // which is when the whole file is, since no character spans a line break.
    // Only what converts the text needs to know.
    const bool utf8 = (options.hasKeep || toDocument || format != PickFormat::Text) && IsValidUtf8(bytes.Bytes());
    CSpellTable::LevelSpells kept;
    if (options.hasKeep) {
        std::string keptReport;
        if (!ReadBytes(options.keep, keptReport, in, err))
            return exitError;
        kept = KeptSpells(keptReport, table, utf8);
    }
    // The program seeds once from the time when its list is built; a given seed
    // replaces that.
    std::srand(options.hasSeed ? options.seed : static_cast<unsigned>(std::time(nullptr)));
    // Dice first, from the same numbers as the draw, as Generate! rolls them.
    TellRolls(RollLevelDice(table), err);
    // Without --keep, nothing is kept: the draw of Generate!.
    GenerateSpellsKeeping(table, kept);
    if (format != PickFormat::Text)
        return Emit(options, FormatPicks(table, format, utf8), out, err);
    const std::string report = BuildReport(table);
    if (!toDocument)
        return Emit(options, report, out, err);
    return Emit(options, PlainTextToRtf(utf8 ? report : CRtfCodePage().ToUtf8(report)), out, err);
}

// Spells are counted by their source's and type's position, in one pass over the
// keys. The report goes out a block at a time, so that a list of a million names
// needs no million-line text in memory.
int Check(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    CFileBytes bytes;
    CSpellTable table;
    if (!LoadTable(options.file, bytes, table, in, err))
        return exitError;
    std::string report;
    // Ends a line and, once 65536 bytes or more have gathered, writes them out and starts the
    // buffer afresh. What remains is written by the final WriteOut, which also notices whether one
    // of these writes failed.
    const auto lineDone = [&report, &out] {
        report += '\n';
        if (report.size() >= 1 << 16) {
            out.write(report.data(), static_cast<std::streamsize>(report.size()));
            report.clear();
        }
    };

    bool nonEmptyIgnored = false;
    for (const CSpellTable::IgnoredLine& line : table.GetIgnoredLines()) {
        // Empty lines are listed like the others but do not affect the exit status; one ignored
        // line with text is enough to make it 1.
        nonEmptyIgnored = nonEmptyIgnored || !line.text.empty();
        report += options.file + ":" + std::to_string(line.number) + ": " + IgnoredLineReason(line.text);
        lineDone();
    }

    // One counter per listed name, starting at 0. The source and type in a key are positions in
    // these same two lists, so they serve directly as indexes.
    std::vector<int> perSource(static_cast<size_t>(table.GetSources().Count()));
    std::vector<int> perType(static_cast<size_t>(table.GetTypes().Count()));
    size_t spells = 0;
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        for (const SpellKey& key : table.GetKeys(level)) {
            ++perSource[static_cast<size_t>(key.source)];
            ++perType[static_cast<size_t>(key.type)];
        }
        spells += table.GetKeys(level).size();
    }
    // Builds the summary line, for example "a.txt: 12 lines, 9 spells, 1 comment line, 2 ignored".
    report += options.file + ": ";
    AppendCount(report, table.GetLineCount(), "line");
    report += ", ";
    AppendCount(report, spells, "spell");
    report += ", ";
    AppendCount(report, table.GetCommentLines().size(), "comment line");
    report += ", " + std::to_string(table.GetIgnoredLines().size()) + " ignored";
    lineDone();
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        // Levels are indexed from 0 and shown from 1, as --level counts them.
        report += "level " + std::to_string(level + 1) + ": ";
        AppendCount(report, table.GetKeys(level).size(), "spell");
        lineDone();
    }
    const auto appendNames = [&](std::string_view what, const CNameIndex& names, const std::vector<int>& counts) {
        WriteNameCounts(what, names, counts, [&report, &out](std::string_view text) {
            // Small pieces join the buffer; one that would bring it to 65536 bytes goes out
            // directly, after the buffered text so that the order holds. With 60000 bytes waiting,
            // a piece of 5000 is appended, while one of 6000 has both written and the buffer
            // emptied.
            if (report.size() + text.size() < 1 << 16) {
                report += text;
                return;
            }
            out.write(report.data(), static_cast<std::streamsize>(report.size()));
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            report.clear();
        });
    };
    appendNames("source", table.GetSources(), perSource);
    appendNames("type", table.GetTypes(), perType);

    // Writes what is still in the buffer. A failed write takes precedence over ignored lines, so
    // the status is then 2 and not 1.
    const int status = WriteOut(report, out, err);
    if (status != exitOk)
        return status;
    return nonEmptyIgnored ? exitIgnoredLines : exitOk;
}

// The whole list is formatted in memory before Emit opens anything, so a FILE that cannot be
// loaded leaves OUT alone, even when both are the same file.
int Format(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    CFileBytes bytes;
    CSpellTable table;
    if (!LoadTable(options.file, bytes, table, in, err))
        return exitError;
    return Emit(options, FormatSpellSourceFile(table), out, err);
}

// The text as the results view shows it, each paragraph ended by a line break.
int Text(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::string bytes;
    if (!ReadBytes(options.file, bytes, in, err))
        return exitError;
    std::string text;
    std::string error;
    if (!RtfToPlainText(bytes, text, error))
        return Fail(err, "cannot read '" + options.file + "': " + error);
    // Only a last paragraph without a line break gets one. Empty text stays empty, so a document
    // without text prints nothing, not a blank line.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return WriteOut(text, out, err);
}

// The list is written even when rows were left out; the report says which. The
// input is read to its end before OUT is begun, so an unreadable one leaves OUT
// as it was.
int Import(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    CStreamSource standardInput(in, maxStandardInput,
                                "standard input holds more than " + std::to_string(maxStandardInput >> 20) + " MiB");
    CFileSource file;
    if (options.file != "-") {
        errno = 0;
        const FileResult opened = file.Open(options.file);
        if (opened != FileResult::Ok) {
            FailReading(options.file, opened, err);
            return exitError;
        }
    }
    // With --lf a list's lines end in LF, though an OUT named as a results document keeps CR LF.
    const bool lineFeeds = options.lineFeeds && !(options.hasOutput && IsResultsDocumentName(options.output));
    CImportedList imported(options.file, lineFeeds ? "\n" : "\r\n");
    CByteSource& source = options.file == "-" ? static_cast<CByteSource&>(standardInput) : file;
    const ImportSummary summary = ImportSpellData(source, ImportFormatOfName(options.file), imported);
    if (!summary.readable) {
        // Standard input past its limit is said as the other commands say it.
        if (options.file == "-" && !standardInput.Error().empty())
            return Fail(err, standardInput.Error());
        return Fail(err, "cannot import '" + options.file + "': " + summary.error);
    }
    const int status = EmitContent(
        options, [&imported](const std::function<bool(std::string_view)>& put) { return imported.WriteList(put); }, out,
        err);
    if (status != exitOk)
        return status;
    imported.WriteReport(summary, [&err](std::string_view piece) {
        err.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return static_cast<bool>(err);
    });
    return summary.leftOutCount > 0 ? exitRowsLeftOut : exitOk;
}

int RunCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    CCliOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error))
        return Fail(err, error);
    switch (options.command) {
    case CCliOptions::Command::Help: out << usage; return exitOk;
    case CCliOptions::Command::Version:
        out << "zellomir-cli " ZELLOMIR_VERSION "\n" << programCopyright << '\n' << programLicence;
        return exitOk;
    case CCliOptions::Command::Generate: return Generate(options, in, out, err);
    case CCliOptions::Command::Check: return Check(options, in, out, err);
    case CCliOptions::Command::Format: return Format(options, in, out, err);
    case CCliOptions::Command::Text: return Text(options, in, out, err);
    case CCliOptions::Command::Import: return Import(options, in, out, err);
    }
    return exitError;
}

}  // namespace

// Supplies std::cin as the input; the overload below does the work and lets a caller pass another
// stream for "-".
int RunCliTool(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    return RunCliTool(argc, argv, std::cin, out, err);
}

int RunCliTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Memory runs out alike on any number of cores (see MayStartHelpers), and is
    // an error like any other.
    try {
        return RunCommand(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        return Fail(err, "out of memory");
    }
}
