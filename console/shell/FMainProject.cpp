// How the main window opens, saves and protects the current project.
#include "console/shell/FMain.h"

#include "console/shell/FBeginChoice.h"
#include "console/shell/Flaunch.h"
#include "console/project/OAppParams.h"
#include "console/shell/ODesktop.h"
#include "console/tasks/OMainMonitor.h"
#include "console/shell/OViewContext.h"

#include "console/dialogs/FFirewallFileExport.h"
#include "console/dialogs/FFirewallFileImport.h"
#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/FProjectOptions.h"
#include "console/dialogs/FProjectPassword.h"
#include "compo/FSerialDialogs.h"
#include "console/project/OConfig.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/bind/IW3Update.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QSessionManager>
#include <QStandardPaths>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>

namespace {

// Loads a project file into a separate TProject, swaps it in as the window's current project, and
// saves it back together with the window layout. Opening runs through OpenProject, LoadProjectFile
// and ActivateProject; saving runs through SaveProject or AskSaveProjectAs, then SaveProjectAs and
// SaveProjectTo. InstallProjectHandling has to run first, because it creates project_ and sets
// question callbacks that the other methods call untested. OpenProject and ActivateProject never
// ask about unsaved changes, so user commands that replace the project call ConfirmSaveProject
// beforehand. The lock on the project file is released around writes and taken again afterwards.
constexpr int kMaxPasswordAttempts = 3;

// Read-only for the user, or marked read-only by its owner's permission bits
// (which the administrator's access would overlook).
std::string Message(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The dialog filter of messages of the form "Name (*.x)|*.x".
QString DialogFilter(std::initializer_list<int> numbers)
{
    // Qt separates filters with ";;" and takes the pattern from the parentheses, so the part after
    // '|' is dropped: "Name (*.x)|*.x" becomes "Name (*.x)".
    QStringList names;
    for (int number : numbers)
        names << AnsiToQString(Message(number)).section('|', 0, 0);
    return names.join(";;");
}

} // namespace

// Needs the actions to exist already, as it connects to them. The callbacks set here replace
// earlier ones, so a substitute has to be assigned after this call; AskStartChoice is the
// exception and is filled in by OpenFirstProject only when still empty.
void TforMain::InstallProjectHandling()
{
    AskPassword = TforLoadPassword::AskProjectPassword;
    ShowMessage = [](const std::string& text, uint8_t kind) { ZelShowMessage(text, kind); };
    AskSerial = [](const std::string& message, bool warning) {
        return warning ? ZelConfirm(message, kMessageWarning) : AskUnknownSerial(message);
    };
    AskYesNoCancel = [](const std::string& question) {
        bool doNotShow = false;
        return ZelMessageDlgEx(question, mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), true,
                               true, nullptr);
    };
    project_ = std::make_unique<TProject>([this](TProject&, bool) { UpdateCaption(); });
    project_->OnBookChangedElsewhere = [this](const std::vector<TEntity*>& removed) { BookChangedElsewhere(removed); };
    connect(acSave, &QAction::triggered, this, [this] { SaveProject(); });
    connect(acSaveAs, &QAction::triggered, this, [this] { AskSaveProjectAs(); });
    connect(acNewProject, &QAction::triggered, this, [this] {
        if (ConfirmSaveProject())
            ActivateProject(nullptr);
    });
    AskProjectFile = [this] {
        return QStringToPath(
            QFileDialog::getOpenFileName(this, QString(), ProjectFolder(), DialogFilter({1234, 1297, 1293})));
    };
    connect(acOpen, &QAction::triggered, this, [this] {
        const TPath path = AskProjectFile();
        // The file is chosen before the save question, so cancelling the dialog neither asks nor
        // saves anything. With keep set, a file that fails to load leaves the current project in
        // place in global mode.
        if (!path.empty() && ConfirmSaveProject())
            OpenProject(pkProject, path, true, std::string());
    });
    connect(acImportAddressBook, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), DialogFilter({1147, 1294, 1293}));
        if (!path.isEmpty() && ConfirmSaveProject())
            OpenProject(pkAddressBook, QStringToPath(path), true, std::string());
    });
    connect(acImportFirewalls, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), DialogFilter({1295, 1294, 1293}));
        // No save question here: the appliances are added to the current project, which is not
        // replaced.
        if (!path.isEmpty())
            ImportFirewallFile(QStringToPath(path));
    });
    connect(acExportFirewalls, &QAction::triggered, this, [this] {
        views_->NotifyStoreState();
        ExportClientFile(project_->Clients(), this);
    });
    connect(acProjectOptions, &QAction::triggered, this, [this] {
        // Read before the dialog, which works on the project itself and may change the value that
        // ProjectOptionsChanged compares with.
        const int32_t frequency = project_->GetInfosFrequency;
        if (ShowProjectOptions(*project_, this))
            ProjectOptionsChanged(frequency);
    });
    connect(acPreferences, &QAction::triggered, this, [this] {
        if (config_)
            ShowPreferences(prGeneral, *config_, appMode_, project_.get(), this);
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // A session manager may refuse interaction, and then no dialog may be shown; in that case
        // the session end goes on without the save question.
        if (manager.allowsInteraction() && !AllowSessionEnd())
            manager.cancel();
    });
    connect(acChangePassword, &QAction::triggered, this, [this] {
        // A local copy, so a cancelled dialog leaves the project's own password as it was. The new
        // one reaches the project only through the save, which rewrites the file with it.
        std::string password = project_->Password();
        if (ChangeProjectPassword(project_->FileName(), password) && SaveProjectAs(project_->FileName(), password))
            ShowMessage(Message(1245), kMessageInformation);
    });
}

bool TforMain::AskSaveProjectAs()
{
    // Keeps the save commands disabled while the dialogs below run. The lock nests, so each path
    // out of this method has to reach the matching LockSave(false).
    LockSave(true);
    // A project read from a foreign file is offered under its native name, never over that file.
    const QFileInfo current(PathToQString(project_->FileName()));
    const QDir fresh(ProjectFolder());   // for a new project
    // Only the last suffix is replaced: net.v2.dat is offered as net.v2.ckp in the same folder,
    // while a native file is offered under its own name.
    const QString start = project_->FileName().empty() ? fresh.filePath(QStringLiteral("Project1.ckp"))
                                                       : current.dir().filePath(current.completeBaseName() + ".ckp");
    QFileDialog dialog(this, QString(), start, DialogFilter({1234}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("ckp");
    bool saved = false;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const TPath path = QStringToPath(dialog.selectedFiles().front());
        std::string password = project_->Password();
        // Refusing the password step ends the operation before anything is written, because &&
        // then skips SaveProjectAs.
        saved = ChangeProjectPassword(path, password) && SaveProjectAs(path, password);
        if (saved) {
            RememberProject(path);
            SaveSettingsFile();
        }
    }
    LockSave(false);
    return saved;
}

QString TforMain::ProjectFolder() const
{
    // The folder of the last project opened or saved, else the user's documents (the home folder
    // without them), never where the console was started.
    if (config_ != nullptr && !config_->CurrentProjectPath.empty()
        && QFileInfo(PathToQString(config_->CurrentProjectPath)).isDir())
        return PathToQString(config_->CurrentProjectPath);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TforMain::RememberProject(const TPath& file)
{
    if (config_ == nullptr)
        return;
    // An empty file clears the offer for the next start but leaves CurrentProjectPath alone, so
    // the dialogs still open in the last folder used.
    config_->LastProjectFilename = file;
    if (!file.empty())
        config_->CurrentProjectPath = QStringToPath(QFileInfo(PathToQString(file)).absolutePath());
}

void TforMain::closeEvent(QCloseEvent* event)
{
    // Asked before anything is torn down, so that a cancelled close leaves the window fully
    // usable.
    if (!ConfirmSaveProject()) {
        event->ignore();
        return;
    }
    event->accept();
    // Events are processed further down while the window is closing; the disabled action keeps
    // Quit from being triggered again from there.
    acQuit->setEnabled(false);
    RenumberViews();
    views_->NotifyStoreState();
    const TPath file = project_->FileName();   // a new or read-only project keeps no layout
    // The layout has to be written while the views are still open, hence before CloseViews. The
    // value 3 is both parts, 1 for the views and 2 for the desktop. Testing the file first avoids
    // a warning for projects that cannot keep a layout, for which SaveProjectSettings would return
    // false.
    if (!file.empty() && IsWritableFile(file) && !SaveProjectSettings(3))
        ShowMessage("The window layout could not be written into " + PathToAnsi(file), kMessageWarning);
    if (config_ != nullptr)
        config_->Save();
    views_->CloseViews(false);
    QApplication::processEvents();
    mdiArea->closeAllSubWindows();
    // The sessions end only after the views have been closed and pending events handled, since
    // views may still be using them; ActivateProject keeps the same order.
    if (sessions_ != nullptr) {
        sessions_->Cleanup(nullptr);
        sessions_->Clear();
    }
    if (global_)
        panAborting->show();
    dwTopoToolbar->hide();
    menuBar()->setEnabled(false);
    QApplication::processEvents();
}

void TforMain::ImportFirewallFile(const TPath& path)
{
    SetStatusText(Message(1883));
    views_->BeginViewsUpdate();
    const bool imported = ImportClientFile(path, *project_, this);
    views_->EndViewsUpdate();
    if (imported)
        views_->NotifyRefresh();
    SetStatusText(std::string());
}

void TforMain::ProjectOptionsChanged(int32_t previousFrequency)
{
    // A new monitoring period: a round at once when monitoring is on and none
    // runs; the running round stops when monitoring is off.
    if (monitor_ && project_->GetInfosFrequency != previousFrequency) {
        if (!project_->AutomaticGetInfos)
            monitor_->CancelCollection();
        else if ((monitor_->Flags() & TMainMonitor::kCollecting) == 0)
            monitor_->RestartPeriod();
    }
    views_->NotifyRefresh();
    ApplyWebMode(project_->WebSettings.SiteOfflineMode);
}

// The file is read into a new object, so the current project stays untouched until
// ActivateProject. In global mode a loaded project replaces it, a failed load with keep leaves it,
// and a failed load without keep gives a new empty project. In manager mode the object is
// activated even after a failure, because LoadProjectFile has stored the intended file in it.
int TforMain::OpenProject(int kind, const TPath& path, bool keep, const std::string& password)
{
    auto project = std::make_unique<TProject>([this](TProject&, bool) { UpdateCaption(); },
                                              [this](TProject&, int step) {
                                                  // The gauge has five steps for the whole opening:
                                                  // load step n is shown as n + 1, and ActivateProject
                                                  // goes on with 3, 4 and 5 for a project with a file.
                                                  if (global_)
                                                      SetProgress(true, step + 1, 5);
                                              });
    SetStatusText(Message(1611));
    SetProgress(true, 1, 5);
    const bool loaded = LoadProjectFile(*project, kind, password, path);
    if (!global_ || loaded)
        ActivateProject(std::move(project));
    else if (!keep)
        ActivateProject(nullptr);
    if (global_ && loaded) {
        // From here project_ is the project just loaded; the local pointer was moved away by
        // ActivateProject.
        if (project_->IsForeignFormat())
            ShowMessage(Message(1600), kMessageWarning);
        AutomaticUpdateCheck();
    }
    SetStatusText(std::string());
    SetProgress(false, 0, 0);
    EnableChangePassword(loaded);
    acCheckUpdate->setEnabled(loaded && !project_->WebSettings.SiteOfflineMode);
    return loaded ? 1 : 0;
}

bool TforMain::IsUpdateCheckDue() const
{
    if (config_ == nullptr)
        return false;
    // Whole days are compared, whatever the time of day. With LastUpdateDate 45000 and Now()
    // 45007.6 the result is 7, so the weekly check is due and the monthly one is not. A date in
    // the future gives a negative number, and types 2 to 4 are then not due.
    const double days = std::floor(Now()) - config_->LastUpdateDate;
    switch (config_->UpdateCheckType) {
    case 1: return true;
    case 2: return days >= 1;
    case 3: return days >= 7;
    case 4: return days >= 30;
    default: return false;
    }
}

void TforMain::AutomaticUpdateCheck()
{
    // When the check is not due or the site is offline the flag stays set, so a project opened
    // later in the same run can still bring the question.
    if (!updateCheckPending_ || !IsUpdateCheckDue() || project_->WebSettings.SiteOfflineMode)
        return;
    // Cleared before the question, so it is asked at most once a run whatever the answer.
    updateCheckPending_ = false;
    if (ZelConfirm(Message(1465))) {
        KeepUpdateCheckDate();
        CheckForUpdate();
    } else if (config_->UpdateCheckType >= 2 && config_->UpdateCheckType <= 4) {
        KeepUpdateCheckDate();
    }
}

void TforMain::KeepUpdateCheckDate()
{
    // Relies on the caller for a config_ that is not null; AutomaticUpdateCheck gets here only
    // after IsUpdateCheckDue returned true, which rules null out.
    config_->LastUpdateDate = std::floor(Now());
    // Written at once: a console ended from its terminal or by the end of the
    // desktop session closes no window, and the next start would ask again.
    SaveSettingsFile();
}

void TforMain::SaveSettingsFile()
{
    if (config_ == nullptr)
        return;
    try {
        config_->Save();
    } catch (const std::exception& e) {
        ShowMessage(e.what(), kMessageWarning);
    }
}

bool TforMain::CheckForUpdate()
{
    if (!IW3Update::Binding().LoadOptional(ApplicationRepository())) {
        ShowMessage("Error loading module", kMessageError);
        return false;
    }
    const TVersion own(GetFileVersionFull(GetProgramFileName()));
    if (!IW3Update::WebUpdateGA(nullptr, prConsole, own, project_->UpdateFolder.Bytes(), false, std::string(), nullptr))
        return false;
    // Closing runs through closeEvent, so a modified project is still offered for saving before
    // the installation.
    close();
    return true;
}

// The password is taken by value because the prompts overwrite it; the caller's string stays as it
// was.
bool TforMain::LoadProjectFile(TProject& project, int kind, std::string password, const TPath& path)
{
    auto load = [&](const std::string& secret) {
        return kind == pkAddressBook ? project.ImportAddressBook(path, secret) : project.Load(path, secret);
    };
    // A book read into a project has no file yet (-2); a project file loads with 0.
    const int32_t success = kind == pkAddressBook ? psNotLoaded : psLoaded;
    if (!global_) {
        // Manager mode: the password given, or asked once of the user for a protected file.
        int32_t result = load(password);
        // The user is asked only when no password was given. A wrong one from the command line is
        // not followed by a question, and neither is a wrong answer.
        if (result == psBadPassword && password.empty() && AskPassword(QStringToPath(QFileInfo(PathToQString(path)).fileName()), password))
            result = load(password);
        // A book that is missing or does not open keeps its place: the address-book editor writes it there.
        if (result != success && kind == pkProject)
            project.KeepFile(path, password);
        return result == success;
    }
    int32_t result = load(password);
    // Traced for a protected file opened with an empty password: the first load fails, the user is
    // asked at once without an error, and each wrong answer is reported before the next question.
    // After three wrong answers the loop ends and the last failure is reported below. A wrong
    // password passed in by the caller is reported before the first question as well.
    for (int attempt = 0; result == psBadPassword && attempt < kMaxPasswordAttempts; ++attempt) {
        if (attempt > 0 || !password.empty())
            ShowLoadFailure(result, path);
        password.clear();
        if (!AskPassword(QStringToPath(QFileInfo(PathToQString(path)).fileName()), password))
            return false;   // cancelled: no more attempts
        result = load(password);
    }
    // Reports failures that never entered the loop, such as a corrupted file, and the last wrong
    // password.
    if (result != success)
        ShowLoadFailure(result, path);
    return result == success;
}

void TforMain::ShowLoadFailure(int32_t result, const TPath& path)
{
    switch (result) {
    case psCorrupted: ShowMessage(Message(1369) + "\n" + PathToAnsi(path), kMessageError); break;
    case psTooRecent: ShowMessage(Message(1233), kMessageError); break;
    case psNotLoaded: ShowMessage(GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(path)}), kMessageError); break;
    case psBadPassword: ShowMessage(Message(1244), kMessageError); break;
    default: break;
    }
}

// Takes ownership of the project. The order matters: whatever refers to the old project (monitor
// round, views, sessions) is ended first, then project_ is replaced, which destroys the old one,
// and only then are new views opened.
void TforMain::ActivateProject(std::unique_ptr<TProject> project)
{
    if (monitor_)
        monitor_->CancelCollection();   // its appliances go with the project
    LockProjectFile(false, TPath());
    if (views_ != nullptr)
        views_->CloseViews(true);
    // The closed views let go of their sessions; then no session of the old
    // project's appliances outlives them (a direct configuration leaves one).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sessions_ != nullptr) {
        sessions_->Cleanup(nullptr);
        sessions_->Clear();
    }
    // Noted now, because the pointer is filled just below and a new project could then no longer
    // be told from a loaded one.
    const bool empty = project == nullptr;
    if (empty)
        project = std::make_unique<TProject>();
    project->OnChange = [this](TProject&, bool) { UpdateCaption(); };
    // The step callback served the loading only; cleared, it cannot move the gauge later.
    project->OnLoadStep = nullptr;
    project->OnBookChangedElsewhere = [this](const std::vector<TEntity*>& removed) { BookChangedElsewhere(removed); };
    project_ = std::move(project);
    // A plain pointer to the project: it has to follow the swap before any view opens, or it would
    // point to the destroyed one.
    if (views_ != nullptr)
        views_->Project = project_.get();
    const TPath file = project_->FileName();
    if (global_)
        RememberProject(file);   // a new project has none: the next start offers no project
    if (!global_) {
        DisplayView(vtManager, true);
    } else if (!file.empty() && SafeFileExists(file)) {
        SetProgress(true, 3, 5);
        // The desktop layout is applied before the views are loaded and shown, so they appear in a
        // frame already arranged.
        desktop_->Load(file, project_->Password());
        ApplyDesktop();
        SetProgress(true, 4, 5);
        views_->Load(file, project_->Password());
        ShowLoadedViews();
        SetProgress(true, 5, 5);
    } else if (empty) {
        // A new project: its flat view and its topological view, the latter maximised.
        DisplayView(vtFlat, true);
        DisplayView(vtTopological, true);
        if (TforViewForm* topology = views_->FindViewForm(vtTopological))
            if (auto* window = qobject_cast<QMdiSubWindow*>(topology->parentWidget()))
                window->showMaximized();
        if (monitor_)
            monitor_->RestartPeriod();
    }
    // Locked only after the desktop and the views have read the file. The caption comes last
    // because it shows whether the lock failed. A project without a file gets no lock.
    LockProjectFile(true, file);
    UpdateCaption();
}

bool TforMain::ConfirmSaveProject()
{
    // Manager mode never asks: there the caller may go on even with a modified project.
    if (!global_ || !project_->Modified())
        return true;
    switch (AskYesNoCancel(Message(1246))) {
    case mrYes:
        SaveProject();
        // Saving may be cancelled in its dialogs or fail. SaveProjectTo clears the modified mark
        // only on success, so the mark decides whether the project may be dropped.
        return !project_->Modified();
    case mrNo:
        return true;
    // Cancel, and any result other than yes or no, keeps the project.
    default:
        return false;
    }
}

bool TforMain::AllowSessionEnd()
{
    return ConfirmSaveProject();
}

bool TforMain::SaveProject()
{
    // Without a loaded native file there is nothing to write over, so a name is asked for.
    // AskSaveProjectAs takes the save lock itself.
    if (!project_->IsLoaded() || project_->IsForeignFormat())
        return AskSaveProjectAs();
    LockSave(true);
    const bool saved = SaveProjectAs(project_->FileName(), project_->Password());
    LockSave(false);
    return saved;
}

bool TforMain::SaveProjectAs(const TPath& path, const std::string& password)
{
    // The window's own lock is let go so that the file can be replaced. It is taken again below,
    // on the new path after success and on the former file after a refusal or failure.
    LockProjectFile(false, TPath());
    bool saved = false;
    if (const std::string refused = ReadOnlyFileRefusal(path); !refused.empty())
        ShowMessage(refused, kMessageWarning);
    else
        saved = SaveProjectTo(path, password);
    LockProjectFile(true, saved ? path : project_->FileName());
    if (saved)
        UpdateCaption();
    return saved;
}

void TforMain::BookChangedElsewhere(const std::vector<TEntity*>& removed)
{
    // Without views the project drops the entities itself; otherwise the removal goes through the
    // views, which may be showing them.
    if (views_ == nullptr) {
        project_->RemoveEntities(removed);
        return;
    }
    views_->RemoveEntities(removed);
    // A zero timer fires once control is back in the event loop, after the running save has
    // returned. As the window is the timer's context, the call is dropped if the window is
    // destroyed first; views_ is tested again because it may have changed by then.
    QTimer::singleShot(0, this, [this] {
        if (views_ != nullptr)
            views_->NotifyRefresh();
    });
}

// Writes in three steps: a copy of the former file, the project itself, then the layout into the
// same file. Returns true once the project is written, even if the layout was not.
bool TforMain::SaveProjectTo(const TPath& path, const std::string& password)
{
    SetStatusText(Message(1612));
    SetProgress(true, 1, 3);
    bool saved = false;
    // The copies lie beside the file itself, where the save writes, also
    // when the project's name is a symbolic link to it.
    const TPath file = FinalFilePath(path);
    const QFileInfo target(PathToQString(file));
    // The copy for net.v2.ckp is net.v2.~ckp in the same folder.
    const TPath backup = QStringToPath(target.path() + "/" + target.completeBaseName() + ".~ckp");
    // Has to be determined before Save, which overwrites the file it looks at.
    const bool formerPlain = SafeFileExists(path) && !IsProjectEncrypted(path);
    std::string reason;
    // If the former file cannot be copied the save is given up, and that file is left untouched.
    if (SafeFileExists(path) && !CopyFileChecked(path, backup, reason))
        ShowMessage(GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(backup)}) + "\n" + reason, kMessageError);
    else if (project_->Save(path, password)) {
        // A plain copy of the former file (this one's, or the book copy another program
        // made) would keep the passwords in the clear beside a file now enciphered.
        if (!password.empty())
            for (const TPath& copy : {formerPlain ? backup : TPath(), file.WithSuffix(".bak")})
                if (!copy.empty() && SafeFileExists(copy) && !IsProjectEncrypted(copy)
                    && !QFile::remove(PathToQString(copy)))
                    ShowMessage("The plain copy " + PathToAnsi(copy) + " of the former file could not be removed",
                                kMessageWarning);
        SetProgress(true, 2, 3);
        RenumberViews();
        views_->NotifyStoreState();
        // Comes after the save because SaveProjectSettings needs an existing file, which a new
        // project has only now. A failure here is a warning and does not undo the save.
        if (!SaveProjectSettings(3))
            ShowMessage("The window layout could not be written into " + PathToAnsi(path), kMessageWarning);
        SetProgress(true, 3, 3);
        // Cleared after the views have stored their state, so a mark set during that step does not
        // outlast the save.
        project_->SetModified(false);
        EnableChangePassword(true);
        saved = true;
    }
    SetProgress(false, 0, 0);
    SetStatusText(std::string());
    return saved;
}

bool TforMain::SaveProjectSettings(int parts)
{
    // Manager mode keeps no layout; true here means there was nothing to write, not that something
    // was written.
    if (parts == 0 || !global_)
        return true;
    const TPath file = project_->FileName();
    if (file.empty() || !SafeFileExists(file) || !IsWritableFile(file))
        return false;
    if (project_->IsForeignFormat())
        return true;   // only a save under a native name writes into it
    // The former state is restored at the end: closeEvent normally comes with the lock held and
    // gets it back, while SaveProjectTo comes with it released and SaveProjectAs takes it later.
    const bool relock = projectLock_ != nullptr && projectLock_->IsLocked();
    LockProjectFile(false, TPath());
    // Bars moved inside their dock give no signal: their places are taken now.
    if (parts & 2)
        desktop_->TakeDockSides();
    // Each part is skipped when its bit is not set. With both set, a failure of the views leaves
    // the desktop layout unwritten.
    const bool written = ((parts & 1) == 0 || views_->Save(file, project_->Password()))
        && ((parts & 2) == 0 || desktop_->Save(file, project_->Password()));
    if (relock)
        LockProjectFile(true, file);
    return written;
}

void TforMain::LockProjectFile(bool lock, const TPath& path)
{
    if (!lock) {
        if (projectLock_ != nullptr)
            projectLock_->Unlock();
        return;
    }
    // Nothing is locked for a file that does not exist, so a new project runs without a lock.
    if (path.empty() || !SafeFileExists(path))
        return;
    if (projectLock_ == nullptr)
        projectLock_ = std::make_unique<TFileLock>(path, false);
    else
        projectLock_->SetFileName(path.Bytes());
    // The outcome is not returned; UpdateCaption reads it through LockFailed, so the caption has
    // to be renewed after locking.
    projectLock_->Lock();
}

void TforMain::UpdateCaption()
{
    std::string caption = CockpitTitle;
    if (global_) {
        const TPath file = project_ != nullptr ? project_->FileName() : TPath();
        caption += " - "
            + (file.empty() ? std::string("Project1")
                            : PathToAnsi(QStringToPath(QFileInfo(PathToQString(file)).completeBaseName())));
    }
    // A failed lock takes precedence over the modified mark. In global mode a modified net.v2.ckp
    // gives the title followed by " - net.v2*"; with a failed lock it gets the bracketed prefix
    // and no star.
    if (projectLock_ != nullptr && projectLock_->LockFailed())
        caption = "[" + Message(1882) + "] " + caption;
    else if (project_ != nullptr && project_->Modified())
        caption += "*";
    setWindowTitle(AnsiToQString(caption));
}

void TforMain::AddImportedClients(std::vector<std::unique_ptr<TClient>> clients)
{
    if (clients.empty())
        return;
    const int count = static_cast<int>(clients.size());
    SetStatusText(Message(1883));
    SetProgress(true, 0, count);
    try {
        for (int i = 0; i < count; ++i) {
            // For 250 appliances the gauge moves at 0, 100 and 200.
            if (i % 100 == 0)
                SetProgress(true, i, count);
            // Ownership passes to the project, leaving an empty pointer in the vector.
            project_->AddClient(std::move(clients[static_cast<size_t>(i)]));
        }
        project_->SetModified(true);
    } catch (...) {
        // The gauge and status text are reset before the exception goes on to the caller, as the
        // lines after the block are then not reached.
        SetProgress(false, 0, 0);
        SetStatusText(std::string());
        throw;
    }
    SetProgress(false, 0, 0);
    SetStatusText(std::string());
}

std::function<bool(TforViewForm&, const TLoginData&)>& TforMain::ManagerConnector()
{
    // Created on the first call, so a connector can be registered from the static initialisation
    // of another source file, whatever the order.
    static std::function<bool(TforViewForm&, const TLoginData&)> connector;
    return connector;
}

bool TforMain::FirstActivation(const TAppParams& params, TGlobalConfig& config, TdmResources* resources)
{
    // Only the address is kept, so the configuration has to outlive its use by this window,
    // including closeEvent.
    config_ = &config;
    appMode_ = params.GetAppMode();
    showMaximized();
    const bool started = OpenFirstProject(params, config, resources);
    // The web mode comes from the project, so it can be applied only once one is open; it is
    // skipped when the user chose to leave.
    if (started)
        ApplyWebMode(project_->WebSettings.SiteOfflineMode);
    return started;
}

bool TforMain::OpenFirstProject(const TAppParams& params, TGlobalConfig& config, TdmResources* resources)
{
    if (!global_) {
        OpenProject(pkProject, params.FPrjArgs.prjPath, true, params.FPrjArgs.prjPass);
        DisplayView(vtManager, true);
        TLoginData login;
        // The connection is tried only with a manager view, a complete login and a registered
        // connector; otherwise the view simply stays unconnected.
        if (TforViewForm* view = views_->FindViewForm(vtManager); view && params.GetConnectArgs(login)
            && ManagerConnector())
            ManagerConnector()(*view, login);
        return true;
    }
    if (params.FPrjArgs.valid) {
        // With keep false a file that fails to load ends in a new empty project, so the start goes
        // on either way.
        OpenProject(pkProject, params.FPrjArgs.prjPath, false, params.FPrjArgs.prjPass);
        return true;
    }
    if (!AskStartChoice)
        AskStartChoice = [&config, resources](const TPath& last) {
            return TforBeginChoice::Execute(last, config, resources);
        };
    switch (AskStartChoice(config.LastProjectFilename)) {
    case bcNewProject:
        ActivateProject(nullptr);
        return true;
    case bcOpen: {
        const TPath path = AskProjectFile();
        // Cancelling the file dialog does not leave the program: the start goes on with a new
        // project, as it does after a failed load.
        if (path.empty() || OpenProject(pkProject, path, false, std::string()) == 0)
            ActivateProject(nullptr);
        return true;
    }
    case bcOpenLast:
        OpenProject(pkProject, config.LastProjectFilename, false, std::string());
        return true;
    default:
        // The only way to false; FirstActivation passes it on as the user's choice to leave.
        return false;
    }
}
