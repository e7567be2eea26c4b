/*
 * Collects the settings of a configuration backup on two pages and hands them to the project when
 * the user finishes. The constructor builds the pages and loads their starting values; NextClicked
 * then runs Validate, Save and accept in that order, so settings are stored only after the checks
 * pass. RunConfBackupWizard shows the dialog and, once it is accepted, reads the widgets again to
 * rebuild the project's backup update list. The comment and folder travel through
 * project_.BackupInfo, while the chosen appliances and the validation flag go straight from the
 * widgets to the update list and the clients.
 */
#include "console/dialogs/FConfBackupWizard.h"

#include "console/dialogs/FGenericDispatch.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "TforConfBackupWizard"));
}

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

TforConfBackupWizard::TforConfBackupWizard(TProject& project, const TGlobalConfig* config, const TClientList* clients,
                                           QWidget* owner)
    : TforCustomWizard(owner), project_(project)
{
    setObjectName("forConfBackupWizard");
    setWindowTitle(Tr("Configuration Backup Wizard"));

    // The pages are numbered in the order of the AddPage calls, so this one is 0 and the comment
    // page is 1. Validate jumps to them by these numbers, and moving a page means changing them
    // there too.
    tsFirewall = new QWidget(this);
    tsFirewall->setObjectName("tsFirewall");
    auto* firewalls = new QVBoxLayout(tsFirewall);
    firewalls->addWidget(new QLabel(Tr("Choose firewalls you would like make a configuration backup."), tsFirewall));
    frmClientList = new TfrmClientList(project, tsFirewall);
    frmClientList->setObjectName("frmClientList");
    frmClientList->OnChange = [this] { frmClientList->ShowFor(nullptr); };
    firewalls->addWidget(frmClientList, 1);
    AddPage(tsFirewall, "Firewall");

    tsCommentBackDir = new QWidget(this);
    tsCommentBackDir->setObjectName("tsCommentBackDir");
    auto* comment = new QVBoxLayout(tsCommentBackDir);
    comment->addWidget(new QLabel(Tr("Backup directory:"), tsCommentBackDir));
    auto* folderRow = new QHBoxLayout();
    ediConfBackupDir = new QLineEdit(tsCommentBackDir);
    SetEditHoldsPath(ediConfBackupDir);   // a file name: it keeps every letter
    ediConfBackupDir->setObjectName("ediConfBackupDir");
    ediConfBackupDir->setMaxLength(255);
    folderRow->addWidget(ediConfBackupDir, 1);
    BeSelectDir = new QPushButton("...", tsCommentBackDir);
    BeSelectDir->setObjectName("BeSelectDir");
    BeSelectDir->setFixedWidth(32);
    folderRow->addWidget(BeSelectDir);
    comment->addLayout(folderRow);
    comment->addWidget(new QLabel(Tr("Comment:"), tsCommentBackDir));
    memComment = new QPlainTextEdit(tsCommentBackDir);
    memComment->setObjectName("memComment");
    memComment->setMaximumHeight(150);
    comment->addWidget(memComment);
    cbValidateConfiguration = new QCheckBox(Tr("Validate the configuration"), tsCommentBackDir);
    cbValidateConfiguration->setObjectName("cbValidateConfiguration");
    comment->addWidget(cbValidateConfiguration);
    aizValidateConfiguration = new TZelInfoZone(tsCommentBackDir);
    aizValidateConfiguration->setObjectName("aizValidateConfiguration");
    aizValidateConfiguration->SetLines(
        {TranslateResourceString("If \"Validate the configuration\" is checked the configuration will be validate if "
                                 "user login is \"Admin\" for the given password ",
                                 "TforConfBackupWizard"),
         TranslateResourceString("(in Project->Options->Supervise configuration or with the firewall validation "
                                 "password set in the object property).",
                                 "TforConfBackupWizard")});
    aizValidateConfiguration->setFixedHeight(84);
    comment->addWidget(aizValidateConfiguration);
    comment->addStretch(1);
    AddPage(tsCommentBackDir, "Comment and folder");

    frmClientList->Init(clients);
    // The reset happens at construction, not on confirmation, so Save later writes the comment and
    // the folder onto settings that have just been reset.
    project_.BackupInfo.Reset();
    // Without a global configuration the field starts empty, and Validate will not pass until a
    // folder is entered.
    ediConfBackupDir->setText(PathToQString(config ? config->BackupFolder : TPath()));
    // When supervision is off the box is hidden and stays unchecked, so RunConfBackupWizard then
    // writes false to the flag of each chosen client.
    cbValidateConfiguration->setVisible(project_.SuperviceConfigState);
    aizValidateConfiguration->setVisible(project_.SuperviceConfigState);
    connect(BeSelectDir, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, Tr("Backup directory:"), ediConfBackupDir->text());
        // A cancelled folder dialog returns an empty string, and the folder typed earlier is kept.
        if (!chosen.isEmpty())
            ediConfBackupDir->setText(chosen);
    });
    Warn = [](const std::string& text) { ZelShowMessage(text, kMessageWarning); };
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    resize(640, 460);
}

std::string TforConfBackupWizard::Comment() const
{
    // Each CR or LF becomes one blank, so the length does not change: "a\nb" gives "a b". Validate
    // and Save both take the comment from here, which makes the text that was checked the text
    // that is stored.
    std::string text = QStringToAnsi(memComment->toPlainText());
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool TforConfBackupWizard::Validate()
{
    // The checks run in page order and stop at the first failure. Each failure brings up its page
    // before setting the focus, so the user lands on the field to correct.
    if (frmClientList->GetClients().Count() == 0) {
        ShowPage(0);
        frmClientList->bAdd->setFocus();
        Warn(Message(1541));
        return false;
    }
    const TPath folder = QStringToPath(ediConfBackupDir->text().trimmed());
    // A path that names a plain file fails here just as a missing one does. An empty field is not
    // an absolute path either, so it ends at the silent refusal below and the question is never
    // asked for it.
    if (folder.empty() || !QFileInfo(PathToQString(folder)).isDir()) {
        ShowPage(1);
        ediConfBackupDir->setFocus();
        // Only an absolute folder is made on request; a relative one is refused without a word.
        if (!QDir::isAbsolutePath(PathToQString(folder)))
            return false;
        if (!Ask(Format(Message(1555), {PathToAnsi(folder)})))
            return false;
        // mkpath also makes the missing parent folders; it reports failure when one of them cannot
        // be created.
        if (!QDir().mkpath(PathToQString(folder))) {
            Warn(Format(Message(1556), {PathToAnsi(folder)}));
            return false;
        }
    }
    try {
        // Called only for its exception: the quoted text is dropped, and a comment that a command
        // cannot carry is reported with the exception's own message.
        QuoteCommandField(TranslateResourceString("Comment", "TforConfBackupWizard"), Comment());
    } catch (const ECommandValueError& e) {
        ShowPage(1);
        memComment->setFocus();
        Warn(e.what());
        return false;
    }
    return true;
}

void TforConfBackupWizard::Save()
{
    project_.BackupInfo.Comment = Comment();
    project_.BackupInfo.Folder = QStringToPath(ediConfBackupDir->text());
}

void TforConfBackupWizard::NextClicked(bool finish)
{
    // Moving between pages needs no work here. When Validate fails, accept is not reached and the
    // dialog stays open with its entries.
    if (finish && Validate()) {
        Save();
        accept();
    }
}

bool RunConfBackupWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients, QWidget* owner)
{
    TforConfBackupWizard wizard(project, config, &clients, owner);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    // The wizard is a local object and outlives exec, so its widgets can still be read here. The
    // earlier entries of the list are cleared, which means a new run replaces the last selection
    // and does not add to it.
    TUpdateList& list = project.UpdateLists.GetList(ukBackup);
    list.Clear();
    // Held in a named variable so that the list lives as long as the loop over its items.
    const TClientList chosen = wizard.frmClientList->GetClients();
    for (TClient* client : chosen.Items()) {
        client->SuperviseFirewallValidBackup = wizard.cbValidateConfiguration->isChecked();
        AddUpdateItem(list)->ClientId = client->ID;
    }
    project.SetModified(true);
    return true;
}
