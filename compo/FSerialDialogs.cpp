/*
 * Asks the user a yes-or-no question about a serial number in a modal dialog. AskUnknownSerial
 * builds the dialog over the active window, fills in the message after construction, and runs it.
 */
#include "compo/FSerialDialogs.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TforSerialUnknown::TforSerialUnknown(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forSerialUnknown");
    setWindowTitle("Unknown firewall serial");
    auto* layout = new QVBoxLayout(ClientArea());
    memMessage = new QPlainTextEdit(ClientArea());
    memMessage->setObjectName("memMessage");
    memMessage->setReadOnly(true);
    layout->addWidget(memMessage);
    bOK->setText("&Yes");
    bCancel->setText("&No");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // Set before the translator attaches and runs; it answers false for memMessage, whose text
    // comes from the caller.
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != memMessage; };
    Translator->AttachToRepository();
    Translator->Translate();
    resize(420, 200);
}

bool AskUnknownSerial(const std::string& message)
{
    TforSerialUnknown dialog(QApplication::activeWindow());
    dialog.memMessage->setPlainText(AnsiToQString(message));
    // Closing the window without an answer counts as No.
    return dialog.exec() == QDialog::Accepted;
}
