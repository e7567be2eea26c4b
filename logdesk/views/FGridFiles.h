#pragma once

// The log grid of an analysis window ("Files"): the records of one log
// family taken from the window's source (an appliance, the syslog files or
// the log database), fetched by pages from an appliance, with the command
// buttons below the grid.

#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogOrderBy.h"
#include "logdesk/data/LogPage.h"
#include "logdesk/data/LogSource.h"
#include "logdesk/views/FExportWizard.h"
#include "logdesk/views/GridTable.h"
#include "logdesk/views/LogGridView.h"

#include <QPointer>
#include "logdesk/views/FCustomizeColumns.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class TBandedHeader;
class TGroupPanel;
class TLogGroupModel;
class TGridFooter;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QToolBar;
class QToolButton;
class TCustomConnectionsConf;
class TLogDownloadCmd;
class TLogTableModel;
class TProtoClient;
class TTranslator;
class TWaitObjectForm;
class THelpManager;
class TZELControlInfo;
class TforSelectTime;

class TforSimpleFiles : public QWidget, public TCustomizableGrid {
    Q_OBJECT
public:
    using TStatusEvent = std::function<void(const std::string& text)>;
    using TBusyEvent = std::function<void(bool busy)>;
    // Time display modes.
    enum TTimeMode { tmAppliance = 0, tmStation = 1, tmGmt = 2 };

    TforSimpleFiles(QWidget* owner, TCustomConnectionsConf& source);
    ~TforSimpleFiles() override;

    // Set by the container before use.
    void SetSelectTime(TforSelectTime* selectTime) { selectTime_ = selectTime; }
    void SetOnStatus(TStatusEvent handler) { onStatus_ = std::move(handler); }
    void SetOnBusy(TBusyEvent handler) { onBusy_ = std::move(handler); }

    // Shows the family from the source (a second call reloads it).
    void ShowLogType(TLog type);
    // The family of a stored query (its "FROM <table>" line), shown from the
    // stored query; nothing when the lines name no log table.
    void SelectStoredQueryLog(const std::vector<std::string>& queryLines);
    // True: the firewall families' buttons; false: the proxy families'.
    void SetToolbarMode(bool firewallMode);
    void EnableToolbar(bool enabled);
    void UpdateCommandButtons();
    void UpdatePagePanel();
    // The shown family is to be fetched again ("Click again to refresh !!!").
    void MarkForRefresh();
    void ClearGrid();

    // The grid takes the font of the suite settings "GridsFontName" and "GridsFontSize".
    void ApplyGridFont();
    // The columns at their widths (their best widths where the layout has
    // none), widened together to the grid's width under "&Fit to screen".
    void ApplyFitToScreen();
    // Every shown column at its best width (under "&Fit to screen" then fitted).
    void BestFitColumns();
    // The summary footer: the sums of "Duration", "Sent" and "Received" of
    // the rows shown, under "&Totalization" ("ShowTotals") when one of them
    // is shown and one sum is not zero.
    void ApplyDataOptions();
    // "&Totalization": totals on or off (the database source's family is loaded again).
    void TotalizationClick();
    void SetBusy(bool busy);
    void ShowWait(const std::string& text);
    void HideWait();
    // kind: 0 warning, 1 error, 2 information.
    void ShowInfo(const std::string& text, int kind);

    // "&Import WELF file": the collector loads a file of its own disk.
    void butLoadClick();
    bool SendCdeToLogCollector(const std::string& line);
    TProtoClient& CollectorClient() { return *collector_; }

    TLog CurrentLogType() const { return logType_; }
    int LineCount() const { return lineCount_; }
    const TLogPage& Pages() const { return pages_; }
    TTimeMode TimeMode() const { return timeMode_; }
    bool ReloadNeeded() const { return reloadNeeded_; }
    // The rows as the grid shows them (filtered and sorted), with its bands
    // and columns; valid while the grid lives and its rows stay.
    TGridTable GridTable() const;
    // What an export writes above the rows: an empty first line, the grid's
    // filter and its grouped columns.
    TExportHeader ExportHeader() const;
    // "Export...": the export wizard on the grid.
    void ExportClick();
    // "&Print ...": the print preview of the grid for the period and the appliance.
    void PrintClick();
    // The rows grouped by the column of the field at a level (0 outermost; a
    // column grouped already moves there). Against the log database only a
    // column its ORDER BY sorts the family by groups. The grouped columns sort
    // the rows first and are kept with the family's layout.
    void GroupByColumn(const std::string& field, int level);
    void UngroupColumn(const std::string& field);
    const std::vector<std::string>& GroupedFields() const { return layout_.Grouped; }
    // The toolbar button of a family; none for families without one.
    QToolButton* ButtonOf(TLog type) const;

    // The layout of the family shown; the changes below keep it in the settings.
    const TLogGridLayout& Layout() const { return layout_; }
    std::vector<TBand> CustomizeBands() const override;
    void SetColumnShown(const std::string& field, bool shown) override;
    void SetBandShown(int band, bool shown) override;
    // "&Reset": after "Are you sure to reset columns configuration ?", the
    // eight families' default layouts again.
    void ResetLayouts();
    // "&Customize": opens or closes the column form.
    void CustomizeClick();
    // The open column form; none.
    TforCustomizeColumns* CustomizeForm() const;

    QToolBar* tbarFiles;
    TGroupPanel* panGroup;
    TLogGridView* dbgAnalyse;
    QWidget* panBottom;
    QPushButton* butFilter;
    QLineEdit* edFilter;
    QMenu* pmWeb;
    QAction* miCopyWelf;
    QAction* miSubmitCategory;
    QAction* miGotoWeb;
    QAction* miSavePacket;
    QPushButton* butColumns;
    QMenu* pmColumns;
    QAction* miCustomize;
    QAction* miReset;
    QAction* miBestFit;
    QAction* miFitToScreen;
    QAction* miTotalization;
    TBandedHeader* hdrAnalyse;
    TGridFooter* footAnalyse;
    QPushButton* butLoad;
    QPushButton* butExport;
    QPushButton* butTime;
    QMenu* pmTime;
    QPushButton* butPrint;
    QWidget* panPage;
    QLabel* labPage;
    QSpinBox* sePage;
    TTranslator* transFiles;

    // The sorted columns in their order.
    const std::vector<TSortColumn>& Sorting() const { return sorting_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TButton;
    void CreateToolbar();
    void CreateBottomPanel();
    // The period of the time selection.
    TLogPeriod Period() const;
    // The number of lines of the family from an appliance or the syslog files.
    int LoadLogWithoutBDD(TLog type);
    // False when the user refused to load n lines.
    bool ConfirmLineCount(int64_t n);
    void PageClick(int value);
    void FilterClick();
    void SetTimeMode(TTimeMode mode);
    // The family, time mode and appliance the model's cells show.
    void UpdateModelView();
    void Status(const std::string& text);
    // The family buttons lose the mark MarkForRefresh put on the pressed one.
    void ClearRefreshMarks();
    // The grid sorted by one column, its mark in the header.
    void SortShown(const char* field, bool ascending);
    void ShowSorting(std::vector<TSortColumn> sorting);
    // The in-memory rows in the order of the sorted columns.
    void SortInMemory(const std::vector<TSortColumn>& sorting);
    // The sorted columns with the grouped ones first, in their levels (up unless sorted down).
    std::vector<TSortColumn> GroupsFirst(const std::vector<TSortColumn>& sorting) const;
    // The rows in the order of the sorted columns: by the log database's
    // ORDER BY, else in memory. False, the order kept and the reason in the
    // status line, when the database refuses it.
    bool ApplySorting(std::vector<TSortColumn> sorting);
    // False, with the reason in the status line against the log database, for
    // a column the rows cannot be grouped by.
    bool CanGroupBy(const std::string& field);
    // Against the log database, the grouped columns it does not sort the
    // family by (grouped with another source) leave the groups.
    void DropUnsortedGroups();
    // The rows grouped by the fields (the sorting follows); the family's layout keeps them.
    void SetGrouping(std::vector<std::string> fields);
    // The group panel and the grouped rows as the layout groups them.
    void ShowGrouping();
    // A column caption dragged from the header: dropped on the group panel, it groups the rows.
    void DragColumn(int logical);
    // The focused row of the table model; none on a group or footer row.
    QModelIndex FocusedRow() const;
    // The shown columns widened together to the grid's width when they are narrower.
    void ScaleColumnsToWidth();
    // The family's layout: saved, else its default (the base layout for
    // families without one); the columns without a width fitted.
    void LoadGridConfiguration(TLog type);
    void SaveGridConfiguration(TLog type);
    void FitColumns(bool bestWidths = false);
    // A column moved or resized by the user: the family's layout is saved.
    void ColumnLayoutChanged();
    // A column moved to a visual position: it joins the band of its new neighbours.
    void ColumnMoved(int logical, int position);
    void CreateRowMenu();
    // The raw value of the focused row; empty when none.
    std::string FocusedValue(std::string_view field) const;
    // "Go to <destination>" and "Submit url's category" on the destination name only.
    void PrepareRowMenu();
    // The focused row as WELF text on the clipboard.
    void CopyRowAsWelf();
    // The grid's source is open: a connected database or appliance, or the syslog files.
    bool SourceConnected() const;
    // The destination name as an http or https address in the browser; nothing else opens.
    void GotoDestination();
    // The destination and the argument to the URL-category page of the settings.
    void SubmitCategory();
    // "&Save packet as...": the packet of the focused row into a packet capture file the user names.
    void SavePacket();
    // The packet of the focused row in the packet analyser program of the settings.
    void ShowPacket();
    // False, after telling the user why, when the focused row kept no packet.
    bool FocusedRowHasPacket();
    // The help pages of the focused alarm ("Help") and vulnerability ("Vuln id").
    void OpenAlarmHelp();
    void OpenVulnerabilityHelp();
    THelpManager HelpManager() const;
    // Only a web address with a host is opened.
    void OpenHelpPage(const std::string& address);
    // A header click: the rows sorted by the column, the direction the other
    // way from the last click; with Shift the column is added to the sorted
    // ones. Against the log database by its ORDER BY (a column the family's
    // table does not sort by keeps the order).
    void ColumnClick(int column);
    void HandleCollectorReply(int kind, const std::string& reply);

    TCustomConnectionsConf& source_;
    TforSelectTime* selectTime_ = nullptr;
    TStatusEvent onStatus_;
    TBusyEvent onBusy_;
    std::unique_ptr<TProtoClient> collector_;
    TLogTableModel* model_;
    QSortFilterProxyModel* filterModel_;
    TLogGroupModel* groupModel_;
    std::vector<TButton> buttons_;
    std::unique_ptr<TWaitObjectForm> wait_;
    bool waitShown_ = false;
    TZELControlInfo* info_;
    TLogSource& logSource_;
    TLogPage& pages_ = logSource_.Pages();
    TLog logType_ = tlAlarm;
    TTimeMode timeMode_ = tmAppliance;
    int stationOffset_ = 0;
    int lineCount_ = 0;
    bool reloadNeeded_ = true;
    bool storedQuery_ = false;
    std::vector<std::string> storedQueryLines_;
    bool moveCancelled_ = false; // the last fetch was cancelled: the page shown before stays
    bool shownOnce_ = false;
    TLogGridLayout layout_;
    QPointer<TforCustomizeColumns> customize_;
    bool applyingLayout_ = false;
    bool layoutLoaded_ = false;
    bool lastSortAscending_ = false;
    std::vector<TSortColumn> sorting_;
};
