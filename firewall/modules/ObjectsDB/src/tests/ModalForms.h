#pragma once

// Acting on the module's modal dialogs from a test while their exec() runs.

#include "compo/BasicForm.h"

#include <QApplication>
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
