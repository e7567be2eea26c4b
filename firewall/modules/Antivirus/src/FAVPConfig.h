#pragma once

// The window of the older embedded engine: its state and pass-on-failure
// policy, the analysed file kinds, the database update (started here, its
// progress followed by a timer and a blinking label, its report read), the
// update servers, the update schedule and the virus messages of the mail
// services. Send checks the servers, asks, and sends what changed.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/Antivirus/src/OAntivirusCmd.h"

#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TFlashLabel;

class TforAVPConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    explicit TforAVPConfiguration(QWidget* owner = nullptr);
    ~TforAVPConfiguration() override;

    // Reads the configuration and shows it; on failure the controls keep
    // their first values. Hides the session's wait window in every case.
    void Setup(TFirewallSession* session);
    static void Launch(TFirewallSession* session);

    const TAVPConfig& Config() const { return config_; }
    // One tick of the update-state timer; a tick that finds a command of the
    // window waiting is skipped.
    void TimerTick();
    void UpdateNow();
    void RefreshReport();

    // The host (the service) chosen for a server, from the current one;
    // false when none was chosen. By default, the objects module's selection
    // window.
    std::function<bool(std::string& host)> SelectHost;
    std::function<bool(std::string& service)> SelectService;
    // A server's new password, asked twice; false when not confirmed.
    std::function<bool(std::string& password)> AskPassword;

    QCheckBox* cbEnabled;
    QCheckBox* cbPassOnFailed;
    TFlashLabel* labBigStatus;
    QLabel* imgLogo;
    QCheckBox* cbPacked;
    QCheckBox* cbArchives;
    QCheckBox* cbSelfExtArchives;
    QGroupBox* gbUpdate;
    QPushButton* bUpdateNow;
    TFlashLabel* labBDStatus;
    QLabel* labLastSuccess;
    QLabel* labLastStatus;
    QTreeWidget* vstServers;
    // The pictures of the servers' "Anonymous user" cells: 0 anonymous, 1 with credentials.
    std::vector<QPixmap> ilServers;
    QPushButton* bAdd;
    QPushButton* bRemove;
    QPushButton* bUp;
    QPushButton* bDown;
    QCheckBox* cbSchedule;
    QComboBox* cbFrequency;
    QComboBox* cbDay;
    QSpinBox* edHour;
    QSpinBox* edMinute;
    QSpinBox* edMonthDay;
    QWidget* panDetail;
    QWidget* panDay;
    QWidget* panMonthDay;
    QPlainTextEdit* mReport;
    QPushButton* bRefresh;
    QSpinBox* edSmtpCode;
    QLineEdit* edSmtpMessage;
    QLineEdit* edPop3Message;
    QTimer timAVPUpdateState;

protected:
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Can(uint32_t rights) const;
    void ModelToControls();
    void ControlsToModel();
    void UpdateControls();
    void ShowFrequencyPanels();
    void ShowServers();
    void UpdateServerButtons();
    bool ValidateServers(bool checkDuplicates);
    void FocusServer(int row, int column);
    void AddServer();
    void RemoveServer();
    void MoveServer(int by);
    bool CanEditServers() const;
    // A click: the anonymous switch, the password asked, or the cell's editor.
    void ServerCellClicked(QTreeWidgetItem* row, int column);
    // A double-click: the host or the service chosen, or the anonymous switch.
    void ServerCellChosen(QTreeWidgetItem* row, int column);
    // An edit of a cell ended: its text into the server.
    void ServerCellEdited(QTreeWidgetItem* row, int column);
    void ToggleAnonymous(QTreeWidgetItem* row);
    void ShowRunning();
    // The update's state as read by the timer: never the edited model.
    void ShowUpdateState(const TAVPUpdaterConfig& updater);
    bool SendConfiguration();

    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TZELCmdAntivirus> command_;
    TAVPConfig config_;
    bool busy_ = false;
};
