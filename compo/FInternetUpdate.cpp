/*
 * Checks an update server for newer console or firmware versions, lets the user choose one,
 * downloads it and offers to open its folder. The first show event calls Start, which queues the
 * information request and the local scan on a TUpdateManager; its OnFinish leads to
 * InformationFinished, which fills the version list. OK then uses a file already in the downloaded
 * list or runs a second manager that ends in DownloadFinished. The manager's callbacks write to
 * this window, so a manager is aborted before it is replaced or destroyed. Closing passes through
 * done, which asks first while work is running.
 */
#include "compo/FInternetUpdate.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"
#include "commonlib/ZelVersion.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string Message(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

// The progress bar takes int, the transfer counts are 64-bit: -5 becomes 0 and 3000000000 becomes
// 2147483647.
int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

std::string ThreeNumbers(const TVersion& version)
{
    return Format("%d.%d.%d", {version.Major, version.Minor, version.Release});
}

QLabel* Value(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(160);
    return label;
}

} // namespace

TforInternetUpdate::TforInternetUpdate(TWebUpdateContext context, QWidget* owner)
    : TforBasic(owner)
    , context_(std::move(context))
{
    setObjectName("forInternetUpdate");
    setWindowTitle(tr("Check for update"));
    bOK->setText(tr("&Update"));
    SetCloseMode(true);
    // Drops what was connected from the button to this window before, so that a click runs
    // bOKClick and does not also trigger an earlier handler.
    disconnect(bOK, &QPushButton::clicked, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TforInternetUpdate::bOKClick);
    // The rest of the class asks and informs through these three functions, so a caller can
    // replace them before the window is shown.
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageInformation); };
    Inform = [](const std::string& text) { ZelShowMessage(text, kMessageInformation); };
    ShowFolder = [](const TPath& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(folder)));
    };

    pcWebUpdate = new QTabWidget(ClientArea());
    pcWebUpdate->setObjectName("pcWebUpdate");
    tsWebUpdate = new QWidget();
    tsWebUpdate->setObjectName("tsWebUpdate");
    tsConnectionTracking = new QWidget();
    tsConnectionTracking->setObjectName("tsConnectionTracking");
    pcWebUpdate->addTab(tsWebUpdate, tr("Web update"));
    pcWebUpdate->addTab(tsConnectionTracking, tr("Internet Connection tracking"));

    auto* versions = new QGroupBox(tr("Version informations"), tsWebUpdate);
    auto* versionForm = new QFormLayout(versions);
    // Kept because Start looks up the row's caption through it.
    versionForm_ = versionForm;
    labPCVersion = Value(versions, "labPCVersion");
    labInternetVersion = Value(versions, "labInternetVersion");
    cbInternetVersions = new QComboBox(versions);
    cbInternetVersions->setObjectName("cbInternetVersions");
    // The label and the box share one row, and FillInternetVersions shows one of them at a time.
    cbInternetVersions->hide();
    auto* internet = new QHBoxLayout();
    internet->addWidget(labInternetVersion);
    internet->addWidget(cbInternetVersions, 1);
    versionForm->addRow(tr("On your PC :"), labPCVersion);
    versionForm->addRow(tr("On the internet :"), internet);

    auto* download = new QGroupBox(tr("Download"), tsWebUpdate);
    auto* downloadForm = new QFormLayout(download);
    labFileSizeNum = Value(download, "labFileSizeNum");
    labDownloadSpeedNum = Value(download, "labDownloadSpeedNum");
    labTransmittedNum = Value(download, "labTransmittedNum");
    downloadForm->addRow(tr("File size :"), labFileSizeNum);
    downloadForm->addRow(tr("Download speed :"), labDownloadSpeedNum);
    downloadForm->addRow(tr("Transmitted :"), labTransmittedNum);
    labMessage = new QLabel(download);
    labMessage->setObjectName("labMessage");
    labMessage->setWordWrap(true);
    labMessage->setMinimumHeight(34);
    pbProgress = new QProgressBar(download);
    pbProgress->setObjectName("pbProgress");
    downloadForm->addRow(labMessage);
    downloadForm->addRow(pbProgress);

    auto* page = new QVBoxLayout(tsWebUpdate);
    page->addWidget(versions);
    page->addWidget(download);
    page->addStretch();
    MsgBoard = new QPlainTextEdit(tsConnectionTracking);
    MsgBoard->setObjectName("MsgBoard");
    MsgBoard->setReadOnly(true);
    auto* tracking = new QVBoxLayout(tsConnectionTracking);
    tracking->addWidget(MsgBoard);

    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(8, 8, 8, 0);
    client->addWidget(pcWebUpdate);
    resize(460, 400);
    TVersionInfo info;
    // When the program's version cannot be read, Version keeps its initial value, and Start then
    // leaves the "unknown" text in the label if that value is empty.
    if (ReadFileVersionInfo(GetProgramFileName(), info))
        Version.SetAsString(Format("%d.%d.%d.%d", {info.Major, info.Minor, info.Release, info.Build}));
    connect(cbInternetVersions, &QComboBox::currentIndexChanged, this, &TforInternetUpdate::cbInternetVersionsChange);
}

// Aborts while the members and widgets that the callbacks use still exist.
TforInternetUpdate::~TforInternetUpdate()
{
    if (manager_)
        manager_->Abort();
}

bool TforInternetUpdate::ShowInternetUpdate(const std::string& serial, const TWebUpdateContext& context,
                                            const TVersion& version)
{
    auto* window = new TforInternetUpdate(context, QApplication::activeWindow());
    window->Serial = serial;
    // An empty version keeps the one the constructor read from the running program.
    if (!version.IsEmpty())
        window->Version = version;
    return Show(window);
}

bool TforInternetUpdate::ShowFirmwareUpdate(const std::string& serial, const TWebUpdateContext& context,
                                            const TFirmwareTarget& appliance)
{
    auto* window = new TforInternetUpdate(context, QApplication::activeWindow());
    window->Serial = serial;
    window->Product = prFirmware;
    window->Appliance = appliance;
    // Replaces the console version that the constructor stored, since the comparison is now about
    // the appliance.
    window->Version = appliance.Firmware;
    return Show(window);
}

// Takes over the window from its callers: it is released on both ways out, also when exec throws.
bool TforInternetUpdate::Show(TforInternetUpdate* window)
{
    bool ok = false;
    try {
        ok = window->exec() == mrOk;
    } catch (...) {
        window->deleteLater();
        throw;
    }
    window->deleteLater();   // after the events already queued for it
    return ok;
}

// Serves both the check and the download. The caller adds its tasks and sets OnFinish afterwards,
// because each call starts with a new manager that has neither.
void TforInternetUpdate::CreateManager()
{
    if (manager_)
        manager_->Abort();
    manager_ = std::make_unique<TUpdateManager>(context_, context_.Settings.SimultaneousUpdate);
    TUpdateManager& m = *manager_;
    m.OnTaskState = [this](TCustomTask* task, TTaskState state) {
        const bool scan = dynamic_cast<TScanLocalFilesUpdateTask*>(task) != nullptr;
        if (state == TaskState::Working) {
            if (scan)
                AddMessage(Message(1404));
            else if (dynamic_cast<TBinariesDownloadUpdateTask*>(task))
                AddMessage(Message(1402));
        } else if (state == TaskState::Aborted) {
            // An aborted scan is only reported here, while the abort of another task stops the
            // whole run.
            if (scan)
                AddMessage(Message(1413));
            else
                manager_->Stop();
        }
    };
    m.OnTaskProgress = [this](TCustomTask* task, int32_t maximum, int32_t position) {
        pbProgress->setMaximum(maximum);
        pbProgress->setValue(position);
        if (dynamic_cast<TScanLocalFilesUpdateTask*>(task))
            AddMessage(Message(1404) + Format(" [%d/%d]", {position, maximum}));
    };
    m.OnTransferProgress = [this](int32_t, TUpdateTask*, int64_t expected, int64_t received, int64_t speed) {
        // The bar gets clamped values, but the labels below are formatted from the full 64-bit
        // counts, so they stay right for files too large for int.
        pbProgress->setMaximum(Clamped(expected));
        pbProgress->setValue(Clamped(received));
        labDownloadSpeedNum->setText(Q(FormatByteSize(speed, 1) + "/s"));
        labFileSizeNum->setText(Q(FormatByteSize(expected, 1)));
        labTransmittedNum->setText(Q(FormatByteSize(received, 1)));
    };
    m.OnTransferError = [this](int, const std::string&, int, const std::string& user, TUpdateTask*) {
        // Ends the remaining tasks as well; of the error's arguments, just the text meant for the
        // user is shown.
        manager_->Stop();
        AddMessage(user);
    };
    m.OnTaskMessage = [this](const std::string& text, int32_t) { AddMessage(text); };
}

// An empty text clears the label but adds no line to the tracking board, which keeps the earlier
// messages.
void TforInternetUpdate::AddMessage(const std::string& text)
{
    labMessage->setText(Q(text));
    if (!text.empty())
        MsgBoard->appendPlainText(Q(text));
}

void TforInternetUpdate::ResetLabels()
{
    const QString unknown = Q(Message(1133));
    for (QLabel* label : {labPCVersion, labInternetVersion, labFileSizeNum, labDownloadSpeedNum, labTransmittedNum})
        label->setText(unknown);
    // OK stays off until a check has found something to choose.
    bOK->setEnabled(false);
}

void TforInternetUpdate::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // A window can be shown more than once, for example after being hidden, but the check starts
    // only the first time.
    if (!started_) {
        started_ = true;
        Start();
    }
}

void TforInternetUpdate::Start()
{
    ResetLabels();
    // The constructor built this row before its caller could set Product, so the caption is chosen
    // here.
    if (auto* row = qobject_cast<QLabel*>(versionForm_->labelForField(labPCVersion)))
        row->setText(Product == prFirmware ? tr("On the appliance :") : tr("On your PC :"));
    if (!Version.IsEmpty())
        labPCVersion->setText(Q(ThreeNumbers(Version)));
    CreateManager();
    // The branch request is queued ahead of the information request. For a console, or a firmware
    // that tells its branch, branch_ stays null, which InformationFinished tests for.
    if (Product == prFirmware && BranchKnownByWebOnly(Appliance.Firmware)) {
        branchRequest_ = TBranchWebUpdate();
        branchRequest_.AddItem(Serial, context_.Settings.ServerAccount, context_.Settings.ServerPassword);
        branch_ = new TGetFwBranchUpdateTask(manager_.get(), branchRequest_);   // a failure stops the check
        manager_->AddTask(branch_);
    }
    information_ = new TGetInformationUpdateTask(manager_.get(), Serial);
    manager_->AddTask(information_);
    manager_->AddTask(new TScanLocalFilesUpdateTask(manager_.get()));
    // Set before Run, so that even a run that ends at once is reported.
    manager_->OnFinish = [this](TCustomTaskManager*) { InformationFinished(); };
    manager_->Run();
    pcWebUpdate->setCurrentWidget(tsWebUpdate);
    AddMessage(Message(1403));
}

void TforInternetUpdate::InformationFinished()
{
    if (!manager_->AllSucceeded()) {
        // The reason of the request that failed first, over the local scan's last words.
        for (TUpdateTask* request : {branch_, information_})
            if (request && request->GetState() == TaskState::Aborted && !request->StatusText().empty()) {
                AddMessage(request->StatusText());
                break;
            }
        // The version list is not filled and OK keeps the disabled state that ResetLabels gave it.
        return;
    }
    // Must come before FillInternetVersions, which passes Appliance, now with its branch, to
    // CandidateVersions.
    if (branch_)
        Appliance.Branch = branchRequest_[0].Branch;
    FillInternetVersions();
    bOK->setEnabled(cbInternetVersions->isVisible() && SelectedItem());
    // Clears the label directly; the messages remain on the tracking board.
    labMessage->clear();
    // The transfer labels were the resource list's: they wait for the chosen file.
    for (QLabel* label : {labFileSizeNum, labDownloadSpeedNum, labTransmittedNum})
        label->setText(Q(Message(1133)));
    pbProgress->setValue(0);
}

// Rebuilds the choice from the web list, at the end of the check and again after a failed
// download. For a console at 4.1.2, a list with 4.1.2, 4.2.0 and 5.0.0 yields 5.0.0 and then
// 4.2.0, since an equal version is not newer.
void TforInternetUpdate::FillInternetVersions()
{
    std::vector<const TResourceItem*> newer;
    const TResourceList& web = context_.Lists->Web();
    if (Product == prFirmware) {
        for (const TResourceItem* item : CandidateVersions(web, Appliance))
            if (item->Product == prFirmware)
                newer.push_back(item);
    } else {
        for (int i = 0; i < web.Count(); ++i)
            if (web[i].Product == Product && web[i].Version.Compare(Version) > 0)
                newer.push_back(&web[i]);
    }
    // Newest first; entries with equal versions keep their order from the web list because the
    // sort is stable.
    std::stable_sort(newer.begin(), newer.end(),
                     [](const TResourceItem* a, const TResourceItem* b) { return a->Version.Compare(b->Version) > 0; });
    cbInternetVersions->clear();
    if (newer.empty()) {
        labInternetVersion->setText(Q(Message(1399)));
        labInternetVersion->show();
        cbInternetVersions->hide();
        return;
    }
    // Each entry carries a plain pointer into the web list, so the box must be refilled whenever
    // that list changes. The cast removes const because the download task takes the item from
    // SelectedItem, which returns it as modifiable.
    for (const TResourceItem* item : newer)
        cbInternetVersions->addItem(
            Q(ThreeNumbers(item->Version) + " (" + std::string(BrandingNames[item->Branding]) + ")"),
            QVariant::fromValue(static_cast<void*>(const_cast<TResourceItem*>(item))));
    labInternetVersion->hide();
    cbInternetVersions->show();
    // The first entry is the newest after the sort, so that one is preselected.
    cbInternetVersions->setCurrentIndex(0);
}

// Without a current entry the data is an invalid QVariant, which converts to a null pointer;
// callers test for that.
TResourceItem* TforInternetUpdate::SelectedItem() const
{
    return static_cast<TResourceItem*>(cbInternetVersions->currentData().value<void*>());
}

// Runs also when code clears or refills the box, so OK follows the selection then too.
void TforInternetUpdate::cbInternetVersionsChange()
{
    bOK->setEnabled(SelectedItem() != nullptr);
}

void TforInternetUpdate::bOKClick()
{
    TResourceItem* item = SelectedItem();
    if (!item)
        return;
    const std::string name = item->GetFileName();
    const int downloaded = context_.Lists->Downloaded().IndexOfFileName(name);
    // A file in the downloaded list needs no second transfer: its folder is offered right away,
    // with the path taken from that list's entry.
    if (downloaded >= 0) {
        Inform(Message(1401));
        InstallerPath = context_.Lists->Downloaded()[downloaded].LocalPath(context_.UpdateFolder);
        OfferFolder();
        return;
    }
    // Set before the transfer because DownloadFinished takes the file name from it; until then it
    // names a file that is not yet verified.
    InstallerPath = item->LocalPath(context_.UpdateFolder);
    // The tasks of the check go away with their manager, so information_ and branch_ must not be
    // used from here on.
    CreateManager();
    manager_->AddTask(new TBinariesDownloadUpdateTask(manager_.get(), item));
    manager_->OnFinish = [this](TCustomTaskManager*) { DownloadFinished(); };
    manager_->Run();
    bOK->setEnabled(false);
}

void TforInternetUpdate::DownloadFinished()
{
    // The download proves the file: only then is it in the downloaded list.
    const std::string fileName = QStringToAnsi(QFileInfo(PathToQString(InstallerPath)).fileName());
    const bool proved = manager_->AllSucceeded() && context_.Lists->Downloaded().IndexOfFileName(fileName) >= 0;
    if (proved) {
        OfferFolder();
        return;
    }
    // A failed download leaves no path behind, so InstallerPath does not name an unverified file.
    // The list is then rebuilt and OK enabled again for another try.
    InstallerPath = TPath();
    FillInternetVersions();
    bOK->setEnabled(SelectedItem() != nullptr);
}

// A yes closes with mrOk, which makes Show return true; a no closes with mrCancel although the
// file stays on disk.
void TforInternetUpdate::OfferFolder()
{
    // The console closes after a yes, so that its installer can run.
    const QString question =
        Product == prConsole
            ? tr("The installer was downloaded and its integrity checked. Do you want to quit and to open its folder?")
            : tr("The file was downloaded and its integrity checked. Do you want to open its folder?");
    if (Ask(QStringToAnsi(question))) {
        ShowFolder(QStringToPath(QFileInfo(PathToQString(InstallerPath)).path()));
        done(mrOk);
    } else {
        done(mrCancel);
    }
}

// A manager that is already terminating does not count as working, so closing then raises no
// question.
bool TforInternetUpdate::IsWorking() const
{
    return manager_ && manager_->IsRunning() && !manager_->IsTerminated();
}

bool TforInternetUpdate::MayClose()
{
    if (!IsWorking())
        return true;
    // The work is held while the question is open, and Resume follows either answer, so a no lets
    // the check or download continue.
    manager_->Suspend();
    const bool cancel = Ask(Message(1346));
    manager_->Resume();
    if (!cancel)
        return false;
    manager_->Abort();
    manager_->WaitFor(30000);
    return true;
}

// QDialog routes accept, reject and the title bar's close through done, so each of them meets the
// question. On a no the base is not called and the window stays open.
void TforInternetUpdate::done(int result)
{
    if (MayClose())
        TforBasic::done(result);
}
