/*
 * Joins the log views to one shared source, which can be a log database, an appliance session or
 * syslog files. The constructor builds the source, the download command and the views, and wires
 * their status and busy reports back here. Opening a source sets its Kind, then makes or checks
 * the link, and RefreshViews enables the views by the result. The connected and failure flags in
 * source_ record how each link stands and are switched together on a change of state. Exceptions
 * from connecting, reading and chart loading are caught here and turned into status or trace text.
 */
#include "logdesk/views/ContnrForm.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/FNewWaitForm.h"
#include "compo/ZelMessageDlg.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/OAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LocalLogCache.h"
#include "logdesk/data/LogSource.h"
#include "logdesk/data/LocalLogDatabase.h"
#include "logdesk/data/LogDatabaseCluster.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/views/FBDDFwSelect.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FGridStatSrv.h"
#include "logdesk/views/FMisc.h"
#include "logdesk/views/FNewGraph.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QWidget>

namespace {

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

} // namespace

// The order matters: the source comes first because the command and every view are built on it,
// and the command comes before the views that receive its pointer. The database is lent the
// filters owned by selectTime_, and the log source, statistics and misc views are lent the
// command; this object keeps ownership of the command.
TContnrForm::TContnrForm(TFirewallSession* session, QWidget* parent, TLogdeskConfiguration& configuration)
    : source_(std::make_unique<TConnectionsConf>(configuration, std::make_unique<TdmBddFwLogsPgSql>()))
    , parent_(parent)
{
    source_->SetSession(session);
    source_->Database().SetLocalCache(std::make_unique<TLocalLogCache>(LogdeskFolders().LocalLogCache));
    command_ = std::make_unique<TLogDownloadCmd>(session, *source_);
    source_->LogSource().SetLogDownloadCmd(command_.get());
    selectTime_ = new TforSelectTime(parent, *source_);
    source_->Database().SetFilters(&selectTime_->Filters());
    grid_ = new TforSimpleFiles(parent, *source_);
    grid_->SetSelectTime(selectTime_);
    grid_->SetOnStatus([this](const std::string& text) { Status(text); });
    grid_->SetOnBusy([this](bool busy) { Busy(busy); });
    // A new period reloads the grid only when it already shows a log type. With grid_ as the
    // context object, Qt drops the connection when the grid is destroyed.
    QObject::connect(selectTime_, &TforSelectTime::PeriodChanged, grid_, [this] {
        if (grid_->CurrentLogType() != tlNone)
            grid_->ShowLogType(grid_->CurrentLogType());
    });
    // Hidden until the window places it on a page, as the charts and the
    // information panel below.
    statistics_ = new TforStatSrvFiles(parent, *source_);
    statistics_->hide();
    statistics_->SetLogDownloadCmd(command_.get());
    statistics_->SetSelectTime(selectTime_);
    statistics_->SetOnStatus([this](const std::string& text) { Status(text); });
    statistics_->SetOnWorking([this](bool working) { Busy(working); });
    // The statistics are only marked as stale here, not reloaded at once as the grid is.
    QObject::connect(selectTime_, &TforSelectTime::PeriodChanged, statistics_, [this] { statistics_->MarkForRefresh(); });
    graph_ = new TforNewGraph(parent, *source_);
    graph_->hide();
    graph_->OnRefresh = [this] { RefreshGrapheLog(); };
    misc_ = new TforMisc(parent, *source_);
    misc_->hide();
    misc_->SetLogDownloadCmd(command_.get());
    misc_->SetSelectTime(selectTime_);
    misc_->SetOnStatus([this](const std::string& text) { Status(text); });
    misc_->SetOnWorking([this](bool working) { Busy(working); });
}

// The views go first, then the command, then the source, so nothing is destroyed before the
// objects built on it. An exception leaving a destructor would end the program, so it is traced
// instead.
TContnrForm::~TContnrForm()
{
    try {
        delete selectTime_.data();
        delete grid_.data();
        delete statistics_.data();
        delete graph_.data();
        delete misc_.data();
        command_.reset();
        // Downloaded files are discarded unless the configuration keeps them. This has to come
        // before source_ is released, as both the setting and the cache are reached through it.
        if (!source_->Configuration().Read(TLogdeskFlag::KeepDownloadedFiles) && source_->Database().LocalCache())
            source_->Database().LocalCache()->Discard();
        source_.reset();
        wait_.reset();
    } catch (const std::exception& error) {
        if (onTrace_)
            onTrace_("Exception Destroy: " + ClassNameOf(error) + " " + error.what());
    }
}

// Each status report also brings the filter text up to date. The check on selectTime_ covers a
// report that arrives after the destructor has deleted it.
void TContnrForm::Status(const std::string& text)
{
    if (onStatus_)
        onStatus_(text);
    if (selectTime_)
        selectTime_->ShowFilterText(selectTime_->LogKind());
}

// The end of any busy phase also takes down the wait window, so work that reports through here
// need not hide it itself.
void TContnrForm::Busy(bool busy)
{
    if (onBusy_)
        onBusy_(busy);
    if (!busy)
        HideWait();
}

// A session's own wait form is preferred. The form kept here is created on first use, and its
// progress is reset each time so that nothing of an earlier wait shows.
void TContnrForm::ShowWait(const std::string& text)
{
    if (IWaitForm* sessionWait = source_->Session() ? source_->Session()->WaitForm() : nullptr) {
        sessionWait->ShowWait(text);
        return;
    }
    if (!wait_)
        wait_ = std::make_unique<TWaitObjectForm>(parent_, true);
    wait_->SetProgressVisible(false);
    wait_->SetProgress(0, 0, 0);
    wait_->ShowWait(text);
}

// Makes the same choice as ShowWait. Without a session form it does nothing if no wait was ever
// shown, so an extra call does no harm.
void TContnrForm::HideWait()
{
    if (IWaitForm* sessionWait = source_->Session() ? source_->Session()->WaitForm() : nullptr)
        sessionWait->HideWait(false);
    else if (wait_)
        wait_->HideWait(false);
}

// Kind is set before anything else because RefreshViews judges the link of the current kind. Only
// failure is flagged here; ChooseDatabaseAppliances sets the connected flag on success. The result
// is read from source_, not taken from the outcome of the choice.
bool TContnrForm::OpenDatabase(std::string& status, bool showDialog, const std::string& databaseName,
                               const std::vector<std::string>& givenAppliances)
{
    source_->Kind = skDatabase;
    if (!PerformDataBaseConn(status, showDialog, databaseName, givenAppliances))
        source_->Flags = (source_->Flags & ~cfDatabaseConnected) | cfDatabaseFailure;
    RefreshViews();
    return source_->IsDatabaseOpen();
}

// Connects if needed, then lets the appliances be chosen. With a connection already open the whole
// first block is skipped, databaseName included, and only the selection changes. True means at
// least one appliance is selected.
bool TContnrForm::PerformDataBaseConn(std::string& status, bool showDialog, const std::string& databaseName,
                                      const std::vector<std::string>& givenAppliances)
{
    TdmCustomBddFwLogs& database = source_->Database();
    try {
        if (!database.IsConnected()) {
            const TABItem* entry = ChooseDatabaseEntry(databaseName);
            if (!entry)
                return false;
            database.SetPort(entry->GetInteger(abfPort));
            database.SetLogin(entry->GetText(abfLogin));
            int result = database.Connect(entry->GetText(abfAddress), entry->GetText(abfPassword));
            // The name is remembered whatever Connect returned, so a database that is down for now
            // still becomes the last one used.
            source_->Configuration().Write(TLogdeskText::LastDatabaseName, entry->GetText(abfName));
            std::string failure;
            const bool local = IsLocalLogDatabaseEntry(*entry);
            // Only a local database that could not be reached is worth starting; any other result,
            // or a remote entry, goes straight to the error text.
            if (result == dcrCannotConnect && local)
                result = ConnectStartingLocalDatabase(failure);
            const std::string error = DatabaseConnectErrorText(result);
            if (!error.empty()) {
                std::string text = Message(error);
                // Still unreachable after the attempt to start it: the message adds the command
                // that starts it by hand and, if there was an exception, its text.
                if (local && result == dcrCannotConnect)
                    text += "\n" + Format(Message("Start it with: %s"),
                                          {PathToAnsi(TTavrikConfiguration::ProgramFolder() / "logdesk-dbseed") + " --local"})
                            + (failure.empty() ? std::string() : "\n" + failure);
                ZelShowMessage(text, kMessageError);
                return false;
            }
            // Reached when a failure has no text of its own: the opening stops without a message
            // box.
            if (result != dcrOk)
                return false;
        }
        return ChooseDatabaseAppliances(status, showDialog, givenAppliances) > 0;
    } catch (const std::exception& error) {
        Status("Exception PerformDataBaseConn() " + ClassNameOf(error) + " " + error.what());
        return false;
    }
}

// Starts the user's own database cluster and connects again, with the cluster's port, role and
// password in place of those of the address book entry. It reports a failure through the same
// result codes as Connect, and puts the text of an exception in failure for the caller's message.
int TContnrForm::ConnectStartingLocalDatabase(std::string& failure)
{
    try {
        TLogDatabaseCluster cluster(TLogDatabaseCluster::UserFolder());
        // A cluster that was never created is not created here; the first result is returned
        // unchanged, and failure stays empty.
        if (!cluster.Exists())
            return dcrCannotConnect;
        ShowWait(Message("Connecting") + " ...");
        cluster.Ensure();
        HideWait();
        TdmCustomBddFwLogs& database = source_->Database();
        database.SetPort(cluster.Port());
        database.SetLogin(TLogDatabaseCluster::Role);
        return database.Connect(TLogDatabaseCluster::Host, cluster.Password());
    } catch (const std::exception& error) {
        HideWait();
        failure = error.what();
        return dcrCannotConnect;
    }
}

// Finds the entry in one of three ways: by the given name, as the only database entry in the book,
// or by asking the user. Null means that nothing was chosen, and the caller then stops without a
// further message.
const TABItem* TContnrForm::ChooseDatabaseEntry(const std::string& databaseName)
{
    if (!addressBook_)
        return nullptr;
    if (!databaseName.empty()) {
        const TABItem* entry = addressBook_->FindByName(databaseName);
        // An entry of that name in another category counts as missing, so a firewall called "logs"
        // does not answer for a database called "logs".
        if (!entry || entry->GetCategory() != acDatabase)
            ZelShowMessage(Format(Message("The address book %s has no database entry \"%s\"."),
                                  {PathToAnsi(addressBook_->CurrentFileName), databaseName}),
                           kMessageError);
        return entry && entry->GetCategory() == acDatabase ? entry : nullptr;
    }
    if (addressBook_->CountOfType(acDatabase) == 1)
        return addressBook_->GetItemOfType(acDatabase, 0);
    // None or several: the user chooses one in the address book (its pass
    // phrase kept) among the entries read; cancelling chooses nothing, with no box.
    TAddressBookV2Ckp editedBook(true, std::string());
    std::string passPhrase = source_->Configuration().GetPassPhrase();
    std::string chosen;
    // The category filter has one bit per category: a category of value 2 would give the mask 4.
    // The pass phrase is stored only after the user has confirmed.
    if (!ShowAddressBookEditor(editedBook, passPhrase, chosen, nullptr, uint8_t(1u << acDatabase),
                               addressBook_->CurrentFileName, true, false, -1, parent_))
        return nullptr;
    source_->Configuration().SetPassPhrase(passPhrase);
    // Looked up in addressBook_ and not in editedBook, which is local: a pointer into it would
    // dangle after the return.
    const TABItem* entry = addressBook_->FindByName(chosen);
    return entry && entry->GetCategory() == acDatabase ? entry : nullptr;
}

// Returns how many appliances are selected, or 0 when the selection did not go through. In that
// case the flags and status are left alone, and OpenDatabase marks the failure.
int TContnrForm::ChooseDatabaseAppliances(std::string& status, bool showDialog,
                                          const std::vector<std::string>& givenAppliances)
{
    TdmCustomBddFwLogs& database = source_->Database();
    // The first opening, with nothing given or remembered, lets the user choose.
    std::vector<std::string> remembered = source_->Configuration().GetLastBDDFirewallSelection();
    // Blank names count as nothing remembered: a stored list of "" and " " becomes empty, and the
    // dialog opens as on a first use.
    std::erase_if(remembered, [](const std::string& name) { return Trim(name).empty(); });
    if (!SelectDatabaseAppliances(database, source_->Configuration(),
                                  showDialog || (remembered.empty() && givenAppliances.empty()), parent_,
                                  givenAppliances))
        return 0;
    // Connected is set and failure cleared in one step, so the two flags never stand together
    // after a successful opening.
    source_->Flags = (source_->Flags | cfDatabaseConnected) & ~cfDatabaseFailure;
    if (database.SelectedCount() == 1)
        status = Message("DB data from the firewall") + " " + database.CurrentApplianceName();
    else
        status = Message("DB data from firewall group") + " ";
    return database.SelectedCount();
}

// Fills the charts by one of two paths. A database computes the series itself for the chosen
// period; any other source has its monitor lines loaded into graph_->Lines and parsed there.
void TContnrForm::RefreshGrapheLog()
{
    try {
        Status(Message("Calculate request ..."));
        std::string failure;
        if (source_->Kind == skDatabase) {
            if (source_->Database().SelectedCount() == 0) {
                ZelShowMessage(Message("Please, choose a firewall in the Collector list."), kMessageInformation);
            } else {
                ShowWait(Message("Calculate request ..."));
                if (!graph_->FillFromDatabase(selectTime_->PeriodStart(), selectTime_->PeriodEnd()))
                    failure = "FillChartSeries: " + source_->Database().LastError();
            }
        } else {
            LoadLog_NewGraph_WithoutBDD(tlMonitor, graph_->Lines);
            if (!graph_->ParseLogs())
                failure = "ParseLogs: the monitor lines cannot be read";
        }
        graph_->ShowCustomisation(false);
        // On success failure is empty, so this also clears the "Calculate request" text.
        Status(failure);
        HideWait();
    } catch (const std::exception& error) {
        if (onTrace_)
            onTrace_("RefreshGrapheLog():" + ClassNameOf(error) + " " + error.what());
    }
}

// Loads the lines of one log family for the chosen period into lines and returns their number. The
// old content is dropped first, so a source of kind skDatabase, or an appliance without a
// connection, gives 0.
int TContnrForm::LoadLog_NewGraph_WithoutBDD(TLog family, std::vector<std::string>& lines)
{
    lines.clear();
    try {
        std::string error;
        if (source_->Kind == skSyslog) {
            // A failed syslog read is thrown to the handler below, which traces it and clears the
            // lines, so a partial read is not charted.
            if (!source_->LogSource().FetchLines(family, selectTime_->Period(), lines, error, {}))
                throw std::runtime_error(error);
            source_->ReportLineCount(int64_t(lines.size()));
        } else if (source_->Kind == skAppliance && CheckConnection()) {
            source_->LogSource().FetchLines(family, selectTime_->Period(), lines, error, {}); // none when the download failed
        }
    } catch (const std::exception& error) {
        if (onTrace_)
            onTrace_("LoadLog_NewGraph_WithoutBDD: " + ClassNameOf(error) + " " + error.what());
        lines.clear();
    }
    return int(lines.size());
}

TforNewGraph& TContnrForm::Graph() const
{
    return *graph_;
}

TforMisc& TContnrForm::Misc() const
{
    return *misc_;
}

TforStatSrvFiles& TContnrForm::Statistics() const
{
    return *statistics_;
}

// Nothing changes unless the user confirms. The views are emptied because their rows and charts
// came from the database just closed; the flags end up as after a failed opening.
void TContnrForm::DisconnectDatabase()
{
    if (!ZelConfirm(Message("Please, confirm disconnection"), kMessageWarning))
        return;
    source_->Database().Disconnect();
    source_->Flags = (source_->Flags & ~cfDatabaseConnected) | cfDatabaseFailure;
    grid_->ClearGrid();
    statistics_->ClearContent();
    graph_->ClearCharts();
    Status("");
}

// Syslog files need no connection, so RefreshViews enables the views for this kind without a
// further check. The status text is returned for the caller to show.
std::string TContnrForm::OpenSyslog()
{
    source_->Kind = skSyslog;
    const std::string status = Message("Watch on Syslog files") + " : " + PathToAnsi(source_->Configuration().GetDirSyslog());
    RefreshViews();
    return status;
}

// Replacing command_ destroys the previous one, so every holder of its plain pointer must be given
// the new one here: the log source, the statistics and the misc view. A further view that keeps
// the command has to be added to this list. The source gets the session first, since the command
// is built on both.
void TContnrForm::SetSession(TFirewallSession* session)
{
    source_->SetSession(session);
    command_ = std::make_unique<TLogDownloadCmd>(session, *source_);
    source_->LogSource().SetLogDownloadCmd(command_.get());
    statistics_->SetLogDownloadCmd(command_.get());
    misc_->SetLogDownloadCmd(command_.get());
}

// Reads who the appliance is, selects it in the database and checks its clock. The session must be
// authenticated; otherwise it returns false without touching the flags. The connected flag is set
// only near the end, so an exception on the way does not mark the appliance as connected.
bool TContnrForm::ReadApplianceInfo()
{
    TFirewallSession* session = source_->Session();
    if (!session || !session->IsAuthenticated())
        return false;
    try {
        command_->ResetPaging();
        TLogDownloadCmd::TLogProperties properties;
        if (!command_->ReadLogProperties(properties)) {
            ZelShowMessage(TranslateResourceString("An error occurs when reading firewall configuration, connection rejected."),
                           kMessageError);
            source_->Flags |= cfApplianceFailure;
            return false;
        }
        // A serial or name the session already has is kept, and the appliance's answer only fills
        // a gap; the model is overwritten each time.
        if (session->ApplianceInfo.Serial.empty())
            session->ApplianceInfo.Serial = properties.Serial;
        if (session->Name.empty())
            session->Name = properties.Name;
        session->ApplianceInfo.Model = properties.Model;
        source_->Database().SetSelectedAppliances({session->ApplianceInfo.Serial});
        Status(TranslateResourceString("Connected to: ") + session->Host + " " + session->ApplianceInfo.Serial + " " + session->Name);
        // What the log database keeps of the appliance (the charts' colours among it).
        TdmCustomBddFwLogs& database = source_->Database();
        if (database.IsConnected() && database.ReadApplianceProperties(session->ApplianceInfo.Serial)) {
            const TdmCustomBddFwLogs::TApplianceProperties& kept = database.ApplianceProperties();
            Status("Interfaces protected: " + kept.ProtectedInterfaces + " / Type server: " + kept.ServerType
                   + " / Color: " + kept.Colours);
        }
        std::string zoneName, zoneOffset;
        // An appliance whose zone cannot be read is taken to keep the station's clock.
        source_->SetTimeZoneOffset(command_->GetTimeZone(zoneName, zoneOffset) ? zoneOffset : std::string());
        // Its clock is right when, on its own zone, it names the station's instant.
        std::string applianceDate;
        // With no zone offset known, the station's bias is used with its sign turned: a bias of
        // -60 is passed as 60. A wrong clock only brings a warning, and the reading goes on.
        if (!command_->IsApplianceClockRight(applianceDate, source_->TimeZoneOffset().empty()
                                                                ? -GetTimeZoneBias()
                                                                : TimeOffsetToMinutes(source_->TimeZoneOffset())))
            ZelShowMessage(Format(TranslateResourceString("Firewall date is not correct !!! (%s)"), {applianceDate}),
                           kMessageWarning);
        // Asks, for a session opened for the modify privilege, whether to take it over.
        session->EnsureModifyPrivilege(false);
        source_->Flags = (source_->Flags | cfApplianceConnected) & ~cfApplianceFailure;
        // Empties what the views still show from before this appliance was read.
        grid_->ClearGrid();
        statistics_->ClearContent();
        return true;
    } catch (const std::exception& error) {
        Status("Exception when open form: " + ClassNameOf(error) + " " + error.what());
        return false;
    }
}

// The command version decides which fields count. Up to 7 it is LogsPresent alone; from 8 on,
// either a log disk or logs on disk is enough. Without a session the answer is false.
bool TContnrForm::ApplianceHasLogs() const
{
    const TFirewallSession* session = source_->Session();
    if (!session)
        return false;
    const TSystemData& data = session->SystemData;
    if (session->GetCommandVersion() <= 7)
        return data.LogsPresent;
    return data.LogDiskCount > 0 || data.LogsOnDisk;
}

// Asked before a download from the appliance. A lost link is recorded in the flags and told in the
// status, so the caller only has to stop on false.
bool TContnrForm::CheckConnection()
{
    if (source_->IsSessionConnected())
        return true;
    source_->Flags |= cfApplianceFailure;
    Status(Message("connection lost") + " " + Message("on the firewall") + ".");
    return false;
}

// Narrows the database selection to the session's own appliance. Without a session the earlier
// selection stays, and RefreshViews decides whether the views can be used.
void TContnrForm::UseAppliance()
{
    source_->Kind = skAppliance;
    if (const TFirewallSession* session = source_->Session())
        source_->Database().SetSelectedAppliances({session->ApplianceInfo.Serial});
    RefreshViews();
}

// Called after Kind has been set. Only the link of the current kind counts: with skDatabase and a
// closed database the views are disabled even while an appliance session is connected.
void TContnrForm::RefreshViews()
{
    selectTime_->ShowFilterText(grid_->CurrentLogType());
    const bool enabled = (source_->Kind == skAppliance && source_->IsSessionConnected())
                         || (source_->Kind == skDatabase && source_->IsDatabaseOpen()) || source_->Kind == skSyslog;
    grid_->EnableToolbar(enabled);
    grid_->setEnabled(enabled);
    statistics_->UpdateGridMode();
    statistics_->SetToolbarsEnabled(enabled);
    statistics_->setEnabled(enabled);
    // Shown, the information panel follows the source.
    if (misc_->isVisible())
        misc_->ShowSessionInformation();
}
