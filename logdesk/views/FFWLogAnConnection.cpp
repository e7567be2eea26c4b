// The analysis window's connection to an appliance: from the command line,

#include "logdesk/views/UBrowser.h"
// an address-book entry or the connection dialog; the session's states, the
// check of the appliance's serial number against the address book, the
// appliance without logs, and the programs started for the appliance.

#include "logdesk/views/FFWLogAn.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/FSerialDialogs.h"
#include "compo/ZELConnectButton.h"
#include "compo/ZelMessageDlg.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OTrust.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LaunchArguments.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/ZelNodeList.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QTreeWidget>

namespace {

// The rights a connection asks for: modify, base, log and log_read.
constexpr uint32_t kRequestedRights = 4194317;
// The lowest bit of the requested rights. ConnectToAppliance takes it out for a read-only user:
// 4194317 becomes 4194316 and the other rights stay.
constexpr uint32_t kModifyRight = 1;

// The English wording is the key here, so editing a literal passed to it also changes which
// translation is looked up. Numbered goes by message number instead.
const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

std::string Numbered(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

// Replaces session_ and ties it to this window, but does not connect. ConnectToAppliance calls
// FreeSession before it, so that the container no longer points to the old session, and Connect
// after it, once the callbacks are in place. The order here is address, login, password, whereas
// ConnectToAppliance takes the password before the login; all are strings, so the compiler accepts
// a swap.
void TforFwLogdesk::CreateSession(const std::string& address, const std::string& login, const std::string& password)
{
    // The session owns its thread: connecting then waits for the login.
    session_ = std::make_unique<TFirewallSession>(&sessionThreads_, address, login, password, TSessionOptions {});
    // A new session starts with no disconnection asked for. Left true from the session before, it
    // would make ConnectionStateChange keep silent about a connection that is really lost.
    disconnectAsked_ = false;
    session_->OnStatusChanged = [this](TTcpClientItem*, TConnectionStatus state, const std::string& text) {
        ConnectionStateChange(state, text);
    };
    session_->OnSerialCheck = [this](TTcpClientItem* client, void*, const std::string& serial) {
        return CheckApplianceSerial(client, serial);
    };
    session_->OnProgress = [](TTcpClientItem*, void*, int64_t, int64_t) {};
    // A password change is turned down whatever the host: the session gets back an empty password,
    // changed as false and the false of RefusePasswordChange, which only tells the user.
    session_->OnPasswordChange = [this](TTcpClientItem*, void*, const std::string&, std::string& newPassword,
                                        bool& changed) {
        newPassword.clear();
        changed = false;
        return RefusePasswordChange(session_->Host);
    };
    session_->RequestedLevel = kRequestedRights;
    // The container gets a plain pointer while session_ keeps the ownership, so FreeSession has to
    // take the pointer back before the session is destroyed.
    container_->SetSession(session_.get());
}

// Settles the host, login and password, frees the former session, then creates and connects a new
// one. Several failing paths return with the busy state still on; ConnectAndReadAppliance clears
// it afterwards, so a new caller would have to do the same. A std::exception on the way is traced
// and counts as not connected.
bool TforFwLogdesk::ConnectToAppliance(bool useGiven, const std::string& address, const std::string& password,
                                       const std::string& login)
{
    try {
        TZELConnectButton dialog;
        dialog.Address = configuration_.Read(TLogdeskText::LastFirewallIP);
        dialog.User = configuration_.Read(TLogdeskText::LastUserLogin);
        dialog.ReadOnlyUser = true;
        // The wait window of the former session is closed first, so that it does not stay up
        // beside the connection dialog.
        if (session_ && session_->WaitForm())
            session_->WaitForm()->HideWait(true);
        std::string host = address, user = login, secret = password;
        // Given values without an address are not enough: the dialog then opens even with useGiven
        // true, and its three values replace those given.
        if (!useGiven || address.empty()) {
            // Cancelling returns before FreeSession, so a session already logged in keeps running.
            // The trust test below leaves it untouched in the same way.
            if (!dialog.Execute(this))
                return false;
            host = dialog.Address;
            user = dialog.User;
            secret = dialog.Password;
        }
        // Without the trust values no login signature verifies: say what to
        // set, not a wrong password, once a login is about to be tried.
        const std::string trustProblem = LoginTrustProblem();
        if (!trustProblem.empty()) {
            Trace("ConnectToAppliance: " + trustProblem);
            ZelShowMessage(trustProblem, kMessageError);
            return false;
        }
        SetBusy(true);
        // Noted before the outcome is known, so a failed attempt replaces them too.
        // ConnectToNamedAppliance compares them only while a session is logged in.
        lastAddress_ = host;
        lastLogin_ = user;
        FreeSession();
        // This has to follow FreeSession, which goes through MarkApplianceDisconnected and so sets
        // cfApplianceFailure. Cleared earlier, the new attempt would start out marked as failed.
        container_->Source().Flags &= ~(cfApplianceConnected | cfApplianceFailure);
        CreateSession(host, user, secret);
        // ReadOnlyUser was set to true above and only the dialog can change it. A connection made
        // with given values therefore never asks for the modify right.
        if (dialog.ReadOnlyUser)
            session_->RequestedLevel &= ~kModifyRight;
        if (IWaitForm* wait = session_->WaitForm())
            wait->ShowWait(Message("Connecting") + " ...");
        // The callbacks run while this call waits: ConnectionStateChange updates the status and
        // CheckApplianceSerial may put a question to the user and save the address book.
        session_->Connect();
        if (IWaitForm* wait = session_->WaitForm())
            wait->HideWait(true);
        // Success is read from the session's state, not from Connect. A refused login or serial
        // number and a timeout all end here, with session_ still existing but not logged in.
        if (!session_->IsAuthenticated()) {
            ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1044, {host}), kMessageInformation);
            return false;
        }
        // Written only after a login, so a mistyped address does not become the next proposal of
        // the dialog.
        configuration_.Write(TLogdeskText::LastFirewallIP, host);
        configuration_.Write(TLogdeskText::LastUserLogin, user);
        container_->Source().Flags = (container_->Source().Flags | cfApplianceConnected) & ~cfApplianceFailure;
        // Failing to read the options is only traced; the appliance still counts as connected.
        if (!session_->ReadSystemData())
            Trace("The options of " + host + " could not be read");
        return true;
    } catch (const std::exception& error) {
        SetBusy(false);
        Trace("ConnectToAppliance: " + ClassNameOf(error) + " " + error.what());
        return false;
    }
}

// The result means "connected, but without logs", not success: false comes back both for a failed
// connection and for an appliance with logs. Callers therefore combine it with IsAuthenticated.
bool TforFwLogdesk::ConnectAndReadAppliance(bool useGiven, const std::string& address, const std::string& password,
                                            const std::string& login)
{
    bool withoutLogs = false;
    if (ConnectToAppliance(useGiven, address, password, login)) {
        // An appliance that logs in but cannot be read is marked disconnected, and the result
        // stays false.
        if (!container_->ReadApplianceInfo()) {
            container_->CheckConnection();
            MarkApplianceDisconnected();
        } else {
            withoutLogs = !container_->ApplianceHasLogs();
            // With useGiven false the session stays logged in here even without logs.
            // ApplianceNodeClick relies on that: it then disconnects and opens the syslog source
            // instead.
            if (useGiven && withoutLogs) {
                ZelShowMessage(Message("This firewall does not contain logs.\r\n\r\n- No connection needed to watch "
                                       "logs\r\n\r\n- Choose \"Syslog\" menu to watch logs\r\n\r\n- Logdesk uses "
                                       "files stored by the syslog service :\r\n  Install syslog service on your "
                                       "station\r\n\r\n- Be sure the Firewall send logs to your station :\r\n  "
                                       "Configure it with Manager."),
                               kMessageWarning);
                MarkApplianceDisconnected();
            }
        }
    }
    SetBusy(false);
    return withoutLogs;
}

// With connected true a session must exist, as its serial number is read. The callers keep to
// this: withoutLogs can be true only after a login, and MarkApplianceDisconnected ends the session
// without destroying it.
void TforFwLogdesk::ShowConnectionStatus(bool connected)
{
    SetStatusText(connected ? Message("Directly connected to firewall") + " " + session_->ApplianceInfo.Serial
                            : Message("Not Connected to Firewall"));
}

bool TforFwLogdesk::ConnectOnOpen()
{
    SetStatusText(Message("Query computing ..."));
    const TLogdeskCommandLine& line = configuration_.CommandLine();
    bool withoutLogs = false;
    // A command line naming only a database connects no appliance.
    if (!line.Address.empty() && !line.Login.empty() && !line.Password.empty())
        withoutLogs = ConnectAndReadAppliance(true, line.Address, line.Password, line.Login);
    else if (line.Database.empty() && configuration_.Read(TLogdeskFlag::ConnectOnOpen))
        withoutLogs = ConnectAndReadAppliance(false, "", "", "");
    // An appliance without logs counts as a success even when it was disconnected again, so the
    // caller does not take it for a failed connection.
    const bool result = (session_ && session_->IsAuthenticated()) || withoutLogs;
    ShowConnectionStatus(result);
    container_->UseAppliance();
    return result;
}

// Keeps a session that already fits, else asks for its end and connects anew. Address and login
// are compared without regard to case, so "admin" and "Admin" are the same user; the password is
// not compared.
bool TforFwLogdesk::ConnectToNamedAppliance(bool useGiven, const std::string& address, const std::string& login,
                                            const std::string& password)
{
    if (session_ && session_->IsAuthenticated() &&
        (!SameText(address, lastAddress_) || !SameText(login, lastLogin_)))
        container_->SelectTime().DisconnectClick();
    bool withoutLogs = false;
    // Tested again because the disconnection above may have just ended the session. When the
    // running one fits, nothing is read again and withoutLogs stays false.
    if (!session_ || !session_->IsAuthenticated())
        withoutLogs = ConnectAndReadAppliance(useGiven, address, password, login);
    const bool result = (session_ && session_->IsAuthenticated()) || withoutLogs;
    ShowConnectionStatus(result);
    if (result)
        chosenSource_ = session_->ApplianceInfo.Serial;
    container_->UseAppliance();
    return result;
}

void TforFwLogdesk::ApplianceNodeClick()
{
    ClearViews();
    const TZelNode* node = sourceNodes_->NodeOf(tvSources->currentItem());
    const std::string caption = node ? node->Caption : std::string();
    // Three cases follow: a caption naming an appliance of the book connects with the values of
    // its entry; another caption uses the command line when it has address, login and password,
    // else the dialog; "New..." opens the address book editor.
    const TABItem* entry = addressBook_.FindByName(caption);
    if (entry && entry->GetCategory() == acFirewall) {
        ConnectToNamedAppliance(true, entry->GetText(abfAddress), entry->GetText(abfLogin),
                                entry->GetText(abfPassword));
    } else if (caption != Message("New...")) {
        const TLogdeskCommandLine& line = configuration_.CommandLine();
        const bool given = !line.Address.empty() && !line.Login.empty() && !line.Password.empty();
        ConnectToNamedAppliance(given, line.Address, line.Login, line.Password);
    } else {
        TAddressBookV2Ckp editedBook(true, std::string());
        std::string passPhrase = configuration_.GetPassPhrase();
        std::string chosen;
        if (ShowAddressBookEditor(editedBook, passPhrase, chosen, nullptr, uint8_t(1u << acFirewall),
                                  addressBook_.FileName(), false, true, -1, this) &&
            addressBook_.Open(passPhrase, false)) {
            // Kept only once the book has opened with it, and before connecting:
            // CheckApplianceSerial saves the book with the configuration's pass phrase, which must
            // be the new one by then.
            configuration_.SetPassPhrase(passPhrase);
            if (TABItem* made = addressBook_.FindByName(chosen); made && made->GetCategory() == acFirewall &&
                ConnectToNamedAppliance(true, made->GetText(abfAddress), made->GetText(abfLogin),
                                        made->GetText(abfPassword)) &&
                session_->IsAuthenticated()) {
                // ConnectToNamedAppliance is also true for an appliance without logs that was
                // disconnected again, hence the separate login test before its serial number is
                // stored.
                made->SetText(abfSerial, session_->ApplianceInfo.Serial);
                if (!addressBook_.SaveWith(passPhrase))
                    ZelShowMessage(addressBook_.SaveError, kMessageError);
            }
        }
    }
    // A failed connection refreshes the window too. Only a session still logged in to an appliance
    // without logs leads to the syslog files.
    if (!session_ || !session_->IsAuthenticated() || container_->ApplianceHasLogs()) {
        RefreshAll();
    } else {
        MarkApplianceDisconnected();
        OpenSyslogSource();
    }
}

void TforFwLogdesk::ConnectionStateChange(TConnectionStatus state, const std::string& text)
{
    auto hideWait = [this] {
        if (session_ && session_->WaitForm())
            session_->WaitForm()->HideWait(true);
    };
    // Copied before the switch, so that the message of a lost connection can name the appliance
    // after MarkApplianceDisconnected has run. It is empty without a session.
    const std::string serial = session_ ? session_->ApplianceInfo.Serial : std::string();
    switch (state) {
    case ConnectionStatus::Resolving:
        SetStatusText(Numbered(1508));
        break;
    case ConnectionStatus::Connecting:
        SetStatusText(Numbered(33));
        break;
    case ConnectionStatus::Connected:
        SetStatusText(Numbered(35));
        break;
    case ConnectionStatus::Disconnected:
    case ConnectionStatus::DisconnectedGracefully: {
        // The wait window goes before any message appears. Both ends set the status text, but only
        // the graceful one also opens a message.
        hideWait();
        MarkApplianceDisconnected();
        // The end of a session the user disconnected keeps the status that says so.
        if (disconnectAsked_)
            break;
        const std::string lost = GlobalTranslationContainer().GetMessageFmt(1045, {serial});
        SetStatusText(lost);
        if (state == ConnectionStatus::DisconnectedGracefully)
            ZelShowMessage(lost, kMessageInformation);
        break;
    }
    case ConnectionStatus::StatusText:
        SetStatusText(text);
        break;
    case ConnectionStatus::ConnectTimeout:
    case ConnectionStatus::ReadTimeout: {
        hideWait();
        // The session's own error text comes first; the general messages, 1526 for connecting and
        // 1527 for reading, serve only when it is empty.
        const std::string error = session_ ? session_->GetErrorText() : std::string();
        if (!error.empty())
            ZelShowMessage(error, kMessageError);
        else
            ZelShowMessage(Numbered(state == ConnectionStatus::ConnectTimeout ? 1526 : 1527), kMessageWarning);
        break;
    }
    case ConnectionStatus::Aborted:
        hideWait();
        MarkApplianceDisconnected();
        ZelShowMessage(Numbered(1510), kMessageWarning);
        break;
    case ConnectionStatus::Authenticating:
        SetStatusText(Numbered(34));
        break;
    case ConnectionStatus::Authenticated:
        SetStatusText(Numbered(1511));
        break;
    case ConnectionStatus::AuthenticationFailed:
        ZelShowMessage(Numbered(1409), kMessageInformation);
        SetStatusText(Numbered(1409));
        break;
    case ConnectionStatus::SignatureRefused:
        hideWait();
        ZelShowMessage(LoginSignatureRefusedText(), kMessageError);
        SetStatusText(ConnectionStatusText(state));
        break;
    case ConnectionStatus::UnknownProtocol:
        SetStatusText(Numbered(1415));
        break;
    case ConnectionStatus::UnknownError:
        hideWait();
        MarkApplianceDisconnected();
        SetStatusText(Numbered(1413));
        break;
    case ConnectionStatus::ConnectionRefused:
        SetStatusText(Numbered(1525));
        break;
    case ConnectionStatus::SocketError:
        SetStatusText(Numbered(1513));
        break;
    case ConnectionStatus::UserLimitReached:
        SetStatusText(Numbered(1410));
        break;
    case ConnectionStatus::NoCommandVersion:
    case ConnectionStatus::VersionRefused:
        ZelShowMessage(Numbered(1640), kMessageWarning);
        SetStatusText(Numbered(1640));
        break;
    default:
        break;
    }
    // The cases leave the switch by break and not by return, so states without a case of their own
    // are traced as well.
    Trace("Connection state " + std::to_string(StatusIndex(state)) + " " + ConnectionStatusText(state));
}

// Compares the reported serial number with the one stored for this address. Equal numbers pass
// silently; a different or a missing one needs the user's consent, which also stores the new
// number. With "A1" stored and "B2" reported, the question ends in "[A1 / B2]"; after a yes, "B2"
// passes unasked next time.
bool TforFwLogdesk::CheckApplianceSerial(TTcpClientItem* client, const std::string& serial)
{
    if (!client || !session_)
        return true;
    TABItem* entry = nullptr;
    // The first appliance entry with exactly this address wins. Unlike in ConnectToNamedAppliance,
    // case counts here.
    for (int i = 0; i < addressBook_.CountOfType(acFirewall) && !entry; ++i)
        if (TABItem* item = addressBook_.GetItemOfType(acFirewall, i); item->GetText(abfAddress) == session_->Host)
            entry = item;
    bool accepted = true;
    if (entry) {
        const std::string stored = entry->GetText(abfSerial);
        if (!stored.empty() && stored != serial) {
            accepted = ZelConfirm(Numbered(1461) + " [" + stored + " / " + serial + "]", kMessageWarning);
            if (accepted) {
                entry->SetText(abfSerial, serial);
                // A failed save is shown but does not undo the consent: the connection goes on and
                // the entry in memory keeps the new number.
                if (!addressBook_.SaveWith(configuration_.GetPassPhrase()))
                    ZelShowMessage(addressBook_.SaveError, kMessageError);
            }
        } else if (stored.empty()) {
            accepted = AskUnknownSerial(GlobalTranslationContainer().GetMessageFmt(873, {session_->Host, serial}));
            if (accepted) {
                entry->SetText(abfSerial, serial);
                if (!addressBook_.SaveWith(configuration_.GetPassPhrase()))
                    ZelShowMessage(addressBook_.SaveError, kMessageError);
            }
        }
    }
    if (accepted)
        session_->ApplianceInfo.Serial = serial;
    return accepted;
}

bool TforFwLogdesk::RefusePasswordChange(const std::string& host)
{
    ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1200, {host}), kMessageWarning);
    return false;
}

// Sets the flags, ends a session still logged in and refreshes the panels; session_ itself stays.
// ConnectionStateChange calls it too when a session has ended, and the login test keeps such a
// session from being disconnected a second time.
void TforFwLogdesk::MarkApplianceDisconnected()
{
    container_->Source().Flags = (container_->Source().Flags & ~cfApplianceConnected) | cfApplianceFailure;
    if (session_ && session_->IsAuthenticated()) {
        session_->Disconnect();
        container_->SelectTime().ShowTitle(Message("Disconnected."), "");
    }
    UpdateSourcePanels();
}

void TforFwLogdesk::FreeSession()
{
    MarkApplianceDisconnected();
    // The container must drop its pointer before reset destroys the session, or it would be left
    // pointing to freed memory.
    container_->SetSession(nullptr);
    session_.reset();
}

void TforFwLogdesk::LaunchProgramForAppliance(const TPath& programPath)
{
    // Only the configuration program is replaced by the web page, and only from command version 8
    // on. For version 7, or for the monitor at any version, the program itself is started.
    if (session_ && session_->GetCommandVersion() > 7 && programPath == TTavrikConfiguration().GetManagerExePath()) {
        const QUrl url = WebAdministrationUrl(session_->Host, session_->Login);
        if (url.isEmpty())
            ZelShowMessage(TranslateResourceString("Could not start") + " https://" + session_->Host, kMessageError);
        else
            OpenInBrowser(url);
        return;
    }
    // Without a session the program still starts, with empty connection values and the pass phrase
    // of the address book.
    const TCompanionLaunch launch =
        session_ ? BuildLaunchArguments(session_->Host, session_->Login, session_->Password, configuration_.GetPassPhrase())
                 : BuildLaunchArguments("", "", "", configuration_.GetPassPhrase());
    QString error;
    if (!StartCompanionProgram(PathToQString(programPath), launch, error))
        ZelShowMessage(QStringToAnsi(error), kMessageError);
}
