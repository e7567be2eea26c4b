#pragma once

// The Livefeed configuration window: per update component (one global
// setting at command version 2) whether it updates itself, from which
// addresses, how often, how often it retries, through which proxy and
// whether downloads are signature-checked. OK checks, sends the changes and
// closes; a failure keeps the window open with the edits.

#include "compo/BasicForm.h"
#include "firewall/modules/src/bind/OAutoUpdateCmd.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;
class TZELObjectBtn;

// The settings value that keeps the apply-to-all choice between two openings.
inline constexpr const char* kApplySameConfigurationForAll = "LivefeedApplySameConfigurationForAll";
// The settings value of the default update addresses, separated by ",".
inline constexpr const char* kDefaultUpdateUrls = "LivefeedDefaultUrls";

// "1d", "12h" or "1h" for the frequency choices 0 to 2, and back (0 for any other text).
std::string PeriodText(int index);
int PeriodIndex(const std::string& period);
// The default update addresses: one at command version 2, four otherwise.
std::vector<std::string> DefaultUpdateUrls(int commandVersion);

class TForAutoUpdateConfiguration : public TforBasic {
    Q_OBJECT
public:
    explicit TForAutoUpdateConfiguration(TFirewallSession* session, QWidget* owner = nullptr);

    // Reads the settings and the components' states and shows the first
    // component; false (the reason shown) when they cannot be read.
    bool LoadSettings();
    // The shown values stored, every component checked (only the shown one
    // when it applies to all); the first fault shown on its component and page.
    bool ValidateSettings();
    // Sends the changes (the shown component's settings to all when asked);
    // false when not confirmed or refused.
    bool SaveSettings();
    void UpdateEnabled();
    void UpdateAddButton();
    // Shows another component, the shown one's values stored first.
    void SelectComponent(int index);
    void IsModified(bool& modified) override;

    static bool Launch(TFirewallSession* session);

    const TAutoUpdateConfig& Edited() const { return config_; }

    // How objects are chosen: the objects module by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    QLabel* izInfo;
    QCheckBox* cbApplyAll;
    QComboBox* cbUpdateType;
    QGroupBox* gbEnable;
    QStackedWidget* pcPages;
    QWidget* tsConfiguration;
    QWidget* tsAdvanced;
    QGroupBox* gbUrls;
    QListWidget* lbUrls;
    QLineEdit* edUrl;
    QPushButton* bAdd;
    QPushButton* bRemove;
    QPushButton* bEmpty;
    QPushButton* bDefaultUrls;
    QGroupBox* rgFrequency;
    QRadioButton* rbFrequency[3];
    QTimeEdit* tpStart;
    QGroupBox* rgRetries;
    QRadioButton* rbUntilSuccess;
    QRadioButton* rbRetries;
    QSpinBox* seRetries;
    QPushButton* bAdvanced;
    QGroupBox* gbProxy;
    TZELObjectBtn* obServer;
    TZELObjectBtn* obPort;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QCheckBox* cbCheckSignature;
    QPushButton* bBack;

protected:
    bool CloseQuery(int result) override;

private:
    int Version() const;
    void StoreShown();
    void Show(int index);
    bool CheckProperty(int index);
    void Fault(int index, int message, QWidget* page, QWidget* focus);
    void ChooseObject(TZELObjectBtn* button, uint16_t selectKinds, uint16_t objectKinds);
    void SignatureClicked(bool checked);
    void EnableClicked(bool checked);
    void ApplyAllClicked();

    TFirewallSession* session_;
    TAutoUpdateCmd command_;
    TAutoUpdateConfig config_;
    int shown_ = -1;
    bool loading_ = false;
    int maxUrls_ = 4;
    bool storedApplyAll_ = false;
};
