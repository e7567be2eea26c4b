#pragma once

// The "Ping" window: checks which of the given project items answer on the
// network, one row per item with its state, and the running totals of items
// online and offline; the rows can be exported to a text file afterwards.

#include "compo/BasicForm.h"
#include "commonlib/FileSystemName.h"

#include "commonlib/FileSystemName.h"

#include "console/tasks/OPingTask.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TEntity;
class TTCPClientList;

// The pictures of the state column.
namespace PingPicture {
constexpr int Listed = 1, Online = 2, InProgress = 4, Offline = 5;
}

class TforPingCenter : public TforBasic {
    Q_OBJECT
public:
    // maxRunning: the project's number of simultaneous tasks.
    TforPingCenter(TTCPClientList* clientList, int32_t maxRunning, QWidget* owner = nullptr);
    ~TforPingCenter() override;

    // One row per item, in list order; the checks start when the window shows.
    void Setup(const std::vector<TEntity*>& items);

    TEntityTaskManager& Manager() { return *manager_; }
    int OnlineCount() const { return online_; }
    int OfflineCount() const { return offline_; }
    // The export's lines: per row host, " - ", address, ": ", status.
    std::vector<std::string> ReportLines() const;

    enum TColumn { colPictureState, colHost, colAddress, colStatus, kColumnCount };

    QTableView* GridTableView;
    QStandardItemModel* Rows;
    QLabel* labTotalOnline;
    QLabel* labTotalOffline;
    QLabel* labTotalPing;
    QProgressBar* pbPingProgress;
    QPushButton* bExport;

    // The question before running checks are stopped; yes stops them.
    std::function<bool(const std::string& question)> Ask;
    // The export's save dialog: the chosen file, empty when cancelled.
    std::function<TPath()> ChooseReportFile;
    // Information and error boxes (kind of the message boxes).
    std::function<void(const std::string& text, uint8_t kind)> ShowMessage;

signals:
    // Every check has ended.
    void PingEnded();

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void ShowResult(TEntityTask* task, TEntity* entity, bool reachable);
    void Finished();
    void UpdateTotals();
    void bExportClick();
    // False on a write error.
    bool WriteReport(const TPath& file) const;

    std::unique_ptr<TEntityTaskManager> manager_;
    int online_ = 0, offline_ = 0;
    bool started_ = false;
};

// Shows the window on the items modally; true when it closed with OK.
bool ShowPingCenter(TTCPClientList* clientList, int32_t maxRunning, const std::vector<TEntity*>& items,
                    QWidget* owner = nullptr);
