// The console program.
#include "console/manager/FManagerView.h"
#include "console/shell/CockpitStart.h"
#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"
#include "console/views/FUpdateManager.h"
#include "console/views/USelectionActions.h"

int main(int argc, char** argv)
{
    RegisterManagerView();
    RegisterFlatView();
    RegisterTopologicalView();
    RegisterUpdateManager();
    InstallSelectionActions();
    return RunCockpit(argc, argv);
}
