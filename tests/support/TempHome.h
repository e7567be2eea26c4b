#pragma once

// A test program that runs on its own (not through CTest, which gives each
// one its own folders) gets temporary home, settings and data folders, so it
// never touches the developer's own. Call before anything reads them.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

inline void EnsureTestHome()
{
    if (std::getenv("XDG_DATA_HOME"))
        return;
    static QTemporaryDir home;   // removed when the program ends
    const QByteArray path = QDir(home.path()).absolutePath().toLocal8Bit();
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);
}
