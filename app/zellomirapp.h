// CZellomirApp: start-up in its fixed order. The command line is read first; then
// the document is made, which asks for a spell source file before any window
// exists; only then come the main frame, its bars and the view.
#pragma once

class CZellomirApp {
public:
    // Runs the program; returns its exit status.
    int Run(int argc, char** argv);
};
