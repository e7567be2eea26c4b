/*
 * Compares the files an appliance reports as modified between a validated backup and the
 * configuration fetched from the appliance now. ShowSupervision runs Setup, which creates a
 * temporary folder and calls LoadData; that unpacks the newest validated backup and the fetched
 * one side by side, then fills the grid and the info zone. Afterwards the user can pick another
 * validated backup, open a modified file in an external comparison program, or hand the chosen
 * backup to the restore window. The combo's rows are indexes into the project's filtered backup
 * list, so list, filter and combo must stay in step.
 */
#include "console/views/FSuperviseModifiedFiles.h"

#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OBackupArchive.h"
#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OUpdateObjects.h"
#include "console/shell/OViewContext.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "sealib/backup.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelUtils.h"
#include "compo/FNewWaitForm.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelProcess.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int ColState = 0, ColFile = 1, ColButton = 2;
constexpr int kWaitMessage = 2232;

std::string Tr(const char* text)
{
    return TranslateResourceString(text, "TforSuperviseModifiedFiles");
}

QString QTr(const char* text)
{
    return AnsiToQString(Tr(text));
}

std::string Message(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// A file removed even when it is marked read-only; no error when it is missing.
void RemoveFile(const TPath& file)
{
    const fs::path path(file.Bytes());
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // present and is removed.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return;
    // Windows refuses to delete a read-only file, hence the added write permission. An error here
    // is overwritten by the result of remove, so only a failed removal is logged.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(path, ec);
    if (ec)
        DebugTraceFmt("TforSuperviseModifiedFiles: %s not removed: %s", {PathToAnsi(file), ec.message()}, 2, false);
}

std::string DateText(TDateTime date)
{
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", date) + " GMT";
}

// A TDateTime counts days, so half a day gives 0.5 * 24 * 3600 = 43200 seconds. The date must be
// in GMT, as it is subtracted from NowGMT.
std::string AgoText(TDateTime date)
{
    const auto seconds = static_cast<int64_t>((NowGMT() - date) * 24.0 * 3600.0);
    return FormatDuration(true, true, true, seconds, true);
}

// A file as the appliance reports it, inside one of the unpacked
// configurations; empty when the path would lead out of it.
TPath InsideFolder(const TPath& folder, const std::string& reported)
{
    // Leading slashes are dropped so that an absolute path such as "/etc/hosts" becomes
    // "etc/hosts" under the folder. A text that is empty or made of slashes only yields an empty
    // path, which FileExists reports as missing.
    const size_t start = reported.find_first_not_of('/');
    const std::string relative = ArchiveRelativePath(start == std::string::npos ? std::string() : reported.substr(start));
    return relative.empty() ? TPath() : folder / AnsiToPath(relative);
}

// Only regular files count: a folder or a symbolic link gives false, and so does an error while
// reading the status.
bool FileExists(const TPath& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::symlink_status(path.Bytes(), ec));
}

} // namespace

std::vector<std::string> ComparisonArguments(const std::string& parameters, const TPath& validatedFile,
                                             const TPath& currentFile)
{
    std::vector<std::string> arguments;
    // The parameters are split before the placeholders are filled in, so a path with spaces stays
    // one argument: "%F1 %F2" always gives two, even for a file in "my files". Quotes in the
    // parameters follow the rules of QProcess::splitCommand.
    for (const QString& part : QProcess::splitCommand(AnsiToQString(parameters))) {
        QString argument = part;
        argument.replace("%F1", PathToQString(validatedFile));
        argument.replace("%F2", PathToQString(currentFile));
        arguments.push_back(QStringToPath(argument).Bytes());
    }
    return arguments;
}

TforSuperviseModifiedFiles::TforSuperviseModifiedFiles(const TUpdateManagerEnvironment& environment, QWidget* owner)
    : TforBasic(owner), environment_(environment)
{
    setObjectName("forSuperviseModifiedFiles");
    setWindowTitle(QTr("files comparison"));
    auto* layout = new QVBoxLayout(ClientArea());

    aizInfo = new TZelInfoZone(ClientArea());
    aizInfo->setObjectName("aizInfo");
    aizInfo->setMaximumHeight(70);
    layout->addWidget(aizInfo);

    Grid = new QTableWidget(0, 3, ClientArea());
    Grid->setObjectName("Grid");
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setSectionResizeMode(ColState, QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(ColFile, QHeaderView::Stretch);
    Grid->horizontalHeader()->setSectionResizeMode(ColButton, QHeaderView::ResizeToContents);
    ApplyGridStyle(Grid);
    layout->addWidget(Grid, 1);

    lblCompareWithFile = new QLabel(
        QTr("You can compare the modified files with an other validated backup by chossing a file below:"),
        ClientArea());
    lblCompareWithFile->setObjectName("lblCompareWithFile");
    lblCompareWithFile->setWordWrap(true);
    layout->addWidget(lblCompareWithFile);

    auto* row = new QHBoxLayout;
    cbSelectedBackup = new QComboBox(ClientArea());
    cbSelectedBackup->setObjectName("cbSelectedBackup");
    row->addWidget(cbSelectedBackup, 1);
    btnRestore = new QPushButton(QTr("Restore this configuration"), ClientArea());
    btnRestore->setObjectName("btnRestore");
    row->addWidget(btnRestore);
    layout->addLayout(row);

    bOK->hide();
    SetCloseMode(true);
    resize(620, 420);

    // The window reports its errors through this callable, so assigning another one redirects
    // them.
    ShowError = [](const std::string& text) { ZelShowMessage(text, kMessageError); };
    wait_ = std::make_unique<TWaitObjectForm>(this, true);
    wait_->SetProgressVisible(false);

    // The box is refilled only while loading, which unpacks its choice itself.
    connect(cbSelectedBackup, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing and filling the combo emits the same signal as a choice by the user; loading_
        // tells the two apart.
        if (!loading_)
            SelectedBackupChanged();
    });
    connect(btnRestore, &QPushButton::clicked, this, &TforSuperviseModifiedFiles::RestoreSelected);
}

TforSuperviseModifiedFiles::~TforSuperviseModifiedFiles()
{
    wait_->HideWait(true);
    // The unpacked configurations go with the working folder.
    work_.reset();
}

// Empty until Setup has created the temporary folder; the two subfolders below are meaningful only
// from then on.
TPath TforSuperviseModifiedFiles::WorkFolder() const
{
    return work_ ? QStringToPath(work_->path()) : TPath();
}

TPath TforSuperviseModifiedFiles::ValidatedFolder() const
{
    return WorkFolder() / "ValidatedFiles";
}

TPath TforSuperviseModifiedFiles::OtherFolder() const
{
    return WorkFolder() / "OtherFiles";
}

// The folder is deleted and created again, so nothing of the backup unpacked before remains. A
// leftover file would make FillGrid or CompareRow see a file that the current backup does not
// hold. A missing folder is no error for remove_all.
void TforSuperviseModifiedFiles::EmptyFolder(const TPath& folder)
{
    const fs::path path(folder.Bytes());
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!ec)
        fs::create_directories(path, ec);
    if (ec)   // the unpacking into it then reports the folder it cannot write
        DebugTraceFmt("TforSuperviseModifiedFiles: %s not emptied: %s", {PathToAnsi(folder), ec.message()}, 2, false);
}

// Must run before exec, and the client has to outlive the window because only its address is kept.
// A failure shows its message and arranges the closing, so the caller has nothing to check.
void TforSuperviseModifiedFiles::Setup(TClient& client)
{
    client_ = &client;
    // A folder of this window alone, whatever the appliance's address holds.
    work_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/supervision-XXXXXX");
    if (!work_->isValid()) {
        ShowError(Tr("Cannot create a temporary folder: ") + QStringToAnsi(work_->errorString()));
        CloseWithCancel();
        return;
    }
    setWindowTitle(AnsiToQString(Tr("Comparison for ") + client.Name() + " (" + client.Address() + ")"));
    LoadData();
}

// Setup runs before exec, when there is no running dialog to end yet, so the closing is requested
// through SetCloseOnPaint.
void TforSuperviseModifiedFiles::CloseWithCancel()
{
    wait_->HideWait(true);
    SetCloseOnPaint(true);
}

// Scans the backup folder and filters the project's list down to validated backups of this
// appliance. With refill false, only the list and its filter are set up again and the combo keeps
// the user's choice.
void TforSuperviseModifiedFiles::ReloadBackups(bool refill)
{
    wait_->SetText(Message(kWaitMessage));
    TBackupFileList& list = environment_.Project->BackupFiles;
    list.ScanFolder(environment_.Config ? environment_.Config->BackupFolder : TPath());
    list.ResetFilter();
    // The serial number of the peer is accepted too when the appliance's HA state has the
    // hsAvailable bit.
    const std::string peer =
        (client_->GetHAState() & hsAvailable) ? client_->Attributs().GetValue("PeerSerial", "") : std::string();
    list.SetSerialFilter(client_->Attributs().GetValue("Serial", ""), peer);
    list.SetValidatedFilter(1);
    list.SetSortMode(1);
    list.SetFilterActive(true);
    // Counted only after the filter is active, since the combo rows have to match the visible
    // items one to one.
    const int count = list.VisibleCount();
    if (refill && count > 0) {
        // Each change of the combo below emits currentIndexChanged; without the flag the refill
        // would start unpacking in the middle of the loop.
        loading_ = true;
        cbSelectedBackup->clear();
        // Newest first: the newest validated backup is the appliance's reference.
        for (int i = 0; i < count; ++i)
            cbSelectedBackup->addItem(AnsiToQString(DateText(list.VisibleItems(i)->Date)));
        cbSelectedBackup->setCurrentIndex(0);
        loading_ = false;
    }
}

// Works only while the combo and the filtered list have the same order. Gives nullptr when nothing
// is selected or the index lies past the visible items. The backup stays with the list; callers do
// not delete it.
TBackupFile* TforSuperviseModifiedFiles::SelectedBackup() const
{
    const TBackupFileList& list = environment_.Project->BackupFiles;
    const int index = cbSelectedBackup->currentIndex();
    return index >= 0 && index < list.VisibleCount() ? list.VisibleItems(index) : nullptr;
}

// The steps build on each other: the backup list gives the reference, both configurations must be
// unpacked before FillGrid looks for files, and FillInfo needs the selected backup. Any failed
// step ends the loading and closes the window.
void TforSuperviseModifiedFiles::LoadData()
{
    wait_->ShowWait(Message(kWaitMessage));
    EmptyFolder(ValidatedFolder());
    EmptyFolder(OtherFolder());
    ReloadBackups(true);
    TBackupFile* validated = SelectedBackup();
    if (environment_.Project->BackupFiles.Count() == 0 || !validated) {
        wait_->HideWait(true);
        ShowError(Message(2225));
        CloseWithCancel();
        return;
    }
    // UnpackBackup shows its own message for a failed decryption or extraction, so nothing is
    // added here. FetchCurrentBackup below only returns false, and its message is shown by this
    // method.
    if (!UnpackBackup(validated->FileName, ValidatedFolder())) {
        CloseWithCancel();
        return;
    }
    if (!FetchCurrentBackup()) {
        wait_->HideWait(true);
        ShowError(Message(2226));
        CloseWithCancel();
        return;
    }
    EmptyFolder(OtherFolder());
    // This is the file name FetchCurrentBackup writes to; both places have to agree.
    if (!UnpackBackup(WorkFolder() / "BackupedFirewall.tv", OtherFolder())) {
        CloseWithCancel();
        return;
    }
    FillGrid();
    FillInfo();
    wait_->HideWait(true);
}

// Takes a full backup of the appliance over a session of its own and writes it to the working
// folder. The session is told to show no messages, which leaves a single error text to LoadData.
bool TforSuperviseModifiedFiles::FetchCurrentBackup()
{
    TFirewallSession session(environment_.Threads, client_->Address(), client_->Login(), client_->Password(),
        TSessionOptions { .NoMessages = true });
    // The rights and time-outs are set before Connect so that they apply to the connection being
    // opened.
    session.RequestedLevel = kReadOnlyRights;
    session.SetTimeOut(TTimeOutKind::Connect, environment_.Project->WebSettings.TimeoutForConnection);
    session.SetTimeOut(TTimeOutKind::Read, environment_.Project->WebSettings.TimeoutForRead);
    // Being connected is not enough: a session that failed to log in is treated as a failure too.
    if (!session.Connect() || !session.IsAuthenticated())
        return false;
    const bool made =
        IMaintce::FirewallBackupRaw(&session, "all", std::string(), std::string(), (WorkFolder() / "BackupedFirewall.tv").Bytes(),
                                    nullptr);
    session.Disconnect();
    return made;
}

// Goes through three stages: the backup is decrypted and verified into a .tar.gz, expanded to a
// .tar, and extracted into the destination. It returns true only when all of them succeed. The
// destination is not emptied here; callers do that first.
bool TforSuperviseModifiedFiles::UnpackBackup(const TPath& file, const TPath& destination)
{
    // Only the file name is taken over, so the intermediate files go to the working folder and not
    // beside the backup.
    const TPath base = WorkFolder() / file.Name();
    const TPath gz = base.WithSuffix(".tar.gz"), tar = base.WithSuffix(".tar");
    bool unpacked = false;
    try {
        char error[BACKUP_ERROR_SIZE] = {};
        // The conditional produces a temporary string, and binding it to a const reference keeps
        // it alive to the end of the block, past the use of key.c_str() below.
        const std::string& key = environment_.Config ? environment_.Config->BackupGenericKey : std::string();
        const int result =
            DecryptVerifyBackupFile(file.c_str(), gz.c_str(), key.c_str(), error);
        if (result != BACKUP_OK) {
            wait_->HideWait(true);
            ShowError(GlobalTranslationContainer().GetMessageFmt(2228, {std::to_string(result)}));
        } else {
            std::string why;
            // The extraction starts only after a successful gunzip, so the reason text belongs to
            // the step that failed.
            unpacked = GunzipFile(gz, tar, why) && ExtractTarFile(tar, destination, why);
            if (!unpacked) {
                wait_->HideWait(true);
                ShowError(Tr("The backup cannot be unpacked: ") + why);
            }
        }
    } catch (const std::exception& e) {
        // An exception counts as a failed unpacking; it stops here so that the cleaning up below
        // still runs.
        DebugTraceFmt("TforSuperviseModifiedFiles.UnpackBackup: %s", {e.what()}, 2, false);
        unpacked = false;
    }
    // Both intermediate files are removed on success and failure alike. After an early failure one
    // or both may not exist, which RemoveFile accepts.
    RemoveFile(gz);
    RemoveFile(tar);
    return unpacked;
}

void TforSuperviseModifiedFiles::FillGrid()
{
    struct TLook {
        const char* Text;
        QStyle::StandardPixmap Picture;
    };
    // Indexed by the state value, so the entries must follow the order of TModifiedFileState.
    const TLook looks[] = {
        {"Modified", QStyle::SP_FileDialogContentsView},
        {"deleted", QStyle::SP_TrashIcon},
        {"added", QStyle::SP_FileDialogNewFolder},
    };
    Grid->setRowCount(0);
    // Row i always shows entry i of this list. CompareRow finds the file by its row number, so the
    // rows must not be sorted or filtered.
    const TStringList& files = client_->ModifiedFiles;
    for (int i = 0; i < files.Count(); ++i) {
        const std::string& file = files[i];
        const bool validated = FileExists(InsideFolder(ValidatedFolder(), file));
        const bool current = FileExists(InsideFolder(OtherFolder(), file));
        // Present on both sides means modified, present only in the validated backup means
        // deleted, and everything else is added. A file found on neither side, for example one
        // with an unusable path, therefore also shows as added.
        const TModifiedFileState state = validated && current ? mfModified : validated ? mfDeleted : mfAdded;
        Grid->insertRow(i);
        const TLook& look = looks[state];
        auto* stateItem = new QTableWidgetItem(style()->standardIcon(look.Picture), QTr(look.Text));
        // The state is kept as a number beside the translated text, and CompareRow reads it from
        // there.
        stateItem->setData(Qt::UserRole, static_cast<int>(state));
        Grid->setItem(i, ColState, stateItem);
        std::string shown = file;
        // The backslashes are for display only; lookups keep using the reported name with its
        // slashes.
        std::replace(shown.begin(), shown.end(), '/', '\\');
        Grid->setItem(i, ColFile, new QTableWidgetItem(AnsiToQString(shown)));   // as the appliance reports it
        const int message = state == mfModified ? 2222 : state == mfDeleted ? 2224 : 2223;
        Grid->setItem(i, ColButton, new QTableWidgetItem(AnsiToQString(Message(message))));
        // Only a modified file exists on both sides, so only its row gets a button to compare.
        if (state == mfModified) {
            auto* button = new QToolButton(Grid);
            button->setObjectName("erColButton");
            button->setText(AnsiToQString(Message(message)));
            // The row number is captured by value, since the loop variable is gone by the time of
            // the click.
            connect(button, &QToolButton::clicked, this, [this, i] { CompareRow(i); });
            Grid->setCellWidget(i, ColButton, button);
        }
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, ColFile);
}

void TforSuperviseModifiedFiles::FillInfo()
{
    const TBackupFile* validated = SelectedBackup();
    // Without a check date or a selected backup the caption is cleared, so that no text of an
    // earlier choice remains.
    if (client_->SuperviseFirewallCheckDate == 0 || !validated) {
        aizInfo->SetCaption(std::string());
        return;
    }
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    const TDateTime detected = client_->SuperviseFirewallCheckDate;
    // Two lines: when the change was detected and when the selected backup was made, each with the
    // time passed since then.
    aizInfo->SetCaption(
        messages.GetMessageFmt(2229, {FormatDateTime("dd/mm/yyyy hh:nn:ss", detected), AgoText(detected)}) + "<br>" +
        messages.GetMessageFmt(2230, {FormatDateTime("dd/mm/yyyy hh:nn:ss", validated->Date), AgoText(validated->Date)}));
}

// Replaces only the validated side. The configuration fetched from the appliance stays in its
// folder, so no new connection is needed, and CompareRow picks up the new files because the folder
// path is unchanged.
void TforSuperviseModifiedFiles::SelectedBackupChanged()
{
    TBackupFile* validated = SelectedBackup();
    if (!validated)
        return;
    wait_->ShowWait(Message(kWaitMessage));
    EmptyFolder(ValidatedFolder());
    UnpackBackup(validated->FileName, ValidatedFolder());
    FillInfo();
    wait_->HideWait(true);
}

void TforSuperviseModifiedFiles::CompareRow(int row)
{
    const QTableWidgetItem* state = Grid->item(row, ColState);
    // The state is checked again here, so a call for a deleted or added row, or for a row that
    // does not exist, does nothing.
    if (!state || state->data(Qt::UserRole).toInt() != mfModified)
        return;
    const std::string& file = client_->ModifiedFiles[row];
    const TProject& project = *environment_.Project;
    const std::vector<std::string> arguments =
        ComparisonArguments(project.SuperviceConfigComparisonExeParams, InsideFolder(ValidatedFolder(), file),
                            InsideFolder(OtherFolder(), file));
    // Only a failed start is reported; other results of the comparison program are not looked at.
    if (ExecuteFile(project.SuperviceConfigComparisonExe.Bytes(), arguments, 0) == kExecuteLaunchFailed)
        ShowError(Tr("The comparison program cannot be started: ") + PathToAnsi(project.SuperviceConfigComparisonExe));
}

void TforSuperviseModifiedFiles::RestoreSelected()
{
    TBackupFile* chosen = SelectedBackup();
    if (!chosen)
        return;
    // The clone is taken before the restore window may open and the list is scanned again, so the
    // choice does not depend on what happens to the list. It is later handed over to the task.
    std::unique_ptr<TBackupFile> backup = chosen->Clone();
    TViewContext& views = *environment_.Views;
    auto* manager = static_cast<TforUpdateManager*>(views.UpdateManagers.Form(ukRestore));
    // No form means that the restore window is not open yet; it is opened for this client and
    // looked up again.
    if (!manager) {
        ShowUpdateManager(environment_, ukRestore, {client_});
        manager = static_cast<TforUpdateManager*>(views.UpdateManagers.Form(ukRestore));
        if (!manager)
            return;
        // Restores this window's filter on the shared backup list after the restore window has
        // been opened; the combo is left alone.
        ReloadBackups(false);
    }
    // A task the client already has is reused, otherwise one is created. The dynamic_cast gives
    // null both for no task and for a task of another kind, so the check below covers the two
    // cases.
    auto* task = dynamic_cast<TBackupRestoreConfigTask*>(manager->TaskOfClient(client_->ID));
    if (!task)
        task = dynamic_cast<TBackupRestoreConfigTask*>(manager->CreateTaskFor(client_));
    if (!task) {
        ShowError(Tr("The appliance cannot be restored from the restore window."));
        return;
    }
    // Ownership of the clone passes to the task. The view is refreshed after that, so it shows the
    // new choice, and then this window closes.
    task->SetBackupFile(std::move(backup));
    manager->RefreshView();
    done(QDialog::Accepted);
}

// Runs the window modally and returns true however it ends. exec is called even after a failed
// Setup, because the requested closing takes effect only once the window is painted. The temporary
// folder disappears with the form on return.
bool ShowSupervision(const TUpdateManagerEnvironment& environment, TClient& client)
{
    TforSuperviseModifiedFiles form(environment);
    form.Setup(client);
    form.exec();
    return true;
}
