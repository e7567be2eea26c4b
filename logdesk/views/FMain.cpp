/*
 * Runs the program's main window: it builds the menus, opens analysis windows inside an MDI area
 * and lends them the settings, address book and session threads it owns. The automatic-report
 * commands share one path: SelectServer puts the chosen server into the settings, the link in
 * autoReport_ is opened with them, a modal dialog edits definitions, and these are then uploaded
 * through the link. The pass phrase lives in configuration_, so code that reopens the book takes
 * it from there or stores a new one there. A timer runs beside all this and reloads the book when
 * its file changes.
 */
#include "logdesk/views/FMain.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParams.h"
#include "compo/FNewWaitForm.h"
#include "compo/GlyphImageList.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/PersistentFormData.h"
#include "compo/Translator.h"
#include "commonlib/Languages.h"
#include "logdesk/views/FAbout.h"
#include "logdesk/views/LogdeskPicture.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelProcess.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "firewall/modules/src/OConnectClient.h"
#include "compo/PasswordButton.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/views/FFWLogAn.h"
#include "logdesk/views/FGeneralOptions.h"
#include "logdesk/views/FManColl.h"
#include "logdesk/views/FWizTransSyslog.h"
#include "logdesk/reports/FFilterManager.h"
#include "logdesk/reports/fConfService.h"
#include "logdesk/reports/fReportList.h"
#include "logdesk/reports/fSectionList.h"
#include "logdesk/views/LogdeskProduct.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kCloseWaitMs = 1500;
constexpr int kSupervisionMs = 1500;
constexpr int kCloseStepMs = 100;
// Both ends are included: AcceptCommandVersion refuses 1 and 10 and takes 2 and 9.
constexpr TCommandVersion kFirstAcceptedVersion = 2;
constexpr TCommandVersion kLastAcceptedVersion = 9;

// The status icons: pictures of the resource library, in this order.
constexpr uint16_t kStatusGlyphs[] = {80, 17, 265, 136, 273, 105, 119, 133, 52, 219, 141, 114, 13, 233};

// Builds one menu entry. The object name is the name of the member that holds the action and does
// not follow the caption, which may change when the translator runs; an omitted shortcut leaves
// the entry without one.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Separators carry names of their own; they are not translated.
void AddSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// Gathers the arguments from index 0 on; the upper bound is inclusive, so a ParamCount() of 2
// gives three entries.
std::vector<std::string> ProgramArguments()
{
    std::vector<std::string> arguments;
    for (int i = 0; i <= ParamCount(); ++i)
        arguments.push_back(ParamStr(i));
    return arguments;
}

} // namespace

// The order matters: the menus must exist before Translate() runs over them, the settings before
// the address book that takes its path from them, and both before the timer starts, because its
// handler uses them.
TforMain::TforMain(TdmLogdeskTraduction& translation, TLogdeskCommandLine commandLine)
    : translation_(translation)
{
    setObjectName("forMain");
    setWindowTitle(kProductDisplayName);
    setMinimumSize(800, 592);
    imSplashy = LogdeskPicture();
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    setCentralWidget(mdiArea);
    ilMesIcone = new TImageList(16, 16, this);
    ilMesIcone->setObjectName("ilMesIcone");
    ilPlus = new TImageList(32, 32, this);
    ilPlus->setObjectName("ilPlus");
    CreateMenus();
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->EnableDynamicReload = true;
    // The cast gives null for an object that is not an action, so such objects pass; of the
    // actions, only separators are held back.
    Translator->OnTranslateObject = [](TTranslator&, QObject* object) {
        const auto* action = qobject_cast<const QAction*>(object);
        return !action || !action->isSeparator();
    };
    Translator->Translate();

    // Taken after Translate(), so the window caption kept here is the translated one; the debug
    // suffix is added to these copies.
    initialTitle_ = QStringToAnsi(QGuiApplication::applicationDisplayName());
    initialCaption_ = QStringToAnsi(windowTitle());
    configuration_ = std::make_unique<TLogdeskConfiguration>(std::move(commandLine));
    configuration_->Write(TLogdeskNumber::OptionModified, 0);
    sessionThreads_ = std::make_unique<TTCPClientList>();
    sessionThreads_->OnPasswordChange = [](TTcpClientItem*, void*, const std::string&, std::string& newPassword,
                                           bool& changed) { return RejectPasswordChange(newPassword, changed); };
    sessionThreads_->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion version, bool& accepted) {
        AcceptCommandVersion(version, accepted);
    };
    addressBook_ = std::make_unique<TLogdeskAddressBook>(configuration_->ReadPath(TLogdeskText::AddressBookFilePath));
    suiteSettings_ = std::make_unique<TTavrikConfiguration>();
    waitController_ = std::make_unique<TWaitObjectForm>(nullptr, true);

    WriteStartTrace();
    if (DebugFlagFileExists()) {
        QGuiApplication::setApplicationDisplayName(AnsiToQString(initialTitle_ + " <DEBUG>"));
        setWindowTitle(AnsiToQString(initialCaption_ + " <DEBUG>"));
    }
    BuildStatusIcons();
    Monitor1->setEnabled(SafeFileExists(suiteSettings_->GetMonitorExePath()));
    TraceCommandLine();

    timVerifCrc = new QTimer(this);
    timVerifCrc->setObjectName("timVerifCrc");
    timVerifCrc->setInterval(kSupervisionMs);
    connect(timVerifCrc, &QTimer::timeout, this, &TforMain::timVerifCrcTimer);
    timVerifCrc->start();

    // Four fifths of the usable screen, but not below the minimum: 1920 by 1040 gives 1536 by 832,
    // while a width of 900 would give 720 and is raised to 800. Without a primary screen the
    // window keeps its default size and place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(std::max(minimumWidth(), screen->availableGeometry().width() * 4 / 5),
               std::max(minimumHeight(), screen->availableGeometry().height() * 4 / 5));
        move(screen->availableGeometry().center() - rect().center());
    }
    PersistentFormData1 = new TPersistentFormData(this);
}

void TforMain::miHelpAboutClick()
{
    const int32_t lcid = UserDefaultLCID();
    // The low 16 bits of a locale identifier are the language, and the bits above carry the sort
    // order. So 66567 (hex 10407) gives 1031 (hex 0407).
    const int32_t language = lcid & 0xFFFF;
    AppendTraceLine("GetSystemDefaultLangID: " + std::to_string(language));
    AppendTraceLine("GetUserDefaultLangID: " + std::to_string(language));
    AppendTraceLine("GetUserDefaultLCID: " + std::to_string(lcid));
    ShowAboutBox(imSplashy, this);
}

TforMain::~TforMain()
{
    // The analysis windows borrow the settings, the book and the session threads.
    qDeleteAll(mdiArea->subWindowList());
    // Needs configuration_, which is not reset below: it goes with the members, after this body,
    // so it outlives the objects freed here.
    if (configuration_->Read(TLogdeskFlag::TraceActived))
        AppendTraceLine(TraceStamp() + ": STOP " + PathToAnsi(GetProgramFileName()));
    sessionThreads_.reset();
    suiteSettings_.reset();
    waitController_.reset();
    addressBook_.reset();
}

// Fills the public action members, then wires them. The constructor relies on this having run
// before it translates the captions or touches Monitor1; until then these members are
// uninitialised pointers.
void TforMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");

    miFile = AddMenu(bar, "miFile", "&File");
    miConnect = AddItem(miFile, "miConnect", "Op&en...", QKeySequence(Qt::CTRL | Qt::Key_N));
    Addressbook1 = AddItem(miFile, "Addressbook1", "Address b&ook");
    miOptions = AddItem(miFile, "miOptions", "Opt&ions...", QKeySequence(Qt::CTRL | Qt::Key_O));
    AddSeparator(miFile, "N1");
    miFileExit = AddItem(miFile, "miFileExit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    miTools = AddMenu(bar, "miTools", "&Tools");
    Collectormanager1 = AddItem(miTools, "Collectormanager1", "&Collector manager...");
    SyslogUnix1 = AddItem(miTools, "SyslogUnix1", "&Syslog Unix...");

    // Its letter is not the analysis windows' "&Refresh": Alt+R reaches one command.
    miAutoReport = AddMenu(bar, "miAutoReport", "A&utoReport");
    Reports1 = AddItem(miAutoReport, "Reports1", "R&eports...");
    Sections1 = AddItem(miAutoReport, "Sections1", "&Sections...");
    Filters1 = AddItem(miAutoReport, "Filters1", "&Filters...");
    Configureservice1 = AddItem(miAutoReport, "Configureservice1", "Configure service...");

    miApplications = AddMenu(bar, "miApplications", "&Applications");
    Monitor1 = AddItem(miApplications, "Monitor1", "&Monitor");
    Manager1 = AddItem(miApplications, "Manager1", "M&anager");

    miWindows = AddMenu(bar, "miWindows", "&Windows");
    ArrangeIcons1 = AddItem(miWindows, "ArrangeIcons1", "&Arrange Icons", QKeySequence(Qt::CTRL | Qt::Key_A));
    Reorganiseicons1 = AddItem(miWindows, "Reorganiseicons1", "&Cascade", QKeySequence(Qt::CTRL | Qt::Key_D));
    Tile1 = miWindows->addMenu("&Tile");
    Tile1->setObjectName("Tile1");
    Vertical1 = AddItem(Tile1, "Vertical1", "&Vertical", QKeySequence(Qt::CTRL | Qt::Key_T));
    Horizontal1 = AddItem(Tile1, "Horizontal1", "&Horizontal", QKeySequence(Qt::CTRL | Qt::Key_H));
    AddSeparator(miWindows, "N2");
    Loadlayout1 = AddItem(miWindows, "Loadlayout1", "Load layout...");
    Savelayout1 = AddItem(miWindows, "Savelayout1", "Save layout...");
    Loadlayout1->setVisible(false);
    Savelayout1->setVisible(false);

    miHelp = AddMenu(bar, "miHelp", "&?");
    menuHelp = AddItem(miHelp, "menuHelp", "Help");
    miHelpAbout = AddItem(miHelp, "miHelpAbout", "About...");

    connect(miConnect, &QAction::triggered, this, &TforMain::miConnectClick);
    connect(miHelpAbout, &QAction::triggered, this, &TforMain::miHelpAboutClick);
    connect(miFileExit, &QAction::triggered, this, &QWidget::close);
    connect(Addressbook1, &QAction::triggered, this, &TforMain::Addressbook1Click);
    connect(Collectormanager1, &QAction::triggered, this, &TforMain::Collectormanager1Click);
    connect(Reports1, &QAction::triggered, this, &TforMain::Reports1Click);
    connect(Sections1, &QAction::triggered, this, &TforMain::Sections1Click);
    connect(Filters1, &QAction::triggered, this, &TforMain::Filters1Click);
    connect(Configureservice1, &QAction::triggered, this, &TforMain::Configureservice1Click);
    connect(miOptions, &QAction::triggered, this, [this] {
        TFSaisieGeneraleOptions options(
            this, [this](const std::string& ext) { translation_.LoadLanguage(ext); }, configuration_->CommandLine());
        options.exec();
    });
    connect(SyslogUnix1, &QAction::triggered, this, [this] {
        TfWzTransXSyslog wizard(this);
        wizard.exec();
    });
    connect(Monitor1, &QAction::triggered, this, &TforMain::Monitor1Click);
    connect(Manager1, &QAction::triggered, this, &TforMain::Manager1Click);
    connect(ArrangeIcons1, &QAction::triggered, this, &TforMain::ArrangeIcons1Click);
    connect(Reorganiseicons1, &QAction::triggered, this, &TforMain::Reorganiseicons1Click);
    connect(Vertical1, &QAction::triggered, this, &TforMain::Vertical1Click);
    connect(Horizontal1, &QAction::triggered, this, &TforMain::Horizontal1Click);
    connect(menuHelp, &QAction::triggered, this, &TforMain::menuHelpClick);
}

// Does nothing while tracing is off. The file is emptied before the START line is written,
// otherwise that line would be lost with the old content.
void TforMain::WriteStartTrace()
{
    if (!configuration_->Read(TLogdeskFlag::TraceActived))
        return;
    if (configuration_->Read(TLogdeskFlag::EmptyTraceOnStart))
        EmptyTraceFile();
    AppendTraceLine(TraceDateTime() + ": START " + PathToAnsi(GetProgramFileName()));
}

// A picture's index in ilMesIcone follows its position in kStatusGlyphs, and the pictures of
// ilPlus come behind them. A glyph inserted in the middle would shift the index of all later ones.
void TforMain::BuildStatusIcons()
{
    FillGlyphImageList(*ilMesIcone, kStatusGlyphs, true, rs16x16);
    for (int i = 0; i < ilPlus->Count(); ++i)
        ilMesIcone->Add(ilPlus->Picture(i));
}

// The password is masked on both roads into the trace: as the parsed field, and again in the raw
// arguments, where it would otherwise appear as typed.
void TforMain::TraceCommandLine()
{
    const TLogdeskCommandLine& line = configuration_->CommandLine();
    AppendTraceLine("Param from linecmd -> IP=" + line.Address + " User=" + line.Login
                    + " Pass=" + MaskSecret(line.Password) + " DBIP=" + line.Database);
    for (const std::string& argument : TLogdeskCommandLine::MaskedArguments(ProgramArguments()))
        AppendTraceLine("**> " + argument);
}

bool TforMain::RejectPasswordChange(std::string& newPassword, bool& changed)
{
    newPassword.clear();
    changed = false;
    return false;
}

void TforMain::AcceptCommandVersion(TCommandVersion version, bool& accepted)
{
    accepted = version >= kFirstAcceptedVersion && version <= kLastAcceptedVersion;
}

// A program that is not there is passed over without a word; the message comes only when the file
// exists and starting it failed.
void TforMain::LaunchProgram(const TPath& path)
{
    // The address-book pass phrase stays here: the started program asks for it.
    if (SafeFileExists(path) && ExecuteFile(path.Bytes(), "", 0) == kExecuteLaunchFailed)
        ZelShowMessage(TranslateResourceString("Could not start") + " " + PathToAnsi(path), kMessageError);
}

// Null when no window is active or when the active one holds something other than an analysis
// window; the callers then start the program without reference to an appliance.
TforFwLogdesk* TforMain::ActiveAnalysisWindow() const
{
    const QMdiSubWindow* active = mdiArea->activeSubWindow();
    return active ? qobject_cast<TforFwLogdesk*>(active->widget()) : nullptr;
}

void TforMain::Monitor1Click()
{
    if (TforFwLogdesk* window = ActiveAnalysisWindow())
        window->LaunchProgramForAppliance(suiteSettings_->GetMonitorExePath());
    else
        LaunchProgram(suiteSettings_->GetMonitorExePath());
}

void TforMain::Manager1Click()
{
    if (TforFwLogdesk* window = ActiveAnalysisWindow())
        window->LaunchProgramForAppliance(suiteSettings_->GetManagerExePath());
    else
        LaunchProgram(suiteSettings_->GetManagerExePath());
}

// Lines the minimised windows up along the bottom edge, each starting where the one before ends:
// three of width 160 land at 0, 160 and 320. There is no second row when they run out of width.
void TforMain::ArrangeIcons1Click()
{
    int left = 0;
    for (QMdiSubWindow* window : mdiArea->subWindowList())
        if (window->isMinimized()) {
            window->move(left, mdiArea->viewport()->height() - window->height());
            left += window->width();
        }
}

void TforMain::Reorganiseicons1Click()
{
    mdiArea->cascadeSubWindows();
}

// Minimised windows get no share of the area. The product is taken before the division, so
// rounding does not pile up: three windows in 1000 pixels start at 0, 333 and 666, each 333 wide,
// and one pixel stays free at the edge.
void TforMain::TileWindows(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea->subWindowList())
        if (!window->isMinimized())
            windows.push_back(window);
    if (windows.isEmpty())
        return;
    const QSize area = mdiArea->viewport()->size();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) // side by side
            windows[i]->setGeometry(i * area.width() / count, 0, area.width() / count, area.height());
        else
            windows[i]->setGeometry(0, i * area.height() / count, area.width(), area.height() / count);
    }
}

void TforMain::Vertical1Click()
{
    TileWindows(Qt::Vertical);
}

void TforMain::Horizontal1Click()
{
    TileWindows(Qt::Horizontal);
}

void TforMain::menuHelpClick()
{
    translation_.ShowHelp();
}

void TforMain::CloseAnalysisWindows()
{
    // A copy of the list is walked, because closing a window takes it out of the area's own list.
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    QElapsedTimer waited;
    waited.start();
    // Ends at once when the area is empty. A window that does not close is given the full wait,
    // with events still handled in between, and may be there afterwards; Collectormanager1Click
    // therefore checks the list again.
    while (!mdiArea->subWindowList().isEmpty() && waited.elapsed() < kCloseWaitMs) {
        QCoreApplication::processEvents();
        QThread::msleep(kCloseStepMs);
    }
}

void TforMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // exchange() hands back the old value and clears the flag, so a later hide and show does not
    // open another window. The event is posted, not sent, to let the show finish first.
    if (std::exchange(firstShow_, false))
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_FIRST_SHOW)));
}

void TforMain::customEvent(QEvent* event)
{
    if (event->type() == QEvent::Type(WM_FIRST_SHOW) && configuration_->Read(TLogdeskFlag::OpenOnStart))
        miConnectClick();
}

void TforMain::miConnectClick()
{
    try {
        // Only an appliance given whole on the command line needs no book.
        const TLogdeskCommandLine& line = configuration_->CommandLine();
        // A given connection without a database skips the book; a missing connection or a named
        // database needs it. PrepareAddressBook has already told the user about its failure, so
        // the return is silent.
        if ((!line.ConnectionGiven() || !line.Database.empty()) && !PrepareAddressBook())
            return;
        auto* window = new TforFwLogdesk(nullptr, *addressBook_, *configuration_, *sessionThreads_, miWindows);
        QMdiSubWindow* frame = mdiArea->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        window->OpenWindow(int(mdiArea->subWindowList().size()));
        RefreshAnalysisWindowsBook();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

bool TforMain::PrepareAddressBook()
{
    try {
        if (addressBook_->FileExists()) {
            // A refused pass phrase leads to the prompt; other opening failures do not. The result
            // is true either way, so the caller goes on even if the user gave up at the prompt.
            if (!addressBook_->Open(configuration_->GetPassPhrase(), true) && addressBook_->PassPhraseRefused())
                AskAddressBookPassword();
            return true;
        }
        addressBook_->AddDefaultEntries(*configuration_);
        configuration_->SetPassPhrase("");
        if (!addressBook_->SaveWith(""))
            throw std::runtime_error(TranslateResourceString("Error when saving") + " " + PathToAnsi(addressBook_->FileName()) + ": "
                                     + addressBook_->SaveError);
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

void TforMain::Addressbook1Click()
{
    // The editor works on the book's project and its file; the window's own
    // book is read again from that file afterwards.
    TAddressBookV2Ckp editedBook(true, std::string());
    // A copy: the settings take the phrase over only once the book has opened with it, so a phrase
    // that does not fit the file leaves the old one in force.
    std::string passPhrase = configuration_->GetPassPhrase();
    ShowAddressBookEditor(editedBook, passPhrase, selectedEntryName_, nullptr,
                          uint8_t((1u << acFirewall) | (1u << acDatabase)), addressBook_->FileName(), false, true, -1,
                          this);
    if (addressBook_->Open(passPhrase, false)) {
        configuration_->SetPassPhrase(passPhrase);
        RefreshAnalysisWindowsBook();
    }
}

// The shared book is reloaded before the windows rebuild their nodes from it. If it cannot be
// opened, they keep the nodes they have.
void TforMain::RefreshAnalysisWindowsBook()
{
    if (!addressBook_->Open(configuration_->GetPassPhrase(), false))
        return;
    for (QMdiSubWindow* child : mdiArea->subWindowList())
        if (auto* analysis = qobject_cast<TforFwLogdesk*>(child->widget()))
            analysis->RefreshApplianceNodes("");
}

// A single entry of the kind is taken without asking. With none or several the editor opens for a
// choice, and the name it leaves is looked up in the book as reloaded from the file. An exception
// counts as no choice.
bool TforMain::SelectServer(TABItemCategory kind)
{
    try {
        addressBook_->Open(configuration_->GetPassPhrase(), true);
        std::string name;
        if (addressBook_->CountOfType(kind) == 1) {
            name = addressBook_->GetItemOfType(kind, 0)->GetText(abfName);
        } else {
            TAddressBookV2Ckp editedBook(true, std::string());
            std::string passPhrase = configuration_->GetPassPhrase();
            // The categories are passed as one bit each: the collector, kind 1, gives 2 and the
            // report server, kind 3, gives 8.
            ShowAddressBookEditor(editedBook, passPhrase, name, nullptr, uint8_t(1u << kind),
                                  addressBook_->FileName(), true, true, -1, this);
            if (addressBook_->Open(passPhrase, false))
                configuration_->SetPassPhrase(passPhrase);
        }
        // No name, a name that is gone or an entry of another kind ends the call with the server
        // settings untouched.
        const TABItem* entry = name.empty() ? nullptr : addressBook_->FindByName(name);
        if (!entry || entry->GetCategory() != kind)
            return false;
        if (kind == acCollector) {
            configuration_->Write(TLogdeskText::LogCollectorIP, entry->GetText(abfAddress));
            configuration_->SetLogCollectorPort(entry->GetInteger(abfPort));
            configuration_->SetLogCollectorPassword(entry->GetText(abfPassword));
        } else {
            configuration_->Write(TLogdeskText::SrvAutoReport, entry->GetText(abfAddress));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The callbacks capture this, so the result must not outlive the window.
TAutoReportUi TforMain::AutoReportUi()
{
    return {*waitController_, [this](const std::string& text) { ShowServiceError(text); },
            [](const std::string& question) { return ZelConfirm(question, kMessageInformation); }};
}

// SelectServer must come first, since it puts the server address into the settings the link is
// opened with. When no server was picked, no link is tried.
bool TforMain::DoConnect_AR()
{
    return SelectServer(acAutoreport) &&
           OpenAutoReportLink(autoReport_, *configuration_, AutoReportUi(), LogdeskFolders().AutoReportFolder);
}

void TforMain::UploadDefinitionsWaiting()
{
    waitController_->ShowWait(TranslateResourceString("Please wait ..."));
    autoReport_.link->UploadDatas();
    waitController_->HideWait(true);
}

// LoadServiceConf doubles as the test of the service's database. The reports and sections dialogs
// do not open when it fails, unlike those of Filters1Click and Configureservice1Click, which go on
// whatever it returns.
bool TforMain::ConnectWithFirewalls()
{
    if (!DoConnect_AR())
        return false;
    if (autoReport_.link->LoadServiceConf())
        return true;
    ZelShowMessage(TranslateResourceString("There is a problem with the database. It cannot be reached.") + "\r\n"
                       + TranslateResourceString("You don't have any firewall in database, please collect before."),
                   kMessageError);
    return false;
}

void TforMain::Reports1Click()
{
    if (!ConnectWithFirewalls())
        return;
    TConnAutoReport& link = *autoReport_.link;
    TforReportList list(link, link.Firewalls(), *configuration_, this);
    list.exec();
    UploadDefinitionsWaiting();
}

void TforMain::Sections1Click()
{
    if (!ConnectWithFirewalls())
        return;
    TforSectionList list(*autoReport_.link, this);
    list.exec();
    UploadDefinitionsWaiting();
}

void TforMain::Filters1Click()
{
    if (!DoConnect_AR())
        return;
    TConnAutoReport& link = *autoReport_.link;
    link.LoadServiceConf();
    // The dialog works on this separate list. Closing it without acceptance leaves the link's
    // document as it was, and a list that cannot be written back is reported and not uploaded.
    TFilterLogList filters;
    filters.LoadFromDocument(link.FiltersDocument());
    filters.CurrentLogType = tlNone;
    if (!ShowFilterManager(filters, this))
        return;
    waitController_->ShowWait(TranslateResourceString("Please wait ..."));
    std::string error;
    const bool saved = filters.SaveToDocument(link.FiltersDocument(), error);
    if (saved)
        link.UploadFilters();
    waitController_->HideWait(true);
    if (!saved)
        ZelShowMessage(error, kMessageError);
}

void TforMain::Configureservice1Click()
{
    if (!DoConnect_AR())
        return;
    TConnAutoReport& link = *autoReport_.link;
    link.LoadServiceConf();
    TforConfService dialog(this);
    dialog.Setup(*configuration_, link.ConfigurationDocument(), link, *addressBook_, link.DatabaseError());
    dialog.exec();
    UploadDefinitionsWaiting();
}

void TforMain::Collectormanager1Click()
{
    if (!mdiArea->subWindowList().isEmpty()
        && ZelConfirm(TranslateResourceString("To proceed, do you accept to close the connected windows ?"),
                      kMessageWarning))
        CloseAnalysisWindows();
    // The collector manager opens only when no analysis window is left. The list is tested again
    // after the question: a refusal, or a window still open after the wait, ends the command here.
    if (!mdiArea->subWindowList().isEmpty() || !SelectServer(acCollector))
        return;
    TforCollManage manager(*configuration_, *addressBook_, this);
    manager.exec();
    // Override cursors stack up in Qt, so one restore would only uncover the next; the loop
    // empties the stack.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TforMain::ShowServiceError(const std::string& text)
{
    waitController_->HideWait(true);
    ZelShowMessage(text, kMessageError);
}

// The timer is stopped for the length of the work because message boxes run an event loop in which
// it would fire again. Each part catches its own exceptions, so a failure in the first does not
// keep the second from running and the restart at the end is reached.
void TforMain::timVerifCrcTimer()
{
    timVerifCrc->stop();
    try {
        OfferUploadAgain(autoReport_, AutoReportUi());
    } catch (const std::exception& error) {
        TraceApplicationException(error);
    }
    // A book changed by another program (or another window) shows in every analysis window.
    try {
        const QFileInfo book(PathToQString(addressBook_->FileName()));
        // bookTime_ starts out invalid, so the first tick that finds the file reloads the book
        // once. The time is noted before the reload, so the timer does not repeat a failed reload
        // until the file changes again.
        if (book.exists() && book.lastModified() != bookTime_) {
            bookTime_ = book.lastModified();
            RefreshAnalysisWindowsBook();
        }
    } catch (const std::exception& error) {
        if (configuration_->Read(TLogdeskFlag::TraceActived))
            AppendTraceLine(TraceDateTime() + ": address-book watch: " + ClassNameOf(error) + " " + error.what());
    }
    timVerifCrc->start();
}

// Asks until the book opens or the phrase is empty. Cancelling the prompt stores an empty phrase,
// and this is tested before Open, so it ends the loop without another attempt.
void TforMain::AskAddressBookPassword()
{
    TZELPasswordButton prompt(this);
    prompt.hide();
    prompt.Title = TranslateResourceString("Address book password");
    prompt.Repository = &translation_.TranslatorRepository();
    do {
        prompt.Password.clear();
        prompt.Click();
        configuration_->SetPassPhrase(prompt.Accepted() ? prompt.Password : std::string());
    } while (!configuration_->GetPassPhrase().empty() && !addressBook_->Open(configuration_->GetPassPhrase(), true));
}

void TforMain::ShowException(const std::exception& error)
{
    ZelShowMessage("Exception: " + ClassNameOf(error) + " " + error.what(), kMessageError);
}

// The event is accepted even if an analysis window outlasted the wait. Closed is emitted last,
// when the windows have had their time to go.
void TforMain::closeEvent(QCloseEvent* event)
{
    CloseAnalysisWindows();
    event->accept();
    emit Closed();
}

void TforMain::TraceApplicationException(const std::exception& error)
{
    const std::string text = "*** Exception: " + ClassNameOf(error) + " " + error.what();
    if (configuration_->Read(TLogdeskFlag::TraceActived))
        AppendTraceLine(TraceDateTime() + ": " + text);
    ShowException(error);
}
