#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Answers the modal windows that the code under test shows, one step per
// window in the order they come, and records the texts of message boxes.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(10);
    }

    ModalScript& then(Step step)
    {
        steps.push_back(std::move(step));
        return *this;
    }
    // Types the text into the window's first line edit and presses OK.
    ModalScript& typePassword(const QString& text)
    {
        return then([text](QWidget* window) {
            if (auto* edit = window->findChild<QLineEdit*>())
                edit->setText(text);
            clickNamed(window, "okButton");
        });
    }
    ModalScript& pressCancel()
    {
        return then([](QWidget* window) { clickNamed(window, "cancelButton"); });
    }
    // Notes the message box's text and presses the button of that role
    // (the first button when the box has none of it).
    ModalScript& answerMessage(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        return then([this, button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return;
            messages << box->text();
            QAbstractButton* chosen = box->button(button);
            if (!chosen && !box->buttons().isEmpty())
                chosen = box->buttons().first();
            if (chosen)
                chosen->click();
        });
    }

    bool done() const { return steps.empty(); }
    QStringList messages;

    static void clickNamed(QWidget* window, const char* name)
    {
        if (auto* button = window->findChild<QPushButton*>(name))
            button->click();
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || steps.empty() || handled.contains(modal))
            return;
        handled.append(modal);
        Step step = std::move(steps.front());
        steps.pop_front();
        // Run from a timer of its own: this one stays free to answer the
        // windows that the step opens.
        QTimer::singleShot(0, modal, [step, modal] { step(modal); });
    }

    QTimer timer;
    std::deque<Step> steps;
    // Each window gets one step, also when it is active again later.
    QList<QPointer<QWidget>> handled;
};
