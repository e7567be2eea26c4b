/*
 * Builds the console's main window and keeps its menus, tool bars, status bar, view windows and
 * connections in step. View windows open through the view context, whose maker passes them to
 * AddViewForm; from then on a form's events arrive in ViewFormChanged, which updates the window
 * buttons, the manager menus and the view list. InstallSessionCallbacks hooks up the connections
 * and, in global mode, the monitor, whose state drives the status bar and its popup menu. The mode
 * is fixed at construction and decides which menus and bars show.
 */
#include "console/shell/FMain.h"

#include "console/shell/DM.h"
#include "console/shell/FAbout.h"
#include "console/shell/FViewForm.h"
#include "console/shell/Flaunch.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/ODesktop.h"
#include "console/shell/OViewContext.h"

#include "console/project/OProject.h"
#include "console/tasks/OMainMonitor.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "compo/PasswordButton.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The progress panel of the status bar: a frame inset by 2 pixels filled in
// navy over position / maximum of its width while progress is visible.
class TStatusGauge : public QWidget {
public:
    using QWidget::QWidget;
    // SetProgress writes the three fields and then calls update(); changing them alone repaints
    // nothing.
    bool visible = false;
    int position = 0, maximum = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!visible)
            return;
        QPainter canvas(this);
        // drawRect paints one pixel beyond the rectangle's width and height, so 3 is taken off at
        // the right and bottom to leave the same 2 pixels free as at the left and top.
        const QRect frame = rect().adjusted(2, 2, -3, -3);
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.drawRect(frame);
        // With a maximum of 0 only the frame is drawn, which also keeps the division below from a
        // zero divisor.
        if (maximum > 0) {
            QRect inside = frame.adjusted(1, 1, 0, 0);
            // A gauge 200 pixels wide has a frame of 195 and an inside of 194, so 50 of 200 fills
            // 194 * 50 / 200 = 48 pixels.
            inside.setWidth(inside.width() * std::min(position, maximum) / maximum);
            canvas.fillRect(inside, QColor(0, 0, 128));
        }
    }
};

// The monitor state in the status bar: the state's picture, then its text
// cut with "..." to the width left beside it.
class TMonitorPanel : public QLabel {
public:
    using QLabel::QLabel;
    // Assigning the picture does not repaint the panel; MonitorStateChanged sets it just before
    // the text, and the change of text brings the repaint.
    QPixmap picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        const QRect area = contentsRect();
        int left = area.left() + 2;
        if (!picture.isNull()) {
            // The size in device-independent pixels is the one the painter works in; on a
            // high-density screen the pixmap's raw size would push the text too far right.
            const QSize size = picture.deviceIndependentSize().toSize();
            canvas.drawPixmap(left, area.top() + (area.height() - size.height()) / 2, picture);
            left += size.width() + 4;
        }
        // In a panel of 150 pixels with a 16-pixel picture, the text starts at 2 + 16 + 4 = 22 and
        // gets 149 - 2 - 22 = 125 pixels.
        const QRect textArea(left, area.top(), area.right() - 2 - left, area.height());
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                        fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    }
};

namespace {

constexpr int kButtonWidth = 85, kButtonHeight = 33;
// Pixels shared by the icon and the caption of a window button; ViewFormChanged turns what the
// icon leaves into a number of letters.
constexpr int kCaptionSpace = 152;
constexpr int kToolButtonDelayMs = 750;
enum { wlHorizontal, wlVertical, wlCascade, wlArrange };

// The message is looked up at the time of the call, so a text already put on a widget does not
// follow a later change of the table.
QString Msg(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

QAction* Add(QMenu* menu, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setShortcut(shortcut);
    return action;
}

// An entry whose window belongs to work that is not there yet: shown, never run.
QAction* AddPending(QMenu* menu, const char* caption, int tag = 0)
{
    QAction* action = Add(menu, caption);
    action->setData(tag);
    action->setEnabled(false);
    return action;
}

// The header is a separator that carries a text; whether the text is drawn depends on the widget
// style.
QAction* AddHeader(QMenu* menu, const char* caption)
{
    QAction* header = menu->addSection(QString::fromUtf8(caption));
    header->setEnabled(false);
    return header;
}

} // namespace

// The order of the steps matters. The tool bars reuse the actions of the menus, CreateTopoToolbar
// hides and registers bars that must exist by then, and CreateViewContext reads project_ and
// connects view actions. The translator is attached once the widgets are there, and the caption is
// set after it.
TforMain::TforMain(bool globalMode, QWidget* parent)
    : QMainWindow(parent)
    , global_(globalMode)
    , desktop_(std::make_unique<TDesktop>(*this))
{
    setObjectName("forMain");
    setWindowTitle(CockpitTitle);
    setMinimumSize(777, 600);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    setCentralWidget(mdiArea);
    panAborting = new QLabel("Please wait. Aborting monitoring... ", mdiArea);
    panAborting->setObjectName("panAborting");
    panAborting->setAlignment(Qt::AlignCenter);
    panAborting->setFrameShape(QFrame::Panel);
    panAborting->hide();
    timToolButton = new QTimer(this);
    timToolButton->setInterval(kToolButtonDelayMs);
    timToolButton->setSingleShot(true);
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateTopoToolbar();
    InstallProjectHandling();
    CreateViewContext();
    // The window starts with no manager view, no password to change and in offline mode; later
    // calls to these same methods lift each state.
    ShowManagerMenus(false);
    EnableChangePassword(false);
    ApplyWebMode(true);
    Translator = AttachTranslator(this, "Translator");
    UpdateCaption();
    resize(1024, 700);
}

// Takes the window apart from the outside in: first the monitor, which calls into the views and
// the project, then the callbacks that hold this window, then the view forms, and last the view
// context.
TforMain::~TforMain()
{
    if (monitor_) {
        // Both callbacks are cleared before the stop, so that a state change during it does not
        // reach menus and views that are being taken down.
        monitor_->OnRefresh = nullptr;
        monitor_->OnStateChange = nullptr;
        panAborting->show();
        monitor_->StopMonitoring();
        monitor_.reset();
    }
    if (threads_ != nullptr) {
        threads_->OnSerialCheck = nullptr;
        threads_->OnAcceptVersion = nullptr;
    }
    // Forms going away here must no longer change the check marks of the view actions.
    views_->Views.OnViewRemoved = nullptr;
    std::vector<TforViewForm*> forms;
    for (int i = 0; i < views_->Views.Count(); ++i)
        if (TforViewForm* form = views_->Views.Items(i)->Form) {
            // The form is cut from its view and only collected here, so that no form is deleted
            // while the view list is being walked.
            form->View = nullptr;
            forms.push_back(form);
        }
    // The view windows go before the project whose items they show (a task
    // window's tasks still touch their appliances when they end).
    for (TforViewForm* form : forms)
        delete form;
    views_.reset();
}

namespace {

// The map is a static inside the function, so it exists from the first call on, even when a
// registration runs during the static initialisation of another source file. It is shared by all
// main windows of the process.
std::map<TViewType, TforMain::TViewWindowMaker>& ViewWindowMakers()
{
    static std::map<TViewType, TforMain::TViewWindowMaker> makers;
    return makers;
}

TforMain::TTaskWindowOpener& TaskWindowOpener()
{
    static TforMain::TTaskWindowOpener opener;
    return opener;
}

} // namespace

// Register before the main window is built: AddTaskEntry tests for an opener once, when it creates
// the entry, and an entry made without one stays disabled.
void TforMain::RegisterTaskWindows(TTaskWindowOpener opener)
{
    TaskWindowOpener() = std::move(opener);
}

// The entry starts as a pending one and is enabled only when an opener is registered.
QAction* TforMain::AddTaskEntry(QMenu* menu, const char* caption, int tag)
{
    QAction* action = AddPending(menu, caption, tag);
    if (TaskWindowOpener()) {
        action->setEnabled(true);
        // The opener gets the tag less one, except that 0 stays 0: "Update firmware" with tag 0
        // passes 0, "Backup" with 2 passes 1 and "Script" with 12 passes 11. The opener is fetched
        // at each click, so a later replacement is used.
        connect(action, &QAction::triggered, this, [this, tag] { TaskWindowOpener()(*this, tag == 0 ? 0 : tag - 1); });
    }
    return action;
}

void TforMain::RegisterViewWindow(TViewType kind, TViewWindowMaker maker)
{
    // An empty maker withdraws the kind's window.
    if (maker)
        ViewWindowMakers()[kind] = std::move(maker);
    else
        ViewWindowMakers().erase(kind);
}

bool TforMain::HasViewWindow(TViewType kind)
{
    return ViewWindowMakers().count(kind) > 0;
}

// Connects the view list with the menu both ways: the actions open and close views, and views
// added or removed by another path set the check marks.
void TforMain::CreateViewContext()
{
    // Makes the window for a view the context takes in. A kind without a registered maker gives
    // null and the view stays without a window; otherwise the form is placed in the MDI area
    // before it is returned.
    views_ = std::make_unique<TViewContext>([this](TView& view) -> TforViewForm* {
        const auto maker = ViewWindowMakers().find(view.ViewType());
        if (maker == ViewWindowMakers().end())
            return nullptr;
        TforViewForm* form = maker->second(*this, view);
        if (form != nullptr)
            AddViewForm(form, view.ViewType());
        return form;
    });
    connect(acAbout, &QAction::triggered, this, [this] { ShowAboutBox(this); });
    views_->MainForm = this;
    views_->Project = project_.get();
    // InstallSessionCallbacks sets this again when it is given the pool.
    views_->Sessions = sessions_;
    views_->OnViewEvent = [this](TforViewForm& form, uint8_t events) { ViewFormChanged(form, events); };
    const auto checkOf = [this](const TView& view) -> QAction* {
        switch (view.ViewType()) {
        case vtFlat: return acFlatView;
        case vtTopological: return acTopoView;
        default: return nullptr;
        }
    };
    // setChecked does not emit triggered, so updating the mark here does not call DisplayView
    // again.
    views_->Views.OnViewAdded = [checkOf](TViewList&, TView& view) {
        if (QAction* check = checkOf(view))
            check->setChecked(true);
    };
    views_->Views.OnViewRemoved = [checkOf](TViewList&, TView& view) {
        if (QAction* check = checkOf(view))
            check->setChecked(false);
    };
    for (auto [action, kind] : {std::pair{acFlatView, vtFlat}, {acTopoView, vtTopological}}) {
        // Tested once, here; a view kind registered after the window is built does not enable its
        // action.
        action->setEnabled(HasViewWindow(kind));
        const TViewType shown = kind;
        connect(action, &QAction::triggered, this, [this, shown](bool checked) { DisplayView(shown, checked); });
    }
}

// Opens, brings forward or closes the window of one view kind. Hiding a view that has no window
// does nothing, and showing one that is already open only activates it, so there is one window per
// kind by this path.
void TforMain::DisplayView(TViewType type, bool show)
{
    TView* view = views_->FindView(type);
    if (!show) {
        // Closing the form is enough: its veClosed event removes the view and the button in
        // ViewFormChanged.
        if (view != nullptr && view->Form != nullptr)
            view->Form->close();
        return;
    }
    if (view != nullptr && view->Form != nullptr) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(view->Form->parentWidget()))
            mdiArea->setActiveSubWindow(window);
        return;
    }
    // Manager mode opens no view but the manager view, and a kind without a maker is not
    // registered at all.
    if ((!global_ && type != vtManager) || !HasViewWindow(type))
        return;
    std::unique_ptr<TView> made = TView::CreateDefault(type);
    // The flat and topological views take their place and window state from the project; other
    // kinds keep the defaults of CreateDefault.
    const TViewData* kept = type == vtFlat           ? static_cast<const TViewData*>(&project_->FlatViewData)
                            : type == vtTopological ? &project_->TopologicalViewData
                                                    : nullptr;
    if (kept != nullptr) {
        for (int bound = 0; bound < 4; ++bound)
            made->SetBound(bound, kept->GetBound(bound));
        made->SetWindowState(kept->WindowState);
    }
    // The bounds and state are set before this call because registering the view is what makes its
    // window, and AddViewForm reads the bounds while placing it.
    views_->RegisterView(std::move(made), nullptr);
}

// Gives the active window z-order 0, the one active before it 1, and so on. Sub-windows that hold
// no view form are passed over and use up no number.
void TforMain::RenumberViews()
{
    // The history ends with the active window.
    const QList<QMdiSubWindow*> order = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    int rank = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto* form = qobject_cast<TforViewForm*>((*it)->widget()))
            form->SetZOrder(rank++);
}

void TforMain::ShowLoadedViews()
{
    // The sorted list is taken before the loop, since activating a window can lead to
    // RenumberViews and so change the numbers being sorted by.
    const std::vector<TView*> order = views_->Views.SortedByZOrder();
    bool maximize = false;
    // Walked backwards, so the view that sorts first is activated last and ends in front.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->Form != nullptr) {
            if (auto* window = qobject_cast<QMdiSubWindow*>((*it)->Form->parentWidget()))
                mdiArea->setActiveSubWindow(window);
            // One maximized view is enough; the state is applied after the loop, and only to the
            // window that ended up active.
            maximize = maximize || (*it)->WindowState() == wsMaximized;
        }
    if (maximize && mdiArea->activeSubWindow() != nullptr)
        mdiArea->activeSubWindow()->showMaximized();
}

// Needs views_ from the constructor. The callbacks hold this window, so the client list must not
// call them once it is gone.
void TforMain::InstallSessionCallbacks(TTCPClientList& threads, TSessionList& pool)
{
    threads_ = &threads;
    sessions_ = &pool;
    views_->Sessions = &pool;
    if (global_ && !monitor_) {
        // The monitor gets a function, not a pointer, and so asks for the project that is current
        // at that moment.
        monitor_ = std::make_unique<TMainMonitor>(&threads, [this] { return project_.get(); });
        monitor_->OnRefresh = [this](TMainMonitor*) { views_->NotifyRefresh(); };
        monitor_->OnStateChange = [this](uint8_t flags) { MonitorStateChanged(flags); };
        // The menu and panel show no monitor until now; this brings them to the state the new
        // monitor starts in.
        MonitorStateChanged(monitor_->Flags());
    }
    threads.OnSerialCheck = [this](TTcpClientItem* thread, void*, const std::string& serial) {
        return ConfirmApplianceSerial(thread->Host(), serial);
    };
    threads.OnAcceptVersion = [this](TTcpClientItem*, TCommandVersion version, bool& accepted) {
        accepted = AcceptCommandVersion(static_cast<int>(version));
    };
    threads.OnPasswordChange = [this](TTcpClientItem* thread, void*, const std::string&, std::string& newPassword,
                                      bool& changed) {
        const bool result = AskNewAdminPassword(thread, newPassword);
        // Success and change are told apart: a silent connection returns true with an empty
        // password, which leaves changed false.
        changed = !newPassword.empty();
        return result;
    };
}

// Returns false only when the user cancels. Without a thread, or on a silent one, it asks nothing
// and returns true with newPassword empty.
bool TforMain::AskNewAdminPassword(const TTcpClientItem* thread, std::string& newPassword)
{
    newPassword.clear();
    if (thread == nullptr || thread->IsSilent())
        return true;
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    TZELPasswordButton button;
    button.DoubleInput = true;
    button.Title = messages.GetMessage(654);
    button.PasswordLength = 8;
    button.Click();
    if (!button.Accepted())
        return false;
    newPassword = button.Password;
    ShowMessage(messages.GetMessage(1204), kMessageInformation);
    return true;
}

// Manager mode takes any version; global mode takes 2 to 9, so 1 and 10 are refused there.
bool TforMain::AcceptCommandVersion(int version) const
{
    return !global_ || (version >= 2 && version <= 9);
}

// Compares the serial an appliance reports with the one the project holds for its address. A match
// passes without a question; a first or a different serial needs the user's consent, and false
// means it was refused or could not be saved.
bool TforMain::ConfirmApplianceSerial(const std::string& host, const std::string& serial)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    TClient* client = project_->Clients().FindByAddress(host, true);
    // No client holds the address, so the answer counts for this connection only. An empty project
    // asks with message 874, one with other clients with 873.
    if (client == nullptr)   // nothing of the project to record it on
        return AskSerial(messages.GetMessageFmt(project_->Clients().Count() == 0 ? 874 : 873, {host, serial}), false);
    const std::string known = client->GetSerial();
    if (SameText(known, serial))
        return true;
    // An empty known serial means a first contact, asked with message 873; a serial that differs
    // from a recorded one is asked with 2121 and marked as changed.
    const bool changed = !known.empty();
    if (!AskSerial(changed ? messages.GetMessageFmt(2121, {host}) : messages.GetMessageFmt(873, {host, serial}),
                   changed))
        return false;
    client->SetSerial(serial);
    // In global mode, or with no file name yet, the serial waits for the user's own save. In
    // manager mode with a named project it is written at once, and the result of Save becomes the
    // answer.
    if (global_ || project_->FileName().empty()) {
        project_->SetModified(true);
        return true;
    }
    return project_->Save(project_->FileName(), project_->Password());
}

void TforMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    miFile = bar->addMenu("&File");
    acNewProject = Add(miFile, "New project", QKeySequence("Ctrl+N"));
    acOpen = Add(miFile, "&Open", QKeySequence("Ctrl+O"));
    acSave = Add(miFile, "&Save", QKeySequence("Ctrl+S"));
    acSaveAs = Add(miFile, "Save &as...");
    // Kept in a member because the separator has to be hidden together with the entries above it
    // in manager mode.
    manager_separator_ = miFile->addSeparator();
    acDisconnect = Add(miFile, "Disconnect");
    acAddressBook = Add(miFile, "Address Book...");
    acImportAddressBook = Add(miFile, "Import address book...");
    acImportFirewalls = Add(miFile, "Import firewall file...");
    acExportFirewalls = Add(miFile, "Export firewall file...");
    miFile->addSeparator();
    acQuit = Add(miFile, "&Quit", QKeySequence("Ctrl+Q"));
    connect(acQuit, &QAction::triggered, this, &QWidget::close);

    miView = bar->addMenu("&View");
    acFlatView = Add(miView, "&Flat view", QKeySequence(Qt::Key_F10));
    acTopoView = Add(miView, "&Topological view", QKeySequence(Qt::Key_F9));
    acTopoToolbar = Add(miView, "Topological Main Toolbar", QKeySequence(Qt::Key_F12));
    // The actions must be checkable for triggered to carry the wanted state, which DisplayView and
    // the dock window take as show or hide.
    for (QAction* check : {acFlatView, acTopoView, acTopoToolbar})
        check->setCheckable(true);

    miProject = bar->addMenu("&Project");
    acChangePassword = Add(miProject, "Change the &password...");
    acProjectOptions = Add(miProject, "&Options...");

    // The manager-mode menus; their entries act on the appliance of the manager view.
    miFirewall = bar->addMenu("Fire&wall");
    for (auto [tag, caption] : {std::pair{2, "Modules list..."}, {3, "Technical support..."}, {4, "System setup..."},
                                {5, "Security..."}, {6, "High availability..."}, {7, "Secure conf..."},
                                {8, "Switch off the leds"}})
        AddPending(miFirewall, caption, tag);
    miMaintenance = bar->addMenu("&Maintenance");
    for (auto [tag, caption] : {std::pair{1, "Backup..."}, {2, "Restore..."}, {3, "Check for firmware..."},
                                {4, "Update firmware..."}})
        AddPending(miMaintenance, caption, tag);
    miApplications = bar->addMenu("A&pplications");

    // The task windows.
    miAdminTasks = bar->addMenu("&Administration tasks");
    QMenu* configuration = miAdminTasks->addMenu("Configuration");
    AddTaskEntry(configuration, "Backup...", 2);
    AddTaskEntry(configuration, "Restore...", 3);
    AddTaskEntry(miAdminTasks, "Update firmware...", 0);
    AddTaskEntry(miAdminTasks, "Partition backup...", 4);
    AddTaskEntry(miAdminTasks, "Script...", 12);
    QMenu* deployment = miAdminTasks->addMenu("Deployment");
    AddHeader(deployment, "Configuration");
    AddTaskEntry(deployment, "Objects...", 5);
    AddTaskEntry(deployment, "ZEL...", 10);
    AddTaskEntry(deployment, "QoS...", 11);
    AddHeader(deployment, "Policy");
    AddTaskEntry(deployment, "Translation...", 8);
    AddTaskEntry(deployment, "Filtering...", 6);
    AddTaskEntry(deployment, "Global filtering...", 7);
    AddTaskEntry(deployment, "URL Filtering...", 9);

    miOptions = bar->addMenu("&Options");
    acPreferences = Add(miOptions, "&Preferences...");

    miWindows = bar->addMenu("&Windows");
    acTileHorizontal = Add(miWindows, "Horizontal tile");
    acTileVertical = Add(miWindows, "Vertical tile");
    acArrange = Add(miWindows, "Arrange");
    acCascade = Add(miWindows, "Cascade");
    connect(acTileHorizontal, &QAction::triggered, this, [this] { LayoutWindows(wlHorizontal); });
    connect(acTileVertical, &QAction::triggered, this, [this] { LayoutWindows(wlVertical); });
    connect(acArrange, &QAction::triggered, this, [this] { LayoutWindows(wlArrange); });
    connect(acCascade, &QAction::triggered, this, [this] { LayoutWindows(wlCascade); });
    // The layout commands make sense only with a sub-window open, so their state is worked out now
    // and again each time the menu is about to show.
    auto enableLayout = [this] {
        const bool any = !mdiArea->subWindowList().isEmpty();
        for (QAction* action : {acTileHorizontal, acTileVertical, acArrange, acCascade})
            action->setEnabled(any);
    };
    connect(miWindows, &QMenu::aboutToShow, this, enableLayout);
    enableLayout();

    miHelp = bar->addMenu("&Help");
    acHelp = Add(miHelp, "Help");
    // The program's help page, as F1 asks for it.
    connect(acHelp, &QAction::triggered, this, [this] {
        // The repository and its handler are looked up at each click; without either of them the
        // entry does nothing.
        if (TTranslatorRepository* repository = ApplicationRepository(); repository && repository->OnDisplayHelp)
            repository->OnDisplayHelp(nullptr, this);
    });
    acCheckUpdate = Add(miHelp, "Check for update...");
    connect(acCheckUpdate, &QAction::triggered, this, [this] { CheckForUpdate(); });
    acAbout = Add(miHelp, "About...");

    pmMonitor = new QMenu(this);
    acStartMonitor = pmMonitor->addAction("St&art Monitor", this, &TforMain::StartMonitor);
    acStopMonitor = pmMonitor->addAction("&Stop monitor", this, &TforMain::StopMonitor);
    // Neither the monitor nor the status panel exists yet, so this sets only the menu entries:
    // Start visible, Stop hidden, both disabled.
    MonitorStateChanged(0);
    pmToolButton = new QMenu(this);
    connect(pmToolButton->addAction("Close"), &QAction::triggered, this, [this] {
        for (const auto& [form, button] : buttons_)
            if (button == popupButton_)
                form->close();
    });
}

void TforMain::CreateToolBars()
{
    QStyle* look = style();
    auto makeBar = [this](const char* name, const char* title) {
        auto* bar = new QToolBar(QString::fromUtf8(title), this);
        bar->setObjectName(name);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    tbFile = makeBar("tbFile", "File");
    acNewProject->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    acOpen->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    acSave->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    acPreferences->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbFile->addActions({acNewProject, acOpen, acSave, acPreferences});

    tbWindowsPo = makeBar("tbWindowsPo", "Windows position");
    acTileHorizontal->setIcon(look->standardIcon(QStyle::SP_TitleBarShadeButton));
    acTileVertical->setIcon(look->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    acArrange->setIcon(look->standardIcon(QStyle::SP_TitleBarMinButton));
    acCascade->setIcon(look->standardIcon(QStyle::SP_TitleBarNormalButton));
    tbWindowsPo->addActions({acTileHorizontal, acTileVertical, acArrange, acCascade});

    tbViews = makeBar("tbViews", "Views");
    acFlatView->setIcon(look->standardIcon(QStyle::SP_FileDialogListView));
    acTopoView->setIcon(look->standardIcon(QStyle::SP_DriveNetIcon));
    tbViews->addActions({acFlatView, acTopoView});

    tbAdmins = makeBar("tbAdmins", "Administration");
    // Makes a button that opens its menu on a plain click. The entries go through AddTaskEntry
    // with the same tags as in the menu bar, so both places open the same task window.
    auto dropDown = [this, look](const char* caption, QStyle::StandardPixmap icon,
                                 std::initializer_list<std::pair<const char*, int>> items) {
        auto* button = new QToolButton(tbAdmins);
        button->setIcon(look->standardIcon(icon));
        button->setToolTip(QString::fromUtf8(caption));
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        for (auto [text, tag] : items)
            AddTaskEntry(menu, text, tag);
        button->setMenu(menu);
        tbAdmins->addWidget(button);
    };
    dropDown("Configuration", QStyle::SP_DriveHDIcon, {{"Backup", 2}, {"Restore", 3}});
    dropDown("Update", QStyle::SP_BrowserReload, {{"Update firmware", 0}, {"Partition backup", 4}, {"Script", 12}});

    tbWindows = new QToolBar("Windows", this);
    tbWindows->setObjectName("tbWindows");
    tbWindows->setMovable(false);
    tbWindows->setFloatable(false);
    tbWindows->setAllowedAreas(Qt::BottomToolBarArea);
    tbWindows->setIconSize(QSize(16, 16));
    addToolBar(Qt::BottomToolBarArea, tbWindows);
    windowButtons_ = new QButtonGroup(this);
    // Exclusive, so checking the button of one window releases that of the window before.
    windowButtons_->setExclusive(true);
    // Ends the wait that eventFilter starts when a drag enters a window button. The window comes
    // forward only if the pointer is still over the button; a drag that merely passed by has no
    // effect.
    connect(timToolButton, &QTimer::timeout, this, [this] {
        if (popupButton_ != nullptr && popupButton_->isVisible()
            && popupButton_->rect().contains(popupButton_->mapFromGlobal(QCursor::pos())))
            WindowButtonClicked(popupButton_);
        popupButton_ = nullptr;
    });
}

// Runs after CreateToolBars, because it hides the bars by mode and hands them to the desktop
// object, which keeps track of where they are docked.
void TforMain::CreateTopoToolbar()
{
    ApplyAppModeVisibility();
    dwTopoToolbar = new QDockWidget(Msg(1289), this);
    dwTopoToolbar->setObjectName("dwTopoToolbar");
    dwTopoToolbar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dwTopoToolbar->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                               | QDockWidget::DockWidgetFloatable);
    frmTopoToolbar = new TfrmTopoToolbar(dwTopoToolbar);
    dwTopoToolbar->setWidget(frmTopoToolbar);
    addDockWidget(Qt::RightDockWidgetArea, dwTopoToolbar);
    resizeDocks({dwTopoToolbar}, {120}, Qt::Horizontal);
    connect(dwTopoToolbar, &QDockWidget::visibilityChanged, acTopoToolbar, &QAction::setChecked);
    // The two connections do not feed each other endlessly: triggered comes from a user's action
    // and not from setChecked.
    connect(acTopoToolbar, &QAction::triggered, dwTopoToolbar, &QWidget::setVisible);
    if (!global_)
        dwTopoToolbar->hide();
    // The main window is not shown yet, so isVisible would be false here; isVisibleTo tells
    // whether the dock will show along with it.
    acTopoToolbar->setChecked(dwTopoToolbar->isVisibleTo(this));

    auto selector = std::make_unique<TTopoToolbar>();
    selector->Window = dwTopoToolbar;
    // Attached while the pointer is still held here; the move into the desktop changes the owner,
    // not the address.
    frmTopoToolbar->Attach(*selector);
    desktop_->RegisterToolWindow(std::move(selector));
    for (auto [name, bar] : {std::pair{"File", tbFile}, {"Views", tbViews}, {"Admins", tbAdmins},
                             {"WindowsPo", tbWindowsPo}}) {
        auto record = std::make_unique<TToolBarData>();
        record->Name = name;
        record->ToolBar = bar;
        desktop_->RegisterToolBar(std::move(record));
        connect(bar, &QToolBar::topLevelChanged, this, [this] { desktop_->TakeDockSides(); });
    }
    connect(dwTopoToolbar, &QDockWidget::dockLocationChanged, this, [this] { desktop_->TakeDockSides(); });
    connect(dwTopoToolbar, &QDockWidget::topLevelChanged, this, [this] { desktop_->TakeDockSides(); });
    // Records the starting sides; the connections above repeat this whenever a bar or the dock
    // window is moved or floated.
    desktop_->TakeDockSides();
}

void TforMain::ApplyDesktop()
{
    desktop_->Apply();
    // Applying a desktop can show or hide the dock window, so the check mark is read back from it.
    acTopoToolbar->setChecked(dwTopoToolbar->isVisibleTo(this));
}

// The setting is stored in the project and marks it as modified, so monitoring stays on or off
// with the saved project. Without a monitor nothing changes.
void TforMain::StartMonitor()
{
    if (!monitor_)
        return;
    project_->AutomaticGetInfos = true;
    project_->SetModified(true);
    monitor_->RestartPeriod();
}

void TforMain::StopMonitor()
{
    if (!monitor_)
        return;
    project_->AutomaticGetInfos = false;
    project_->SetModified(true);
    monitor_->CancelCollection();
}

// Stopped shows Start only, collecting shows Stop only, and waiting between two rounds shows both,
// with Start as the default entry. A double click on the status panel runs that default.
void TforMain::MonitorStateChanged(uint8_t flags)
{
    const bool started = flags & TMainMonitor::kMonitoringOn, working = flags & TMainMonitor::kCollecting;
    acStartMonitor->setVisible(!started || !working);
    acStopMonitor->setVisible(started);
    acStartMonitor->setEnabled(monitor_ != nullptr);
    acStopMonitor->setEnabled(monitor_ != nullptr);
    pmMonitor->setDefaultAction(working ? acStopMonitor : acStartMonitor);
    // CreateMenus calls this before the status bar exists.
    if (monitorPanel_ == nullptr)
        return;
    monitorPanel_->picture = TdmResources::ObjectStateImage(!started ? 1 : working ? 2 : 6);
    monitorPanel_->setText(!started ? Msg(1396) : working ? Msg(1521) : Msg(1397));
    monitorPanel_->setToolTip(!started ? Msg(1396) : working ? Msg(1395) : Msg(1397));
}

void TforMain::ShowMonitorPopup(const QPoint& at)
{
    if (global_)
        pmMonitor->popup(monitorPanel_->mapToGlobal(at));
}

void TforMain::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbMain");
    monitorPanel_ = new TMonitorPanel(Msg(1396), bar);
    monitorPanel_->picture = TdmResources::ObjectStateImage(1);
    monitorPanel_->setFixedWidth(150);
    monitorPanel_->setObjectName("monitorPanel");
    monitorPanel_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(monitorPanel_, &QWidget::customContextMenuRequested, this, &TforMain::ShowMonitorPopup);
    // The double click is caught in eventFilter, as the label itself has no signal for it.
    monitorPanel_->installEventFilter(this);
    gauge_ = new TStatusGauge(bar);
    gauge_->setFixedWidth(200);
    statusPanel_ = new QLabel(bar);
    webPanel_ = new QLabel(bar);
    webPanel_->setFixedWidth(50);
    webPanel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(monitorPanel_);
    bar->addWidget(gauge_);
    bar->addWidget(statusPanel_, 1);
    bar->addWidget(webPanel_);
    monitorPanel_->setVisible(global_);
    statusPanel_->setVisible(global_);   // manager mode: the manager view's status takes the bar
}

// Sets the parts that depend on the mode alone. The manager menus are left out because they follow
// the manager view, through ShowManagerMenus.
void TforMain::ApplyAppModeVisibility()
{
    const bool global = global_;
    for (QToolBar* bar : {tbFile, tbWindowsPo, tbViews, tbAdmins, tbWindows})
        bar->setVisible(global);
    for (QMenu* menu : {miView, miProject, miAdminTasks, miWindows})
        menu->menuAction()->setVisible(global);
    for (QAction* action : {acNewProject, acOpen, acSave, acSaveAs, manager_separator_, acImportAddressBook,
                            acImportFirewalls, acExportFirewalls})
        action->setVisible(global);
    acDisconnect->setVisible(!global);
    acAddressBook->setVisible(!global);
}

// Each call with visible set pushes one more busy cursor, and the call that hides the progress
// pops them all, so the calls need not be paired. This also removes override cursors set
// elsewhere.
void TforMain::SetProgress(bool visible, int position, int maximum)
{
    // A position beyond the maximum leaves the gauge and OnProgress as they were; the cursor part
    // below still runs.
    if (maximum >= position) {
        gauge_->visible = visible;
        gauge_->position = position;
        gauge_->maximum = maximum;
        gauge_->update();
        if (OnProgress)
            OnProgress(visible, position, maximum);
    }
    if (visible)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
    // Lets the gauge repaint during long work in this thread. Other waiting events run too, user
    // input among them, so callers must expect handlers to be entered from here.
    QApplication::processEvents();
}

void TforMain::SetStatusText(const std::string& text)
{
    if (global_)
        statusPanel_->setText(AnsiToQString(text));
}

void TforMain::ShowManagerMenus(bool visible)
{
    miFirewall->menuAction()->setVisible(visible);
    miMaintenance->menuAction()->setVisible(visible);
    // The applications menu needs both a manager view and manager mode; the other two follow the
    // view alone.
    miApplications->menuAction()->setVisible(visible && !global_);
}

void TforMain::EnableConnectedCommands(bool enabled)
{
    acDisconnect->setEnabled(enabled);
    miFirewall->setEnabled(enabled);
    miMaintenance->setEnabled(enabled);
}

void TforMain::EnableAddressBookCommand(bool enabled)
{
    acAddressBook->setEnabled(enabled);
}

void TforMain::ApplyWebMode(bool offline)
{
    acCheckUpdate->setEnabled(!offline);
    webPanel_->setText(Msg(offline ? 1329 : 1328));
    webPanel_->setToolTip(Msg(1622) + " - " + Msg(offline ? 1329 : 1328));
}

void TforMain::EnableChangePassword(bool enabled)
{
    acChangePassword->setEnabled(enabled);
}

// Locks nest: after two locks and one release the count is 1 and saving stays disabled. Surplus
// releases stop at 0, so they cannot weaken a later lock.
void TforMain::LockSave(bool locked)
{
    saveLock_ = locked ? saveLock_ + 1 : std::max(saveLock_ - 1, 0);
    acSave->setEnabled(saveLock_ == 0);
    acSaveAs->setEnabled(saveLock_ == 0);
}

// Gives a caption of exactly the asked length in most cases: with 10 letters, "Topological view"
// becomes "Topolog..." and "Flat" is padded with six spaces. At 3 letters or fewer there is no
// room for the dots, so the text is simply cut, and a negative number gives an empty one.
QString TforMain::WindowButtonCaption(const QString& caption, int letters)
{
    if (letters <= 3)
        return caption.left(std::max(letters, 0));
    if (caption.size() > letters)
        return caption.left(letters - 3) + "...";
    return caption.leftJustified(letters, ' ');
}

// Puts a form in the MDI area, gives it a button in the window bar and then places it. The button
// must be in the bar, the group and buttons_ before the first events are handled, because
// ViewFormChanged finds it there.
QMdiSubWindow* TforMain::AddViewForm(TforViewForm* form, TViewType type)
{
    const QSize size = form->size();   // the view's, which a maximized or minimized view is restored to
    QMdiSubWindow* window = mdiArea->addSubWindow(form);
    auto* button = new QToolButton(tbWindows);
    button->setObjectName("tbWindowButton");
    button->setCheckable(true);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAcceptDrops(true);
    button->installEventFilter(this);
    // Indexed by the view type, so a new TViewType value needs a picture at its own position here.
    static const QStyle::StandardPixmap images[] = {QStyle::SP_FileDialogListView, QStyle::SP_DriveNetIcon,
                                                    QStyle::SP_BrowserReload, QStyle::SP_ComputerIcon};
    button->setIcon(style()->standardIcon(images[type]));
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& at) {
        popupButton_ = button;
        pmToolButton->popup(button->mapToGlobal(at));
    });
    connect(button, &QToolButton::clicked, this, [this, button] { WindowButtonClicked(button); });
    windowButtons_->addButton(button);
    tbWindows->addWidget(button);
    // From here on ButtonOf finds the button; the caption call below depends on it.
    buttons_[form] = button;
    ViewFormChanged(*form, veCaptionChanged);
    PressButton(button);
    // The sub-window takes the form's size with its frame around it, at the
    // view's place when it has one, then the state the form was given from its view.
    const Qt::WindowStates state = form->windowState();
    const TView* view = form->View;
    window->show();
    // A negative left or top bound means no stored place, and the position the MDI area chose is
    // kept. The frame is the difference between window and form: a form of 600 by 400 in a window
    // 8 wider and 30 higher gets 608 by 430.
    const QPoint place = view && view->GetBound(0) >= 0 && view->GetBound(1) >= 0
                             ? QPoint(view->GetBound(0), view->GetBound(1))
                             : window->pos();
    // Never narrower than what its content needs, so that no button of it is
    // cut; a form that maximized itself on showing keeps the whole area.
    if (!window->isMaximized())
        window->setGeometry(QRect(place, size.expandedTo(form->minimumSizeHint()) + window->size() - form->size()));
    if (state & Qt::WindowMaximized)
        window->showMaximized();
    else if (state & Qt::WindowMinimized)
        window->showMinimized();
    return window;
}

QToolButton* TforMain::ButtonOf(TforViewForm* form) const
{
    const auto found = buttons_.find(form);
    return found == buttons_.end() ? nullptr : found->second;
}

void TforMain::PressButton(QToolButton* button)
{
    if (button != nullptr)
        button->setChecked(true);
}

// Works like a task bar: a click on the active window's button switches between maximized and
// normal, a click on another one brings that window forward. A button without a form in buttons_
// does nothing.
void TforMain::WindowButtonClicked(QToolButton* button)
{
    for (const auto& [form, own] : buttons_) {
        if (own != button)
            continue;
        QMdiSubWindow* window = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (window == nullptr)
            return;
        if (mdiArea->activeSubWindow() == window)
            window->isMaximized() ? window->showNormal() : window->showMaximized();
        else
            mdiArea->setActiveSubWindow(window);
        // Needed when the call comes from the drag timer, where no click has checked the button.
        PressButton(button);
        return;
    }
}

// Takes a set of event bits, so one call can handle several. veClosed ends the call, as the form's
// button and view are gone by then and the remaining steps would work on them.
void TforMain::ViewFormChanged(TforViewForm& form, uint8_t events)
{
    // Worked out first, because the close branch removes the view from the list.
    const bool manager = form.View != nullptr && form.View->ViewType() == vtManager;
    QToolButton* button = ButtonOf(&form);
    if ((events & veCreated) != 0 && manager)
        ShowManagerMenus(true);
    if ((events & veClosed) != 0) {
        if (manager)
            ShowManagerMenus(false);
        if (button != nullptr) {
            buttons_.erase(&form);
            windowButtons_->removeButton(button);
            // Deleted later, not at once, since the close may have been started from this very
            // button's menu.
            button->deleteLater();
        }
        if (form.View != nullptr)
            views_->RemoveView(form.View);
        auto* window = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        if (window == nullptr)
            return;
        window->deleteLater();
        // The window that comes to the front takes the maximised place, also
        // when none was active as this one closed (a view that closes itself
        // while its wait window is up).
        if (window->isMaximized())
            QTimer::singleShot(0, this, [this, closed = QPointer<QMdiSubWindow>(window)] {
                // Runs from the event loop after the close has finished, when the MDI area may
                // already have chosen another active window. If not, the most recently active
                // visible one is taken; the closed window is held by a QPointer, which turns null
                // if it has been deleted.
                QMdiSubWindow* next = mdiArea->activeSubWindow();
                const QList<QMdiSubWindow*> order = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
                for (auto it = order.rbegin(); next == nullptr && it != order.rend(); ++it)
                    if (*it != closed && (*it)->isVisible())
                        next = *it;
                if (next == nullptr)
                    return;
                mdiArea->setActiveSubWindow(next);
                next->showMaximized();
            });
        return;
    }
    if ((events & veActivated) != 0) {
        PressButton(button);
        RenumberViews();
        if (manager) {
            // The two commands exclude each other: a connected manager view offers Disconnect and
            // the appliance menus, an unconnected one the address book.
            EnableConnectedCommands(form.ShowsConnection());
            EnableAddressBookCommand(!form.ShowsConnection());
        }
        if (form.View != nullptr)
            frmTopoToolbar->SetViewType(form.View->ViewType());
    }
    if ((events & veConnectionLost) != 0 && manager)
        EnableConnectedCommands(false);
    if ((events & veCaptionChanged) != 0 && button != nullptr) {
        // The widest whole number of letters, measured by the letter u: a 16-pixel icon and a u of
        // 8 pixels give (152 - 16) / 8 = 17. The tooltip keeps the full caption.
        const int letters = (kCaptionSpace - button->iconSize().width()) / button->fontMetrics().horizontalAdvance('u');
        button->setText(WindowButtonCaption(AnsiToQString(form.GetCaption()), letters));
        button->setToolTip(AnsiToQString(form.GetCaption()));
    }
}

// Serves two kinds of widget: the monitor panel, whose double click runs the popup menu's default
// entry, and the window buttons, over which a resting drag brings their window forward.
bool TforMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == monitorPanel_ && event->type() == QEvent::MouseButtonDblClick && global_) {
        // The default entry may be hidden or disabled, as when there is no monitor; the double
        // click is then swallowed without effect.
        if (QAction* action = pmMonitor->defaultAction(); action && action->isVisible() && action->isEnabled())
            action->trigger();
        return true;
    }
    auto* button = qobject_cast<QToolButton*>(watched);
    // A checked button belongs to the window in front, and handling it would switch that window
    // between maximized and normal, so it is left out.
    if (button != nullptr && event->type() == QEvent::DragEnter && !button->isChecked()) {
        popupButton_ = button;
        timToolButton->start();
        // The button takes no drop itself; the drag only has to rest on it until the timer fires.
        static_cast<QDragEnterEvent*>(event)->ignore();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Arrange touches only minimized windows; the other layouts first restore every window, since a
// maximized or minimized one would not take a share of the area.
void TforMain::LayoutWindows(int how)
{
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    if (how == wlArrange) {
        int x = 0;
        for (QMdiSubWindow* window : windows)
            if (window->isMinimized()) {
                // Lines the minimized windows up along the bottom edge, each starting where the
                // one before it ends.
                window->move(x, mdiArea->viewport()->height() - window->height());
                x += window->width();
            }
        return;
    }
    mdiArea->setUpdatesEnabled(false);
    for (QMdiSubWindow* window : windows)
        window->showNormal();
    mdiArea->setUpdatesEnabled(true);
    if (how == wlCascade) {
        mdiArea->cascadeSubWindows();
        return;
    }
    if (windows.isEmpty())
        return;
    const QSize area = mdiArea->viewport()->size();
    const int count = static_cast<int>(windows.size());
    // Multiplying before dividing spreads the rounding over the windows: three in a height of 700
    // start at 0, 233 and 466, each 233 high, which leaves one pixel free at the bottom.
    for (int i = 0; i < count; ++i) {
        const QRect place = how == wlHorizontal
            ? QRect(0, area.height() * i / count, area.width(), area.height() / count)
            : QRect(area.width() * i / count, 0, area.width() / count, area.height());
        windows[i]->setGeometry(place);
    }
}
