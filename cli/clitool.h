// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's entry point, callable from tests: generate, check and
// format a spell source file exactly as the program does, print the text of a
// results document, and import spell data. Returns the exit status: 0 success,
// 1 when check found ignored lines or import left rows out, 2 on any error
// (nothing written).
#pragma once

#include <iosfwd>

int RunCliTool(int argc, char** argv, std::ostream& out, std::ostream& err);
// The same, with the FILE "-" read from in instead of standard input.
int RunCliTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
