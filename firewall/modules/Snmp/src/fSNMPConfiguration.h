#pragma once

// The SNMP configuration window: whether the agent runs, v1/v2c access by
// community, the v3 user and its passphrases (masked), the system details,
// the trap destinations (host objects of the appliance) and, from command
// set 7, the forwarding of alarms and system events. "Send" checks the
// settings, sends the differences and closes; a refused command keeps the
// window open with the edits. A trap destination is added through the trap
// wizard and changed in the trap editor.

#include "compo/BasicForm.h"
#include "firewall/modules/Snmp/src/FTrapConfiguration.h"
#include "firewall/modules/Snmp/src/OSnmpCmd.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TFirewallSession;

class TforSNMPConfiguration : public TforBasic {
    Q_OBJECT
public:
    enum Column { colHost = 0, colPort = 1, colVersion = 2 };

    explicit TforSNMPConfiguration(TFirewallSession* session, QWidget* owner = nullptr);

    // Loads the settings and shows them; false, the defaults shown and
    // "Send" disabled, when they cannot be read.
    bool Fill();
    static bool Launch(TFirewallSession* session);

    void IsModified(bool& modified) override;
    void UpdateSendButton();
    bool CheckConfiguration();
    // The settings the window shows.
    TSnmpProperty Edited() const;

    void AddTrap();
    void EditTrap();
    void RemoveTrap();
    const std::vector<TTrapRow>& Rows() const { return rows_; }

    // How a trap is edited (the trap editor by default) and a new one entered
    // (the trap wizard by default); true when confirmed.
    std::function<bool(TTrapRow&)> EnterTrap;
    std::function<bool(TTrapRow&)> NewTrap;

    QCheckBox* cbEnableSNMP;
    QTabWidget* pcMain;
    QWidget* tsGlobal;
    QWidget* tsTraps;
    QWidget* tsAlarms;
    QGroupBox* gbeV1andV2;
    QLineEdit* NeCommunity;
    QGroupBox* gbeV3;
    QLineEdit* NeUserName;
    QLineEdit* leAuthenticationPassphrase;
    QLineEdit* leConfirmAuthenticationPassphrase;
    QRadioButton* RbMd5;
    QRadioButton* RbSha;
    QLineEdit* lePrivPassphrase;
    QLineEdit* leConfirmPrivPassphrase;
    QRadioButton* rbDES;
    QRadioButton* rbAES;
    QLineEdit* NeLocation;
    QLineEdit* NeContact;
    QTreeWidget* grTrap;
    QPushButton* btAdd;
    QPushButton* btRemove;
    QPushButton* bEditTrap;
    QGroupBox* GbeZel;
    QCheckBox* cbZelSendMinorAlarm;
    QGroupBox* gbeEvents;
    QCheckBox* CbEventSendMinorAlarm;
    QCheckBox* cbEnableAuthenticationTrap;

protected:
    bool CloseQuery(int result) override;

private:
    void EnableAll();
    void FillRows();
    void RowsFromProperty(const TSnmpProperty& property);
    bool ForwardsAlarms() const;
    bool Fault(const QString& text, QWidget* page, QWidget* focus);

    TFirewallSession* session_;
    TSnmpCmd command_;
    TSnmpProperty shown_;
    std::vector<TTrapRow> rows_;
    bool loaded_ = false;
};
