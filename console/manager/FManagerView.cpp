/*
 * Ties one login to two stacked pages, the disconnected and the connected one, and moves between
 * them as the session opens, fails, is lost or closes. Opening runs through Connect, ClientConnect
 * and LoadFirewallData, closing through Disconnect and CloseSession; SetPage then records the page
 * and ShowPage brings the controls in line with it. The session reports to SessionEvent, which
 * turns a loss into a queued Disconnect, while DisconnectFlags marks a closing that was asked for.
 * In global mode a failed or ended connection closes the window, where manager mode falls back to
 * the disconnected page.
 */
#include "console/manager/FManagerView.h"

#include "console/manager/DManagerMenus.h"
#include "console/manager/DManagerModules.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/frManagerConnected.h"
#include "console/manager/frManagerDisconnect.h"
#include "console/manager/OManagerStatus.h"

#include "compo/FAddressBookV2.h"
#include "console/project/OAddressBookAdapter.h"
#include "console/dialogs/UToolsLaunch.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "firewall/modules/src/network/OAddress.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "firewall/modules/src/OTrust.h"
#include "console/shell/OViewContext.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/network/ONetwork.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// Runs the end of a bracket also when an exception passes.
template <class End>
struct TFinally {
    End end;
    // Runs on early returns too. The end must not throw: a destructor is noexcept, so an exception
    // leaving it would terminate the program.
    ~TFinally() { end(); }
};
// Lets a bracket be written as TFinally name{lambda}, since a lambda's type cannot be spelled out.
template <class End>
TFinally(End) -> TFinally<End>;

} // namespace

// The view held in an update and the session's wait form shown while a
// connection changes, both undone also when an exception passes.
class TforManagerView::TWaitBracket {
public:
    // The wait form is looked up once and kept, so the destructor hides the same form that was
    // shown here even if Login has moved to another item meanwhile. Without an item there is no
    // form and only the update is held.
    explicit TWaitBracket(TforManagerView& view)
        : view_(view)
        , wait_(view.Login.Item() != nullptr ? view.Login.Item()->GetSession()->WaitForm() : nullptr)
    {
        view_.BeginViewUpdate();
        if (wait_ != nullptr)
            wait_->ShowWait(std::nullopt);
    }
    // Undoes the constructor's steps in reverse: the form goes while the view is still held, and
    // the pages are released last.
    ~TWaitBracket()
    {
        if (wait_ != nullptr)
            wait_->HideWait(true);
        view_.EndViewUpdate();
    }
    // A copy would end the same update and hide the same form a second time.
    TWaitBracket(const TWaitBracket&) = delete;
    TWaitBracket& operator=(const TWaitBracket&) = delete;

private:
    TforManagerView& view_;
    IWaitForm* wait_;
};

// The conditions run left to right and each guards the next: directory.Enabled is read only once
// the download has succeeded, and the VPN configuration is fetched only for an enabled directory,
// a session with kRightOther and a command version of at least 2. Results land in the session's
// own objects; a failed condition just leaves the rest unloaded.
void LoadSslVpnUsedByDirectory(TFirewallSession& session)
{
    TLdapInfo& directory = session.GetLdapInfo();
    if (ModulePresent(ILdap::Binding(), "LDAPDownloadConfig") && ILdap::LDAPDownloadConfig(&session, &directory, 0)
        && directory.Enabled && (session.GetSessionLevel() & kRightOther) != 0 && session.GetCommandVersion() > 1
        && ModulePresent(IXvpn::Binding(), "GetXvpConfig"))
        IXvpn::GetXvpConfig(&session, &session.GetXVpnConfig());
}

// Sets the replaceable hooks first, then the login, the pages and the menus, and connects last,
// because Connect uses all of them. A null client is replaced by a ghost one, which leads to the
// disconnected page without a connection attempt.
TforManagerView::TforManagerView(TView* view, TforMain& main, TClient* client)
    : TforViewForm(view)
    , Login(main.Sessions())
    , main_(main)
    , global_(main.GlobalMode())
    , pool_(main.Sessions())
{
    setObjectName("forManagerView");
    // Asks for the keyboard's state at the moment of the call, not the one of the last event
    // handled, so Shift counts even when the window is opened by other means than a click.
    ShiftHeld = [] { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; };
    AskYesNo = [](const std::string& question) { return ZelConfirm(question); };
    ShowMessage = [](const std::string& text, uint8_t kind) { ZelShowMessage(text, kind); };
    // password and chosen are references: the editor's results go back through them to
    // EditAddressBook, which uses chosen only when this returns true.
    RunAddressBookEditor = [this](TProject& project, std::string& password, std::string& chosen) {
        TAddressBookAdapter book(true);
        book.CurrentFileName = project.FileName();
        book.CurrentPassPhrase = password;
        book.LoadFromProject(&project, -1);
        return ShowAddressBookEditor(book, password, chosen, nullptr, 1u << acFirewall, project.FileName(), false,
                                     true, -1, this);
    };
    AskYesNoCancel = [](const std::string& question) {
        bool doNotShow = false;
        return ZelMessageDlgEx(question, mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), true, true,
                               nullptr);
    };
    WaitForAppliance = [this](const std::string& host, uint8_t reason) {
        TforWaitForReconnexion wait(host, reason, this);
        wait.move(mapToGlobal(QPoint((width() - wait.width()) / 2, (height() - wait.height()) / 2)));
        return wait.exec() == QDialog::Accepted;
    };

    if (client == nullptr)
        client = MakeGhostClient(ConsoleLogin());
    // Created before the login's callbacks are set, since SessionEvent writes to Status without
    // checking it.
    Status = std::make_unique<TManagerStatus>(global_ ? nullptr : main.statusBar());
    Login.Owner = this;
    Login.ShowWarning = [this](const std::string& warning) { ShowMessage(warning, kMessageWarning); };
    Login.OnStatus = [this](TSessionItem* item, const std::string& text, TConnectionStatus kind) {
        SessionEvent(item, text, kind);
    };
    Login.UseClient(client);

    // The two pages; the tabs are not shown, the pages change by program.
    pcCenter = new QStackedWidget(this);
    pcCenter->setObjectName("pcCenter");
    // The cast is unchecked: the base form must already have a QVBoxLayout as its layout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(0, pcCenter, 1);
    column->setStretch(1, 0);   // the pages take the height
    panBottom->hide();

    frmDisconnect = new TfrmManagerDisconnect(pcCenter, *this, global_);
    tbDisconnect = frmDisconnect;
    tbDisconnect->setObjectName("tbDisconnect");
    frmConnected = new TfrmManagerConnected(pcCenter, global_);
    tbConnected = frmConnected;
    tbConnected->setObjectName("tbConnected");
    frmConnected->EnableConnectedCommands = [this](bool enabled) { main_.EnableConnectedCommands(enabled); };
    frmConnected->Modules->ShowError = [this](const std::string& text) { ShowMessage(text, kMessageError); };
    // In global mode this button passes an empty reason mask, so even a reboot accepted while
    // closing leads to no reconnection and the window closes. The main window's command below
    // accepts any reason in both modes.
    connect(frmConnected->btDisconnect, &QPushButton::clicked, this,
            [this] { Disconnect(false, rrNone, global_ ? 0 : kAnyReconnectReason); });
    connect(main.acDisconnect, &QAction::triggered, this, [this] { Disconnect(false, rrNone, kAnyReconnectReason); });
    connect(main.acAddressBook, &QAction::triggered, this, [this] { EditAddressBook(); });
    pcCenter->addWidget(tbDisconnect);
    pcCenter->addWidget(tbConnected);
    Menus = &TdmManagerMenus::Of(main, *pool_);
    const TClient* shown = Client();
    resize(880, 632);
    AttachTranslator(this, "Translator");

    // A client that is not a ghost is connected to at once, with Shift held meaning a forced
    // login.
    if (shown->Ghosted)
        ShowPage();
    else
        Connect(false, ShiftHeld());
}

TforManagerView::~TforManagerView()
{
    // Destroyed by hand so that it goes before the other members and before the child widgets,
    // which the base classes delete later.
    Status.reset();
}

TClient* TforManagerView::Client() const
{
    return Login.Client();
}

bool TforManagerView::IsConnected() const
{
    return Login.IsConnected();
}

// Connects with typed login data, and only from the disconnected page. False covers a missing host
// or user, a refused address and a failed connection alike; only the address is reported here.
bool TforManagerView::ConnectWith(const TLoginData& login)
{
    if (Page != mpDisconnected || login.Host.empty() || login.User.empty())
        return false;
    // A host name is tried by the connection itself.
    if (!IsApplianceAddress(login.Host)) {
        ShowMessage(Format(TranslateResourceString("The address %s is not valid."), {login.Host}), kMessageError);
        return false;
    }
    // Connect opens a bracket of its own inside this one, so updates have to nest. The outer one
    // covers the change of login as well.
    BeginViewUpdate();
    TFinally end{[this] { EndViewUpdate(); }};
    Login.UseLogin(login);
    return Connect(login.ReadOnly, login.Force);
}

// Opens the session and shows the page that fits the outcome. On failure whatever was opened is
// closed again, so the view is not left on a half-made connection.
bool TforManagerView::Connect(bool readOnly, bool force)
{
    if (Login.Item() == nullptr)
        return false;
    // Without the trust values no login signature verifies: say what to set first.
    const std::string problem = LoginTrustProblem();
    if (!problem.empty()) {
        Login.Item()->ShowError(problem, 1);
        return false;
    }
    Login.Item()->Refresh();
    bool connected = false;
    {
        TWaitBracket bracket(*this);
        connected = ClientConnect(readOnly, force) && IsConnected();
        if (connected) {
            // Clears the mark left by an earlier asked-for closing; otherwise SessionEvent would
            // ignore the next real loss of this session.
            DisconnectFlags = 0;
            SetPage(mpConnected);
        } else {
            // Only the closing matters here: the reasons raised are dropped, so a failed attempt
            // does not start a reconnection.
            uint8_t raised = 0;
            CloseSession(raised);
        }
    }
    // Outside the bracket, so the wait form is already hidden. The close is queued because Connect
    // may be running inside the constructor, and the window should go only once control is back in
    // the event loop.
    if (!connected) {
        if (global_)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        else
            SetPage(mpDisconnected);
    } else if (global_) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
            window->mdiArea()->setActiveSubWindow(window);
    }
    return connected;
}

bool TforManagerView::ClientConnect(bool readOnly, bool force)
{
    DebugTraceFmt("TforManagerView.ClientConnect(ReadOnly=%s, Force=%s)", {TrueFalse(readOnly), TrueFalse(force)}, 0,
                  false);
    bool result = false;
    // Holds result by reference, so the closing trace shows its final value, or False when an
    // exception cuts the method short.
    TFinally done{[&result, readOnly, force] {
        DebugTraceFmt("TforManagerView.ClientConnect(ReadOnly=%s, Force=%s) : %s - Done",
                      {TrueFalse(readOnly), TrueFalse(force), TrueFalse(result)}, 0, false);
    }};
    // Read before Open changes it: a session that was already open is not a first connection, and
    // LoadFirewallData then does not ask again for the modify privilege.
    const bool wasConnected = Login.IsConnected();
    // A session the console must not manage (refused version, web administration) is no connection.
    const bool prepared = Login.Open(readOnly, force);
    if (prepared)
        LoadFirewallData(!wasConnected);
    // The connection is asked for again because it may drop while data is loading. What
    // LoadFirewallData returns does not count: a session that stays up is a connection even if the
    // network could not be read.
    result = prepared && IsConnected();
    return result;
}

// Fills the session in order of dependence: the appliance's properties give the network counts,
// which are set before the network is loaded. False means not connected or no network; the steps
// after it are then skipped.
bool TforManagerView::LoadFirewallData(bool firstConnection)
{
    if (!IsConnected())
        return false;
    TFirewallSession* session = Login.Item()->GetSession();
    session->ReadApplianceProperties();
    TNetworkConfig& network = session->GetNetworkConfig();
    FillNetworkCounts(network, session->Properties);
    if (!ModulePresent(INetwork::Binding(), "NetworkLoad") || !INetwork::NetworkLoad(session, &network, nullptr))
        return false;
    const uint32_t granted = session->GetSessionLevel();
    // Applies when modify rights were requested but not granted, and only on the first connection.
    if (firstConnection && (session->RequestedLevel & kRightModify) != 0 && (granted & kRightModify) == 0)
        session->EnsureModifyPrivilege(false);
    LoadSslVpnUsedByDirectory(*session);
    session->GetObjectList();
    frmConnected->RecordConnectionTime();
    // Connection and rights are read afresh, not taken from granted, because the steps above may
    // have changed them. The question appears only if the update check answers true, and the
    // wizard only after a yes.
    if (IsConnected() && (session->GetSessionLevel() & kRightAdmin) != 0 && ModulePresent(IMaintce::Binding(), "LaunchLastUpdateCheck")
        && IMaintce::LaunchLastUpdateCheck(session)
        && AskYesNo(GlobalTranslationContainer().GetMessage(679)))
        IMaintce::LaunchBackupWizard(session);
    return true;
}

// Turns a session report into icon, texts and, for a loss, a disconnection. Authenticated, for
// example, gives icon 1, login@address in panel 0 and message 1511 in panel 1, while
// AuthenticationFailed gives icon 0, an empty panel 0, message 1409 and a queued Disconnect.
void TforManagerView::SessionEvent(TSessionItem*, const std::string& text, TConnectionStatus kind)
{
    // By state: the icon, panel 0 (-1 unchanged, 0 empty, 1 the login), the
    // message of panel 1, then a silent disconnection. The other states
    // (not enough privilege, unknown serial, password change aborted) change nothing.
    struct TRow {
        TConnectionStatus status;
        int icon, panel0, message;
        bool disconnect;
    };
    using enum ConnectionStatus;
    static const TRow rows[] = {
        {Resolving, 1, 0, 1508, false},
        {Connecting, 1, 0, 33, false},
        {Connected, 1, 0, 35, false},
        {Disconnecting, 1, -1, 666, false},
        {Disconnected, 0, 0, 17, true},
        {ConnectTimeout, 0, 0, 1526, false},
        {ReadTimeout, 0, 0, 1527, false},
        {Aborted, 0, 0, 1643, false},
        {Authenticating, 1, 0, 34, false},
        {Authenticated, 1, 1, 1511, false},
        {AuthenticationFailed, 0, 0, 1409, true},
        {UnknownProtocol, 0, 0, 1415, true},
        {UnknownError, 0, 0, 1413, true},
        {ConnectionRefused, 0, 0, 1525, true},
        {SocketError, 0, 0, 1513, true},
        {DisconnectedGracefully, 0, 0, 1520, true},
        {ReadTimeoutDisconnected, 0, 0, 1564, true},
        {UserLimitReached, 0, 0, 1410, true},
        {NoCommandVersion, 0, 0, 1640, true},   // firmware not supported
        {VersionRefused, 0, 0, 1640, true},
        {PasswordMustChange, 0, 0, 1640, true},
    };
    // Free text has no row: it replaces panel 1 and leaves the icon and panel 0 as they are.
    if (kind == StatusText) {
        Status->SetPanelText(1, text);
        return;
    }
    const TRow* found = std::find_if(std::begin(rows), std::end(rows), [kind](const TRow& row) {
        return row.status == kind;
    });
    if (found == std::end(rows))
        return;
    // CloseSession sets this flag before closing, so its own Disconnected report stops here and
    // does not start a second disconnection.
    if (kind == Disconnected && (DisconnectFlags & kDisconnectAsked) != 0)
        return;   // asked for: no loss
    const TRow& row = *found;
    Status->SetIcon(static_cast<uint8_t>(row.icon));
    if (row.panel0 == 0) {
        Status->SetPanelText(0, std::string());
    } else if (row.panel0 == 1) {
        const TClient* client = Client();
        Status->SetPanelText(0, Format("%s@%s", {client->Login(), client->Address()}));
    }
    std::string error;
    // For the two timeouts the session's own error text is preferred; the table's message is used
    // when there is none or it is empty.
    if ((kind == ConnectTimeout || kind == ReadTimeout) && Login.Item()->GetSession()->FetchErrorText(error) && !error.empty())
        Status->SetPanelText(1, error);
    else
        Status->SetPanelMessage(1, row.message);
    if (row.disconnect) {
        // Not inside the session's own report: the disconnection waits for it to end.
        QMetaObject::invokeMethod(
            this, [this] { Disconnect(true, rrNone, kAnyReconnectReason); }, Qt::QueuedConnection);
        // Sent at once, so the main window hears of the loss before the queued disconnection has
        // run.
        main_.ViewFormChanged(*this, veConnectionLost);
    }
}

// Closes the session without changing the page; callers do that. True when there was nothing to
// close or the session is no longer authenticated. raisedReasons gets one bit, 1 << reason, for
// each cause to reconnect that arose here.
bool TforManagerView::CloseSession(uint8_t& raisedReasons)
{
    raisedReasons = 0;
    if (Login.Item() == nullptr || !Login.Item()->IsConnected())
        return true;
    TFirewallSession* session = Login.Item()->GetSession();
    // Synchronising and rebooting need the session still open, so they come before the closing,
    // and only for a session that had reached the connected page.
    if (Page == mpConnected) {
        Status->SetIcon(TManagerStatus::siBusy);
        Status->SetPanelMessage(1, 666);
        if (session->Properties.HAMember && ModulePresent(IHA::Binding(), "HASynchronize"))
            IHA::HASynchronize(session);
        if (session->RebootNeeded) {
            int hidden = 0;
            // This call and the one after the question form a pair around it and must share the
            // same hidden value.
            session->HideWaitForm(false, hidden);
            const bool reboot = AskYesNo(GlobalTranslationContainer().GetMessage(1641));
            session->HideWaitForm(true, hidden);
            // The reason is raised only when the appliance accepted the reboot; a refused one
            // would leave nothing to wait for.
            if (reboot && ModulePresent(ISystem::Binding(), "SystemReboot") && ISystem::SystemReboot(session, nullptr))
                raisedReasons |= 1u << rrReboot;
        }
    }
    // Must precede the closing, during which the session may already report Disconnected.
    DisconnectFlags |= kDisconnectAsked;
    Login.Item()->CloseSession(true);
    return !session->IsAuthenticated();
}

// Asks unless silent, closes, shows the disconnected page, then reconnects if there is a reason.
// An explicit reason goes before those raised by CloseSession, which count only if reasonMask
// allows them. The result tells whether the session closed, not whether a reconnection worked.
bool TforManagerView::Disconnect(bool silent, uint8_t reason, uint8_t reasonMask)
{
    // Lets waiting events run with user input held back; the connection is tested afterwards
    // because one of them may have changed it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!silent && IsConnected() && GetDisconnectConfirmationSetting()
        && !AskYesNo(GlobalTranslationContainer().GetMessageFmt(649, {Client()->Address()})))
        return false;
    CloseStrayForms(&main_);
    bool closed = false;
    uint8_t raised = 0;
    {
        TWaitBracket bracket(*this);
        closed = CloseSession(raised);
        if (closed)
            SetPage(mpDisconnected);
    }
    if (IsConnected())
        return closed;
    const uint8_t reasons = reasonMask & raised;
    if (reason != rrNone) {
        ReconnectManagerView(reason);
    } else if (reasons != 0) {
        // The lowest reason wins and only one reconnection is tried. With bits 2 and 4 set (20),
        // bit 1 is passed over and reason 2 is used.
        for (uint8_t lowest = 1; lowest <= 4; ++lowest)
            if ((reasons & (1u << lowest)) != 0) {
                ReconnectManagerView(lowest);
                break;
            }
    } else if (global_) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return closed;
}

// Waits in a dialog for the appliance to come back, then repeats the last login with its host,
// read-only and force choices. False without waiting when the setting is off, and also when the
// user gives up.
bool TforManagerView::ReconnectManagerView(uint8_t reason)
{
    if (reason == rrNone || !TTavrikConfiguration().GetReconnectAfterUpdate())
        return false;
    if (!WaitForAppliance(Login.Last.Host, reason))
        return false;
    return Connect(Login.Last.ReadOnly, Login.Last.Force);
}

TfrmManagerBasic* TforManagerView::PageFrame(TManagerPage page) const
{
    // The cast gives both branches a common type; two different derived pointers would not convert
    // to each other.
    return page == mpConnected ? static_cast<TfrmManagerBasic*>(frmConnected) : frmDisconnect;
}

void TforManagerView::SetPage(TManagerPage page)
{
    // The timers change hands while Page still names the old page. The same page given again skips
    // this but is still refreshed by ShowPage.
    if (page != Page) {
        PageFrame(Page)->SetAllowTimer(false, true);
        PageFrame(page)->SetAllowTimer(true, false);
    }
    Page = page;
    ShowPage();
}

void TforManagerView::ShowPage()
{
    Status->Refresh();
    // Page is read at each call: the commands of the main window come back only on the connected
    // page, while the button and the modules are enabled again on either.
    const auto enable = [this](bool enabled) {
        main_.EnableConnectedCommands(enabled && Page == mpConnected);
        frmConnected->btDisconnect->setEnabled(enabled);
        frmConnected->frmMngModules->setEnabled(enabled);
    };
    enable(false);
    // Declared after enable, which it refers to, so it runs before that goes away. The commands
    // return even if filling the page throws.
    TFinally again{[&enable] { enable(true); }};
    const bool connected = Page == mpConnected;
    // The page is filled before it is brought to the front.
    PageFrame(Page)->UpdateControls(Login.Item(), true);
    pcCenter->setCurrentWidget(connected ? tbConnected : tbDisconnect);
    if (connected) {
        ShowCaption(ManagerViewCaption(true, Client()));
        Status->SetIcon(TManagerStatus::siConnected);
    } else {
        ShowCaption(ManagerViewCaption(false, nullptr));
        Status->SetIcon(TManagerStatus::siNotConnected);
        Status->SetTexts(std::string(), GlobalTranslationContainer().GetMessage(17));
    }
    PageFrame(Page)->AfterShow();
    // Editing the book reloads it and clears the session pool, so the command is offered only
    // while disconnected.
    main_.EnableAddressBookCommand(!connected);
}

void TforManagerView::ShowCaption(const std::string& caption)
{
    // Through the view, which keeps it also while the window is being updated.
    if (View != nullptr)
        View->SetCaption(caption);
    else
        SetCaption(caption);
}

TProject& TforManagerView::Project()
{
    return main_.Project();
}

// Switches the view to a client of the address book. If it is already the connected one the window
// is just raised; otherwise a no to the switch, or a session that will not close, leaves the
// present connection in place.
bool TforManagerView::ConnectClient(TClient* client)
{
    if (client == nullptr)
        return false;
    if (client == Client() && IsConnected()) {
        raise();
        return true;
    }
    BeginViewUpdate();
    TFinally end{[this] { EndViewUpdate(); }};
    if (IsConnected()) {
        const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
        TClient* current = Client();
        if (!AskYesNo(messages.GetMessageFmt(2217, {client->Address(), current->Address()})))
            return false;
        // A ghost client's session is closed without this question; for others a yes leaves the
        // session open while the view moves on.
        const bool keepOpen = !current->Ghosted && AskYesNo(messages.GetMessageFmt(2218, {current->Address()}));
        if (!keepOpen) {
            uint8_t raised = 0;
            if (!CloseSession(raised)) {
                ShowMessage(messages.GetMessageFmt(2219, {current->Address()}), kMessageError);
                return false;
            }
        }
    }
    Login.UseClient(client);
    // The read-only and force choices come from the disconnected page's fields, not from the
    // address book entry.
    const TLoginData fields = frmDisconnect->frmMngDirect->LoginFromFields();
    return Connect(fields.ReadOnly, fields.Force);
}

void TforManagerView::ReloadAddressBook(bool keepPath)
{
    if (global_)
        return;
    // The pool's entries refer to the book's clients: they go before the book is read.
    Login.Forget();
    // Both pages drop their session item before the pool is emptied, or they would keep pointing
    // to entries that are gone.
    frmDisconnect->ForgetSessionItem();
    frmConnected->ForgetSessionItem();
    pool_->Clear();
    LoadManagerProject(Project(), keepPath);
    // The old client went with the old book, so the login starts over with a ghost one.
    Login.UseClient(MakeGhostClient(ConsoleLogin()));
}

// Edits and rereads the book, even after a cancelled edit, then connects to the entry chosen in
// the editor. The update ends before that, so the connection runs under its own.
void TforManagerView::EditAddressBook()
{
    std::string chosen;
    {
        BeginViewUpdate();
        TFinally end{[this] { EndViewUpdate(); }};
        TProject& project = Project();
        std::string password = project.Password();
        std::string name;
        if (RunAddressBookEditor(project, password, name))
            chosen = name;
        if (!password.empty())
            project.KeepFile(project.FileName(), password);
        ReloadAddressBook(true);
        ShowPage();
    }
    if (Page != mpDisconnected || chosen.empty() || !Project().IsLoaded())
        return;
    // Looked up by name because the reload has replaced the client objects the editor worked with.
    if (TClient* client = Project().Clients().FindByName(chosen, false))
        ConnectClient(client);
}

void TforManagerView::BeginModuleCall()
{
    frmConnected->BeginModuleCall();
}

void TforManagerView::EndModuleCall()
{
    // The main window takes no input until the pages have caught up with what the module changed.
    main_.setEnabled(false);
    TFinally enable{[this] { main_.setEnabled(true); }};
    frmConnected->EndModuleCall();
    ShowPage();
}

void TforManagerView::SetBusy(bool busy)
{
    frmDisconnect->SetRedrawLocked(busy);
    frmConnected->SetRedrawLocked(busy);
}

// Each call needs its EndViewUpdate, which releases in the opposite order: the pages first, the
// form last.
void TforManagerView::BeginViewUpdate()
{
    TforViewForm::BeginViewUpdate();
    frmDisconnect->Lock();
    frmConnected->Lock();
}

void TforManagerView::EndViewUpdate()
{
    frmConnected->Unlock();
    frmDisconnect->Unlock();
    TforViewForm::EndViewUpdate();
}

// Without the client in use there is nothing to manage, so the session ends without a question;
// other entities are ignored.
void TforManagerView::EntityRemoved(TEntity* entity)
{
    if (entity != nullptr && entity == Client())
        Disconnect(true, rrNone, kAnyReconnectReason);
}

// Decides whether the window may close and leaves in DisconnectOnClose whether closeEvent must end
// the session too. A view being created or updated refuses.
bool TforManagerView::CanClose()
{
    switch (State()) {
    case vfsCreating:
    case vfsUpdating:
        return false;
    case vfsClosed:
        DisconnectOnClose = false;
        return true;
    case vfsClosingByContext:
        DisconnectOnClose = true;
        return true;
    default:
        break;
    }
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    if (!global_) {
        DisconnectOnClose = true;
        // At most one question is asked: when quitting is to be confirmed, the one about
        // disconnecting is left out.
        if (GetQuitConfirmationSetting())
            return AskYesNo(messages.GetMessage(648));
        if (IsConnected() && GetDisconnectConfirmationSetting())
            return AskYesNo(messages.GetMessageFmt(649, {Client()->Address()}));
        return true;
    }
    if (Page != mpConnected) {
        DisconnectOnClose = true;
        return true;
    }
    // Yes closes window and session, No closes the window and leaves the session open, and Cancel
    // keeps both. With confirmation turned off the answer counts as yes.
    const int answer = GetDisconnectConfirmationSetting()
        ? AskYesNoCancel(messages.GetMessageFmt(649, {Client()->Address()}))
        : mrYes;
    DisconnectOnClose = answer == mrYes;
    return answer == mrYes || answer == mrNo;
}

void TforManagerView::closeEvent(QCloseEvent* event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    if (Page == mpConnected && DisconnectOnClose) {
        BeginViewUpdate();
        uint8_t raised = 0;
        // The session is closed before the window, so a session that stays authenticated can still
        // keep the window open. Raised reasons are dropped, as no view remains to reconnect.
        const bool closed = CloseSession(raised);
        EndViewUpdate();
        if (!closed) {
            event->ignore();
            return;
        }
    }
    TforViewForm::closeEvent(event);
}

void TforManagerView::showEvent(QShowEvent* event)
{
    TforViewForm::showEvent(event);
    if (!global_) {
        // The only window of manager mode: no system menu to minimise, restore or close it.
        if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            window->setWindowFlags(Qt::FramelessWindowHint);
            window->showMaximized();
        }
    }
    if (Page == mpDisconnected)
        Status->ShowWelcome();
}

// Must run before the main window is asked for a manager view or a connection. The view starts
// with no client and so on the disconnected page; the connector answers false for a view of
// another class.
void RegisterManagerView()
{
    TforMain::RegisterViewWindow(vtManager, [](TforMain& main, TView& view) -> TforViewForm* {
        return new TforManagerView(&view, main, nullptr);
    });
    TforMain::ManagerConnector() = [](TforViewForm& view, const TLoginData& login) {
        auto* manager = qobject_cast<TforManagerView*>(&view);
        return manager != nullptr && manager->ConnectWith(login);
    };
}
