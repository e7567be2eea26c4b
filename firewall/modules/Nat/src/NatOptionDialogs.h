#pragma once

// The dialogs of a translation rule's protocol options and of a slot's extra
// parameters. Each works on what it is given and returns true when it was
// closed with OK.

#include "compo/BasicForm.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TNatRule;

class TforNatRuleOptions : public TforBasic {
    Q_OBJECT
public:
    // withFtpPort: the port field of active FTP is offered (the older firmware has none).
    // exclusive: ticking one box clears the others.
    TforNatRuleOptions(QWidget* owner, uint8_t options, int32_t ftpPort, bool withFtpPort, bool portEditable,
        bool exclusive);

    // The options of the boxes (bit 0 active FTP, 1 RealAudio, 2 IPSec, 3 H323, 4 Netbios).
    uint8_t Options() const;
    // The port of the field, 21 when it holds no number; ftpPort while the field is disabled.
    int32_t FtpPort() const;

    QCheckBox *cbFtp, *cbRealAudio, *cbH323, *cbNetbios, *cbIpsec;
    QLineEdit* edFtpPort;
    QPushButton* bResetPort;

private:
    void UpdateEnabling();

    int32_t ftpPort_;
    bool portEditable_;
};

// The options dialog on the rule's options and FTP port.
bool ShowNatRuleOptions(TNatRule& rule, QWidget* owner);
// The older firmware's options dialog: the boxes alone.
bool ShowNatProxyOptions(uint8_t& options, QWidget* owner);

class TforNatExtraParam : public TforBasic {
    Q_OBJECT
public:
    TforNatExtraParam(QWidget* owner, bool keepSessions);
    QCheckBox* cbKeepSessions;
};

// The extra parameters dialog on the slot's session keeping.
bool EditNatExtraParameters(bool& keepSessions, QWidget* owner);
