// The console program.
#include "console/manager/FManagerView.h"
#include "console/shell/CockpitStart.h"
#include "console/views/FFlatView.h"

int main(int argc, char** argv)
{
    RegisterManagerView();
    RegisterFlatView();
    return RunCockpit(argc, argv);
}
