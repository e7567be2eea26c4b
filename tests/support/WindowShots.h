#pragma once

// What the programs that draw windows into PNG files for a person to look at share.

#include "commonlib/TransConsts.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>

// The folder named by the first argument (made when missing), "." without one;
// the built-in texts are put in place.
inline QString ShotsFolder(int argc, char** argv)
{
    TranslateCommonConsts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    return folder;
}

// Lets pending events run, then saves the picture and names the file.
inline bool SaveShot(const QPixmap& picture, const QString& file)
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const bool saved = picture.save(file);
    std::printf("%s%s\n", qPrintable(file), saved ? "" : " (not written)");
    return saved;
}

// Shows the window, lets it lay itself out, then saves its picture (SaveShot).
inline bool ShowAndShoot(QWidget& window, const QString& file)
{
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return SaveShot(window.grab(), file);
}
