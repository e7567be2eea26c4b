#pragma once

#include <QApplication>
#include <QString>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers every modal window that shows while the action runs.
inline void Answering(const std::function<void(QWidget*)>& answer, const std::function<void()>& action)
{
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget())
            answer(modal);
    });
    timer.start();
    action();
}

// The texts of the message boxes the action shows, each closed at once.
inline QStringList TextsOfBoxesShownBy(const std::function<void()>& action)
{
    QStringList shown;
    Answering(
        [&](QWidget* box) {
            if (auto* text = box->findChild<QTextEdit*>("LabMessage"))
                shown << text->toPlainText();
            box->close();
        },
        action);
    return shown;
}
