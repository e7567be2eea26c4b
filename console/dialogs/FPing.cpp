#include "console/dialogs/FPing.h"

#include "console/dialogs/OTaskProgressPainter.h"

#include "console/project/OObjects.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/SaveDialog.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString MessageFmt(int32_t number, int value)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessageFmt(number, {value}));
}

// The task-grid picture that stands for a ping state.
uint8_t TaskStateOfPicture(int picture)
{
    switch (picture) {
    case PingPicture::InProgress: return TaskState::Working;
    case PingPicture::Online: return TaskState::Finished;
    case PingPicture::Offline: return TaskState::Aborted;
    default: return TaskState::Ready;
    }
}

} // namespace

TforPingCenter::TforPingCenter(TTCPClientList* clientList, int32_t maxRunning, QWidget* owner)
    : TforBasic(owner), manager_(std::make_unique<TEntityTaskManager>(clientList, maxRunning))
{
    setObjectName("forPingCenter");
    setWindowTitle(tr("Ping"));
    resize(800, 420);

    auto* layout = new QVBoxLayout(ClientArea());
    GridTableView = new QTableView(ClientArea());
    GridTableView->setObjectName("GridTableView");
    Rows = new QStandardItemModel(0, kColumnCount, this);
    Rows->setHorizontalHeaderLabels({"", tr("Host :"), tr("Address"), tr("Status :")});
    GridTableView->setModel(Rows);
    GridTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTableView->verticalHeader()->hide();
    GridTableView->horizontalHeader()->setStretchLastSection(true);
    GridTableView->setColumnWidth(colPictureState, 26);
    GridTableView->setColumnWidth(colHost, 170);
    GridTableView->setColumnWidth(colAddress, 170);
    ApplyGridStyle(GridTableView);
    GridTableView->setItemDelegateForColumn(
        colPictureState, new TTaskStateDelegate(
                             [this](int row, uint8_t& state) {
                                 const QStandardItem* cell = Rows->item(row, colPictureState);
                                 if (cell)
                                     state = TaskStateOfPicture(cell->data(Qt::UserRole).toInt());
                                 return cell != nullptr;
                             },
                             GridTableView));
    layout->addWidget(GridTableView, 1);

    auto* totals = new QGridLayout();
    labTotalOnline = new QLabel(ClientArea());
    labTotalOnline->setObjectName("labTotalOnline");
    labTotalOffline = new QLabel(ClientArea());
    labTotalOffline->setObjectName("labTotalOffline");
    labTotalPing = new QLabel(ClientArea());
    labTotalPing->setObjectName("labTotalPing");
    labTotalPing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(labTotalOnline, 0, 0);
    totals->addWidget(labTotalOffline, 0, 1);
    totals->addWidget(labTotalPing, 0, 2);
    layout->addLayout(totals);
    pbPingProgress = new QProgressBar(ClientArea());
    pbPingProgress->setObjectName("pbPingProgress");
    pbPingProgress->setTextVisible(false);
    layout->addWidget(pbPingProgress);

    bExport = new QPushButton(tr("Export"), panValidate);
    bExport->setObjectName("bExport");
    bExport->setFixedSize(bOK->size());
    bExport->setAutoDefault(false);
    bExport->setEnabled(false);
    panValidate->layout()->addWidget(bExport);
    bCancel->hide();
    bOK->setText(AnsiToQString(Message(1602)));
    connect(bExport, &QPushButton::clicked, this, &TforPingCenter::bExportClick);

    manager_->OnItemResult = [this](TEntityTask* task, TEntity* entity, bool reachable) {
        ShowResult(task, entity, reachable);
    };
    manager_->OnFinish = [this](TCustomTaskManager*) { Finished(); };

    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    ChooseReportFile = [this] {
        return ChooseSaveFileName(this, Message(1253), "ping.txt", Message(1294) + "|" + Message(1293));
    };
    ShowMessage = [](const std::string& text, uint8_t kind) { ZelShowMessage(text, kind); };
}

TforPingCenter::~TforPingCenter()
{
    // The tasks report nothing more once the window goes.
    manager_->OnItemResult = nullptr;
    manager_->OnFinish = nullptr;
}

void TforPingCenter::Setup(const std::vector<TEntity*>& items)
{
    Rows->setRowCount(0);
    for (TEntity* item : items) {
        auto* picture = new QStandardItem();
        picture->setData(PingPicture::Listed, Qt::UserRole);
        Rows->appendRow({picture, new QStandardItem(AnsiToQString(item->Name())),
                         new QStandardItem(AnsiToQString(item->Address())), new QStandardItem()});
    }
    pbPingProgress->setRange(0, static_cast<int>(items.size()));
    pbPingProgress->setValue(0);
    online_ = offline_ = 0;
    labTotalOffline->setText(MessageFmt(1343, 0));
    labTotalOnline->setText(MessageFmt(1344, 0));
    labTotalPing->setText("0 / " + QString::number(items.size()));
    for (int row = 0; row < Rows->rowCount(); ++row) {
        Rows->item(row, colPictureState)->setData(PingPicture::InProgress, Qt::UserRole);
        Rows->item(row, colStatus)->setText(AnsiToQString(Message(1345)));
    }
    for (TEntity* item : items)
        manager_->AddTask(new TEntityTask(manager_.get(), item));
}

void TforPingCenter::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (started_)
        return;
    started_ = true;
    if (manager_->GetCount() == 0)
        Finished();
    else
        manager_->Run();
}

void TforPingCenter::ShowResult(TEntityTask* task, TEntity* entity, bool reachable)
{
    const int row = manager_->Tasks().IndexOf(task);
    if (row < 0 || row >= Rows->rowCount())
        return;
    const auto* client = dynamic_cast<const TClient*>(entity);
    bool online = false;
    switch (entity->ReachableState) {
    case osReachable:
        online = true;
        break;
    case osWorking:   // kept for the collection that works on it: the check's own answer counts
        online = client != nullptr && client->OnlineState != osUnknown ? client->OnlineState == osOnline : reachable;
        break;
    default:
        break;
    }
    if (online) {
        Rows->item(row, colPictureState)->setData(PingPicture::Online, Qt::UserRole);
        Rows->item(row, colStatus)->setText(AnsiToQString(Message(1340)));
        ++online_;
    } else {
        Rows->item(row, colPictureState)->setData(PingPicture::Offline, Qt::UserRole);
        const bool appliance = KindCategory(entity->ObjectType()) == ecTavrik;
        Rows->item(row, colStatus)->setText(AnsiToQString(Message(appliance ? 1342 : 1341)));
        ++offline_;
    }
    UpdateTotals();
}

void TforPingCenter::UpdateTotals()
{
    labTotalOffline->setText(MessageFmt(1343, offline_));
    labTotalOnline->setText(MessageFmt(1344, online_));
    const int tasks = manager_->GetCount();
    pbPingProgress->setRange(0, tasks);
    pbPingProgress->setValue(online_ + offline_);
    labTotalPing->setText(QString::number(online_ + offline_) + " / " + QString::number(tasks));
}

void TforPingCenter::Finished()
{
    bExport->setEnabled(true);
    bOK->setText(AnsiToQString(Message(1603)));
    emit PingEnded();
}

bool TforPingCenter::CloseQuery(int result)
{
    if (manager_->IsRunning() && !manager_->IsTerminated()) {
        manager_->Suspend();
        const bool stop = Ask(Message(1290));
        if (stop)
            manager_->Stop();
        manager_->Resume();
        if (!stop)
            return false;
        while (manager_->IsRunning())
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        manager_->WaitFor(30000);
    }
    return TforBasic::CloseQuery(result);
}

std::vector<std::string> TforPingCenter::ReportLines() const
{
    std::vector<std::string> lines;
    // The grid's order, as the user sorted it.
    for (int visual = 0; visual < Rows->rowCount(); ++visual) {
        const int row = GridTableView->verticalHeader()->logicalIndex(visual);
        auto text = [&](int column) { return QStringToAnsi(Rows->item(row, column)->text()); };
        lines.push_back(text(colHost) + " - " + text(colAddress) + ": " + text(colStatus));
    }
    return lines;
}

bool TforPingCenter::WriteReport(const TPath& file) const
{
    QSaveFile out(PathToQString(file));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const std::string& line : ReportLines()) {
        const std::string text = line + "\n";
        if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
            return false;
    }
    return out.commit();
}

void TforPingCenter::bExportClick()
{
    for (;;) {
        const TPath file = ExecuteSaveDialog(ChooseReportFile, 2254);
        if (file.empty())
            return;
        if (WriteReport(file)) {
            ShowMessage(Message(1255), kMessageInformation);
            return;
        }
        ShowMessage(Message(1254), kMessageError);
    }
}

bool ShowPingCenter(TTCPClientList* clientList, int32_t maxRunning, const std::vector<TEntity*>& items,
                    QWidget* owner)
{
    TforPingCenter window(clientList, maxRunning, owner);
    window.Setup(items);
    return window.exec() == mrOk;
}
