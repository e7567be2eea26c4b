#pragma once

// The pages through which the console reaches the outside world: the update
// server, its account and the web proxy; how often the console looks for a
// newer version of itself; the time-outs and parallel connections of the
// appliance sessions.

#include "console/dialogs/frPrefBasic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TGlobalConfig;

class TfrmPrefWebAccess : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefWebAccess(QWidget* parent = nullptr);
    // Fails without a text: the page shows its own box.
    bool CheckSettings() override;
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    // The update-access and proxy tabs follow the offline box.
    void ApplyOfflineRule();

    QCheckBox* cbOffline;
    QTabWidget* pcWeb;
    QWidget* tsUpdateAccess;
    QLineEdit* edAccount;
    QLineEdit* edPassword;
    QComboBox* cbProto;
    QLineEdit* edServerAddress;
    QPushButton* btDefaultServer;
    QSpinBox* edWebTimeOut;
    QWidget* tsProxy;
    QLineEdit* edProxyHost;
    QSpinBox* edProxyPort;
    QLineEdit* edProxyUser;
    QLineEdit* edProxyPassword;
    QCheckBox* cbBasicAuth;
    QWidget* tsHelp;
    QLineEdit* edOnlineHelp;
    QPushButton* btDefaultHelp;

private:
    // A secret that could not be read is written again only when the user gives a new one.
    void LoadSecret(QLineEdit* edit, const std::function<std::string()>& read);
    void SaveSecret(QLineEdit* edit, const std::function<void(const std::string&)>& write);
};

class TfrmPrefSoftUpdate : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefSoftUpdate(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    QGroupBox* gbCheckUpdate;   // its title carries the check box
    QRadioButton* rbAtStart;
    QRadioButton* rbDaily;
    QRadioButton* rbWeekly;
    QRadioButton* rbMonthly;

private:
    QButtonGroup* schedule_;
    TGlobalConfig& global_;
};

class TfrmPrefConnection : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefConnection(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void Retranslate() override;

    QSpinBox* edConnectionTimeout;
    QSpinBox* edCommandTimeout;
    TfrmPrefBtCentered* frmRestoreDefaults;
    QSlider* tbSimultaneous;
    QLabel* labSimultaneous;
};
