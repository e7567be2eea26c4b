#pragma once

// "Statistics and services": the statistics logs (rule hit counts, filter
// statistics) and the service logs (configuration server history,
// authentication, system, IPsec and SSL VPN) of an analysis window's source.
// From an appliance or the syslog files the lines of the period are fetched
// and turned into the rows of a table by the family's statistics builder.

#include "logdesk/data/LogModel.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeView;
class TCustomConnectionsConf;
class TLogDownloadCmd;
class TStatisticsTableModel;
class TZELControlInfo;
class TforSelectTime;
struct TGridTable;

class TforStatSrvFiles : public QWidget {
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
    // The rows as the printing reads them: the table's columns in one band.
    TGridTable PrintTable() const;

    QToolBar* tbarStatistique;
    QToolBar* tbarServices;
    QTreeView* dxtlLog;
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
    void SetWorking(bool working);
    void ExpandClick();
    void BestFit();
    void FitToScreen(bool on);
    void PrintClick();
    void FocusChanged();
    void Status(const std::string& text);

    TCustomConnectionsConf& source_;
    TLogDownloadCmd* command_ = nullptr;
    TforSelectTime* selectTime_ = nullptr;
    TStatusEvent onStatus_;
    TWorkingEvent onWorking_;
    TStatisticsTableModel* model_;
    TZELControlInfo* info_;
    std::vector<TButton> buttons_;
    TLog kind_ = tlNone;
    bool expanded_ = false;
};
