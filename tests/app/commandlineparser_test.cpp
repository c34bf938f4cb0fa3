// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each way of starting the program asks for, switches in
// both their "-" and "/" spellings, and the mistakes it refuses with a reason.
#include "app/commandlineparser.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

using Mode = CommandLineRequest::Mode;

// Feeds argument lists to CCommandLineParser and compares the request that comes back: its mode,
// the document and spell list names, and the error text. Two tests run fixed tables, a third takes
// the switches from the manual page source so that page and parser cannot drift apart unnoticed,
// and the last checks the version and help texts. Arguments are given without the program's name,
// so an empty list means a plain start. In the table that uses this type, a null errorPart asks
// for an empty error text.
struct Row {
    const char* name;
    QStringList arguments;
    Mode mode;
    const char* fileName;
    const char* errorPart;  // a part of the error text, for Invalid
};

// The rows also fix which argument wins. Automation overrides printing and drops the document
// name. --help ends the reading, so a bad switch after it goes unseen, while -x before it is
// reported. After "--" nothing is a switch, so -p there is a file name.
TEST(CommandLineParser, ReadsEveryWayOfStarting)
{
    // A slash can begin a switch or an absolute path, so it makes a switch only when the whole
    // word is known: /p prints, while /home/gm/week1.qvn and /Embed are documents. A dash is
    // stricter: the unknown -x is refused, and only "-" by itself is a file.
    const Row rows[] = {
        {"nothing", {}, Mode::NewDocument, "", nullptr},
        {"document", {"week1.qvn"}, Mode::OpenDocument, "week1.qvn", nullptr},
        {"absolute-path-is-a-file", {"/home/gm/week1.qvn"}, Mode::OpenDocument, "/home/gm/week1.qvn", nullptr},
        {"slash-word-that-is-no-switch", {"/Embed"}, Mode::OpenDocument, "/Embed", nullptr},
        {"print-dash", {"-p", "week1.qvn"}, Mode::PrintDocument, "week1.qvn", nullptr},
        {"print-slash", {"/p", "week1.qvn"}, Mode::PrintDocument, "week1.qvn", nullptr},
        {"print-upper-case", {"/P", "week1.qvn"}, Mode::PrintDocument, "week1.qvn", nullptr},
        {"print-after-file", {"week1.qvn", "-p"}, Mode::PrintDocument, "week1.qvn", nullptr},
        {"embedding-dash", {"-Embedding"}, Mode::Automation, "", nullptr},
        {"embedding-slash", {"/Embedding"}, Mode::Automation, "", nullptr},
        {"automation-dash", {"-Automation"}, Mode::Automation, "", nullptr},
        {"automation-slash", {"/Automation"}, Mode::Automation, "", nullptr},
        {"automation-any-case", {"/automation"}, Mode::Automation, "", nullptr},
        {"automation-ignores-document", {"/Automation", "week1.qvn"}, Mode::Automation, "", nullptr},
        {"automation-wins-over-print", {"-p", "week1.qvn", "-Embedding"}, Mode::Automation, "", nullptr},
        {"help", {"--help"}, Mode::ShowHelp, "", nullptr},
        {"help-short", {"-h"}, Mode::ShowHelp, "", nullptr},
        {"version", {"--version"}, Mode::ShowVersion, "", nullptr},
        {"version-short", {"-v"}, Mode::ShowVersion, "", nullptr},
        {"help-ends-reading", {"--help", "--bogus"}, Mode::ShowHelp, "", nullptr},
        {"end-of-switches", {"--", "-p"}, Mode::OpenDocument, "-p", nullptr},
        {"dash-alone-is-a-file", {"-"}, Mode::OpenDocument, "-", nullptr},
        {"unknown-switch", {"--bogus"}, Mode::Invalid, "", "--bogus"},
        {"unknown-short-switch", {"-x", "week1.qvn"}, Mode::Invalid, "", "-x"},
        {"fault-before-help", {"-x", "--help"}, Mode::Invalid, "", "-x"},
        {"print-without-document", {"-p"}, Mode::Invalid, "", "-p"},
        {"two-documents", {"a.qvn", "b.qvn"}, Mode::Invalid, "", "b.qvn"},
    };
    const CCommandLineParser parser;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLineRequest request = parser.Parse(row.arguments);
        EXPECT_EQ(request.mode, row.mode);
        // A refused request names no file, even if one was read before the fault: a.qvn followed
        // by b.qvn gives an empty name.
        EXPECT_EQ(request.fileName, QString::fromUtf8(row.fileName));
        if (row.errorPart) {
            // Only a part is compared, so the wording may change as long as the message still
            // names the argument at fault.
            EXPECT_TRUE(request.error.contains(QString::fromUtf8(row.errorPart))) << request.error.toStdString();
        } else {
            EXPECT_TRUE(request.error.isEmpty()) << request.error.toStdString();
        }
    }
}

// A name ending in .qvl, in any case, is the spell list to load; others are documents.
TEST(CommandLineParser, ReadsASpellListBesideADocument)
{
    // The list and the document fill separate fields, so their order does not matter. A list alone
    // still means a new document, and so -p with only a list is refused just as -p by itself is.
    // The ending decides: campaign.qvl.qvn is a document.
    const struct {
        const char* name;
        QStringList arguments;
        Mode mode;
        const char* fileName;
        const char* listFileName;
        const char* errorPart;
    } rows[] = {
        {"list", {"campaign.qvl"}, Mode::NewDocument, "", "campaign.qvl", nullptr},
        {"list-any-case", {"/home/gm/Campaign.QVL"}, Mode::NewDocument, "", "/home/gm/Campaign.QVL", nullptr},
        {"list-and-document", {"campaign.qvl", "week1.qvn"}, Mode::OpenDocument, "week1.qvn", "campaign.qvl", nullptr},
        {"document-and-list", {"week1.qvn", "campaign.qvl"}, Mode::OpenDocument, "week1.qvn", "campaign.qvl", nullptr},
        {"list-after-end-of-switches", {"--", "-odd.qvl"}, Mode::NewDocument, "", "-odd.qvl", nullptr},
        {"print-with-list",
         {"-p", "week1.qvn", "campaign.qvl"},
         Mode::PrintDocument,
         "week1.qvn",
         "campaign.qvl",
         nullptr},
        {"qvl-inside-a-name-is-a-document", {"campaign.qvl.qvn"}, Mode::OpenDocument, "campaign.qvl.qvn", "", nullptr},
        {"automation-ignores-list", {"/Automation", "campaign.qvl"}, Mode::Automation, "", "", nullptr},
        {"two-lists", {"a.qvl", "b.qvl"}, Mode::Invalid, "", "", "only one spell list can be named, not 'b.qvl'"},
        {"print-needs-a-document-not-a-list", {"-p", "campaign.qvl"}, Mode::Invalid, "", "", "-p"},
    };
    const CCommandLineParser parser;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLineRequest request = parser.Parse(row.arguments);
        EXPECT_EQ(request.mode, row.mode);
        EXPECT_EQ(request.fileName, QString::fromUtf8(row.fileName));
        // Like the document name, the list name stays empty for automation and for refused
        // requests; with a.qvl and b.qvl not even the first is kept.
        EXPECT_EQ(request.listFileName, QString::fromUtf8(row.listFileName));
        if (row.errorPart) {
            EXPECT_TRUE(request.error.contains(QString::fromUtf8(row.errorPart))) << request.error.toStdString();
        }
    }
}

// The switches that the manual page lists under OPTIONS, as it spells them.
QStringList SwitchesOfTheManual()
{
    // The macro has to be a string literal from the build, since it is joined to the path by
    // literal concatenation.
    QFile page(QStringLiteral(ZELLOMIR_SOURCE_DIR "/packaging/zellomir.1"));
    // An unreadable page gives an empty list, which the caller's minimum count turns into a
    // failure.
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList switches;
    bool inOptions = false;
    bool afterTag = false;
    // A switch must stand at the start or after white space or a quote, so a hyphen inside a word
    // does not count. The first group leaves that leading character out: -h ", " --help yields -h
    // and --help.
    const QRegularExpression form(QStringLiteral("(?:^|[\\s\"])((?:--?|/)[A-Za-z]+)"));
    for (QString line : QString::fromUtf8(page.readAll()).split('\n')) {
        // Every section heading sets the flag anew, so reading stops at the heading after OPTIONS.
        if (line.startsWith(QLatin1String(".SH")))
            inOptions = line == QLatin1String(".SH OPTIONS");
        // In man page source, .TP makes the following line the tag of an entry. Taking a .BR line
        // only right after .TP skips bold words in the running text.
        if (inOptions && afterTag && line.startsWith(QLatin1String(".BR "))) {
            // The page writes a hyphen as a backslash and a dash, which the pattern would not
            // match; mid(4) then drops the ".BR " request itself.
            line.replace(QLatin1String("\\-"), QLatin1String("-"));
            for (auto it = form.globalMatch(line.mid(4)); it.hasNext();)
                switches << it.next().captured(1);
        }
        // Set at the end of the turn, so on the next turn it tells what the line before was.
        afterTag = line == QLatin1String(".TP");
    }
    return switches;
}

TEST(CommandLineParser, EveryDocumentedSwitchInEverySpellingTheManualAllows)
{
    // "Switch words are not case-sensitive and may start with -, -- or /".
    const std::map<QString, Mode> meaning = {
        {"h", Mode::ShowHelp},           {"help", Mode::ShowHelp},   {"v", Mode::ShowVersion},
        {"version", Mode::ShowVersion},  {"p", Mode::PrintDocument}, {"automation", Mode::Automation},
        {"embedding", Mode::Automation},
    };
    const QStringList documented = SwitchesOfTheManual();
    // Without a minimum, a moved page or a changed layout would leave the loop below with nothing
    // to do, and the test would pass having checked nothing.
    ASSERT_GE(documented.size(), 8) << documented.join(' ').toStdString();
    const CCommandLineParser parser;
    for (const QString& form : documented) {
        SCOPED_TRACE(form.toStdString());
        // Cuts the prefix, so --help becomes help and /p becomes p. The lower-case word is then
        // looked up among the known meanings.
        const QString word = form.mid(form.startsWith(QLatin1String("--")) ? 2 : 1);
        const auto known = meaning.find(word.toLower());
        ASSERT_NE(known, meaning.end()) << "the manual names a switch the test does not know";
        // Three prefixes times three spellings give nine forms of each documented switch. From
        // -Automation come, among others, --automation and /AUTOMATION, whichever form the page
        // itself prints.
        for (const QString& prefix : {QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("/")}) {
            for (const QString& spelling : {word, word.toLower(), word.toUpper()}) {
                QStringList arguments{prefix + spelling};
                // Printing without a document is refused, so this mode needs a file name to be
                // accepted at all.
                if (known->second == Mode::PrintDocument)
                    arguments << QStringLiteral("week1.qvn");
                SCOPED_TRACE(arguments.join(' ').toStdString());
                const CommandLineRequest request = parser.Parse(arguments);
                EXPECT_EQ(request.mode, known->second) << request.error.toStdString();
            }
        }
    }
}

TEST(CommandLineParser, VersionAndHelpReadAsOnLinux)
{
    const CCommandLineParser parser;
    // The version text is compared whole, so a new version number or year has to be changed here
    // as well. Of the help text only the start, the end and some switch spellings are fixed.
    EXPECT_EQ(parser.VersionText(QStringLiteral("zellomir")),
              QStringLiteral("zellomir 2.0.0.1\n"
                             "Copyright (C) 2026 The Quorvane developers\n"
                             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n"));
    const QString help = parser.HelpText(QStringLiteral("zellomir"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: zellomir ")));
    for (const char* option : {"--help", "--version", "-p, /p", "-Automation", "/Embedding"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.endsWith(QStringLiteral("\nReport bugs at https://quorvane.org/\n"))) << help.toStdString();
}

}  // namespace
