#pragma once

// The "Get infos" window: collects the information of a list of appliances
// in one run, shows each appliance's progress and the totals, and afterwards
// asks the update server for the firmware branch of older appliances.

#include "compo/BasicForm.h"

#include "console/tasks/OGetInfosTask.h"


#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QTableView;
class QTimer;
class TBranchWebUpdate;
class TGlobalConfig;
class TProject;
class TTaskDataSource;
class TZelInfoZone;

// What a collection needs besides its appliances: the open project, the
// session list of the run and the settings (automatic closing).
struct TGetInfosEnvironment {
    TProject* Project = nullptr;
    TTCPClientList* TcpClients = nullptr;
    const TGlobalConfig* Config = nullptr;
};

class TforGetInfos : public TforBasic {
    Q_OBJECT
public:
    enum TPhase : uint8_t { phCollecting, phAskingBranches, phDone };

    TforGetInfos(const TGetInfosEnvironment& environment, QWidget* owner = nullptr);
    ~TforGetInfos() override;

    // One task per client, in list order; editing: a double click edits the row's appliance.
    void Setup(const std::vector<TClient*>& clients, bool allowEditing, bool resetSupervision);

    TGetInfosManager& Manager() { return *manager_; }
    TPhase Phase() const { return phase_; }
    // The information zone's text now.
    std::string InfoText() const;

    TZelInfoZone* InfoZone;
    QTableView* Grid;
    QProgressBar* pbProgress;
    QLabel* panAborting;
    QTimer* timRefresh;

    // The question before a running collection is stopped; yes stops it.
    std::function<bool(const std::string& question)> Ask;
    // Asks the update server for the branches (the web update box).
    std::function<bool(TBranchWebUpdate& appliances)> AskBranches;
    // Edits an appliance of the list; true when it was changed.
    std::function<bool(TClient* client)> EditClient;

signals:
    // The run and the branch look-up after it are over.
    void CollectionEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void UpdateScreen();
    void UpdateInfoZone();
    void Finished();
    void BranchLookup();
    void AutoClose();
    // False when the user keeps the run going.
    bool StopRun();
    void GridDoubleClicked(const QModelIndex& index);

    TGetInfosEnvironment environment_;
    std::unique_ptr<TGetInfosManager> manager_;
    TTaskDataSource* source_ = nullptr;
    TPhase phase_ = phCollecting;
    bool allowEditing_ = false;
    bool started_ = false;
};

// Runs a collection on clients in the modal window; true when it closed with OK.
bool RunGetInfos(const TGetInfosEnvironment& environment, const std::vector<TClient*>& clients, bool allowEditing,
                 bool resetSupervision, QWidget* owner = nullptr);
