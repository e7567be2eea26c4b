#pragma once

// The SMTP proxy window: the proxy's switch and, per profile, the banner
// filtering, the spam check, the mail size and recipient limits, the
// antivirus, the external proxy, the authorization of the generic SMTP
// commands, the extra commands, the authorized servers, the QoS and (in a
// window of their own) the filter rules. Send checks, asks, sends what
// changed with the rule difference and the renamed profiles; a refused send
// keeps the window open with the edits.

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/OProxy.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QSpinBox;

// An extra SMTP command as typed, made into a command word: trimmed, reduced
// to A-Z, a-z, 0-9, "-" and "_", upper-cased when upperCase; empty when
// nothing is left.
std::string SmtpExtraCommand(const std::string& typed, bool upperCase);

class TforProxySMTP : public TforProxyMail {
    Q_OBJECT
public:
    // The rubric that opens the filter rules window (it has no page).
    static constexpr int kFiltersRubric = 7;
    // The generic command rows the filter questions name.
    static constexpr int kMailRow = 1;
    static constexpr int kRcptRow = 2;

    TforProxySMTP(TFirewallSession* session, TProfileList* profiles, QWidget* owner = nullptr);

    // Reads the settings and shows the first profile; false when the read failed.
    bool Initialize();
    // The export: the window shown modally; true when it ended with OK.
    static bool Execute(TFirewallSession* session, TProfileList* profiles);

    void RefreshEnabledState();
    bool VerifyControlsData() override;
    // Asks to set the command of that row to "Filter" when it is not; yes sets it.
    void RequireFilterCommand(int row);
    bool SendData() override;
    // The filter rules window on the settings of every profile; true when it ended with OK.
    bool OpenFilterRules();
    void ShowRubric(QTreeWidgetItem* node) override;

    TProxySMTPPropertyList& Settings() { return *settings_; }

    QWidget* tsGlobal;
    QWidget* tsAntivirus;
    QWidget* twExternalProxy;
    QWidget* tsGenericCommands;
    QWidget* tsExtraCommand;
    QWidget* tsAuthorizedServer;
    QWidget* tsAdvanced;

    QCheckBox* cbEnableSmtpProxy;
    QGroupBox* gbMailLimits;
    QCheckBox* CbDataSizeLimite;
    QSpinBox* edMaxData;
    QCheckBox* CbRecipientsNumberLimit;
    QSpinBox* edMaxRecipent;
    TProxyExtraCommands* ExtraCommands;

protected:
    void UpdateControls(TProfile* profile) override;
    void GetControlsData(TProfile* profile) override;
    bool ResetOnAppliance(TProfile* profile) override;

private:
    TProxySMTPProperty& Current() const;

    std::unique_ptr<TProxySMTPPropertyList> settings_;
    bool rulesPending_ = false;
};
