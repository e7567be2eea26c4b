// The console program.
#include "console/views/CockpitStart.h"

int main(int argc, char** argv)
{
    return RunCockpit(argc, argv);
}
