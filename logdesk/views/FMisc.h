#pragma once

// "Miscellaneous": what an analysis window is connected to (the appliance,
// its rights and syslog state, or the appliances chosen in the log
// database) and, on demand, the inventory of the logs: for every family the
// lines and the first and last dates on the appliance, in the log database
// and in the syslog folder, rows where the database lags behind the
// appliance coloured by the size of the lag. Logs of the appliance can be
// cleared from here.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogSource.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomConnectionsConf;
class TLogDownloadCmd;
class TUrlThread;
class TforSelectTime;

// The families of the inventory, in order.
const std::vector<TLog>& InventoryFamilies();
// The colour of the lag between the last line on the appliance and in the
// database: 12 hours or more, 6 or more, 1 or more; none below an hour or
// for a date before 1980.
std::optional<QColor> LagColour(const QDateTime& applianceEnd, const QDateTime& databaseEnd);
// The database's cells of a family: "lines", "start" and "end".
struct TDatabaseInventoryCells {
    std::string Lines, Start, End;
};
TDatabaseInventoryCells DatabaseInventoryCells(long long lines, const QDateTime& first, const QDateTime& last,
                                               const QDate& today);
// The syslog files of a log: their number and the time of the first line of
// the oldest one and of the last line of the newest one ("-" without files).
struct TSyslogInventory {
    int Files = 0;
    std::string Start = "-", End = "-";
};
// Throws std::runtime_error when a file cannot be read.
TSyslogInventory SyslogInventory(const TPath& folder, const std::string& logName);

class TforMisc : public QWidget {
    Q_OBJECT
public:
    using TStatusEvent = std::function<void(const std::string& text)>;
    using TWorkingEvent = std::function<void(bool working)>;
    // Columns of the inventory: the Delete box, the appliance's band, the
    // database's band and the syslog band.
    enum TColumn {
        ciDelete, ciName, ciLines, ciStart, ciEnd, ciTable, ciTableLines, ciTableStart, ciTableEnd,
        ciSyslog, ciFiles, ciSyslogStart, ciSyslogEnd, ciCount
    };

    TforMisc(QWidget* owner, TCustomConnectionsConf& source);
    ~TforMisc() override;

    void SetLogDownloadCmd(TLogDownloadCmd* command) { command_ = command; }
    void SetSelectTime(TforSelectTime* selectTime) { selectTime_ = selectTime; }
    void SetOnStatus(TStatusEvent handler) { onStatus_ = std::move(handler); }
    void SetOnWorking(TWorkingEvent handler) { onWorking_ = std::move(handler); }

    // The bands of the source and the information list.
    void ShowSessionInformation();
    // "&Get info": the inventory of every family.
    void butgetInfoClick();
    // "&Clear on firewall": the ticked logs cleared on the appliance.
    void butClearClick();
    // "&Generate !": the URL list of the period into a file chosen by the user.
    void butGenerateClick();
    // The URL list of the period's web log into the file (1 HTML, 2 text).
    void GenerateUrls(const TPath& fileName, int format);
    // The running URL worker; none.
    TUrlThread* UrlWorker() const;
    bool Working() const { return working_; }

    QGroupBox* grpLogs;
    QTreeWidget* dxtlInfoLog;
    QPushButton* butGetInfo;
    QPushButton* butClear;
    QWidget* panLegend;
    QLabel* labLag;
    QGroupBox* grpUrls;
    QPushButton* butGenerate;
    QLabel* labGenerated;
    QLabel* labNotGenerated;
    QGroupBox* grpInfo;
    QTreeWidget* tlInfo;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PrepareInfoBands();
    void FillInformation();
    // High availability on the session's appliance, for an appliance with the option.
    bool IsHaActive();
    void GetAllLogInformation();
    void GetLogInformation(TLog family);
    QTreeWidgetItem* FillApplianceLogInfo(const std::string& name);
    void FillDatabaseLogInfo(QTreeWidgetItem*& row, TLog family);
    void FillSyslogInfo(TLog family);
    void ColourRows();
    void HotTrack(QTreeWidgetItem* item);
    void ConfirmAndClearLog(const std::string& name);
    void SetWorking(bool working);
    void OnGenerateDone(bool written, const QString& error, const TPath& fileName, bool html);
    void StopUrlWorker();
    void FitInfoColumns();
    void Status(const std::string& text);
    TPath SyslogFolder() const;

    TCustomConnectionsConf& source_;
    TLogDownloadCmd* command_ = nullptr;
    TLogSource& logSource_;
    TforSelectTime* selectTime_ = nullptr;
    QPointer<TUrlThread> worker_;
    TStatusEvent onStatus_;
    TWorkingEvent onWorking_;
    bool working_ = false;
    bool syslogEnabled_ = false;
    bool haActive_ = false;
};
