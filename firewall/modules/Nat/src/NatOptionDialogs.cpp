/*
 * Runs the modal dialogs for translation options: the proxy check boxes with their FTP port, and
 * the single box for keeping sessions. One dialog class serves both a whole rule and a bare set of
 * flags, and its constructor arguments decide whether the port is shown or editable and whether
 * the boxes exclude each other. The functions that open the dialogs copy the current values in and
 * write back only when exec returns mrOk, so a cancelled dialog leaves the caller's values
 * untouched.
 */
#include "firewall/modules/Nat/src/NatOptionDialogs.h"

#include "firewall/modules/src/rules/ONat.h"

#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TforNatRuleOptions::TforNatRuleOptions(
    QWidget* owner, uint8_t options, int32_t ftpPort, bool withFtpPort, bool portEditable, bool exclusive)
    : TforBasic(owner)
    , cbFtp(new QCheckBox(withFtpPort ? "Support for active FTP of port" : "Support for active FTP", ClientArea()))
    , cbRealAudio(new QCheckBox("Support for RealAudio", ClientArea()))
    , cbH323(new QCheckBox("Support for H323", ClientArea()))
    , cbNetbios(new QCheckBox("Support for Netbios", ClientArea()))
    , cbIpsec(new QCheckBox("Support for IPSec", ClientArea()))
    , edFtpPort(new QLineEdit(ClientArea()))
    , bResetPort(new QPushButton("21", ClientArea()))
    , ftpPort_(ftpPort)
    , portEditable_(withFtpPort && portEditable)
{
    setObjectName(withFtpPort ? "forNatRuleOptions" : "dlgNatProxy");
    setWindowTitle("Options");
    cbFtp->setObjectName("cbFtp");
    cbRealAudio->setObjectName("cbRealAudio");
    cbH323->setObjectName("cbH323");
    cbNetbios->setObjectName("cbNetbios");
    cbIpsec->setObjectName("cbIpsec");
    edFtpPort->setObjectName("edFtpPort");
    bResetPort->setObjectName("bResetPort");
    bResetPort->setToolTip("Reset the Ftp port");
    bResetPort->setFixedWidth(32);
    // Limits typing to digits but still accepts an empty field, which FtpPort() has to handle.
    edFtpPort->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edFtpPort));
    edFtpPort->setMaxLength(5);
    edFtpPort->setFixedWidth(60);
    edFtpPort->setText(QString::number(ftpPort));
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(12, 12, 12, 6);
    grid->addWidget(cbFtp, 0, 0);
    grid->addWidget(edFtpPort, 0, 1);
    grid->addWidget(bResetPort, 0, 2);
    grid->addWidget(cbRealAudio, 1, 0, 1, 3);
    grid->addWidget(cbH323, 2, 0, 1, 3);
    grid->addWidget(cbNetbios, 3, 0, 1, 3);
    grid->addWidget(cbIpsec, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    // Hidden but still loaded and read: an Ipsec flag passed in comes back from Options() unless
    // exclusive mode clears it when another box is ticked.
    cbIpsec->hide();
    edFtpPort->setVisible(withFtpPort);
    bResetPort->setVisible(withFtpPort);
    const std::pair<QCheckBox*, uint8_t> boxes[] = { { cbFtp, NatProxy::Ftp }, { cbRealAudio, NatProxy::Raudio },
        { cbIpsec, NatProxy::Ipsec }, { cbH323, NatProxy::H323 }, { cbNetbios, NatProxy::Netbios } };
    // Each box gets its state before its own handler is connected, so loading several flags does
    // not set off the exclusion, even in exclusive mode.
    for (const auto& [box, flag] : boxes) {
        box->setChecked((options & flag) != 0);
        // Unticking the others fires their handlers with checked false, so the exclusion does not
        // bounce back. A ticked box can also be unticked, leaving none set.
        connect(box, &QCheckBox::toggled, this, [this, box = box, exclusive](bool checked) {
            if (exclusive && checked)
                for (QCheckBox* other : { cbFtp, cbRealAudio, cbIpsec, cbH323, cbNetbios })
                    if (other != box)
                        other->setChecked(false);
            UpdateEnabling();
        });
    }
    connect(bResetPort, &QPushButton::clicked, this, [this] { edFtpPort->setText("21"); });
    // No handler ran while the boxes were loaded, so the port field needs its first enabled state
    // set here.
    UpdateEnabling();
    resize(320, 170);
}

// The port can be edited only while it is shown, the caller allows it and the FTP box is ticked.
// FtpPort() relies on this state.
void TforNatRuleOptions::UpdateEnabling()
{
    const bool enabled = portEditable_ && cbFtp->isChecked();
    edFtpPort->setEnabled(enabled);
    bResetPort->setEnabled(enabled);
}

uint8_t TforNatRuleOptions::Options() const
{
    return uint8_t((cbFtp->isChecked() ? NatProxy::Ftp : 0) | (cbRealAudio->isChecked() ? NatProxy::Raudio : 0)
        | (cbIpsec->isChecked() ? NatProxy::Ipsec : 0) | (cbH323->isChecked() ? NatProxy::H323 : 0)
        | (cbNetbios->isChecked() ? NatProxy::Netbios : 0));
}

int32_t TforNatRuleOptions::FtpPort() const
{
    // A disabled field gives back the port the dialog was opened with, dropping what was typed:
    // open with 2121, type 2100, untick FTP, and 2121 is returned. The enabled state, unlike
    // visibility, still holds after the dialog has closed.
    if (!edFtpPort->isEnabled())
        return ftpPort_;
    bool ok = false;
    const int port = edFtpPort->text().toInt(&ok);
    return ok ? port : 21;
}

bool ShowNatRuleOptions(TNatRule& rule, QWidget* owner)
{
    const bool redirectOrSplit = rule.Type == TNatRuleType::Rdr || rule.Type == TNatRuleType::Split;
    // Redirect and split rules take one proxy at a time. A redirect shows its FTP port but keeps
    // it fixed, while a split rule can change it.
    TforNatRuleOptions dialog(
        owner, rule.ProxyFlags, rule.FtpProxyPort, true, rule.Type != TNatRuleType::Rdr, redirectOrSplit);
    if (dialog.exec() != mrOk)
        return false;
    rule.ProxyFlags = dialog.Options();
    rule.FtpProxyPort = dialog.FtpPort();
    return true;
}

bool ShowNatProxyOptions(uint8_t& options, QWidget* owner)
{
    // The 21 only fills the hidden port field; FtpPort() is not read here. The boxes may be
    // combined freely.
    TforNatRuleOptions dialog(owner, options, 21, false, false, false);
    if (dialog.exec() != mrOk)
        return false;
    options = dialog.Options();
    return true;
}

TforNatExtraParam::TforNatExtraParam(QWidget* owner, bool keepSessions)
    : TforBasic(owner)
    , cbKeepSessions(new QCheckBox("Active TCP sessions are kept during the slot activation", ClientArea()))
{
    setObjectName("forNatExtraParam");
    setWindowTitle("Translation extra parameters");
    cbKeepSessions->setObjectName("cbKeepSessions");
    cbKeepSessions->setChecked(keepSessions);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(12, 12, 12, 6);
    layout->addWidget(cbKeepSessions);
    layout->addStretch(1);
    resize(420, 120);
}

bool EditNatExtraParameters(bool& keepSessions, QWidget* owner)
{
    TforNatExtraParam dialog(owner, keepSessions);
    if (dialog.exec() != mrOk)
        return false;
    // The dialog is a local object that outlives exec, so its box can still be read after the
    // window has closed.
    keepSessions = dialog.cbKeepSessions->isChecked();
    return true;
}
