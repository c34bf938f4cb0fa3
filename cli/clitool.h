// The command-line tool's entry point, callable from tests.
#pragma once

#include <iosfwd>

int RunCliTool(int argc, char** argv, std::ostream& out, std::ostream& err);
