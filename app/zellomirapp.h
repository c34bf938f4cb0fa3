// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirApp: start-up in its fixed order. The command line is read first; then
// the document is made, which asks for a spell source file before any window
// exists; only then come the main frame, its bars and the view.
#pragma once

#include "app/commandlineparser.h"

#include <memory>

class CMainFrame;
class CZellomirDoc;
class IServices;
class QSettings;

class CZellomirApp {
public:
    CZellomirApp();
    ~CZellomirApp();

    // Runs the program; returns its exit status.
    int Run(int argc, char** argv);

    // The window part of start-up for a request that opens one: the document,
    // then the frame, then what the command line asks. The exit status when the
    // program is done already (printing from the command line, a failure), else -1.
    // A request refused for a second document or list only says so in a box (status 2).
    int Start(IServices& services, QSettings& settings, const CommandLineRequest& request);
    // Runs the window until it closes, then puts the program away; returns the exit status.
    int Exec();

    CZellomirDoc* Document() const { return doc.get(); }
    CMainFrame* Frame() const { return frame.get(); }

private:
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};
