#include "console/dialogs/FGetInfos.h"

#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FWaitingWebUpdate.h"
#include "console/dialogs/OTaskProgressPainter.h"

#include "firewall/modules/src/webupdate/OBranchWebUpdate.h"
#include "console/tasks/OTaskDataSource.h"
#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelUtils.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid's columns in their order, with their captions.
struct TColumn {
    TTaskColumnId Id;
    const char* Caption;
    int Width;
};
const TColumn kColumns[] = {{TaskColumn::StatePicture, "", 26},  {TaskColumn::Name, "Name", 170},
                            {TaskColumn::WorkProgress, "Progress", 110}, {TaskColumn::Result, "Result", 80},
                            {TaskColumn::DataChanged, "Data changed", 95}, {TaskColumn::Msg, "Msg", 330}};

// The data source with the window's captions.
class TGetInfosColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            for (const TColumn& column : kColumns)
                if (column.Id == section)
                    return QApplication::translate("TforGetInfos", column.Caption);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

TforGetInfos::TforGetInfos(const TGetInfosEnvironment& environment, QWidget* owner)
    : TforBasic(owner), environment_(environment)
{
    setObjectName("forGetInfos");
    setWindowTitle(tr("Get infos"));
    SetCloseMode(true);
    resize(900, 460);

    auto* layout = new QVBoxLayout(ClientArea());
    InfoZone = new TZelInfoZone(ClientArea());
    InfoZone->setObjectName("InfoZone");
    InfoZone->setFixedHeight(86);
    layout->addWidget(InfoZone);
    Grid = new QTableView(ClientArea());
    Grid->setObjectName("Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionsMovable(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    panAborting = new QLabel(tr("Please wait. Aborting... "), ClientArea());
    panAborting->setObjectName("panAborting");
    panAborting->setAlignment(Qt::AlignCenter);
    panAborting->hide();
    layout->addWidget(panAborting);
    pbProgress = new QProgressBar(ClientArea());
    pbProgress->setObjectName("pbProgress");
    pbProgress->setToolTip("  0%");
    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    layout->addWidget(pbProgress);

    timRefresh = new QTimer(this);
    timRefresh->setObjectName("timRefresh");
    timRefresh->setInterval(1000);
    connect(timRefresh, &QTimer::timeout, this, [this] {
        try {
            UpdateScreen();
        } catch (const std::exception& e) {
            DebugTraceFmt("TforGetInfos.timRefreshTimer exception: %s, %s", {ClassNameOf(e), std::string(e.what())},
                          2, false);
        }
    });
    connect(Grid, &QTableView::doubleClicked, this, &TforGetInfos::GridDoubleClicked);

    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    AskBranches = [this](TBranchWebUpdate& appliances) {
        return GetFirewallsBranchFromWeb(appliances, WebUpdateContextOf(*environment_.Project));
    };
    EditClient = [this](TClient* client) {
        return EditClientParameters(*environment_.Project, false, client, kKindNone, 0, false, nullptr, this).Entity
               == client;
    };
}

TforGetInfos::~TforGetInfos()
{
    // The tasks go with the manager; the grid must not read them afterwards.
    Grid->setModel(nullptr);
}

void TforGetInfos::Setup(const std::vector<TClient*>& clients, bool allowEditing, bool resetSupervision)
{
    phase_ = phCollecting;
    allowEditing_ = allowEditing;
    TProject& project = *environment_.Project;
    manager_ = std::make_unique<TGetInfosManager>(environment_.TcpClients, project.WebSettings.SimultaneousUpdate,
                                                  &project);
    manager_->TimeoutForConnection = project.WebSettings.TimeoutForConnection;
    manager_->TimeoutForRead = project.WebSettings.TimeoutForRead;
    manager_->OnStart = [this](TCustomTaskManager*) { timRefresh->start(); };
    manager_->OnFinish = [this](TCustomTaskManager*) { Finished(); };
    for (TClient* client : clients)
        manager_->AddTask(
            new TGetInfosTask(manager_.get(), environment_.TcpClients, client, GetInfosWhat::Both, resetSupervision));

    source_ = new TTaskDataSource(manager_.get(), &project, this);
    auto* columns = new TGetInfosColumns(this);
    columns->setSourceModel(source_);
    Grid->setModel(columns);
    for (int id = 0; id < TaskColumn::Count; ++id)
        Grid->setColumnHidden(id, true);
    QHeaderView* header = Grid->horizontalHeader();
    int visual = 0;
    for (const TColumn& column : kColumns) {
        Grid->setColumnHidden(column.Id, false);
        header->moveSection(header->visualIndex(column.Id), visual++);
        Grid->setColumnWidth(column.Id, column.Width);
    }
    auto taskOf = [this](int row) { return source_->GetTask(row); };
    Grid->setItemDelegateForColumn(TaskColumn::StatePicture, new TTaskStateDelegate(
                                                                 [taskOf](int row, uint8_t& state) {
                                                                     TCustomTask* task = taskOf(row);
                                                                     if (task)
                                                                         state = task->GetState();
                                                                     return task != nullptr;
                                                                 },
                                                                 Grid));
    Grid->setItemDelegateForColumn(
        TaskColumn::WorkProgress,
        new TTaskProgressDelegate(
            [taskOf](const QModelIndex& index, TTaskProgress& progress) {
                TCustomTask* task = taskOf(index.row());
                if (!task)
                    return false;
                // A collection's answers are small: its progress is the share of its jobs done.
                progress = {task->GetState(), 0, 0, task->CurrentJobIndex(), task->JobCount()};
                return true;
            },
            Grid));
    ApplyGridStyle(Grid);
    UpdateInfoZone();
}

void TforGetInfos::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (!started_ && manager_) {
        started_ = true;
        manager_->Run();
    }
}

void TforGetInfos::UpdateScreen()
{
    try {
        source_->Refresh();
        Grid->viewport()->update();
    } catch (const std::exception& e) {
        DebugTraceFmt("TforGetInfos.UpdateScreen: %s, %s", {ClassNameOf(e), std::string(e.what())}, 2, false);
    }
    UpdateInfoZone();
}

void TforGetInfos::UpdateInfoZone()
{
    try {
        int succeeded = 0, failed = 0, changed = 0;
        const int count = manager_->GetCount();
        for (int i = 0; i < count; ++i) {
            auto* task = static_cast<TGetInfosTask*>(manager_->GetTask(i));
            if (task->DataChanged())
                ++changed;
            if (task->GetState() == TaskState::Aborted)
                ++failed;
            else if (task->GetState() == TaskState::Finished)
                ++succeeded;
        }
        std::string text = GlobalTranslationContainer().GetMessageFmt(1303, {succeeded, failed, changed, count});
        if (environment_.Project->WebSettings.SiteOfflineMode)
            text += "\r" + Message(1597);
        InfoZone->SetCaption(text);
        pbProgress->setRange(0, count);
        pbProgress->setValue(failed + succeeded);
        pbProgress->setToolTip(QString::fromStdString(Format("  %d%%", {count > 0 ? (failed + succeeded) * 100 / count : 0})));
    } catch (const std::exception& e) {
        DebugTraceFmt("TforGetInfos.UpdateInfoZone: %s, %s", {ClassNameOf(e), std::string(e.what())}, 2, false);
    }
}

std::string TforGetInfos::InfoText() const
{
    return InfoZone->Caption();
}

void TforGetInfos::Finished()
{
    timRefresh->stop();
    UpdateScreen();
    const bool lookUp = !manager_->IsStopping() && !environment_.Project->WebSettings.SiteOfflineMode;
    if (lookUp)
        BranchLookup();
    else
        AutoClose();
    emit CollectionEnded();
}

void TforGetInfos::AutoClose()
{
    if (manager_->AllSucceeded() && environment_.Config && environment_.Config->GetInfoAutoClose)
        done(mrOk);
}

void TforGetInfos::BranchLookup()
{
    phase_ = phAskingBranches;
    if (!manager_->AnyDone()) {
        phase_ = phDone;
        return;
    }
    const TProjectWebSettings& web = environment_.Project->WebSettings;
    TBranchWebUpdate appliances;
    for (int i = 0; i < manager_->GetCount(); ++i) {
        const TClient& client = *static_cast<TGetInfosTask*>(manager_->GetTask(i))->Client();
        const bool reached = client.ReachableState == osReachable || client.ReachableState == osWorking;
        // An appliance that never told its serial cannot be asked about.
        if (reached && !client.GetSerial().empty() && client.GetFirmwareVersion().CompareToStr("8.2.0") < 0 &&
            appliances.IndexOfSerial(client.GetSerial()) < 0)
            appliances.AddItem(client.GetSerial(), web.ServerAccount, web.ServerPassword);
    }
    // Nothing to ask when no appliance needs its branch.
    if (appliances.Count() > 0) {
        AskBranches(appliances);
        for (int i = 0; i < appliances.Count(); ++i) {
            if (appliances[i].Branch == 0)
                continue;
            for (int at = manager_->IndexOfSerial(appliances[i].Serial); at >= 0;
                 at = manager_->IndexOfSerial(appliances[i].Serial, at + 1))
                static_cast<TGetInfosTask*>(manager_->GetTask(at))->Client()->SetBranch(appliances[i].Branch);
        }
    }
    phase_ = phDone;
    AutoClose();
}

void TforGetInfos::GridDoubleClicked(const QModelIndex& index)
{
    if (!allowEditing_)
        return;
    auto* task = static_cast<TGetInfosTask*>(source_->GetTask(index.row()));
    if (task && EditClient(task->Client()))
        UpdateScreen();
}

bool TforGetInfos::StopRun()
{
    if (!manager_ || manager_->IsTerminated() || !manager_->IsRunning())
        return true;
    manager_->Suspend();
    const bool stop = Ask(Message(1290));
    if (stop) {
        timRefresh->stop();
        panAborting->show();
        manager_->Stop();
    }
    manager_->Resume();
    if (!stop)
        return false;
    bCancel->setEnabled(false);
    while (manager_->IsRunning() && !manager_->IsTerminated())
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    manager_->WaitFor(30000);
    return true;
}

// Every way of closing asks first while the run goes on; OK and Cancel both
// read as OK once every appliance succeeded and as Cancel otherwise, so that
// a failed run never counts as a collection.
void TforGetInfos::done(int result)
{
    if (!StopRun())
        return;
    if (result == mrOk || result == mrCancel)
        result = manager_ && manager_->AllSucceeded() ? mrOk : mrCancel;
    TforBasic::done(result);
}

bool RunGetInfos(const TGetInfosEnvironment& environment, const std::vector<TClient*>& clients, bool allowEditing,
                 bool resetSupervision, QWidget* owner)
{
    TforGetInfos window(environment, owner);
    window.Setup(clients, allowEditing, resetSupervision);
    return window.exec() == mrOk;
}
