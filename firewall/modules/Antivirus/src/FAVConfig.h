#pragma once

// The antivirus window: the current engine chosen among those the appliance
// offers, its state and the file kinds it analyses or blocks (as far as it
// supports them), and the virus messages of the SMTP, POP3 and FTP
// services. OK sends only what changed.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/Antivirus/src/OAVCmd.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TFirewallSession;

class TforAVConfig : public TforConfigurator {
    Q_OBJECT
public:
    explicit TforAVConfig(QWidget* owner = nullptr);

    // Reads the engines and the services; false when the list cannot be read.
    bool Load(TFirewallSession* session);
    // Shows the window once loaded; true when it closed with OK.
    static bool Execute(TFirewallSession* session);

    void IsModified(bool& modified) override;
    const TAVList& List() const { return list_; }
    TAV& Current() const { return list_.Items(current_); }

    QLabel* labProxyUsage;
    QLabel* imgLogo;
    QComboBox* cbSelected;
    QCheckBox* cbEnabled;
    QLabel* labVersion;
    QLabel* labDatabaseDate;
    QCheckBox* cbScanPacked;
    QCheckBox* cbScanArchives;
    QCheckBox* cbScanOLE;
    QCheckBox* cbBlockEncrypted;
    QCheckBox* cbBlockUnsupported;
    QSpinBox* edSmtpCode;
    QLineEdit* edSmtpMessage;
    QLineEdit* edPop3Message;
    QGroupBox* gbFtp;
    QSpinBox* edFtpCode;
    QLineEdit* edFtpMessage;

protected:
    // OK: sends what changed and closes on success; nothing changed closes with Cancel.
    bool CloseQuery(int result) override;

private:
    void cbSelectedChange(int index);
    void ShowEngine();
    void ReadEngine();
    void ShowProxyUsage();
    void ShowEngineLogo();
    bool Changed();
    QCheckBox* FlagBox(const TAVObjectFlag& flag) const;

    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TAVCmd> command_;
    TAVList list_;
    int current_ = 0;
};

// The picture of an engine code (ClamAV, Kaspersky, NOD32); empty for none.
QPixmap EngineLogo(uint8_t solution);
