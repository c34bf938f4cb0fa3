// SPDX-License-Identifier: GPL-3.0-or-later
// Serving automation: with no window, publish the document class as the name
// "Zellomir.Document" on the D-Bus session bus, with an object that offers no
// methods, until the bus goes away or the program is told to stop (SIGTERM).
#pragma once

// Needs a running QCoreApplication; returns the exit status. Without a reachable
// bus, or when another process already holds the name, it writes one line on
// standard error and returns 1.
int RunAutomationServer();
