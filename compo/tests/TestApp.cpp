#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QTimer>

QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "compo_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals are gone by the time static objects are.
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
