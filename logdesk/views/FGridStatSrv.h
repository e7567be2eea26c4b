#pragma once

// "Statistics and services": the statistics logs (rule hit counts, filter
// statistics) and the service logs (configuration server history,
// authentication, system, IPsec and SSL VPN) of an analysis window's source.
// From an appliance or the syslog files the lines of the period are fetched
// and turned into the rows of a table by the family's statistics builder;
// from the log database the rows of the family's table are shown in the
// family's column layout.

#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogOrderBy.h"
#include "logdesk/data/LogSource.h"
#include "logdesk/views/FCustomizeColumns.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QMenu;
class QPushButton;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeView;
class TBandedHeader;
class TCustomConnectionsConf;
class TLogDownloadCmd;
class TStatisticsDbModel;
struct TStatGridLayout;
class TStatisticsTableModel;
class TZELControlInfo;
class TforSelectTime;
struct TGridTable;

class TforStatSrvFiles : public QWidget, public TCustomizableGrid {
    Q_OBJECT
public:
    using TStatusEvent = std::function<void(const std::string& text)>;
    using TWorkingEvent = std::function<void(bool working)>;

    TforStatSrvFiles(QWidget* owner, TCustomConnectionsConf& source);
    ~TforStatSrvFiles() override;

    // Set by the container before use.
    void SetLogDownloadCmd(TLogDownloadCmd* command) { command_ = command; }
    void SetSelectTime(TforSelectTime* selectTime) { selectTime_ = selectTime; }
    void SetOnStatus(TStatusEvent handler) { onStatus_ = std::move(handler); }
    void SetOnWorking(TWorkingEvent handler) { onWorking_ = std::move(handler); }

    void SetToolbarsEnabled(bool enabled);
    // The controls of the source's mode.
    void UpdateGridMode();
    // Fetches the family's lines of the period and shows their statistics
    // (a second call computes them again).
    void ShowStatistics(TLog kind);
    // The pressed button is to be pressed again ("Click again to refresh !!!").
    void MarkForRefresh();
    void ClearContent();

    TLog CurrentKind() const { return kind_; }
    // The family's button; none for other families.
    QToolButton* ButtonOf(TLog kind) const;
    const TStatisticsTableModel& Model() const { return *model_; }
    const TStatisticsDbModel& DbModel() const { return *dbModel_; }
    // The kind whose layout the database grid holds; none before the first.
    TLog LayoutKind() const { return layoutKind_; }
    // The sorted columns of the database grid, in order.
    const std::vector<TSortColumn>& SortedColumns() const { return sorted_; }
    // The rows as the printing reads them: the table's columns in one band,
    // or the database grid's bands and shown columns.
    TGridTable PrintTable() const;

    // The database grid's layout: loaded for a kind (built-in, then what the
    // settings keep), saved under the kind it holds, reset for four kinds.
    void LoadStatGridConfiguration(TLog kind);
    void SaveStatGridConfiguration(TLog kind);
    void ResetColumns();
    // A click on the header of a column of the database grid.
    void BuildOrderBy(int column);
    // The database grid's row as "field = value" lines on the clipboard.
    void CopyNodeAsText(int row);
    void SetTimeDisplay(TTimeDisplay mode);

    // The column form of the database grid ("&Customize"): the bands of the
    // kind's layout, a column by its name; a change is kept at once.
    std::vector<TBand> CustomizeBands() const override;
    void SetColumnShown(const std::string& name, bool shown) override;
    void SetBandShown(int band, bool shown) override;
    // The open column form; none.
    TforCustomizeColumns* CustomizeForm() const { return customize_.data(); }

    QToolBar* tbarStatistique;
    QToolBar* tbarServices;
    QTreeView* dxtlLog;
    QTableView* dxdbStat;
    TBandedHeader* hdrStat; // the bands over the columns, the sort marks
    QMenu* pmGrid;
    QAction* miCopyWelf;
    QMenu* pmTimezone;
    QAction* miStationTime;
    QAction* miFirewallTime;
    QAction* miGmtTime;
    QWidget* panBottom;
    QPushButton* butColumns;
    QMenu* pmColumnStat;
    QAction* miCustomize;
    QAction* miReset;
    QAction* miBestFit;
    QAction* miFitToScreen;
    QPushButton* butPrint;
    QPushButton* butTime;
    QPushButton* butFilter;
    QLineEdit* edFilter;
    QPushButton* butExpand;
    QWidget* panPages;
    QLabel* labExplain;

private:
    struct TButton {
        QToolButton* Button;
        TLog Kind;
    };
    void CreateToolbars();
    void CreateBottomPanel();
    bool FetchLines(TLog kind, std::vector<std::string>& lines);
    int ShowFromDatabase(TLog kind);
    // The rows of the database for the kind in the period, ordered by the sorted columns.
    int OpenRows(TLog kind, TStatGridLayout layout);
    void ResetClick();
    void SetWorking(bool working);
    void ExpandClick();
    void BestFit();
    void FitToScreen(bool on);
    void FitDatabaseGrid();
    // The header's bands of the grid's layout and the marks of the sorted columns.
    void ShowBands();
    void ShowSorting();
    void FilterClick();
    void PrintClick();
    void FocusChanged();
    void Status(const std::string& text);
    void ColumnsShown(const std::vector<int>& columns, bool shown);

protected:
    void showEvent(QShowEvent* event) override;

private:

    TCustomConnectionsConf& source_;
    TLogDownloadCmd* command_ = nullptr;
    TLogSource& logSource_;
    TforSelectTime* selectTime_ = nullptr;
    TStatusEvent onStatus_;
    TWorkingEvent onWorking_;
    TStatisticsTableModel* model_;
    TStatisticsDbModel* dbModel_;
    QSortFilterProxyModel* dbFilter_;
    TLog layoutKind_ = tlNone;
    std::vector<TSortColumn> sorted_;
    TTimeDisplay timeMode_ = tdAppliance;
    int stationOffset_ = 0;
    TZELControlInfo* info_;
    std::vector<TButton> buttons_;
    TLog kind_ = tlNone;
    bool expanded_ = false;
    QPointer<TforCustomizeColumns> customize_;
};
