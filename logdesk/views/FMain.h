#pragma once

#include "commonlib/FileSystemName.h"
#include <QDateTime>

#include "commonlib/ZelUtils.h"
#include "commonlib/OAddressBookV2.h"
#include "logdesk/data/LogdeskCommandLine.h"
#include "logdesk/reports/AutoReportOpening.h"

#include <QImage>
#include <QMainWindow>
#include <exception>
#include <memory>
#include <string>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class TImageList;
class TLogdeskAddressBook;
class TLogdeskConfiguration;
class TTCPClientList;
class TTcpClientItem;
class TTranslator;
class TTavrikConfiguration;
class TforFwLogdesk;
class TWaitObjectForm;
class TdmLogdeskTraduction;

// The log analyser's main window: an MDI frame that owns the program-wide
// objects (settings, session threads, wait controller, instance lock) and
// hosts the analysis windows.
class TPersistentFormData;

class TforMain : public QMainWindow {
    Q_OBJECT
public:
    // Posted to itself on the first show: the first analysis window opens.
    static constexpr int WM_FIRST_SHOW = 1124;

    TforMain(TdmLogdeskTraduction& translation, TLogdeskCommandLine commandLine);
    ~TforMain() override;

    TLogdeskConfiguration& Configuration() { return *configuration_; }
    TTCPClientList& SessionThreads() { return *sessionThreads_; }
    TWaitObjectForm& WaitController() { return *waitController_; }
    TLogdeskAddressBook& AddressBook() { return *addressBook_; }

    // Makes the address book ready before a window opens: an existing book
    // is opened with the pass phrase (asked for while it is refused); a
    // missing one is made with the three local server entries. False when an
    // error stopped it (the user was shown it).
    bool PrepareAddressBook();
    // The entry last chosen in the address-book window.
    const std::string& SelectedEntryName() const { return selectedEntryName_; }

    // Picks the collector (kind 1) or automatic-report server (kind 3) of the
    // address book into the settings; false when none was taken.
    bool SelectServer(TABItemCategory kind);
    // Ensures a working link to the automatic-report service; false (the
    // link freed, the user told why) when there is none.
    bool DoConnect_AR();
    // The link, or null.
    TConnAutoReport* AutoReportLink() const { return autoReport_.link.get(); }

    // The session threads' questions: no new password is ever given; command
    // sets 2 to 9 are accepted.
    static bool RejectPasswordChange(std::string& newPassword, bool& changed);
    static void AcceptCommandVersion(TCommandVersion version, bool& accepted);

    // Asks every analysis window to close, the last first, and waits up to
    // 1500 ms for them to go.
    void CloseAnalysisWindows();
    // An exception that reached the event loop: traced while tracing is on,
    // and shown.
    void TraceApplicationException(const std::exception& error);

    QMenu* miFile;
    QAction* miConnect;
    QAction* Addressbook1;
    QAction* miOptions;
    QAction* miFileExit;
    QMenu* miTools;
    QAction* Collectormanager1;
    QAction* SyslogUnix1;
    QMenu* miAutoReport;
    QAction* Reports1;
    QAction* Sections1;
    QAction* Filters1;
    QAction* Configureservice1;
    QMenu* miApplications;
    QAction* Monitor1;
    QAction* Manager1;
    QMenu* miWindows;
    QAction* ArrangeIcons1;
    QAction* Reorganiseicons1;
    QMenu* Tile1;
    QAction* Vertical1;
    QAction* Horizontal1;
    QAction* Loadlayout1;
    QAction* Savelayout1;
    QMenu* miHelp;
    QAction* menuHelp;
    QAction* miHelpAbout;
    // The picture of the splash window and the about box.
    QImage imSplashy;
    TPersistentFormData* PersistentFormData1;
    // "About...": three language lines in the trace file, then the about box.
    void miHelpAboutClick();
    QMdiArea* mdiArea;
    TImageList* ilMesIcone;
    TImageList* ilPlus;
    TTranslator* Translator;
    QTimer* timVerifCrc;

signals:
    // The window was closed (Quit, Ctrl+Q, its close button): the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void CreateMenus();
    void WriteStartTrace();
    void BuildStatusIcons();
    void TraceCommandLine();
    void LaunchProgram(const TPath& path);
    TforFwLogdesk* ActiveAnalysisWindow() const;
    void TileWindows(Qt::Orientation orientation);
    void AskAddressBookPassword();
    void ShowException(const std::exception& error);
    void ShowServiceError(const std::string& text);
    TAutoReportUi AutoReportUi();
    void timVerifCrcTimer();
    // The book read again and the appliance nodes of every analysis window
    // rebuilt with no selection.
    void RefreshAnalysisWindowsBook();

    void miConnectClick();
    void Addressbook1Click();
    void Collectormanager1Click();
    void Reports1Click();
    void Sections1Click();
    void Filters1Click();
    void Configureservice1Click();
    // The link, and the service's database holds appliances (the user is told otherwise).
    bool ConnectWithFirewalls();
    // "Please wait ..." while the link sends its documents.
    void UploadDefinitionsWaiting();
    void Monitor1Click();
    void Manager1Click();
    void ArrangeIcons1Click();
    void Reorganiseicons1Click();
    void Vertical1Click();
    void Horizontal1Click();
    void menuHelpClick();

    TdmLogdeskTraduction& translation_;
    std::unique_ptr<TLogdeskConfiguration> configuration_;
    std::unique_ptr<TTCPClientList> sessionThreads_;
    std::unique_ptr<TTavrikConfiguration> suiteSettings_;
    std::unique_ptr<TWaitObjectForm> waitController_;
    std::unique_ptr<TLogdeskAddressBook> addressBook_;
    // The modification time of the address-book file when last seen by the timer.
    QDateTime bookTime_;
    TAutoReportLinkSlot autoReport_;
    std::string initialTitle_;
    std::string initialCaption_;
    std::string selectedEntryName_;
    bool firstShow_ = true;
};
