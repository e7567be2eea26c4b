#pragma once

#include <QApplication>

// The widget tests share one application object, made on first use.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "crosspgui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
