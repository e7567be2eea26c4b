#pragma once

// The analysis window of one log source: an appliance reached over the
// administration protocol, the syslog files of this station or the log
// database. A tree of sources and a tree of log families lead to the pages
// of its views (the log grid, ...), shown under the period selector; a
// status bar tells what the window is doing and whether its source is
// connected. Its connection to an appliance is in FFWLogAnConnection.cpp.

#include "commonlib/FileSystemName.h"
#include "firewall/modules/src/OFirewallSessionRelease.h"
#include "firewall/modules/src/OConnectClient.h"
#include "logdesk/data/LogModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TContnrForm;
class TLogdeskAddressBook;
class TStatusLabel;
class TLogdeskConfiguration;
class TZelNodeList;
struct TZelNode;

class TforFwLogdesk : public QWidget {
    Q_OBJECT
public:
    // The pages of the views, in this order.
    enum TPage { pgFiles, pgGraphics, pgStatistics, pgServices, pgMiscellaneous };

    // The book, the settings and the session threads stay the main window's;
    // windowsMenu (may be null) gets an item of this window.
    TforFwLogdesk(QWidget* owner, TLogdeskAddressBook& addressBook, TLogdeskConfiguration& configuration,
                  TTCPClientList& sessionThreads, QMenu* windowsMenu);
    ~TforFwLogdesk() override;

    // The open procedure, right after creation; childCount: the main window's
    // number of analysis windows (the first one opens maximised).
    void OpenWindow(int childCount);
    // The appliance nodes of the source tree from the address book again.
    void RefreshApplianceNodes(const std::string& selectedName);
    // Starts the monitor or the configuration program (or, for an appliance
    // of command version 8 or more, opens its web administration in place of
    // the configuration program) for the current appliance.
    void LaunchProgramForAppliance(const TPath& programPath);

    // Connection to an appliance. useGiven: the values given, else the
    // connection dialog. True when logged in.
    bool ConnectToAppliance(bool useGiven, const std::string& address, const std::string& password,
                            const std::string& login);
    // Connects and reads the appliance; true when it connected but keeps no
    // logs (it is then disconnected; with useGiven the user is told).
    bool ConnectAndReadAppliance(bool useGiven, const std::string& address, const std::string& password,
                                 const std::string& login);
    // At open: the command line's connection, else the dialog when
    // "CONNECTONOPEN" is on. True when a session is logged in or the
    // appliance keeps no logs.
    bool ConnectOnOpen();
    bool ConnectToNamedAppliance(bool useGiven, const std::string& address, const std::string& login,
                                 const std::string& password);
    void MarkApplianceDisconnected();
    void FreeSession();

    // The other sources.
    void OpenSyslogSource();
    // chooseAppliances: the appliance choice is shown even when a selection is remembered.
    void OpenDatabaseSource(bool chooseAppliances = false);
    // The context menu of a source node: pmFirewall for the connected
    // appliance, pmDatabase for the open database; null for the others.
    QMenu* SourceMenuOf(QTreeWidgetItem* item) const;

    // The session's callbacks (in the user-interface thread).
    void ConnectionStateChange(TConnectionStatus state, const std::string& text);
    bool CheckApplianceSerial(TTcpClientItem* client, const std::string& serial);
    bool RefusePasswordChange(const std::string& host);

    TContnrForm& Container() const { return *container_; }
    TFirewallSession* Session() const { return session_.get(); }
    TZelNodeList& SourceNodes() const { return *sourceNodes_; }
    TZelNodeList& LogNodes() const { return *logNodes_; }
    bool Busy() const { return busy_; }
    bool Opened() const { return opened_; }
    std::string StatusText() const;
    // The title the period selector shows.
    const std::string& WatchTitle() const { return watchTitle_; }

    QWidget* panTop;
    QWidget* panCentral;
    QWidget* panOutlookBar;
    QSplitter* splitter;
    QTabWidget* pcNavigation;
    QTreeWidget* tvSources;
    QTreeWidget* tvLogs;
    QMenu* pmFirewall;
    QMenu* pmDatabase;
    QTabWidget* pcFichierGraphiqueStat;
    QWidget* sbMyFW;
    TStatusLabel* labMessage; // the status text, cut in its middle when too long
    QLabel* labState;
    QLabel* labFirewall;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetBusy(bool on);
    void SetStatusText(const std::string& text);
    void Trace(const std::string& text);
    void UpdateStatusPanels();
    void BuildSourceTree();
    void BuildLogTree(bool withGraphics, bool withStatistics);
    void RebuildLogTree();
    void UpdateSourcePanels();
    void UpdateWatchTitle();
    void RefreshAll();
    void ClearViews();
    void PageChanged();
    void PageChange();
    void ShowPage(TPage page);
    void ShowFamily(TLog family, bool networkGroup);
    // The statistics window on the page (statistics or services) computing the family.
    void ShowStatistics(TLog family, TPage page);
    // "Graphics": the charts of the period, and their customisation window
    // when the page was not shown yet.
    void ShowGraphics();
    void ApplianceNodeClick();
    void NodeClicked(QTreeWidgetItem* item, TZelNodeList& nodes, bool logTree);
    void NodeHovered(QTreeWidgetItem* item);
    void Reload();
    void AfterDisconnect();
    void ToggleNavigation();
    void AddWindowMenuItem();
    // The session the window connects with, its callbacks installed.
    void CreateSession(const std::string& address, const std::string& login, const std::string& password);
    void ShowConnectionStatus(bool connected);

    TLogdeskAddressBook& addressBook_;
    TLogdeskConfiguration& configuration_;
    TTCPClientList& sessionThreads_;
    QPointer<QMenu> windowsMenu_;
    QPointer<QAction> menuItem_;
    std::unique_ptr<TFirewallSession> session_;
    std::unique_ptr<TContnrForm> container_;
    std::unique_ptr<TZelNodeList> sourceNodes_;
    std::unique_ptr<TZelNodeList> logNodes_;
    TZelNode* focusedLogNode_ = nullptr;
    std::string lastAddress_, lastLogin_;
    std::string chosenSource_;
    std::string lastStatus_;
    std::string watchTitle_;
    bool busy_ = false;
    bool opened_ = false;
    bool reloading_ = false;
    bool openDatabaseAtStart_ = false;
    // The database entry the command line named ("-d"), forgotten once it
    // named no database entry of the book: the source then offers the book's.
    std::string databaseName_;
    // The user disconnected the source: the session's end is not a lost connection.
    bool disconnectAsked_ = false;
};
