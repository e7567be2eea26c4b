#pragma once

// Acting on the module's modal dialogs from a test while their exec() runs.

#include "compo/BasicForm.h"
#include "compo/FCustomWizard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <type_traits>

// Runs act on the modal dialog whose name begins with name once it is shown;
// a dialog still open after act is cancelled without the change question.
template <class Form = TforBasic>
void OnModal(const std::string& name, const std::function<void(std::type_identity_t<Form>&)>& act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act] {
        auto* form = qobject_cast<TforBasic*>(QApplication::activeModalWidget());
        if (!form || !form->objectName().startsWith(QString::fromStdString(name)))
            return;
        timer->stop();
        timer->deleteLater();
        act(static_cast<Form&>(*form));
        if (form->isVisible()) {
            form->SetConfirmOnCancel(false);
            form->bCancel->click();
        }
    });
    timer->start();
}

// Runs act on the wizard of that name once it is shown modally; a wizard
// still open after act is cancelled.
inline void OnWizard(const std::string& name, const std::function<void(TforCustomWizard&)>& act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act] {
        auto* wizard = qobject_cast<TforCustomWizard*>(QApplication::activeModalWidget());
        if (!wizard || wizard->objectName().toStdString() != name)
            return;
        timer->stop();
        timer->deleteLater();
        act(*wizard);
        if (wizard->isVisible())
            wizard->bCancel->click();
    });
    timer->start();
}

// Types the text into the component library's password entry once it opens, and confirms it.
inline void AnswerPassword(const std::string& text)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, text] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "dlgPassword")
            return;
        timer->stop();
        timer->deleteLater();
        modal->findChild<QLineEdit*>("ePassword1")->setText(QString::fromStdString(text));
        modal->findChild<QPushButton*>("btOK")->click();
    });
    timer->start();
}
