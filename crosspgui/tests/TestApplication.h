#pragma once

#include <QApplication>

// The widget tests share one application object, made on first use. It is
// never destroyed: Qt's own globals are gone by the time static objects are.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "crosspgui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}
