/*
 * Collects what a backup needs over a series of pages, then has the appliance's configuration
 * saved to a local file. The constructor builds the pages, PageChanging checks them before the
 * user may go on, and Transfer reads the edit fields again to build the command, so the widgets
 * themselves hold the choices. The pages must be added in the order of the Page enum, since the
 * checks compare page indexes. Launch runs the wizard and reports what Transfer left in
 * succeeded_.
 */
#include "firewall/modules/Maintce/src/FBackupWizard.h"

#include "firewall/modules/Maintce/src/OMaintceCmd.h"

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Shared by the check that shows it and the handler that removes it: the handler compares the
// label's text with this constant to know which refusal is on screen.
const QString kPasswordsDiffer = QStringLiteral("The two passwords differ.");

// A file name of the appliance and the moment, in the user's home folder.
QString DefaultFileName(const TFirewallSession& session)
{
    QString name = AnsiToQString(session.Properties.SerialNumber.empty() ? session.Host
                                                                          : session.Properties.SerialNumber);
    // A host may hold characters such as a colon, which don't belong in a file name: "fw:1"
    // becomes "fw_1".
    name.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    return QDir::home().filePath(name + "-" + QDateTime::currentDateTime().toString("yyyyMMdd-hhmm") + ".tv");
}

QLineEdit* Secret(QWidget* page, const char* name)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TforBackupWizard::TforBackupWizard(TFirewallSession* session, QWidget* owner)
    : TforTransferWizard(session, owner)
{
    setObjectName("forBackupWizard");
    setWindowTitle("Backup wizard");
    QVBoxLayout* layout = nullptr;

    QWidget* categories = NewPage("tsCategories", "What to back up", layout);
    rbAll = new QRadioButton("The whole configuration", categories);
    rbAll->setObjectName("rbAll");
    rbChosen = new QRadioButton("These parts of the configuration:", categories);
    rbChosen->setObjectName("rbChosen");
    lvCategories = new QListWidget(categories);
    lvCategories->setObjectName("lvCategories");
    // Entry 0 is never offered in the list; the whole configuration is asked for through rbAll.
    for (size_t i = 1; i < BackupCategoryNames.size(); ++i) {
        if (!IsListedBackupCategory(static_cast<int>(i)))
            continue;
        auto* item = new QListWidgetItem(QString::fromLatin1(BackupCategoryNames[i].data(),
                                             static_cast<qsizetype>(BackupCategoryNames[i].size())),
            lvCategories);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    rbAll->setChecked(true);
    // Set by hand, because the connection below acts on later toggles of rbChosen and not on its
    // state at the start.
    lvCategories->setEnabled(false);
    connect(rbChosen, &QRadioButton::toggled, lvCategories, &QWidget::setEnabled);
    layout->addWidget(rbAll);
    layout->addWidget(rbChosen);
    layout->addWidget(lvCategories, 1);
    AddPage(categories, "Categories");

    QWidget* protection = NewPage("tsProtection", "Comment and password", layout);
    auto* form = new QFormLayout;
    edComment = new QLineEdit(protection);
    edComment->setObjectName("edComment");
    edPassword = Secret(protection, "edPassword");
    edConfirm = Secret(protection, "edConfirm");
    form->addRow("Comment:", edComment);
    form->addRow("Password:", edPassword);
    form->addRow("Password again:", edConfirm);
    layout->addLayout(form);
    QLabel* hint = TextLabel(protection, "lblProtectionHint");
    hint->setText("Without a password the backup is protected by the generic backup key.");
    layout->addWidget(hint);
    lblProtection = TextLabel(protection, "lblProtection");
    lblProtection->setStyleSheet("color: #c00000;");
    layout->addWidget(lblProtection);
    // The refusal of two different passwords goes once they agree again (both emptied too).
    for (QLineEdit* secret : { edPassword, edConfirm })
        connect(secret, &QLineEdit::textChanged, this, [this] {
            // A refusal about the comment has another text and stays until the page is checked
            // again.
            if (lblProtection->text() == kPasswordsDiffer && edPassword->text() == edConfirm->text())
                lblProtection->clear();
        });
    layout->addStretch(1);
    AddPage(protection, "Protection");

    QWidget* file = NewPage("tsFile", "Backup file", layout);
    AddFileRow(file, layout, true, "Backups (*.tv)", {});
    edFile->setText(DefaultFileName(*session));
    layout->addStretch(1);
    AddPage(file, "File");

    AddTransferPage("Backup");
    resize(560, 400);
}

// Ticks are ignored while rbAll is checked. Otherwise the ticked names are joined in list order:
// two give "A,B", none gives an empty string, which PageChanging refuses.
std::string TforBackupWizard::Categories() const
{
    if (rbAll->isChecked())
        return "all";
    std::string list;
    for (int i = 0; i < lvCategories->count(); ++i)
        if (lvCategories->item(i)->checkState() == Qt::Checked)
            list += (list.empty() ? "" : ",") + QStringToAnsi(lvCategories->item(i)->text());
    return list;
}

bool TforBackupWizard::PageChanging(int from, int to)
{
    // Going back needs no valid input, but the transfer page can't be left that way.
    if (GoingBack() || to < from)
        return from != pgTransfer;
    if (from == pgCategories)
        return !Categories().empty();
    if (from == pgProtection) {
        // Different passwords are reported before a quote in the comment. With nothing to refuse,
        // the label gets an empty text, which also clears an earlier refusal.
        const QString refusal = edPassword->text() != edConfirm->text() ? kPasswordsDiffer
            : edComment->text().contains('"')                           ? "The comment cannot hold a double quote."
                                                                        : QString();
        lblProtection->setText(refusal);
        return refusal.isEmpty();
    }
    // Reached from the file page: a name of blanks alone counts as none.
    return !edFile->text().trimmed().isEmpty();
}

void TforBackupWizard::Transfer()
{
    const QString file = edFile->text().trimmed();
    succeeded_ = RunTransfer(
        "Backing up the appliance to " + file + "...",
        [&](QString& failure) {
            failure = "The backup failed";
            TMaintceCmd command(Session());
            return command.Backup(Categories(), QStringToAnsi(edComment->text()), QStringToAnsi(edPassword->text()),
                QStringToPath(file), nullptr);
        },
        "The backup is saved in " + file + ".");
}

bool TforBackupWizard::Launch(TFirewallSession* session)
{
    TforBackupWizard wizard(session);
    // Hidden before exec, which blocks until the wizard closes, so the wait window doesn't stay up
    // beside it.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    wizard.exec();
    // How the window was closed doesn't matter: succeeded_ starts false and is set in Transfer
    // alone.
    return wizard.Succeeded();
}
