// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli: load, check, rewrite, generate and read results exactly as the program does.
#include "cli/clitool.h"

#include <iostream>

int main(int argc, char** argv) { return RunCliTool(argc, argv, std::cout, std::cerr); }
