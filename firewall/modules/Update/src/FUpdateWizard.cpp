/*
 * Runs a firmware update as two pages, one to choose the file and one to send it. ReadHeader gates
 * the step between them: it shows what the file's header says and keeps the wizard on the first
 * page when no version is found. Transfer then uploads and activates, and its outcome is what
 * Launch returns.
 */
#include "firewall/modules/Update/src/FUpdateWizard.h"

#include "firewall/modules/Update/src/OUpdateCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelSection.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

TforUpdateWizard::TforUpdateWizard(TFirewallSession* session, const TPath& fileName, QWidget* owner)
    : TforTransferWizard(session, owner)
{
    setObjectName("forUpdateWizard");
    setWindowTitle("Firewall update wizard");
    AddSentFilePage("Firmware update file", "Update files (*.maj)");
    AddTransferPage("Update");
    resize(560, 360);
    if (!fileName.empty()) {
        edFile->setText(PathToQString(fileName));
        ReadHeader();
    }
}

bool TforUpdateWizard::ReadHeader()
{
    TSections header = ChosenFileHeader();
    const std::string version = header.ReadString("MAJ", "version", "");
    if (version.empty()) {
        // An empty field clears the label instead of reporting a wrong file.
        lblHeader->setText(edFile->text().trimmed().isEmpty() ? QString() : "This file is no firmware update file.");
        return false;
    }
    lblHeader->setText(AnsiToQString("Firmware " + version + " for " + header.ReadString("MAJ", "model", "") + ", of "
        + header.ReadString("MAJ", "date", "")));
    return true;
}

bool TforUpdateWizard::PageChanging(int from, int to)
{
    // Going back is refused from the transfer page; going forward needs a header with a version.
    if (GoingBack() || to < from)
        return from != pgTransfer;
    return ReadHeader();
}

void TforUpdateWizard::Transfer()
{
    const QString file = edFile->text().trimmed();
    // failure is set before each step, so a false return leaves the text of the step that failed.
    // A failed upload never reaches the activation.
    activated_ = RunTransfer(
        "Sending " + file + " to the appliance...",
        [&](QString& failure) {
            TUpdateCmd command(Session());
            failure = "The upload failed";
            if (!command.Upload(QStringToPath(file), nullptr))
                return false;
            failure = "The activation failed";
            return command.Activate(nullptr);
        },
        "The new firmware is activated: the appliance restarts with it.");
}

bool TforUpdateWizard::Launch(TFirewallSession* session, const TPath& fileName)
{
    TforUpdateWizard wizard(session, fileName);
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    wizard.exec();
    return wizard.Activated();
}
