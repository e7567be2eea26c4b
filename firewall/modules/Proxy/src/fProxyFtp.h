#pragma once

// The FTP proxy window: the proxy's switch and, per profile, the banner
// filtering, the antivirus, the authorization of the generic and of the
// modification commands, the extra commands, the authorized servers, the
// bypass list and the transfer modes. Moving to another profile stores the
// screen; OK checks the white lists and sends what changed (a refused line
// cancels the activation and keeps the window open).

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/OProxy.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

// An extra FTP command is one word of printable characters (no blank).
bool IsFtpExtraCommand(const std::string& text);

class TforProxyFtp : public TforProxyProfiles {
    Q_OBJECT
public:
    TforProxyFtp(TFirewallSession* session, TProfileList* profiles, QWidget* owner = nullptr);
    ~TforProxyFtp() override;

    // Reads the configuration and shows the first profile; false when it cannot be read.
    bool Initialize();
    // The export: false without a window when the read fails; else true when it ended with OK.
    static bool Execute(TFirewallSession* session, TProfileList* profiles);

    void RefreshEnabledState();
    bool VerifyControlsData() override;
    // Every profile whose white list is on holds a host, while the proxy is on.
    bool CheckWhiteLists();
    bool SendData() override;
    void ProfileChanging(TProfile* old, TProfile* profile, bool& accept) override;
    void IsModified(bool& modified) override;

    TProxyFtpConfiguration& Configuration() { return *configuration_; }
    TProxyObjects& Objects() { return objects_; }

    QWidget* tsGlobal;
    QWidget* tsAntivirus;
    QWidget* tsGenericCmd;
    QWidget* tsModificationCommands;
    QWidget* tsExtraCmd;
    QWidget* tsAuthorizedServer;
    QWidget* tsBypassList;
    QWidget* tsAdvanced;

    QCheckBox* CbProxyState;
    QCheckBox* cbProxyBannerState;
    TProxyAntivirusPage* AntivirusPage;
    TProxyCommandGrid* GenericCommands;
    TGroupBoxEx* gbeBlockModifiesCommands;
    TProxyCommandGrid* ModificationCommands;
    TProxyExtraCommands* ExtraCommands;
    TProxyServerList* WhiteList;
    TProxyServerList* BypassList;
    QComboBox* cbTransfertModeClient;
    QComboBox* cbTransfertModeServer;

protected:
    void UpdateControls(TProfile* profile) override;
    void GetControlsData(TProfile* profile) override;
    bool ResetOnAppliance(TProfile* profile) override;

private:
    TProxyFtpProperty& Current() const;
    void ModificationsClicked();

    TProxyObjects objects_;
    std::unique_ptr<TProxyFtpConfiguration> configuration_;
};
