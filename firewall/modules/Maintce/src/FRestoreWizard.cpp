/*
 * Reads the header of a backup file, asks for a password where the header calls for one, and sends
 * the file to the appliance. ReadHeader leaves the parts and the protection in content_ and
 * protected_; the password page and Transfer depend on both, so it must run for the chosen file
 * before either. PageChanging sees to that by reading the header again when the file page is left
 * forwards. The pages are added in the order of the Page enum.
 */
#include "firewall/modules/Maintce/src/FRestoreWizard.h"

#include "firewall/modules/Maintce/src/OMaintceCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TforRestoreWizard::TforRestoreWizard(TFirewallSession* session, QWidget* owner)
    : TforTransferWizard(session, owner)
{
    setObjectName("forRestoreWizard");
    setWindowTitle("Restore wizard");
    QVBoxLayout* layout = nullptr;

    AddSentFilePage("Backup file to restore", "Backups (*.tv)");

    QWidget* password = NewPage("tsPassword", "Password of the backup", layout);
    auto* form = new QFormLayout;
    edPassword = new QLineEdit(password);
    edPassword->setObjectName("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    form->addRow("Password:", edPassword);
    layout->addLayout(form);
    lblPassword = TextLabel(password, "lblPassword");
    layout->addWidget(lblPassword);
    layout->addStretch(1);
    AddPage(password, "Password");

    AddTransferPage("Restore");
    resize(560, 400);
}

bool TforRestoreWizard::ReadHeader()
{
    TSections header = ChosenFileHeader();
    const std::string section = "BACKUP";
    content_ = header.ReadString(section, "content", "");
    protected_ = SameText(header.ReadString(section, "type", ""), "PASSWORD");
    // A missing "algo" reads as 0, so a file without a BACKUP section is refused here. By then
    // content_ and protected_ have been overwritten and no longer describe an earlier file.
    if (header.ReadInteger(section, "algo", 0) == 0 || content_.empty()) {
        // With no file chosen yet, the label is emptied rather than blaming a file.
        lblHeader->setText(edFile->text().trimmed().isEmpty() ? QString() : "This file is no configuration backup.");
        return false;
    }
    const std::string description = header.ReadString(section, "description", "");
    lblHeader->setText(AnsiToQString("Made on " + header.ReadString(section, "date", "") + " by "
        + header.ReadString(section, "model", "") + " " + header.ReadString(section, "serial", "") + " (firmware "
        + header.ReadString(section, "version", "") + ")\nParts: " + content_
        + (description.empty() ? "" : "\nComment: " + description) + (protected_ ? "\nProtected by a password" : "")));
    return true;
}

bool TforRestoreWizard::PageChanging(int from, int to)
{
    if (GoingBack() || to < from)
        return from != pgTransfer;
    if (from == pgFile)
        return ReadHeader();
    // Reached when the password page is left forwards. An empty password is refused for a
    // protected backup; whether a typed one is right is not checked here.
    if (protected_ && edPassword->text().isEmpty()) {
        lblPassword->setText("This backup is protected by a password.");
        return false;
    }
    return true;
}

void TforRestoreWizard::PageChanged(int index)
{
    if (index == pgPassword) {
        // Disabling the field keeps its text: a password typed for an earlier file may still be in
        // it, which is why Transfer passes an empty one for an unprotected backup.
        edPassword->setEnabled(protected_);
        lblPassword->setText(protected_ ? QString() : "This backup has no password of its own.");
    }
}

void TforRestoreWizard::Transfer()
{
    const QString file = edFile->text().trimmed();
    succeeded_ = RunTransfer(
        "Restoring " + file + " on the appliance...",
        [&](QString& failure) {
            failure = "The restore failed";
            TMaintceCmd command(Session());
            return command.Restore(content_, protected_ ? QStringToAnsi(edPassword->text()) : std::string(), true,
                QStringToPath(file), nullptr);
        },
        "The appliance took the backup.");
}

bool TforRestoreWizard::Launch(TFirewallSession* session, TPath& fileName)
{
    TforRestoreWizard wizard(session);
    if (!fileName.empty()) {
        wizard.edFile->setText(PathToQString(fileName));
        // Shows the header as soon as the window opens. The result can be ignored, as leaving the
        // page reads the header again.
        wizard.ReadHeader();
    }
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    wizard.exec();
    // Emptied after a failure or a cancel, so the name passed in isn't taken for a restored file.
    fileName = wizard.Succeeded() ? QStringToPath(wizard.edFile->text().trimmed()) : TPath();
    return wizard.Succeeded();
}
