#pragma once

#include "tests/support/TempHome.h"

#include <QApplication>

// The test program's application object, made on first use with a home of its own.
inline void App()
{
    EnsureTestHome();
    static int argc = 1;
    static char name[] = "cockpit_shell_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);   // kept to the end of the process
}
