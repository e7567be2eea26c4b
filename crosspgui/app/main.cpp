/*
 * Leaves all work to monitorMain, whose result becomes the exit code.
 */
#include "crosspgui/shell/MonitorMain.h"

int main(int argc, char** argv)
{
    return monitorMain(argc, argv);
}
