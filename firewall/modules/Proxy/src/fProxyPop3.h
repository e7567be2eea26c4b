#pragma once

// The POP3 proxy window: the proxy's switch and, per profile, the server
// banner hiding, the spam check, the antivirus, the external proxy, the
// authorization of the generic POP3 commands, the authorized servers and the
// QoS. Send checks, asks, sends what changed and the renamed profiles; a
// refused send keeps the window open with the edits.

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/OProxy.h"

#include <memory>

class QCheckBox;

class TforProxyPOP3 : public TforProxyMail {
    Q_OBJECT
public:
    TforProxyPOP3(TFirewallSession* session, TProfileList* profiles, QWidget* owner = nullptr);

    // Reads the settings and shows the first profile; false when the read failed.
    bool Initialize();
    // The export: the window shown modally; true when it ended with OK.
    static bool Execute(TFirewallSession* session, TProfileList* profiles);

    void RefreshEnabledState();
    bool VerifyControlsData() override;
    bool SendData() override;

    TProxyPOP3PropertyList& Settings() { return *settings_; }

    QWidget* tsGlobal;
    QWidget* tsAv;
    QWidget* tsExternalProxy;
    QWidget* tsGenericCommands;
    QWidget* tsAuthorizedServer;
    QWidget* tsAdvanced;

    QCheckBox* cbEnablePop3Proxy;

protected:
    void UpdateControls(TProfile* profile) override;
    void GetControlsData(TProfile* profile) override;
    bool ResetOnAppliance(TProfile* profile) override;

private:
    std::unique_ptr<TProxyPOP3PropertyList> settings_;
};
