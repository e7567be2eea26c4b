// The console program.
#include "console/manager/FManagerView.h"
#include "console/shell/CockpitStart.h"
#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"

int main(int argc, char** argv)
{
    RegisterManagerView();
    RegisterFlatView();
    RegisterTopologicalView();
    return RunCockpit(argc, argv);
}
