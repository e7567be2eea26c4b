#include "tests/support/UnexpectedBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TBoxWatch {
    int graceMs = 10000;
    QPointer<QWidget> modal;   // the modal window on top at the last look
    QElapsedTimer since;       // since it is on top
};

TBoxWatch& Watch()
{
    static TBoxWatch watch;
    return watch;
}

// The text of a message box (the suite's own or Qt's); none for another window.
std::optional<QString> BoxText(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return box->text() + (box->informativeText().isEmpty() ? QString() : "\n" + box->informativeText());
    if (modal->objectName() == "ForZelMessageDlg")
        if (auto* text = modal->findChild<QTextEdit*>("LabMessage"))
            return text->toPlainText();
    // The console's questions of their own (an unknown serial): the text in a read-only memo.
    if (auto* text = modal->findChild<QPlainTextEdit*>("memMessage"); text && text->isReadOnly())
        return text->toPlainText();
    return std::nullopt;
}

void Answer(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        for (QMessageBox::StandardButton choice : {QMessageBox::Yes, QMessageBox::Ok})
            if (QAbstractButton* button = box->button(choice)) {
                button->click();
                return;
            }
        box->reject();
        return;
    }
    for (const char* name : {"BitYes", "BitYes2", "BitOk", "BitOk2"})
        if (auto* button = modal->findChild<QPushButton*>(name); button && button->isVisible()) {
            button->click();
            return;
        }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

void Look()
{
    TBoxWatch& watch = Watch();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != watch.modal) {
        watch.modal = modal;
        watch.since.start();
        return;
    }
    if (!modal || watch.since.elapsed() < watch.graceMs)
        return;
    const std::optional<QString> text = BoxText(modal);
    if (!text)
        return;
    watch.modal = nullptr;
    ADD_FAILURE() << "a message box that no step of the test answered: \"" << text->toStdString() << "\"";
    Answer(modal);
}

void StartWatching()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;   // no windows in this program
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &Look);
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)

void SetUnexpectedBoxGrace(int ms)
{
    Watch().graceMs = ms;
}
