// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli's commands. Every argument and the whole file are checked before
// anything is written, and OUT is replaced atomically (a device is written), so
// an error leaves it whole.
#include "cli/clitool.h"

#include "cli/clioptions.h"
#include "cli/importcommand.h"
#include "cli/keptpicks.h"
#include "cli/linecheck.h"
#include "cli/pickformats.h"
#include "cli/standardinput.h"
#include "rtf/rtfcodepage.h"
#include "rtf/rtfplaintext.h"
#include "core/programnotice.h"
#include "core/textfile.h"
#include "generator/report.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr int exitOk = 0;
constexpr int exitIgnoredLines = 1;
constexpr int exitRowsLeftOut = 1;
constexpr int exitError = 2;

const char* const usage =
    "Usage:\n"
    "  zellomir-cli generate FILE [--level N=COUNT]... [--source NAME]... [--type NAME]...\n"
    "                             [--seed S] [--keep REPORT] [--format FORMAT] [--lf]\n"
    "                             [-o OUT]\n"
    "  zellomir-cli check FILE\n"
    "  zellomir-cli format FILE [--lf] [-o OUT]\n"
    "  zellomir-cli text FILE\n"
    "  zellomir-cli import FILE [-o OUT]\n"
    "  zellomir-cli --help | --version\n"
    "\n"
    "generate  Loads the spell source file FILE, draws random spells and writes the\n"
    "          report (CR LF line ends) to standard output, or to OUT. An OUT named\n"
    "          *.qvn or *.rtf gets the results document instead, the bytes that\n"
    "          Save Document writes after Generate!; *.md, *.json and *.csv get\n"
    "          that format.\n"
    "            --level N=COUNT  generate level N (1 to 10), drawing COUNT spells\n"
    "                             besides its \"!\" spells; other levels are left out\n"
    "            --source NAME    draw only from the named sources (repeatable)\n"
    "            --type NAME      draw only from the named spell types (repeatable)\n"
    "            --seed S         seed the random generator with S (0 to 4294967295)\n"
    "                             instead of the time, for a repeatable draw\n"
    "            --keep REPORT    keep the pick lines of REPORT (a report or .qvn\n"
    "                             made earlier from FILE) and draw only what each\n"
    "                             level still lacks\n"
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
    "a terminal and in a pipe too; --lf (generate, format) ends each line with LF\n"
    "alone instead, for shell pipelines.\n"
    "\n"
    "Exit status: 0 done, 1 check found non-empty lines that loading ignores or\n"
    "import left rows out, 2 error (nothing is written and an existing OUT stays\n"
    "as it was).\n"
    "\n"
    "Report bugs at " ZELLOMIR_HOMEPAGE "\n";

int Fail(std::ostream& err, const std::string& message)
{
    err << "zellomir-cli: " << message << '\n';
    return exitError;
}

std::string Reason()
{
    return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
}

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
    struct stat info;
    const bool notAFile = stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    Fail(err, std::string(result == FileResult::CannotOpen ? "cannot open '" : "cannot read '") + file + "'"
                  + (notAFile ? ": not a regular file" : Reason()));
    return false;
}

bool ReadLines(const std::string& file, std::vector<std::string>& lines, std::istream& in, std::ostream& err)
{
    std::string bytes;
    if (!ReadBytes(file, bytes, in, err))
        return false;
    lines = SplitTextLines(bytes);
    // The program refuses such a file as one it cannot open.
    if (!EveryLineFits(lines)) {
        Fail(err, "cannot open '" + file + "': a line is longer than " + std::to_string(CDynString::maxLength)
                      + " bytes");
        return false;
    }
    return true;
}

// FILE loaded into an empty list exactly as the program loads it.
bool LoadList(const std::string& file, std::vector<std::string>& lines, CSpellList& list, std::istream& in,
              std::ostream& err)
{
    if (!ReadLines(file, lines, in, err))
        return false;
    list.Reset();
    LoadSpellLines(list, lines);
    return true;
}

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
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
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
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    }
    return text;
}

// The bytes go to OUT when one was given, else (and for "-o -") to standard output.
int EmitBytes(const CCliOptions& options, const std::string& bytes, std::ostream& out, std::ostream& err)
{
    if (!options.hasOutput || options.output == "-")
        return WriteOut(bytes, out, err);
    errno = 0;
    if (WriteFileOrDevice(options.output, bytes) != FileResult::Ok)
        return Fail(err, "cannot write '" + options.output + "'" + Reason());
    return exitOk;
}

// As EmitBytes; with --lf a text's lines end in LF, while a results document keeps its bytes.
int Emit(const CCliOptions& options, const std::string& bytes, std::ostream& out, std::ostream& err)
{
    if (options.lineFeeds && !(options.hasOutput && IsResultsDocumentName(options.output)))
        return EmitBytes(options, LineFeedsOnly(bytes), out, err);
    return EmitBytes(options, bytes, out, err);
}

std::string Count(int n, const char* noun)
{
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

int SpellTotal(const CSpellList& list)
{
    int total = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        total += list.GetSpellCount(level);
    return total;
}

// Exactly the named entries stay selected, as the sources and types dialog's OK
// leaves them; a name that is not listed is an error, reported before any change.
bool SelectOnly(CSpellList& list, const std::vector<std::string>& wanted, bool sources, std::ostream& err)
{
    if (wanted.empty())
        return true;
    const int count = sources ? list.GetSourceCount() : list.GetTypeCount();
    std::unordered_map<std::string, int> listed;
    for (int i = 0; i < count; ++i)
        listed.emplace((sources ? list.GetSourceName(i) : list.GetTypeName(i)).CStr(), 0);
    for (const std::string& name : wanted) {
        const auto found = listed.find(name);
        if (found == listed.end()) {
            Fail(err, std::string(sources ? "unknown source '" : "unknown type '") + name + "'");
            return false;
        }
        found->second = 1;
    }
    for (const auto& [name, selected] : listed) {
        if (sources)
            list.SetSourceSelected(CDynString(name.c_str()), selected);
        else
            list.SetTypeSelected(CDynString(name.c_str()), selected);
    }
    return true;
}

int Generate(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    const bool toDocument = options.hasOutput && IsResultsDocumentName(options.output);
    if (toDocument && options.hasFormat)
        return Fail(err, "--format does not go with a results document ('" + options.output + "')");
    if (options.hasKeep && options.keep == "-" && options.file == "-")
        return Fail(err, "FILE and --keep cannot both be standard input");
    std::vector<std::string> lines;
    CSpellList list;
    if (!LoadList(options.file, lines, list, in, err))
        return exitError;
    for (const CCliOptions::LevelRequest& request : options.levels) {
        list.SetLevelEnabled(request.level, 1);
        list.SetRequestedCount(request.level, request.count);
    }
    if (!SelectOnly(list, options.sources, true, err) || !SelectOnly(list, options.types, false, err))
        return exitError;
    // The list's text reads as the program reads it.
    const bool utf8 = AllLinesValidUtf8(lines);
    CSpellList::LevelSpells kept;
    if (options.hasKeep) {
        std::string keptReport;
        if (!ReadBytes(options.keep, keptReport, in, err))
            return exitError;
        kept = KeptSpells(keptReport, list, utf8);
    }
    // The list seeded from the time when it was built; a given seed replaces that.
    if (options.hasSeed)
        list.SeedRandom(options.seed);
    // Without --keep, nothing is kept: the draw of Generate!.
    list.GenerateSpellsKeeping(kept);
    const PickFormat format = options.hasFormat ? options.format
                              : options.hasOutput ? PickFormatOfName(options.output) : PickFormat::Text;
    if (format != PickFormat::Text)
        return Emit(options, FormatPicks(list, format, utf8), out, err);
    const std::string report = BuildReport(list);
    if (!toDocument)
        return Emit(options, report, out, err);
    return Emit(options, PlainTextToRtf(utf8 ? report : CRtfCodePage().ToUtf8(report)), out, err);
}

int Check(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> lines;
    if (!ReadLines(options.file, lines, in, err))
        return exitError;
    CSpellList list;
    list.Reset();
    std::string report;
    int ignored = 0;
    bool nonEmptyIgnored = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int before = SpellTotal(list) + list.GetCommentCount();
        list.AddSpellLine(CDynString(lines[i].c_str()));
        if (SpellTotal(list) + list.GetCommentCount() != before)
            continue;
        ++ignored;
        nonEmptyIgnored = nonEmptyIgnored || !lines[i].empty();
        report += options.file + ":" + std::to_string(i + 1) + ": " + IgnoredLineReason(lines[i]) + "\n";
    }

    report += options.file + ": " + Count(static_cast<int>(lines.size()), "line") + ", "
              + Count(SpellTotal(list), "spell") + ", " + Count(list.GetCommentCount(), "comment line") + ", "
              + std::to_string(ignored) + " ignored\n";
    std::unordered_map<std::string, int> perSource;
    std::unordered_map<std::string, int> perType;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        report += "level " + std::to_string(level + 1) + ": " + Count(list.GetSpellCount(level), "spell") + "\n";
        for (int k = 0; k < list.GetSpellCount(level); ++k) {
            ++perSource[list.GetSource(level, k).CStr()];
            ++perType[list.GetType(level, k).CStr()];
        }
    }
    for (int i = 0; i < list.GetSourceCount(); ++i) {
        const std::string name = list.GetSourceName(i).CStr();
        report += "source \"" + name + "\": " + Count(perSource[name], "spell") + "\n";
    }
    for (int i = 0; i < list.GetTypeCount(); ++i) {
        const std::string name = list.GetTypeName(i).CStr();
        report += "type \"" + name + "\": " + Count(perType[name], "spell") + "\n";
    }

    const int status = WriteOut(report, out, err);
    if (status != exitOk)
        return status;
    return nonEmptyIgnored ? exitIgnoredLines : exitOk;
}

int Format(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> lines;
    CSpellList list;
    if (!LoadList(options.file, lines, list, in, err))
        return exitError;
    return Emit(options, FormatSpellSourceFile(list), out, err);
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
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return WriteOut(text, out, err);
}

// The list is written even when rows were left out; the report says which.
int Import(const CCliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::string bytes;
    if (!ReadBytes(options.file, bytes, in, err))
        return exitError;
    const ImportOutput imported = ImportToSourceFile(bytes, options.file);
    if (!imported.readable)
        return Fail(err, "cannot import '" + options.file + "': " + imported.error);
    const int status = Emit(options, imported.list, out, err);
    if (status != exitOk)
        return status;
    err << imported.report;
    return imported.leftOut ? exitRowsLeftOut : exitOk;
}

}  // namespace

int RunCliTool(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    return RunCliTool(argc, argv, std::cin, out, err);
}

int RunCliTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    CCliOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error))
        return Fail(err, error);
    switch (options.command) {
    case CCliOptions::Command::Help:
        out << usage;
        return exitOk;
    case CCliOptions::Command::Version:
        out << "zellomir-cli " ZELLOMIR_VERSION "\n" << programCopyright << '\n' << programLicence;
        return exitOk;
    case CCliOptions::Command::Generate:
        return Generate(options, in, out, err);
    case CCliOptions::Command::Check:
        return Check(options, in, out, err);
    case CCliOptions::Command::Format:
        return Format(options, in, out, err);
    case CCliOptions::Command::Text:
        return Text(options, in, out, err);
    case CCliOptions::Command::Import:
        return Import(options, in, out, err);
    }
    return exitError;
}
