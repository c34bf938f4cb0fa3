// The command-line tool's entry point, callable from tests: generate, check and
// format a spell source file exactly as the program does, and print the text of
// a results document. Returns the exit status:
// 0 success, 1 when check found ignored lines, 2 on any error (nothing written).
#pragma once

#include <iosfwd>

int RunCliTool(int argc, char** argv, std::ostream& out, std::ostream& err);
