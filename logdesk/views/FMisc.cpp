#include "logdesk/views/FMisc.h"

#include "logdesk/views/UBrowser.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/network/OHA.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/UrlThread.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QUrl>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace {

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

QString Q(std::string_view text)
{
    return AnsiToQString(text);
}

constexpr int kEndRole = Qt::UserRole; // the date-time behind an "end" cell
constexpr uint32_t kModifyRight = 1u << 0;
constexpr int kInfoMinimumHeight = 90;

// The names of the rights bits 0 to 24.
constexpr const char* kRightNames[] = {
    "modify", "admin",  "base",        "log",          "filter",       "vpn",         "user",
    "pki",    "object", "url",         "other",        "ha",           "network",     "maintenance",
    "route",  "mon_write", "globalobject", "globalfilter", "globalother", "zel",     "pvm",
    "contentfilter", "log_read", "vpn_read", "filter_read"};

std::string RightNamesOf(uint32_t rights)
{
    std::string names;
    for (size_t bit = 0; bit < std::size(kRightNames); ++bit)
        if (rights & (1u << bit))
            names += std::string(" ") + kRightNames[bit];
    return names;
}

// The name of this computer's time zone as it is now, standard or daylight.
std::string StationTimeZoneName()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    return QStringToAnsi(zone.displayName(zone.isDaylightTime(now) ? QTimeZone::DaylightTime : QTimeZone::StandardTime,
                                          QTimeZone::LongName));
}

// The time of a syslog line ("time" item), or of none.
std::string TimeOfLine(const std::string& line)
{
    return Trim(LogLineValue(line, "time"));
}

QDateTime DateOf(const std::string& text)
{
    return text.empty() ? QDateTime() : ParseLogTime(text);
}

std::string DateText(const QDateTime& date)
{
    return date.isValid() ? LogTimeText(date) : std::string();
}

// An appliance's date, told on its own clock, on the database's (GMT), so
// that the two ends of a row compare as instants: moved by the offset of the
// appliance's time zone read at the connection; as read when it told none.
QDateTime OnDatabaseClock(const QDateTime& applianceTime, const std::string& offset)
{
    return offset.empty() ? applianceTime : OffsetTimeToGmt(applianceTime, TimeOffsetToMinutes(offset));
}

} // namespace

const std::vector<TLog>& InventoryFamilies()
{
    static const std::vector<TLog> families = {tlAlarm, tlConnection, tlFilter,  tlSMTP,    tlPop,    tlX_Vpn,
                                               tlPvm,   tlAuth,       tlServer,  tlFilterStat, tlCount, tlSystem,
                                               tlVpn,   tlMonitor,    tlFTP,     tlSSL,     tlWebClipp, tlPluginClipp};
    return families;
}

std::optional<QColor> LagColour(const QDateTime& applianceEnd, const QDateTime& databaseEnd)
{
    const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0));
    if (!applianceEnd.isValid() || !databaseEnd.isValid() || applianceEnd <= earliest || databaseEnd <= earliest)
        return std::nullopt;
    const double hours = std::abs(double(applianceEnd.secsTo(databaseEnd))) / 3600;
    if (hours >= 12)
        return QColor(240, 136, 126);
    if (hours >= 6)
        return QColor(166, 202, 240);
    if (hours >= 1)
        return QColor(160, 240, 160);
    return std::nullopt;
}

TDatabaseInventoryCells DatabaseInventoryCells(long long lines, const QDateTime& first, const QDateTime& last,
                                               const QDate& today)
{
    TDatabaseInventoryCells cells;
    if (lines == 0 && !first.isValid() && !last.isValid()) {
        cells.Lines = Message("No data");
    } else if (!first.isValid() && last.isValid()) {
        cells.Lines = Message("The log has been cleared.");
    } else {
        std::string suffix;
        if (first.isValid() && last.isValid()) {
            const qint64 days = first.date().daysTo(last.date());
            if (days > 1)
                suffix = " (" + std::to_string(std::llround(double(lines) / double(days))) + " /" + Message("Day") + ")";
        }
        cells.Lines = std::to_string(lines) + suffix;
        cells.Start = DateText(first);
    }
    if (last.isValid())
        cells.End = last.date() < today ? DateText(last)
                                        : Message("Today") + " " + QStringToAnsi(last.time().toString("hh:mm:ss"));
    return cells;
}

TSyslogInventory SyslogInventory(const TPath& folder, const std::string& logName)
{
    TSyslogInventory inventory;
    const QFileInfoList files =
        QDir(PathToQString(folder)).entryInfoList({Q(logName) + "*.log"}, QDir::Files, QDir::NoSort);
    const QFileInfo* oldest = nullptr;
    const QFileInfo* newest = nullptr;
    for (const QFileInfo& file : files) {
        if (!oldest || file.lastModified() < oldest->lastModified())
            oldest = &file;
        if (!newest || file.lastModified() > newest->lastModified())
            newest = &file;
    }
    inventory.Files = int(files.size());
    const auto lineOf = [](const QFileInfo& file, bool last) {
        QFile text(file.filePath());
        if (!text.open(QIODevice::ReadOnly))
            throw std::runtime_error("Cannot read " + PathToAnsi(QStringToPath(file.filePath())) + ": " +
                                     QStringToAnsi(text.errorString()));
        std::string line;
        while (!text.atEnd()) {
            const QByteArray read = text.readLine().trimmed();
            if (!read.isEmpty())
                line = read.toStdString();
            if (!last && !line.empty())
                break;
        }
        return line;
    };
    if (oldest)
        inventory.Start = TimeOfLine(lineOf(*oldest, false));
    if (newest)
        inventory.End = TimeOfLine(lineOf(*newest, true));
    return inventory;
}

TforMisc::TforMisc(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner), source_(source), logSource_(source.LogSource())
{
    setObjectName("forMisc");
    setWindowTitle("Miscellaneous");
    grpLogs = new QGroupBox("logs information", this);
    grpLogs->setObjectName("grpLogs");
    dxtlInfoLog = new QTreeWidget(grpLogs);
    dxtlInfoLog->setObjectName("dxtlInfoLog");
    dxtlInfoLog->setRootIsDecorated(false);
    dxtlInfoLog->setColumnCount(ciCount);
    dxtlInfoLog->setMouseTracking(true);
    dxtlInfoLog->setHeaderLabels({"Delete", "Name", "lines", "start", "end", "Table name", "lines", "start", "end",
                                  "Log", "File number", "Start", "End"});
    dxtlInfoLog->header()->setSectionsMovable(false);
    butGetInfo = new QPushButton("&Get info", grpLogs);
    butGetInfo->setObjectName("butgetInfo");
    butClear = new QPushButton("&Clear on firewall", grpLogs);
    butClear->setObjectName("butClear");
    panLegend = new QWidget(grpLogs);
    panLegend->setObjectName("panLegend");
    labLag = new QLabel(panLegend);
    labLag->setObjectName("labLag");
    auto* legend = new QHBoxLayout(panLegend);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->addWidget(new QLabel("Logs later than:", panLegend));
    legend->addWidget(labLag);
    struct TBox {
        const char* Caption;
        QColor Colour;
    };
    for (const TBox& box : {TBox{"ok", Qt::white}, TBox{"One hour", QColor(160, 240, 160)},
                            TBox{"6 hours", QColor(166, 202, 240)}, TBox{"Half a day", QColor(240, 136, 126)}}) {
        auto* label = new QLabel(box.Caption, panLegend);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(76);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, box.Colour);
        colours.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(colours);
        legend->addWidget(label);
    }
    legend->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(butGetInfo);
    buttons->addWidget(butClear);
    buttons->addSpacing(16);
    buttons->addWidget(panLegend);
    buttons->addStretch(1);
    auto* logs = new QVBoxLayout(grpLogs);
    logs->addWidget(dxtlInfoLog, 1);
    logs->addLayout(buttons);

    grpUrls = new QGroupBox("Generate URLs", this);
    grpUrls->setObjectName("grpUrls");
    butGenerate = new QPushButton("&Generate !", grpUrls);
    butGenerate->setObjectName("butGenerate");
    auto* explain = new QLabel("Collects the URLs browsed through the scanned firewalls; the list is then used from "
                               "the configuration program.",
                               grpUrls);
    explain->setWordWrap(true);
    explain->setAutoFillBackground(true);
    QPalette note = explain->palette();
    note.setColor(QPalette::Window, QColor(255, 255, 225));
    note.setColor(QPalette::WindowText, Qt::black);
    explain->setPalette(note);
    explain->setMargin(4);
    labGenerated = new QLabel("Url has been correctly generated.", grpUrls);
    labGenerated->setObjectName("labGenerated");
    labNotGenerated = new QLabel("URLs list has not been correctly generated !", grpUrls);
    labNotGenerated->setObjectName("labNotGenerated");
    QPalette red = labNotGenerated->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    labNotGenerated->setPalette(red);
    labGenerated->hide();
    labNotGenerated->hide();
    auto* urls = new QHBoxLayout(grpUrls);
    urls->addWidget(butGenerate);
    urls->addWidget(explain, 1);
    urls->addWidget(labGenerated);
    urls->addWidget(labNotGenerated);

    grpInfo = new QGroupBox(this);
    grpInfo->setObjectName("grpInfo");
    tlInfo = new QTreeWidget(grpInfo);
    tlInfo->setObjectName("tlInfo");
    tlInfo->setColumnCount(2);
    tlInfo->setHeaderHidden(true);
    tlInfo->setRootIsDecorated(false);
    tlInfo->setColumnWidth(0, 200);
    tlInfo->setColumnWidth(1, 318);
    auto* info = new QVBoxLayout(grpInfo);
    info->addWidget(tlInfo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grpLogs, 5);
    layout->addWidget(grpUrls);
    layout->addWidget(grpInfo, 2);
    tlInfo->setMinimumHeight(kInfoMinimumHeight);

    connect(butGetInfo, &QPushButton::clicked, this, [this] { butgetInfoClick(); });
    connect(butClear, &QPushButton::clicked, this, [this] { butClearClick(); });
    connect(butGenerate, &QPushButton::clicked, this, [this] { butGenerateClick(); });
    connect(dxtlInfoLog, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) { HotTrack(item); });
    auto* translator = new TTranslator(this);
    translator->setObjectName("transMisc");
    translator->Translate();
}

TforMisc::~TforMisc()
{
    StopUrlWorker();
}

void TforMisc::Status(const std::string& text)
{
    if (onStatus_)
        onStatus_(text);
}

void TforMisc::SetWorking(bool working)
{
    working_ = working;
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (onWorking_)
        onWorking_(working);
}

void TforMisc::closeEvent(QCloseEvent* event)
{
    if (working_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

TPath TforMisc::SyslogFolder() const
{
    const TPath folder = source_.Configuration().GetDirSyslog();
    return (folder.empty() ? GetDocumentsFolder() / "log" : folder) / "";
}

void TforMisc::PrepareInfoBands()
{
    const bool appliance = source_.Kind == skAppliance;
    // With the database connected too, the appliance's rows show the
    // database's beside them, so that the lag can be seen.
    const bool database = source_.Kind == skDatabase || (appliance && source_.IsDatabaseOpen());
    const bool syslog = source_.Kind == skSyslog;
    for (int column : {ciDelete, ciName, ciLines, ciStart, ciEnd})
        dxtlInfoLog->setColumnHidden(column, !appliance);
    for (int column : {ciTable, ciTableLines, ciTableStart, ciTableEnd})
        dxtlInfoLog->setColumnHidden(column, !database);
    for (int column : {ciSyslog, ciFiles, ciSyslogStart, ciSyslogEnd})
        dxtlInfoLog->setColumnHidden(column, !syslog);
    std::string where = " - Syslog";
    if (appliance)
        where = " - " + Message("on the firewall") + (database ? " / " + Message("on the database") : std::string());
    else if (database)
        where = " - " + Message("on the database");
    grpLogs->setTitle(Q(TranslateResourceString("logs information") + where));
    // Each end on the clock it is told on: the appliance's own, the database's GMT.
    const std::string& offset = source_.TimeZoneOffset();
    const std::string end = TranslateResourceString("end");
    dxtlInfoLog->headerItem()->setText(
        ciEnd, Q(end + " (" + (offset.empty() ? Message("firewall clock") : "GMT " + offset) + ")"));
    dxtlInfoLog->headerItem()->setText(ciTableEnd, Q(end + " (GMT)"));
    grpInfo->setVisible(!syslog);
    const TFirewallSession* session = source_.Session();
    butClear->setEnabled(appliance && session && session->IsAuthenticated() &&
                         (session->GetUserLevel() & kModifyRight));
}

void TforMisc::ShowSessionInformation()
{
    PrepareInfoBands();
    panLegend->setVisible(source_.IsDatabaseOpen() && (source_.Flags & cfApplianceConnected));
    FillInformation();
}

void TforMisc::FillInformation()
{
    tlInfo->clear();
    TFirewallSession* session = source_.Session();
    const auto row = [this](const std::string& caption, const std::string& value) {
        new QTreeWidgetItem(tlInfo, {Q(caption), Q(value)});
    };
    if (session && session->IsAuthenticated()) {
        grpInfo->setTitle(Q(Message("Firewall information")));
        const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
        row(Message("Firewall identifier for request"), source_.Database().ApplianceIdentifier());
        row(Message("Firewall name"), messages.GetMessage(909) + " " + session->Name + " / " + messages.GetMessage(442) +
                                          " " + session->ApplianceInfo.Model + " / " + messages.GetMessage(619) + " " +
                                          session->ApplianceInfo.FirmwareVersion);
        row(messages.GetMessage(1439) + " " + session->Login + "@" + session->Host,
            "Levels [Session]-> " + RightNamesOf(session->GetSessionLevel()) + " [Required]-> " +
                RightNamesOf(session->RequestedLevel) + " [User]-> " + RightNamesOf(session->GetUserLevel()));
        TLogDownloadCmd::TLogProperties properties;
        syslogEnabled_ = command_ && command_->ReadLogProperties(properties) && properties.Syslog;
        row(Message("log send by syslog"), syslogEnabled_ ? "yes" : "no");
        haActive_ = IsHaActive();
        row("HA", haActive_ ? "yes" : "no");
        std::string zone, offset;
        if (command_ && command_->GetTimeZone(zone, offset))
            row(messages.GetMessage(2334), zone + " " + offset + " (This computer: " + StationTimeZoneName() +
                                               " GMT " + TimeZoneOffsetStr() + ")");
        // The appliance's few rows all in sight, with the scroll bar of the long ones under them.
        int height = 2 * tlInfo->frameWidth() + tlInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tlInfo);
        for (int i = 0; i < tlInfo->topLevelItemCount(); ++i)
            height += tlInfo->sizeHintForRow(i);
        tlInfo->setMinimumHeight(std::max(kInfoMinimumHeight, height));
    } else {
        tlInfo->setMinimumHeight(kInfoMinimumHeight);
        grpInfo->setTitle(Q(Message("Firewall DB session list")));
        const std::vector<std::string> selected = source_.Database().SelectedAppliances();
        for (size_t i = 0; i < selected.size(); i += 2)
            row(selected[i], i + 1 < selected.size() ? selected[i + 1] : std::string());
    }
    FitInfoColumns();
}

bool TforMisc::IsHaActive()
{
    TFirewallSession* session = source_.Session();
    if (!session || !session->SystemData.HAOption)
        return false;
    session->DisableErrorMessages();
    bool active = false;
    if (session->GetCommandVersion() < 8) {
        THAInformation information;
        active = IHA::Binding().LoadOptional(TModuleBinding::ProgramRepository())
            && IHA::HAInfo(session, 0, &information) && information.HA;
    } else
        active = IHA::HARunning(session);
    session->EnableErrorMessages(true);
    return active;
}

void TforMisc::butgetInfoClick()
{
    StopUrlWorker();
    butGetInfo->setEnabled(false);
    SetWorking(true);
    ShowSessionInformation();
    dxtlInfoLog->clear();
    GetAllLogInformation();
    butGetInfo->setEnabled(true);
    SetWorking(false);
}

void TforMisc::GetAllLogInformation()
{
    const std::vector<TLog>& families = InventoryFamilies();
    source_.BeginProgress(int64_t(families.size()));
    try {
        for (size_t i = 0; i < families.size(); ++i) {
            if (source_.StepProgress(int64_t(i), int64_t(families.size())))
                break;
            GetLogInformation(families[i]);
        }
    } catch (const std::exception& error) {
        ZelShowMessage(ClassNameOf(error) + " " + error.what(), kMessageError);
    }
    source_.EndProgress();
    ColourRows();
}

void TforMisc::GetLogInformation(TLog family)
{
    Status(TranslateResourceString("Get information for log ") + LogKey(family));
    if (source_.Kind == skSyslog) {
        FillSyslogInfo(family);
    } else {
        QTreeWidgetItem* row = FillApplianceLogInfo(LogKey(family));
        FillDatabaseLogInfo(row, family);
    }
    FitInfoColumns();
}

QTreeWidgetItem* TforMisc::FillApplianceLogInfo(const std::string& name)
{
    if (!command_ || !command_->IsConnected() || !command_->GetLogInfo(name))
        return nullptr;
    auto* row = new QTreeWidgetItem(dxtlInfoLog);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ciDelete, Qt::Unchecked);
    row->setText(ciName, Q(name));
    row->setText(ciLines, QString::number(command_->LogLines()));
    row->setText(ciStart, Q(DateText(command_->FirstDate())));
    row->setText(ciEnd, Q(DateText(command_->LastDate())));
    row->setData(ciEnd, kEndRole, OnDatabaseClock(command_->LastDate(), source_.TimeZoneOffset()));
    return row;
}

void TforMisc::FillDatabaseLogInfo(QTreeWidgetItem*& row, TLog family)
{
    TdmCustomBddFwLogs& database = source_.Database();
    if (!source_.IsDatabaseOpen() || (database.ApplianceIdentifier().empty() && database.SelectedCount() == 0))
        return;
    TdmCustomBddFwLogs::TFamilyInformation information;
    const int index = LogFamilyIndex(family);
    if (!database.RequestForInformation(index, information))
        return;
    if (!row)
        row = new QTreeWidgetItem(dxtlInfoLog);
    row->setText(ciTable, Q(LogTableName(index)));
    const QDateTime first = DateOf(information.FirstDate);
    const QDateTime last = DateOf(information.LastDate);
    const TDatabaseInventoryCells cells = DatabaseInventoryCells(information.Lines, first, last, QDate::currentDate());
    row->setText(ciTableLines, Q(cells.Lines));
    row->setText(ciTableStart, Q(cells.Start));
    row->setText(ciTableEnd, Q(cells.End));
    row->setData(ciTableEnd, kEndRole, last);
}

void TforMisc::FillSyslogInfo(TLog family)
{
    auto* row = new QTreeWidgetItem(dxtlInfoLog);
    row->setText(ciSyslog, Q(LogKey(family)));
    const TSyslogInventory inventory = SyslogInventory(SyslogFolder(), LogKey(family));
    row->setText(ciFiles, QString::number(inventory.Files));
    row->setText(ciSyslogStart, Q(inventory.Start));
    row->setText(ciSyslogEnd, Q(inventory.End));
}

void TforMisc::ColourRows()
{
    const bool both = !dxtlInfoLog->isColumnHidden(ciName) && !dxtlInfoLog->isColumnHidden(ciTable);
    for (int i = 0; i < dxtlInfoLog->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = dxtlInfoLog->topLevelItem(i);
        QColor colour = i % 2 ? QColor(240, 240, 240) : QColor(Qt::white);
        const auto filled = [row](int column) {
            return !row->text(column).isEmpty() && row->text(column) != "0";
        };
        if (both && filled(ciLines) && filled(ciTable) && filled(ciName))
            if (const std::optional<QColor> lag =
                    LagColour(row->data(ciEnd, kEndRole).toDateTime(), row->data(ciTableEnd, kEndRole).toDateTime()))
                colour = *lag;
        for (int column = 0; column < ciCount; ++column) {
            row->setBackground(column, colour);
            row->setForeground(column, QColor(Qt::black));
        }
    }
}

void TforMisc::HotTrack(QTreeWidgetItem* item)
{
    labLag->clear();
    dxtlInfoLog->setToolTip({});
    if (!item)
        return;
    const QDateTime appliance = item->data(ciEnd, kEndRole).toDateTime();
    const QDateTime database = item->data(ciTableEnd, kEndRole).toDateTime();
    if (!appliance.isValid() || !database.isValid())
        return;
    const qint64 lag = std::abs(appliance.secsTo(database));
    if (lag <= 1800)
        return;
    const std::string text = FormatDuration(false, false, true, lag, true);
    if (text.empty())
        return;
    labLag->setText(Q("(" + text + ")"));
    dxtlInfoLog->setToolTip(Q(text));
}

void TforMisc::FitInfoColumns()
{
    for (QTreeWidget* list : {dxtlInfoLog, tlInfo})
        for (int column = 0; column < list->columnCount(); ++column)
            if (!list->isColumnHidden(column))
                list->resizeColumnToContents(column);
}

void TforMisc::butClearClick()
{
    TFirewallSession* session = source_.Session();
    if (!session)
        return;
    if (!(session->GetSessionLevel() & kModifyRight)) {
        if (!ZelConfirm(GlobalTranslationContainer().GetMessage(1779), kMessageInformation, taCenter, "", false))
            return;
        session->EnableErrorMessages(true);
        session->RequestPrivilege(true, false, true);
        session->DisableErrorMessages();
    }
    if (!(session->GetSessionLevel() & kModifyRight)) {
        ZelShowMessage(Message("You lost the MODIFY privilege. May be a user with MODIFY privilege is already connected."),
                       kMessageInformation);
        return;
    }
    try {
        bool marked = false;
        for (int i = 0; i < dxtlInfoLog->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = dxtlInfoLog->topLevelItem(i);
            if (row->checkState(ciDelete) != Qt::Checked)
                continue;
            marked = true;
            ConfirmAndClearLog(QStringToAnsi(row->text(ciName)));
        }
        if (!marked)
            ZelShowMessage(Message("Please check a column in the grid."), kMessageInformation);
        else
            butgetInfoClick();
    } catch (const std::exception& error) {
        Status("butClearClick(): " + ClassNameOf(error) + " " + error.what());
    }
}

void TforMisc::ConfirmAndClearLog(const std::string& name)
{
    if (name.empty() || !ZelConfirm(Message("Are you sure to erase log") + " " + name + " ?", kMessageInformation))
        return;
    bool cleared = false;
    if (command_ && command_->IsConnected()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cleared = command_->ClearLog(name);
        QApplication::restoreOverrideCursor();
    }
    if (cleared)
        ZelShowMessage(Message("The log has been cleared."), kMessageInformation);
    else
        ZelShowMessage(Message("The log has NOT been correctly cleared") + " : " + source_.Session()->GetLastAnswer(),
                       kMessageInformation);
}

void TforMisc::StopUrlWorker()
{
    if (worker_) {
        disconnect(worker_, nullptr, this, nullptr);
        worker_->Stop();
        delete worker_.data();
    }
    butGenerate->setEnabled(true);
}

void TforMisc::butGenerateClick()
{
    QFileDialog dialog(this, Q(Message("File name to generate")), PathToQString(GetUserAppDataPath("")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters{"html (*.html)"};
    if (source_.Kind != skDatabase)
        filters << "text (*.txt)";
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const bool text = dialog.selectedNameFilter().startsWith("text");
    GenerateUrls(QStringToPath(dialog.selectedFiles().front()), text ? TUrlThread::ufText : TUrlThread::ufHtml);
}

void TforMisc::GenerateUrls(const TPath& fileName, int format)
{
    StopUrlWorker();
    butGenerate->setEnabled(false);
    labGenerated->hide();
    labNotGenerated->hide();
    std::vector<std::string> lines;
    std::vector<std::string> urls;
    try {
        const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
        const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
        if (source_.Kind != skDatabase) {
            // A download that fails gives no address; a syslog folder that cannot be read says why.
            std::string error;
            if (!logSource_.FetchLines(tlWebClipp, {start, end, false}, lines, error, {false, SyslogFolder()})
                && !error.empty())
                throw std::runtime_error(error);
            urls = UrlsOfLines(lines);
        } else {
            TStatRows rows;
            if (source_.Database().OpenStatRows(tlWebClipp, start, end, {"dstname", "dst", "arg"}, {}, rows) < 0)
                throw std::runtime_error(source_.Database().LastError());
            urls = UrlsOfRows(rows);
        }
        const bool html = format == TUrlThread::ufHtml;
        worker_ = new TUrlThread(std::move(urls), fileName, html ? TUrlThread::ufHtml : TUrlThread::ufText, this);
        connect(worker_, &TUrlThread::Done, this, [this, fileName, html](bool written, const QString& error) {
            OnGenerateDone(written, error, fileName, html);
        }, Qt::QueuedConnection);
        worker_->start();
    } catch (const std::exception& error) {
        Status(std::string("butGenerateClick(): ") + error.what());
        labNotGenerated->show();
        butGenerate->setEnabled(true);
    }
}

void TforMisc::OnGenerateDone(bool written, const QString& error, const TPath& fileName, bool html)
{
    butGenerate->setEnabled(true);
    if (!written) {
        labNotGenerated->show();
        Status("OnGenerateDone(): " + QStringToAnsi(error));
        return;
    }
    labGenerated->show();
    if (html && ZelConfirm(TranslateResourceString("Url has been correctly generated.") + "\r\n" + Message("Do you want to open url file ?"),
                           kMessageInformation))
        OpenInBrowser(QUrl::fromLocalFile(PathToQString(fileName)));
}

TUrlThread* TforMisc::UrlWorker() const
{
    return worker_.data();
}
