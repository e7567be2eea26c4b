#include "console/dialogs/FProjectPassword.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* MaskedEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TforProjectPassword::TforProjectPassword(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forProjectPassword");
    setWindowTitle("Project Password");
    auto* layout = new QFormLayout(ClientArea());
    labProjectFilename = new QLabel(ClientArea());
    labProjectFilename->setObjectName("labProjectFilename");
    layout->addRow(labProjectFilename);
    edOldPassword = MaskedEdit(ClientArea(), "edOldPassword");
    edNewPassword = MaskedEdit(ClientArea(), "edNewPassword");
    edConfirmPassword = MaskedEdit(ClientArea(), "edConfirmPassword");
    layout->addRow("Old password", edOldPassword);
    layout->addRow("New password", edNewPassword);
    layout->addRow("Confirm password", edConfirmPassword);
    butNoPassword = new QPushButton("No password", ClientArea());
    butNoPassword->setObjectName("butNoPassword");
    butNoPassword->setAutoDefault(false);
    butNoPassword->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addRow(QString(), butNoPassword);
    connect(butNoPassword, &QPushButton::clicked, this, [this] {
        noPassword_ = true;
        done(QDialog::Accepted);
    });
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != labProjectFilename; };
    Translator->AttachToRepository();
    Translator->Translate();
    resize(400, 190);
}

void TforProjectPassword::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    labProjectFilename->setText(QFileInfo(PathToQString(ProjectFileName)).fileName());
    edOldPassword->setEnabled(!Password.empty());
    (Password.empty() ? edNewPassword : edOldPassword)->setFocus();
}

bool TforProjectPassword::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    if (noPassword_) {
        noPassword_ = false;
        Password.clear();
        return true;
    }
    auto refuse = [](int message, QLineEdit* edit) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(message), kMessageError);
        edit->setFocus();
        return false;
    };
    if (QStringToAnsi(edOldPassword->text()) != Password)
        return refuse(1244, edOldPassword);
    if (edNewPassword->text() != edConfirmPassword->text())
        return refuse(1240, edConfirmPassword);
    if (edNewPassword->text().isEmpty())
        return refuse(655, edNewPassword);
    const std::string refusal = NewPassPhraseRefusal(edNewPassword->text(), QStringLiteral("New password"));
    if (!refusal.empty()) {
        ZelShowMessage(refusal, kMessageError);
        edNewPassword->setFocus();
        return false;
    }
    Password = QStringToAnsi(edNewPassword->text());
    return true;
}

bool ChangeProjectPassword(const TPath& fileName, std::string& password)
{
    TforProjectPassword dialog(QApplication::activeWindow());
    dialog.ProjectFileName = fileName;
    dialog.Password = password;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.Password;
    return true;
}
