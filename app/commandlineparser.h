// SPDX-License-Identifier: GPL-3.0-or-later
// CCommandLineParser: reads the program's command line into a request, without
// acting on it. main() carries the request out.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineRequest {
    enum class Mode {
        NewDocument,    // no file: a new, untitled results document
        OpenDocument,   // open fileName after the spell source dialog
        PrintDocument,  // print fileName without the print dialog, then exit
        Automation,     // no window: publish the document class and wait
        ShowHelp,
        ShowVersion,
        Invalid,  // error says why
    };

    Mode mode = Mode::NewDocument;
    QString fileName;
    // A spell source file (a name ending in .qvl) to load in place of the start-up dialog.
    QString listFileName;
    QString error;
    // A second document or list, refused with the error above. A file manager's Open names
    // files so, and its user sees no terminal, so the window says it in a box as well.
    enum class Second { None, Document, List };
    Second second = Second::None;
    QString secondFileName;
};

class CCommandLineParser {
public:
    // arguments without the program's name. Switches are read from left to right;
    // --help, --version or a fault ends the reading where it stands.
    CommandLineRequest Parse(const QStringList& arguments) const;

    QString HelpText(const QString& programName) const;
    QString VersionText(const QString& programName) const;
};
