/*
 * Collects the choices for copying a filter slot from one firewall to others and backs the source
 * up before accepting. The first show loads the earlier choices from the project's job, and each
 * change of source or list recolours the destinations. Finishing starts a backup manager whose
 * callbacks lead to BackupFailed() or BackupEnded(); the latter records the backup file in the
 * project's restore settings and accepts. The widgets' values reach the job separately, through
 * SaveToJob(), which the caller runs after acceptance.
 */
#include "console/dialogs/FWizardSlotFilterV9Dispatch.h"

#include "console/dialogs/FBasicWait.h"
#include "console/dialogs/FGenericDispatch.h"

#include "console/tasks/OBackupConfigTask.h"

#include "console/project/OConfig.h"
#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

std::string TrText(const char* text)
{
    return TranslateResourceString(text, "TforWizardSlotFilterV9Dispatch");
}

QString Tr(const char* text)
{
    return AnsiToQString(TrText(text));
}

QLabel* Note(const QString& text, QWidget* parent, bool warning)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (warning)
        label->setStyleSheet("color: #a00000;");
    return label;
}

QCheckBox* Box(const QString& text, const char* name, bool checked, QWidget* parent, QLayout* layout)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

} // namespace

// The firmware floor depends on the command version: 9.0.9 passes at command version 8 but fails
// at 9, where 9.1.2 is needed. Command version 10 passes with any firmware, and 7 fails whatever
// its firmware.
bool IsSlotFilterV9Eligible(const TClient& client)
{
    if (!IsDispatchWorkable(client))
        return false;
    const int version = client.GetCommandVersion();
    if (version < 8)
        return false;
    if (version == 8)
        return client.GetFirmwareVersion().CompareToStr("9.0.8") >= 0;
    if (version == 9)
        return client.GetFirmwareVersion().CompareToStr("9.1.2") >= 0;
    return true;
}

// Uses the same version floors as IsSlotFilterV9Eligible() but leaves out the IsDispatchWorkable()
// test, so a client can get the wizard and still be unfit as a source. A change to the floors
// belongs in both functions.
bool IsSlotFilterV9Client(const TClient& client)
{
    const int version = client.GetCommandVersion();
    return version > 9 || (version == 8 && client.GetFirmwareVersion().CompareToStr("9.0.8") >= 0) ||
           (version == 9 && client.GetFirmwareVersion().CompareToStr("9.1.2") >= 0);
}

std::string SlotFilterBackupCategories(bool global, int slot)
{
    if (global)
        return "global_filterslot";
    // Slot 3 gives "filterslot03" and slot 10 gives "filterslot10". For global slots the number
    // plays no part in the name.
    return std::string("filterslot") + (slot < 10 ? "0" : "") + std::to_string(slot);
}

TforWizardSlotFilterV9Dispatch::TforWizardSlotFilterV9Dispatch(TProject& project, TTCPClientList* threads,
                                                               const TGlobalConfig* config, bool global,
                                                               QWidget* owner)
    : TforCustomWizard(owner)
    , project_(project)
    , threads_(threads)
    , config_(config)
    , global_(global)
{
    setObjectName("forWizardSlotFilterV9Dispatch");
    setWindowTitle(Tr("Slot filtering wizard"));

    tsSource = new QWidget(this);
    tsSource->setObjectName("tsSource");
    auto* source = new QVBoxLayout(tsSource);
    source->addWidget(Note(Tr("The source and the destination firewalls must share the same major firmware "
                              "version, at least 9.0.8 or 9.1.2."),
                           tsSource, false));
    auto* sourceBox = new QGroupBox(Tr("Source"), tsSource);
    auto* sourceRow = new QHBoxLayout(sourceBox);
    bSource = new QPushButton(sourceBox);
    bSource->setObjectName("bSource");
    sourceRow->addWidget(bSource, 1);
    source->addWidget(sourceBox);
    auto* slotRow = new QHBoxLayout();
    slotRow->addWidget(new QLabel(Tr("Slot number:"), tsSource));
    cbSlot = new QComboBox(tsSource);
    cbSlot->setObjectName("cbSlot");
    // Entries run from 1 to 10 in order, so the slot number is the index plus one; showEvent() and
    // SaveToJob() both convert on that basis.
    for (int slot = 1; slot <= 10; ++slot)
        cbSlot->addItem(QString::number(slot));
    slotRow->addWidget(cbSlot);
    slotRow->addStretch(1);
    source->addLayout(slotRow);
    source->addWidget(Note(Tr("The slot of the same number is replaced on the destination firewalls."), tsSource,
                           true));
    cbActivate = Box(Tr("Activate the deployed policy on the destination firewall(s)"), "cbActivate", false,
                     tsSource, source);
    source->addStretch(1);
    AddPage(tsSource, "Source");

    tsDestinations = new QWidget(this);
    tsDestinations->setObjectName("tsDestinations");
    auto* destinations = new QVBoxLayout(tsDestinations);
    destinations->addWidget(Note(Tr("The filter and NAT policy of the destination firewalls is replaced."),
                                 tsDestinations, true));
    frmClientList = new TfrmClientList(project, tsDestinations);
    frmClientList->setObjectName("frmClientList");
    frmClientList->OnChange = [this] { RepaintDestinations(); };
    destinations->addWidget(frmClientList, 1);
    AddPage(tsDestinations, "Destinations");

    tsDependencies = new QWidget(this);
    tsDependencies->setObjectName("tsDependencies");
    auto* dependencies = new QVBoxLayout(tsDependencies);
    dependencies->addWidget(Note(Tr("The deployed rules may name a QoS queue, a URL, SSL or mail filtering policy: "
                                    "restore them too, or make sure the destinations hold the same ones, or "
                                    "the rules will not work as on the source."),
                                 tsDependencies, true));
    cbRestoreQos = Box(Tr("Restore QOS policy"), "cbRestoreQos", true, tsDependencies, dependencies);
    cbRestoreUrl = Box(Tr("Restore URL filtering policy"), "cbRestoreUrl", true, tsDependencies, dependencies);
    cbRestoreSsl = Box(Tr("Restore SSL filtering policy"), "cbRestoreSsl", true, tsDependencies, dependencies);
    cbRestoreMail = Box(Tr("Restore MAIL filtering policy"), "cbRestoreMail", true, tsDependencies, dependencies);
    dependencies->addStretch(1);
    AddPage(tsDependencies, "Dependencies");

    tsObjects = new QWidget(this);
    tsObjects->setObjectName("tsObjects");
    auto* objects = new QVBoxLayout(tsObjects);
    cbCopyObjects = Box(Tr("Copy the source client object base on the destination clients"), "cbCopyObjects", true,
                        tsObjects, objects);
    cbMerge = Box(Tr("Merge"), "cbMerge", true, tsObjects, objects);
    cbCopyProtected =
        Box(Tr("Copy protected objects contained in groups"), "cbCopyProtected", true, tsObjects, objects);
    cbReplaceDuplicates = Box(Tr("Replace duplicate entries"), "cbReplaceDuplicates", false, tsObjects, objects);
    objects->addStretch(1);
    connect(cbCopyObjects, &QCheckBox::toggled, this, [this] { ApplyObjectRule(); });
    // toggled fires on a change, not for the initial tick, so the rule is applied once by hand.
    ApplyObjectRule();
    AddPage(tsObjects, "Objects");

    tsSummary = new QWidget(this);
    tsSummary->setObjectName("tsSummary");
    auto* summary = new QVBoxLayout(tsSummary);
    summary->addWidget(Note(Tr("The chosen slot of the source, its NAT rules and the policies chosen on the "
                               "dependencies page replace those of the destination firewalls, and the object base "
                               "is copied as chosen. Check afterwards that the interfaces, the users and the "
                               "certificates the rules name exist on every destination."),
                            tsSummary, true));
    summary->addStretch(1);
    AddPage(tsSummary, "Summary");

    ChooseSource = [this](const std::vector<const void*>& excluded) {
        return SelectOneClient(project_, excluded, this);
    };
    ShowError = [](const std::string& text) { ZelShowMessage(text, kMessageError); };
    // HideWait refers to the local box pointer, so it is valid just while ShowBasicWait() runs and
    // is emptied right after. For the same reason the backup handlers test HideWait before calling
    // it, which also lets a replacement ShowWait work without a box.
    ShowWait = [this](const std::string& text, const std::function<void()>& start) {
        TforBasicWait* box = nullptr;
        HideWait = [&box] { HideBasicWait(box); };
        ShowBasicWait(box, text, start, nullptr);
        HideWait = {};
    };
    connect(bSource, &QPushButton::clicked, this, [this] { ChooseSourceClicked(); });
    resize(640, 460);
}

TforWizardSlotFilterV9Dispatch::~TforWizardSlotFilterV9Dispatch()
{
    // A backup may still be running when the wizard goes, and its callbacks capture this; it has
    // to be stopped before the members are destroyed.
    FreeManager();
}

// The three options mean something only when objects are copied. Disabling them keeps their ticks,
// so they come back as they were, and SaveToJob() reads them even while disabled.
void TforWizardSlotFilterV9Dispatch::ApplyObjectRule()
{
    for (QCheckBox* box : {cbMerge, cbCopyProtected, cbReplaceDuplicates})
        box->setEnabled(cbCopyObjects->isChecked());
}

void TforWizardSlotFilterV9Dispatch::showEvent(QShowEvent* event)
{
    TforCustomWizard::showEvent(event);
    // Loads the job at the first show only; a later show event would otherwise overwrite what the
    // user has chosen since.
    if (loaded_)
        return;
    loaded_ = true;
    TDispatching& job = project_.Dispatching;
    TClient* source = job.SourceClient;
    // The remembered source is taken over only if its version is supported and the project's
    // client under the saved ID is this same object. Otherwise the wizard opens with no source.
    if (source && (!TDispatching::IsVersionSupported(*source) || project_.GetClientByID(job.SourceClientId) != source))
        source = nullptr;
    TClientList destinations;
    for (TClient* client : job.Destinations)
        destinations.Add(client);
    // The list is filled before SetSource(), which colours its rows.
    frmClientList->Init(&destinations);
    SetSource(source);
    // Slot 4 selects index 3. A number outside 1 to 10, such as 0 in a job without a slot, falls
    // back to the first entry.
    cbSlot->setCurrentIndex(job.DestinationSlotNumber > 0 && job.DestinationSlotNumber <= 10
                                ? job.DestinationSlotNumber - 1
                                : 0);
}

// Null is allowed and means no source: the button shows a red placeholder and Destinations() is
// empty. The rows are repainted because their fitness depends on the source's command version.
void TforWizardSlotFilterV9Dispatch::SetSource(TClient* client)
{
    source_ = client;
    bSource->setText(client ? AnsiToQString(client->Name()) : Tr("<No client selected>"));
    bSource->setStyleSheet(client ? QString() : QString("color: red"));
    RepaintDestinations();
}

void TforWizardSlotFilterV9Dispatch::ChooseSourceClicked()
{
    // A null result leaves the present source in place.
    if (TClient* chosen = ChooseDispatchSource(project_, IsSlotFilterV9Eligible, ChooseSource, ShowError))
        SetSource(chosen);
    RepaintDestinations();
}

void TforWizardSlotFilterV9Dispatch::RepaintDestinations()
{
    QTreeWidget* tree = frmClientList->Tree;
    const TClientList listed = frmClientList->GetClients();
    // Row i of the tree is taken to show client i of GetClients(), so the two must keep the same
    // order; the double bound covers a difference in length.
    for (int i = 0; i < tree->topLevelItemCount() && i < listed.Count(); ++i) {
        const TClient* client = listed.GetClient(i);
        // Marks the clients that Destinations() leaves out, so the two conditions must change
        // together. With a source at command version 9, a client at 10 turns red although it is
        // eligible by itself. Without a source, eligibility alone decides the colour. The default
        // brush set on fit rows removes an earlier red.
        const bool unfit = !IsSlotFilterV9Eligible(*client) || client == source_ ||
                           (source_ && client->GetCommandVersion() != source_->GetCommandVersion());
        for (int column = 0; column < tree->columnCount(); ++column)
            tree->topLevelItem(i)->setForeground(column, unfit ? QBrush(Qt::red) : QBrush());
    }
}

// Worked out afresh at each call, so changes to the source or the list count at once. Unfit
// clients stay in the list on screen but are left out here.
std::vector<TClient*> TforWizardSlotFilterV9Dispatch::Destinations() const
{
    std::vector<TClient*> taken;
    if (!source_)
        return taken;
    const TClientList listed = frmClientList->GetClients();
    for (TClient* client : listed.Items())
        if (client != source_ && IsSlotFilterV9Eligible(*client) &&
            client->GetCommandVersion() == source_->GetCommandVersion())
            taken.push_back(client);
    return taken;
}

void TforWizardSlotFilterV9Dispatch::NextClicked(bool finish)
{
    // Moving between pages needs no work. Finishing without a source or a fit destination starts
    // no backup and does not accept the wizard.
    if (!finish || !source_ || Destinations().empty())
        return;
    // Finish can be pressed again after a failed backup, so the former manager, the failure mark
    // and the file path are cleared before a new run.
    FreeManager();
    failed_ = false;
    backupFile_ = TPath();
    manager_ = std::make_unique<TBackupManager>(threads_, project_.WebSettings.SimultaneousUpdate, &project_,
                                                config_ ? config_->BackupFolder : TPath());
    manager_->TimeoutForConnection = project_.WebSettings.TimeoutForConnection;
    manager_->TimeoutForRead = project_.WebSettings.TimeoutForRead;
    auto* task = new TBackupConfigTask(manager_.get(), threads_, source_, std::string());
    manager_->AddTask(task);
    // An aborted task can be reported here and again by OnFinish; failed_ lets just the first
    // report reach the user.
    manager_->OnTaskState = [this](TCustomTask* changed, TTaskState state) {
        if (state == TaskState::Aborted)
            BackupFailed(*changed);
    };
    manager_->OnFinish = [this, task](TCustomTaskManager*) {
        // Catches a task that ended in any state other than Finished. BackupEnded() is called even
        // then, and its own check of failed_ stops it from accepting.
        if (task->GetState() != TaskState::Finished)
            BackupFailed(*task);
        backupFile_ = task->BackupFile();
        BackupEnded();
    };
    // The callbacks are in place by now, and the run is passed as a function so that ShowWait
    // decides when to start it.
    ShowWait(TrText("Getting datas ..."), [this] { manager_->Run(); });
}

void TforWizardSlotFilterV9Dispatch::BackupFailed(const TCustomTask& task)
{
    if (failed_)
        return;
    // Set before the box is hidden and the message shown, so a further report arriving meanwhile
    // stops at the check above. The wait box goes first so that it does not stay up behind the
    // error.
    failed_ = true;
    if (HideWait)
        HideWait();
    // The task's own account of what went wrong.
    ShowError(Format(TrText("An error occured during the gathering of information from %s:\r\r%s"),
                     {source_->Name(), task.StatusText()}));
}

void TforWizardSlotFilterV9Dispatch::BackupEnded()
{
    if (failed_)
        return;
    // The restore settings are filled in before accept(), so they are ready when the caller sees
    // the dialog accepted.
    TRestoreInfo& restore = project_.RestoreInfo;
    restore.FromOtherAppliance = true;
    restore.OtherAppliance = source_;
    restore.Source = TRestoreInfo::rsSpecifiedFile;
    restore.SpecifiedFile = backupFile_;
    if (HideWait)
        HideWait();
    accept();
}

// Does nothing without a manager, so the destructor can call it when no backup was ever started.
// Otherwise a live run is stopped and waited for, and the callbacks are detached before the reset
// so that tearing the manager down cannot call back into the wizard.
void TforWizardSlotFilterV9Dispatch::FreeManager()
{
    if (!manager_)
        return;
    if (manager_->IsRunning() && !manager_->IsTerminated()) {
        manager_->Stop();
        manager_->WaitFor(60000);
    }
    manager_->OnTaskState = nullptr;
    manager_->OnFinish = nullptr;
    manager_.reset();
}

void TforWizardSlotFilterV9Dispatch::SaveToJob(TDispatching& job) const
{
    job.SetSource(source_);
    job.ObjectKinds.fill(true);
    job.CopyObjects = cbCopyObjects->isChecked();
    job.ReplaceDuplicates = cbReplaceDuplicates->isChecked();
    // The job holds the opposite of the box: with "Merge" ticked, DeleteMissing is false.
    job.DeleteMissing = !cbMerge->isChecked();
    // Ticked, the protected members stay in the copied groups.
    job.IncludeProtectedMembers = cbCopyProtected->isChecked();
    job.OnlyUsedObjects = false;
    // Index 0 is slot 1. The same number names the backup category and the destination slot, so
    // slot 1 of a non-global job gives "filterslot01" and DestinationSlotNumber 1.
    const int slot = cbSlot->currentIndex() + 1;
    job.BackupCategories = SlotFilterBackupCategories(global_, slot);
    job.ActivateSlot = cbActivate->isChecked();
    job.DestinationSlotNumber = slot;
    job.CategoryQos = cbRestoreQos->isChecked();
    job.CategoryUrlFiltering = cbRestoreUrl->isChecked();
    job.CategorySslFiltering = cbRestoreSsl->isChecked();
    job.CategoryMailFiltering = cbRestoreMail->isChecked();
    TClientList destinations;
    // Takes the filtered clients rather than the listed ones, so the rows painted red never enter
    // the job.
    for (TClient* client : Destinations())
        destinations.Add(client);
    job.SetDestinations(destinations);
}
