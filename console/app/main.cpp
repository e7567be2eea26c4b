// The console program.
#include "console/shell/CockpitStart.h"

int main(int argc, char** argv)
{
    return RunCockpit(argc, argv);
}
