#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Closes the popup menu that the code under test is about to run modally,
// as soon as its event loop runs.
inline void closeNextPopup()
{
    QTimer::singleShot(0, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
}
