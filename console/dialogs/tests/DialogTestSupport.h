#pragma once

// The application of the dialogs' test program and a player of steps on the
// modal windows that a test opens.

#include "commonlib/TransConsts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

inline void DialogTestApp()
{
    static int argc = 1;
    static char name[] = "cockpit_dialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);   // kept to the end of the process
        TranslateCommonConsts();
    }
}

// Plays the steps on the modal windows as they come: each step gets the window on top.
class ModalScript {
public:
    explicit ModalScript(std::vector<std::function<void(QWidget*)>> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || next_ >= steps_.size() || std::find(running_.begin(), running_.end(), modal) != running_.end())
                return;   // a step on this window is still running (a box it opened is on top then)
            running_.push_back(modal);
            // Posted: a step that opens a box waits in its loop outside this timer's slot.
            QTimer::singleShot(0, modal, [this, modal, step = next_++] {
                steps_[step](modal);
                std::erase(running_, modal);
            });
        });
        timer_.start(5);
    }
    size_t Done() const { return next_; }

private:
    std::vector<std::function<void(QWidget*)>> steps_;
    size_t next_ = 0;
    std::vector<QWidget*> running_;
    QTimer timer_;
};

// Closes the message box on top.
inline void CloseBox(QWidget* modal)
{
    static_cast<QDialog*>(modal)->accept();
}

// The texts of a box's labels and text fields, joined.
inline std::string BoxText(QWidget* box)
{
    std::string text;
    for (const QLabel* label : box->findChildren<QLabel*>())
        text += label->text().toStdString();
    for (const QTextEdit* edit : box->findChildren<QTextEdit*>())
        text += edit->toPlainText().toStdString();
    return text;
}

// Clicks the box's button with that caption.
inline void ClickButton(QWidget* box, const QString& caption)
{
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text() == caption) {
            button->click();
            return;
        }
}
