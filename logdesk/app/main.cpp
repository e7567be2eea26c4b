/*
 * Passes the command line to logdeskMain, whose result becomes the exit code.
 */
#include "logdesk/views/LogdeskMain.h"

int main(int argc, char** argv)
{
    return logdeskMain(argc, argv);
}
