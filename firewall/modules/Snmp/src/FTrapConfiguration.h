#pragma once

// One trap destination, edited in the trap editor (an existing trap) or in
// the trap wizard (a new one): the version, the host object and the port,
// then the community (v1, v2c) or the v3 security settings with the
// passphrases of the level chosen. Neither talks to the appliance.

#include "compo/BasicForm.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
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

// The host's name as the trap grid shows it.
std::string TrapHostText(const TTrapRow& row);

// The labels of the passphrase groups, which differ between the editor and the wizard.
struct TTrapCaptions {
    const char* authGroup;
    const char* authPass;
    const char* authConfirm;
    const char* privGroup;
    const char* privPass;
    const char* privConfirm;
};

// The fields of one trap in two parts: Main (version, host, port) and
// Details (community, or the v3 settings), placed by the form that uses them.
class TTrapFields : public QObject {
    Q_OBJECT
public:
    TTrapFields(TFirewallSession* session, const TTrapRow& row, const TTrapCaptions& captions, QWidget* parent);

    bool IsV3() const;
    // Shows the fields of the selected version; selectAuthPriv: a v3 trap
    // starts at "Authentication and privacy".
    void ShowVersion(bool selectAuthPriv);
    // The passphrase groups of the level; then Changed.
    void ShowLevel();
    // The rule of the closing button: a v3 trap needs each visible passphrase
    // equal to its confirmation and at least eight characters long.
    bool PassphrasesValid() const;
    // Host (message 731) and port (message 730), shown; true when both are set.
    bool CheckHostAndPort();
    // The security name and engine ID of a v3 trap, the community of the
    // others (message 730); then the characters of the passphrases (1459).
    bool CheckDetails();
    TTrapRow Row() const;

    // How the host is chosen: the objects module by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    QWidget* Main;
    QWidget* Details;
    QComboBox* cbVersion;
    QPushButton* bhost;
    QSpinBox* neport;
    QWidget* communityField;
    QLineEdit* neCommunity;
    QWidget* v3Fields;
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

signals:
    // The level or a passphrase changed.
    void Changed();

private:
    void ChooseHost();

    TFirewallSession* session_;
    TTrapRow row_;
};

// The trap editor on an existing trap.
class TforTrap : public TforBasic {
    Q_OBJECT
public:
    TforTrap(TFirewallSession* session, const TTrapRow& row, QWidget* owner = nullptr);
    TTrapRow Row() const { return Fields->Row(); }
    // The first fault, shown and focused; true when there is none.
    bool CheckTrap();

    TTrapFields* Fields;

protected:
    bool CloseQuery(int result) override;

private:
    void UpdateOkButton();
};

// Opens the editor on row; true when confirmed, row then holds the new values.
bool EditTrap(TFirewallSession* session, TTrapRow& row, QWidget* owner);
