// The command line: what each way of starting the program asks for, switches in
// both their "-" and "/" spellings, and the mistakes it refuses with a reason.
#include "app/commandlineparser.h"

#include <gtest/gtest.h>

namespace {

using Mode = CommandLineRequest::Mode;

struct Row {
    const char* name;
    QStringList arguments;
    Mode mode;
    const char* fileName;
    const char* errorPart;  // a part of the error text, for Invalid
};

TEST(CommandLineParser, ReadsEveryWayOfStarting)
{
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
        EXPECT_EQ(request.fileName, QString::fromUtf8(row.fileName));
        if (row.errorPart) {
            EXPECT_TRUE(request.error.contains(QString::fromUtf8(row.errorPart))) << request.error.toStdString();
        } else {
            EXPECT_TRUE(request.error.isEmpty()) << request.error.toStdString();
        }
    }
}

TEST(CommandLineParser, VersionAndHelpReadAsOnLinux)
{
    const CCommandLineParser parser;
    EXPECT_EQ(parser.VersionText(QStringLiteral("zellomir")), QStringLiteral("zellomir 2.0.0.1\n"));
    const QString help = parser.HelpText(QStringLiteral("zellomir"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: zellomir ")));
    for (const char* option : {"--help", "--version", "-p, /p", "-Automation", "/Embedding"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.endsWith('\n'));
}

}  // namespace
