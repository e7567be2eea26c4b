#pragma once

#include <QApplication>

// The test program's application object, made on first use.
inline void App()
{
    static int argc = 1;
    static char name[] = "cockpit_shell_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);   // kept to the end of the process
}
