// zellomir-cli: load, check, rewrite and generate exactly as the program does.
#include "cli/clitool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunCliTool(argc, argv, std::cout, std::cerr);
}
