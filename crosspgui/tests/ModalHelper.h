#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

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

// Answers the next message box with that button (or accepts it when it has
// none) and keeps its text.
inline std::unique_ptr<WhenModalShown> answering(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return std::make_unique<WhenModalShown>([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        if (text)
            *text = box->text();
        if (QAbstractButton* chosen = box->button(button))
            chosen->click();
        else
            box->accept();
    });
}
