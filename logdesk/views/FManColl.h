#pragma once

// The log collector manager ("Manage Collector"): logs in to the collector
// over its link, shows its activity and state, edits its configuration
// ("LogCollector.ini") and its address book ("AddrScan.ckp"), changes its
// connection password and wakes it up.

#include "compo/CONFIGURATOR.h"
#include "logdesk/data/CollConfig.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTimer;
class TAddressBookV2;
class TImgListComboBox;
class TLogdeskAddressBook;
class TLogdeskConfiguration;
class TProtoClient;
class TTranslator;
class TZELPasswordButton;

class TforCollManage : public TforConfigurator {
    Q_OBJECT
public:
    // Posted to itself: the log-in, the version warning, the database warning.
    static constexpr int WM_COLL_LOGIN = 1126;
    static constexpr int WM_COLL_VERSION = 1127;
    static constexpr int WM_COLL_DATABASE = 1128;
    // The pages in rubric order.
    enum TPage { pgActivity = 0, pgFirewalls = 1, pgAdvanced = 2, pgDatabase = 3, pgConnectionPassword = 4 };
    static constexpr const char* kAddressBookName = "AddrScan.ckp";
    static constexpr int kLoginDeadlineMs = 18000;
    static constexpr int kMemoLines = 21;

    TforCollManage(TLogdeskConfiguration& settings, TLogdeskAddressBook& addressBook, QWidget* owner = nullptr);
    ~TforCollManage() override;

    // The collector's book keeps one database entry, on 127.0.0.1 with the
    // login "logdesk" (the collector relies on it); surplus entries are
    // deleted only when confirmDeletion agrees. True when the book changed.
    static bool NormaliseDatabaseEntries(TAddressBookV2& book, const std::string& defaultPassword,
                                         const std::function<bool(int surplus)>& confirmDeletion);

    bool Authenticated() const { return authenticated_; }
    bool ManagementEnabled() const { return managementEnabled_; }
    bool Modified() const { return modified_; }
    const TCollConfig& CollConfig() const { return config_; }
    std::string StatusText() const;
    // The collector's book in the transfer folder.
    TPath AddressBookPath() const;

    // Apply: the address book, then the configuration.
    void bbSendClick();
    void bbWakeupClick();
    void butChangeConnPasswdClick();
    // The button of the "Firewalls and logs" page (appliance entries) or of
    // the "Database" page (its database entry).
    void EditAddressBook(bool databaseEntry);

    QPushButton* bbSend;
    QStatusBar* sbManColl;
    QLabel* labStatus;
    // Activity
    QCheckBox* cbTraceFile;
    QPlainTextEdit* memoLog;
    QLineEdit* leBDDSize;
    QLineEdit* leDiskFree;
    QLabel* stIP;
    QLabel* stVersion;
    QLabel* stState;
    QLabel* labWarnVersion;
    QPushButton* bbWakeup;
    // Firewalls and logs
    QListWidget* clbScannedLogs;
    QCheckBox* cbBypassSyslog;
    QPushButton* butEditFirewalls;
    // Advanced mode
    QCheckBox* cbEraseFirewallLogs;
    QCheckBox* cbKeepLocalCopy;
    QSlider* tbBuffer;
    QLabel* labBuffer;
    TImgListComboBox* cbPriorityLevel;
    QSpinBox* nePort;
    // Database
    QSpinBox* neNumberItemsCache;
    QGroupBox* gbLogPeriod;
    QSpinBox* neBDDNbDay;
    QCheckBox* cbDropTables;
    QCheckBox* cbDropTableAsSyslog;
    QLineEdit* eDumpDirectory;
    QPushButton* butDumpDirectory;
    QPushButton* butEditDatabase;
    // Set connection password
    QCheckBox* cbSavePasswd;
    TZELPasswordButton* butNewConnPasswd;
    QPushButton* butChangeConnPasswd;
    QTimer* timRefresh;
    QTimer* timAuth;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    bool CloseQuery(int result) override;
    void CancelAction() override;
    void IsModified(bool& modified) override;
    void ShowRubric(QTreeWidgetItem* node) override;

private:
    QWidget* AddPage(const char* name, const std::string& rubric);
    void CreateActivityPage();
    void CreateFirewallsPage();
    void CreateAdvancedPage();
    void CreateDatabasePage();
    void CreatePasswordPage();
    void ConnectChanges();

    void LogIn();
    void HandleReply(int kind, const std::string& reply);
    void CheckVersion(const std::string& reply);
    void FillControls();
    // dumpFolder: the dump folder as the collector's 8-bit field takes it.
    void StoreControls();
    void ApplyEnablingRules();
    void EnableManagement(bool enabled);
    void UpdateBufferLabel();
    void RefreshTick();
    bool SendCdeToLogCollector(const std::string& line, bool trace);
    bool SendAddressBook();
    // Updates the collector entry of the analyser's own book.
    void UpdateOwnCollectorEntry(int32_t port, const std::string* password);
    void SetStatus(const std::string& text, bool animate);
    void AnimateStatus();
    void Log(const std::string& text);
    void Trace(const std::string& text) const;
    void ShowMessage(const std::string& text, uint8_t kind);
    std::string Text(const std::string& english) const;
    bool WaitFor(const std::function<bool()>& done, int deadlineMs);

    TLogdeskConfiguration& settings_;
    TLogdeskAddressBook& ownBook_;
    std::unique_ptr<TProtoClient> client_;
    TCollConfig config_;
    std::unique_ptr<TLogdeskAddressBook> collectorBook_;
    std::string connectionPassword_;
    std::string newPassword_;         // sent with "CHNGMASTPASS", awaiting its answer
    std::string databasePasswords_;   // received, held in memory only
    std::string databaseWarning_;
    std::string bufferFormat_;
    QElapsedTimer created_;
    bool modified_ = false;
    bool cancelled_ = false;
    bool applyPending_ = false;
    bool firstLoading_ = true;
    bool passwordsAsked_ = false;
    bool refreshing_ = false;
    bool authenticated_ = false;
    bool badPassword_ = false;
    bool managementEnabled_ = false;
    bool closing_ = false;
};
