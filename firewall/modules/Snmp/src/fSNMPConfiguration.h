#pragma once

// The SNMP configuration window: whether the agent runs, v1/v2c access by
// community, the v3 user and its passphrases (masked), the system details,
// the trap destinations (host objects of the appliance) and, from command
// set 7, the forwarding of alarms and system events. "Send" checks the
// settings, sends the differences and closes; a refused command keeps the
// window open with the edits. The trap editor edits one destination.

#include "compo/BasicForm.h"
#include "firewall/modules/Snmp/src/OSnmpCmd.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TFWObjectV2;
class TFWObjectV2Select;
class TFirewallSession;

// The values of one trap row: the version text ("V1", "V2c", "V3"), the host
// object (nil when the appliance names a host that does not exist, HostName
// keeps that name) and the trap's fields.
struct TTrapRow {
    std::string Version = "V1";
    TFWObjectV2* Host = nullptr;
    std::string HostName;
    int32_t Port = 162;
    std::string Community;
    std::string AuthType = "MD5";
    std::string AuthPass;
    std::string SecurityName;
    std::string EngineID;
    std::string SecurityLevel = "noAuthNoPriv";
    std::string PrivType = "DES";
    std::string PrivPass;
};

// The trap editor: version, host, port, and the community (v1, v2c) or the
// v3 security settings with the passphrases of the level chosen.
class TforTrap : public TforBasic {
    Q_OBJECT
public:
    TforTrap(TFirewallSession* session, const TTrapRow& row, QWidget* owner = nullptr);
    TTrapRow Row() const;
    // The first fault, shown and focused; true when there is none.
    bool CheckTrap();

    // How the host is chosen: the objects module by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    QComboBox* cbVersion;
    QPushButton* bhost;
    QSpinBox* neport;
    QLineEdit* neCommunity;
    QLineEdit* neSecurityName;
    QLineEdit* neEngineID;
    QButtonGroup* rgSecurityLevel;
    QGroupBox* gbAuth;
    QLineEdit* leEnterAuthPass;
    QLineEdit* leConfirmAuthPass;
    QRadioButton* rbAuthMd5;
    QRadioButton* rbAuthSha;
    QGroupBox* gbPriv;
    QLineEdit* leEnterPrivPass;
    QLineEdit* leConfirmPrivPass;
    QRadioButton* rbPrivDes;
    QRadioButton* rbPrivAes;

protected:
    bool CloseQuery(int result) override;

private:
    void ChooseHost();
    void ShowVersion();
    void ShowLevel();
    void UpdateOkButton();
    bool IsV3() const;

    TFirewallSession* session_;
    TTrapRow row_;
    QWidget* v3Fields_;
    QWidget* communityField_;
};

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

    // How one trap is entered (the trap editor by default); true when confirmed.
    std::function<bool(TTrapRow&)> EnterTrap;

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
