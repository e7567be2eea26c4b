#pragma once

// The container of an analysis window: it makes the window's views (the log
// grid and the period selector), the source object and the log download
// command, ties them to the window's current source, and opens the log
// database and syslog sources.

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logdesk/data/LogModel.h"

class QWidget;
class TABItem;
class TAddressBookV2;
class TConnectionsConf;
class TFirewallSession;
class TLogDownloadCmd;
class TLogdeskConfiguration;
class TWaitObjectForm;
class TforSelectTime;
class TforSimpleFiles;
class TforMisc;
class TforNewGraph;
class TforStatSrvFiles;

class TContnrForm {
public:
    using TTextEvent = std::function<void(const std::string& text)>;
    using TBusyEvent = std::function<void(bool busy)>;

    // The views are made as children of parent (the analysis window lays them out).
    TContnrForm(TFirewallSession* session, QWidget* parent, TLogdeskConfiguration& configuration);
    ~TContnrForm();
    TContnrForm(const TContnrForm&) = delete;
    TContnrForm& operator=(const TContnrForm&) = delete;

    // Shows and traces a text / traces a text / the busy state.
    void SetOnStatus(TTextEvent handler) { onStatus_ = std::move(handler); }
    void SetOnTrace(TTextEvent handler) { onTrace_ = std::move(handler); }
    void SetOnBusy(TBusyEvent handler) { onBusy_ = std::move(handler); }
    // The address book of the database entries (not owned).
    void SetAddressBook(TAddressBookV2* book) { addressBook_ = book; }

    // The database source: connect (PerformDataBaseConn) and choose its
    // appliances (the given ones, those of the command line, when there are);
    // on failure the database-disconnected flag. The views are refreshed in
    // every case.
    bool OpenDatabase(std::string& status, bool showDialog, const std::string& databaseName,
                      const std::vector<std::string>& givenAppliances = {});
    // Connects the database of the address book's entry (the only database
    // entry, else the entry of that name); the connection errors in their
    // boxes. Then the choice of the appliances: true when one is chosen.
    bool PerformDataBaseConn(std::string& status, bool showDialog, const std::string& databaseName,
                             const std::vector<std::string>& givenAppliances = {});
    // The number of appliances chosen; status names them.
    int ChooseDatabaseAppliances(std::string& status, bool showDialog,
                                 const std::vector<std::string>& givenAppliances = {});
    // The user's own log database (the entry "Local Database") when it did
    // not answer: its cluster started, then connected; the failure's words.
    int ConnectStartingLocalDatabase(std::string& failure);
    // The database entry named, else the book's only one, else the one the
    // user chooses in the address book; null (the reason shown) when none.
    const TABItem* ChooseDatabaseEntry(const std::string& databaseName);
    // After "Please, confirm disconnection": the database is closed, the views cleared.
    void DisconnectDatabase();
    // The syslog source; the status text.
    std::string OpenSyslog();
    void RefreshViews();

    // The appliance source. The session of the window's appliance (none):
    // the source and the log download command work on it.
    void SetSession(TFirewallSession* session);
    // After a login: the appliance's log properties; its identity chosen in
    // the database layer; the status names it; the modify privilege taken
    // over when the session asked for it and the user agrees. False (the
    // appliance-disconnected flag set, an error box) when they cannot be read.
    bool ReadApplianceInfo();
    // Whether the appliance keeps logs of its own (SystemData of the session).
    bool ApplianceHasLogs() const;
    // The session is logged in; else the appliance-disconnected flag and the
    // status "connection lost on the firewall.".
    bool CheckConnection();
    // The appliance becomes the source; the views refresh.
    void UseAppliance();

    void ShowWait(const std::string& text);
    void HideWait();

    TConnectionsConf& Source() const { return *source_; }
    TLogDownloadCmd& DownloadCmd() const { return *command_; }
    TforSimpleFiles& Grid() const { return *grid_; }
    TforStatSrvFiles& Statistics() const;
    TforNewGraph& Graph() const;
    TforMisc& Misc() const;

    // The charts from the "monitor" lines of the period (appliance and
    // syslog sources); the curve choice rebuilt without showing its window.
    void RefreshGrapheLog();
    // The family's lines of the period from the appliance or the syslog
    // files into lines (emptied first); their number, 0 for the database.
    int LoadLog_NewGraph_WithoutBDD(TLog family, std::vector<std::string>& lines);
    TforSelectTime& SelectTime() const { return *selectTime_; }

private:
    void Status(const std::string& text);
    void Busy(bool busy);

    TTextEvent onStatus_, onTrace_;
    TBusyEvent onBusy_;
    std::unique_ptr<TWaitObjectForm> wait_;
    std::unique_ptr<TConnectionsConf> source_;
    std::unique_ptr<TLogDownloadCmd> command_;
    QPointer<TforSimpleFiles> grid_;
    QPointer<TforStatSrvFiles> statistics_;
    QPointer<TforNewGraph> graph_;
    QPointer<TforMisc> misc_;
    QPointer<TforSelectTime> selectTime_;
    QPointer<QWidget> parent_;
    TAddressBookV2* addressBook_ = nullptr;
};
