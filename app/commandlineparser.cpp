// SPDX-License-Identifier: GPL-3.0-or-later
// The command line. Switches may start with "-", "--" or, as users of the
// program's Windows days typed them, with "/", and their words are not
// case-sensitive; since "/" also starts every absolute path, only the known switch
// words count as switches, and any other "/..." is a file.
#include "app/commandlineparser.h"

#include "core/programnotice.h"

namespace {

// Sorts each argument into one of these kinds and builds a CommandLineRequest from the result.
// Parse returns at once on help, version, an unknown switch or a second file of the same sort;
// otherwise it collects flags and names and picks the mode after the last argument. Once "--" has
// been read, sorting is skipped and every argument is a name. Names ending in .qvl are lists, all
// others documents.
enum class Switch { None, Help, Version, Print, Automation, EndOfSwitches, Unknown };

bool IsWord(const QString& word, const char* known)
{
    // The whole word must match, so "-print" is not taken for "-p" and ends up as an unknown
    // option.
    return word.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}

Switch Classify(const QString& argument)
{
    // This must come before the dash test, which would strip "--" to an empty word and report it
    // as unknown.
    if (argument == QLatin1String("--"))
        return Switch::EndOfSwitches;
    // A lone "-" has size 1 and so counts as a file name.
    const bool dash = argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
    const bool slash = argument.startsWith(QLatin1Char('/'));
    if (!dash && !slash)
        return Switch::None;
    // Two characters go for "--", one for "-" or "/": "--help" gives "help" and "/P" gives "P".
    const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (IsWord(word, "h") || IsWord(word, "help"))
        return Switch::Help;
    if (IsWord(word, "v") || IsWord(word, "version"))
        return Switch::Version;
    if (IsWord(word, "p"))
        return Switch::Print;
    if (IsWord(word, "Embedding") || IsWord(word, "Automation"))
        return Switch::Automation;
    // "-x" is an error, while "/home/a.qvn" matches no word and passes as a file. A file whose
    // path is exactly "/p" can be named only after "--".
    return dash ? Switch::Unknown : Switch::None;
}

CommandLineRequest Invalid(const QString& error)
{
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::Invalid;
    request.error = error;
    return request;
}

CommandLineRequest SecondFile(CommandLineRequest::Second second, const QString& fileName)
{
    CommandLineRequest request = Invalid((second == CommandLineRequest::Second::List
                                              ? QStringLiteral("only one spell list can be named, not '%1' as well")
                                              : QStringLiteral("only one document can be named, not '%1' as well"))
                                             .arg(fileName));
    // The request stays Invalid with its error text; these two fields add which sort of file was
    // refused and its name.
    request.second = second;
    request.secondFileName = fileName;
    return request;
}

}  // namespace

CommandLineRequest CCommandLineParser::Parse(const QStringList& arguments) const
{
    bool print = false;
    bool automation = false;
    bool switchesEnded = false;
    QString fileName;
    QString listFileName;
    for (const QString& argument : arguments) {
        // Position matters: "-x --help" is an error, but "--help -x" shows the help, as reading
        // stops before "-x".
        const Switch kind = switchesEnded ? Switch::None : Classify(argument);
        switch (kind) {
        case Switch::Help: {
            CommandLineRequest request;
            request.mode = CommandLineRequest::Mode::ShowHelp;
            return request;
        }
        case Switch::Version: {
            CommandLineRequest request;
            request.mode = CommandLineRequest::Mode::ShowVersion;
            return request;
        }
        case Switch::Print: print = true; break;
        case Switch::Automation: automation = true; break;
        case Switch::EndOfSwitches: switchesEnded = true; break;
        case Switch::Unknown: return Invalid(QStringLiteral("unknown option '%1'").arg(argument));
        case Switch::None:
            if (argument.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive)) {
                // An empty name means that none has been seen yet, so one list and one document
                // may stand together in either order.
                if (!listFileName.isEmpty())
                    return SecondFile(CommandLineRequest::Second::List, argument);
                listFileName = argument;
                break;
            }
            if (!fileName.isEmpty())
                return SecondFile(CommandLineRequest::Second::Document, argument);
            fileName = argument;
            break;
        }
    }

    CommandLineRequest request;
    request.fileName = fileName;
    request.listFileName = listFileName;
    // Serving automation shows no window, so a document or list named beside it is not opened.
    if (automation) {
        // Automation is tested before print, so "-p -Embedding" serves automation and does not
        // complain about a missing document.
        request.mode = CommandLineRequest::Mode::Automation;
        request.fileName.clear();
        request.listFileName.clear();
    } else if (print) {
        // A list does not count as the document: "-p a.qvl" is refused as well.
        if (fileName.isEmpty())
            return Invalid(QStringLiteral("-p needs the name of the results document to print"));
        request.mode = CommandLineRequest::Mode::PrintDocument;
    } else if (!fileName.isEmpty()) {
        // With no document the mode keeps its default, NewDocument, even when a list was named.
        request.mode = CommandLineRequest::Mode::OpenDocument;
    }
    return request;
}

QString CCommandLineParser::HelpText(const QString& programName) const
{
    // The arg() call below fills %1 and %2 in one pass, so a percent sign in the program's name is
    // not expanded again. A percent sign before a digit in this text would be read as a
    // placeholder.
    return QStringLiteral(
               "Usage: %1 [options] [LIST.qvl] [DOCUMENT.qvn]\n"
               "Draws random spells, level by level, from a spell source file (.qvl) into a results\n"
               "document (.qvn) that can be edited, printed and saved. It loads LIST, a name ending\n"
               "in .qvl, or else asks for a spell source file first; with no DOCUMENT it starts\n"
               "with a new, untitled one.\n"
               "\n"
               "Options:\n"
               "  -h, --help             show this help and exit\n"
               "  -v, --version          show the version and exit\n"
               "  -p, /p DOCUMENT        print DOCUMENT on the current printer without the print\n"
               "                         dialog, then exit\n"
               "  -Automation, /Automation, -Embedding, /Embedding\n"
               "                         show no window: publish \"Zellomir.Document\" on the D-Bus\n"
               "                         session bus until the bus goes away or the program is\n"
               "                         asked to stop (SIGTERM)\n"
               "  --                     take every later argument as a file name\n"
               "Switch words may start with -, -- or / and are not case-sensitive.\n"
               "\n"
               "Report bugs at %2\n")
        .arg(programName, QLatin1String(programHomePage));
}

QString CCommandLineParser::VersionText(const QString& programName) const
{
    // ZELLOMIR_VERSION must expand to a string literal, since QStringLiteral accepts nothing else.
    // Unlike the help text, the result has no line break of its own at the end.
    return QStringLiteral("%1 %2\n%3\n%4")
        .arg(programName, QStringLiteral(ZELLOMIR_VERSION), QLatin1String(programCopyright),
             QLatin1String(programLicence));
}
