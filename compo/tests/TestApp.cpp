#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QTimer>

QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "compo_tests";
    static char* argv[] = { name, nullptr };
    // Kept to the end of the process: input devices must not outlive it in the exit handlers.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(&TestApp());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}
