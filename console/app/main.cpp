// The console program.
#include "console/manager/FManagerView.h"
#include "console/shell/CockpitStart.h"

int main(int argc, char** argv)
{
    RegisterManagerView();
    return RunCockpit(argc, argv);
}
