#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts once on the next modal window shown (from inside its exec()) while
// this object lives.
class WhenModalShown
{
public:
    explicit WhenModalShown(std::function<void(QWidget*)> action)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            timer.stop();
            action(modal);
        });
        timer.start(10);
    }

private:
    QTimer timer;
};
