#include "cli/clitool.h"

#include <ostream>

int RunCliTool(int, char**, std::ostream&, std::ostream& err)
{
    err << "zellomir-cli: not built yet\n";
    return 2;
}
