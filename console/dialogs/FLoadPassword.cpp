/*
 * Prompts for the password of a project file. AskProjectPassword is the way in: it sets the file
 * name, runs the dialog modally and copies the entry out after OK. The dialog closes with OK only
 * when CloseQuery has found a non-empty entry and stored it in Password.
 */
#include "console/dialogs/FLoadPassword.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TforLoadPassword::TforLoadPassword(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forLoadPassword");
    setWindowTitle("Enter password");
    auto* layout = new QFormLayout(ClientArea());
    labProjectFilename = new QLabel(ClientArea());
    labProjectFilename->setObjectName("labProjectFilename");
    edPassword = new QLineEdit(ClientArea());
    edPassword->setObjectName("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    layout->addRow(labProjectFilename);
    auto* label = new QLabel("Password :", ClientArea());
    label->setObjectName("labPassword");
    layout->addRow(label, edPassword);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // False keeps the path label out of translation; the handler must be in place before Translate
    // runs.
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != labProjectFilename; };
    Translator->AttachToRepository();
    Translator->Translate();
    resize(380, 130);
}

void TforLoadPassword::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Filled here because the caller sets ProjectFileName after construction.
    labProjectFilename->setText(PathToQString(ProjectFileName));
    edPassword->setFocus();
}

bool TforLoadPassword::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    // An empty entry keeps the dialog open; Cancel has already left above, so it needs no
    // password.
    if (edPassword->text().isEmpty()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(655), kMessageError);
        edPassword->setFocus();
        return false;
    }
    Password = QStringToAnsi(edPassword->text());
    return true;
}

bool TforLoadPassword::AskProjectPassword(const TPath& fileName, std::string& password)
{
    TforLoadPassword dialog(QApplication::activeWindow());
    dialog.ProjectFileName = fileName;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.Password;
    return true;
}
