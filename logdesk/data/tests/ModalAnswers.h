#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStringList>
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

// The texts of the message boxes shown while the action runs; each question
// gets the answer next() gives (Yes or No), the other boxes are closed.
inline QStringList TextsOfBoxesAnsweredBy(const std::function<bool()>& next, const std::function<void()>& action)
{
    QStringList shown;
    Answering(
        [&](QWidget* box) {
            auto* text = box->findChild<QTextEdit*>("LabMessage");
            if (!text)
                return;
            shown << text->toPlainText();
            auto* yes = box->findChild<QPushButton*>("BitYes");
            if (yes && yes->isVisible())
                (next() ? yes : box->findChild<QPushButton*>("BitNo"))->click();
            else
                box->close();
        },
        action);
    return shown;
}

// As above, every question answered the same.
inline QStringList TextsOfBoxesAnswered(const std::function<void()>& action, bool answer = true)
{
    return TextsOfBoxesAnsweredBy([answer] { return answer; }, action);
}
