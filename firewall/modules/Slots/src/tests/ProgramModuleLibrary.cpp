// The test program builds the slot windows in, as a program of its own: its
// module-library values are the program's.

#include "firewall/modules/src/bind/DEFGlobal.h"

TModuleLibrary& ThisModuleLibrary()
{
    static TModuleLibrary library(false);
    return library;
}
