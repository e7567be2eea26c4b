/*
 * Selects an appliance's entry in the session pool, opens its session with the rights asked for
 * and decides whether its version can be managed here. Use, UseClient or UseLogin must set item_
 * before Open, which relies on it without a test. Open then calls CheckFirmware, which calls
 * AskVersion, and records the login only when they agree. Direct logins get ghost clients held in
 * a list for the whole program, so the raw pointers kept by pool entries stay valid.
 */
#include "console/manager/OManagerLogin.h"

#include "console/dialogs/UToolsLaunch.h"
#include "console/project/OObjects.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"
#include "compo/Translator.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <memory>
#include <vector>

namespace {

// The command versions this console manages itself.
constexpr int kLowestSupported = 9, kHighestSupported = 9;
// Bits 0 to 24, that is 0x1FFFFFF; ConnectLevel clears from it the rights that are not wanted.
constexpr uint32_t kAllRights = (1u << 25) - 1;

// The ghost clients of direct logins: the pool's entries refer to them and
// may outlive the view that made them, so they last as long as the program.
std::vector<std::unique_ptr<TClient>>& GhostClients()
{
    // The list holds pointers, so when it grows the clients themselves do not move and addresses
    // handed out earlier remain good.
    static std::vector<std::unique_ptr<TClient>> ghosts;
    return ghosts;
}

} // namespace

// Prefers the firmware text the appliance gave and falls back on the session's version when that
// is empty.
std::string ApplianceVersionText(const TFirewallSession& session)
{
    return session.Properties.FirmwareVersion.empty() ? session.Version.GetAsString()
                                                      : session.Properties.FirmwareVersion;
}

// The result is the kind that ConfirmVersionCompatibility acts on: 1 to 5 give 0, 6 and 7 give 1,
// 8 and 9 give 2, 0 and anything from 10 give 3. Version 0 and the pair 6 and 7 are tested first
// because the range test below would class them as 0.
int ClassifyApplianceVersion(uint8_t version)
{
    if (version == 0)
        return 3;
    if (version == 6 || version == 7)
        return 1;
    if (version <= kHighestSupported)
        return version < kLowestSupported - 1 ? 0 : 2;
    return 3;
}

// Kind 1 has no text. Kind 2 takes its two versions in the opposite order to the others, so the
// arguments must stay matched to their message.
std::string VersionCompatibilityMessage(int kind, const std::string& consoleVersion,
                                        const std::string& applianceVersion, bool interactive)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    std::string text;
    switch (kind) {
    case 0: text = messages.GetMessageFmt(2159, {consoleVersion, applianceVersion}); break;
    case 2: text = messages.GetMessageFmt(2158, {applianceVersion, consoleVersion}); break;
    case 3: text = messages.GetMessageFmt(2157, {consoleVersion, applianceVersion}); break;
    default: return std::string();
    }
    if (!interactive)
        return Trim(text);
    // The message's own closing question gives way to message 1193: "Old version.\r\nContinue?" is
    // cut to "Old version." before the new question is added. A text without a line break is kept
    // whole.
    if (text.find('?') != std::string::npos) {
        const size_t lastBreak = text.rfind("\r\n");
        if (lastBreak != std::string::npos)
            text = text.substr(0, lastBreak);
        text = Trim(text);
    }
    return Trim(text) + "\r\n\r\n" + messages.GetMessage(1193);
}

// Kind 1 passes without a word. Otherwise an interactive call asks for any kind, while a call that
// is not interactive asks for kind 2 and merely shows the message and refuses for 0 and 3.
bool ConfirmVersionCompatibility(int kind, TFirewallSession& session, bool interactive)
{
    if (kind == 1)
        return true;
    const std::string text
        = VersionCompatibilityMessage(kind, GetProgramVersionText(), ApplianceVersionText(session), interactive);
    int hidden = 0;
    // The two HideWaitForm calls form a bracket and share hidden, so the answer is kept in result
    // instead of being returned from between them.
    session.HideWaitForm(false, hidden);
    bool result = false;
    if (interactive || kind == 2)
        result = session.Confirm(text, interactive ? 0 : 2, 0);
    else
        session.ShowMessage(text, 1, 0);
    session.HideWaitForm(true, hidden);
    return result;
}

// The values are assigned by position, so this line depends on the order of the fields in
// TLoginData. The two flags come from the caller, the rest from the session.
void LoginFromSession(const TFirewallSession& session, bool readOnly, bool force, TLoginData& login)
{
    login = {session.Host, session.Login, session.Password, readOnly, force};
}

// Address and user are compared without regard to case, the password exactly. The readOnly and
// force flags play no part, so a login that differs only in them still matches.
bool ClientMatchesLogin(const TClient* client, const TLoginData& login)
{
    return client != nullptr && SameText(client->Address(), login.Host) && SameText(client->Login(), login.User)
        && client->Password() == login.Password;
}

std::string GhostClientName(const TLoginData& login)
{
    if (login.User.empty() || login.Host.empty())
        return "Ghost";
    return Format("Ghost_%s@%s", {login.User, login.Host});
}

std::unique_ptr<TClient> NewGhostClient(const TLoginData& login)
{
    auto client = std::make_unique<TClient>(GhostClientName(login), true);
    client->SetAddress(login.Host);
    client->SetLogin(login.User);
    client->SetPassword(login.Password);
    return client;
}

void EnsureClientFirmware(TClient& client)
{
    // The carriage return is the fallback value that marks a missing attribute, so a stored
    // version is left alone. The version set here is provisional: Open replaces it with the
    // appliance's own.
    if (client.Attributs().GetValue("Firmware", "\r") == "\r")
        client.Attributs().SetValue("Firmware", "7.0.0");
}

bool ModulePresent(TModuleBinding& binding, const char* exportName)
{
    if (binding.LoadOptional(ApplicationRepository()))
        return true;
    DebugTraceFmt("%s not mapped !!!", {exportName}, 0, false);
    return false;
}

// Compares addresses only and never reads the client, so it can be asked about a pointer whose
// object is already gone.
bool IsGhostClient(const TSessionClient* client)
{
    for (const std::unique_ptr<TClient>& ghost : GhostClients())
        if (ghost.get() == client)
            return true;
    return false;
}

TClient* MakeGhostClient(const TLoginData& login)
{
    std::unique_ptr<TClient> ghost = NewGhostClient(login);
    EnsureClientFirmware(*ghost);
    GhostClients().push_back(std::move(ghost));
    return GhostClients().back().get();
}

TManagerLogin::TManagerLogin(TSessionList* pool)
    : pool_(pool)
{
}

// Looks for item_ in the pool by address before touching it, since the entry may have been
// deleted. An entry still held must lose its handler, which captures this object.
TManagerLogin::~TManagerLogin()
{
    // The pool may have been cleared at the end of the run: only an entry it still holds is touched.
    bool held = false;
    if (pool_ != nullptr)
        for (int i = 0; i < pool_->Count(); ++i)
            held = held || pool_->Items(i) == item_;
    if (!held || item_ == nullptr)
        return;
    item_->OnStatus = nullptr;
    // The client is not read: a book's client may be gone with its project.
    if (IsGhostClient(item_->Client()))
        pool_->Cleanup(nullptr);
}

// Null when there is no entry and also when the entry's client is not a TClient. The cast reads
// the client, which must therefore still exist.
TClient* TManagerLogin::Client() const
{
    return item_ != nullptr ? dynamic_cast<TClient*>(item_->Client()) : nullptr;
}

bool TManagerLogin::IsConnected() const
{
    return item_ != nullptr && item_->IsConnected();
}

// Moves the status handler from the former entry to the new one; choosing the same entry again
// changes nothing. A former entry that is closed and belongs to a ghost is cleaned out, with the
// new entry passed as the one to spare. item_ changes only after that, because Client() reads it.
void TManagerLogin::Use(TSessionItem* item)
{
    if (item == item_)
        return;
    if (item_ != nullptr) {
        item_->OnStatus = nullptr;
        const TClient* current = Client();
        if (!item_->IsConnected() && current != nullptr && current->Ghosted)
            pool_->CleanupExcept(item);
    }
    item_ = item;
    if (item_ != nullptr)
        item_->OnStatus = [this](TSessionItem* sender, TTcpClientItem*, const std::string& text,
                                 TConnectionStatus status) {
            // Looked up at each event, so OnStatus may be set or replaced after the entry was
            // chosen.
            if (OnStatus)
                OnStatus(sender, text, status);
            return false;   // the pool's own handling follows
        };
}

void TManagerLogin::UseClient(TClient* client)
{
    Use(pool_->GetItem(client, true));
}

// The same address, user and password keep the current entry, even one of an address-book client;
// any difference makes a new ghost.
void TManagerLogin::UseLogin(const TLoginData& login)
{
    if (!ClientMatchesLogin(Client(), login))
        UseClient(MakeGhostClient(login));
}

// Unlike Use, it leaves the pool as it is. The entry must still exist at this call, since its
// handler is cleared first.
void TManagerLogin::Forget()
{
    if (item_ != nullptr)
        item_->OnStatus = nullptr;
    item_ = nullptr;
}

// kRightMonWrite is left out in both modes, kRightModify only for a read-only connection.
uint32_t TManagerLogin::ConnectLevel(bool readOnly)
{
    return kAllRights & ~kRightMonWrite & ~(readOnly ? kRightModify : 0u);
}

bool TManagerLogin::Open(bool readOnly, bool force)
{
    const uint32_t level = ConnectLevel(readOnly);
    // A connected session that cannot get the rights is closed, so that the Open below starts anew
    // with the wanted level.
    if (item_->IsConnected() && !item_->RequestRights(level, false))
        item_->CloseSession(false);
    item_->Open(level, true);
    // When the firmware check refuses, this method does not close the session, and Last and the
    // client's attributes stay unchanged; the caller has to deal with a session that may still be
    // open.
    if (!item_->IsConnected() || !CheckFirmware(force))
        return false;
    TFirewallSession& session = *item_->GetSession();
    LoginFromSession(session, readOnly, force, Last);
    StoreLastLogin(Last);
    TClient* client = Client();
    client->Attributs().Remove("Firmware");
    client->Attributs().SetValue("Firmware", ApplianceVersionText(session));
    return true;
}

// Loads the system data with error messages turned off and does not look at the result, so a
// missing module or a failed load does not decide the check; AskVersion does. The messages are
// turned on again before it, as it may have something to show.
bool TManagerLogin::CheckFirmware(bool force)
{
    if (!IsConnected()) {
        DebugTrace("  TManagerLogin.CheckFirmware - not connected", 0, false);
        return false;
    }
    TFirewallSession* session = item_->GetSession();
    session->DisableErrorMessages();
    if (ModulePresent(ISystem::Binding(), "LoadSystemDatas"))
        ISystem::LoadSystemDatas(session);
    session->EnableErrorMessages(false);
    if (!AskVersion(force)) {
        DebugTrace("  TManagerLogin.CheckFirmware - AskVersion refused", 0, false);
        return false;
    }
    return true;
}

// From version 8 on the browser takes over and the answer is false, so Open fails although the
// appliance was reached. Below that, force becomes the interactive flag: version 7 passes
// silently, version 5 is refused with a message without force and put to the user with it.
bool TManagerLogin::AskVersion(bool force)
{
    TFirewallSession& session = *item_->GetSession();
    const int version = session.GetCommandVersion();
    if (version >= 8) {
        // Such appliances are administered through their web pages.
        // The opener may end long after this, when no browser came up: the
        // address to open is said then.
        HandWebPagesToBrowser(BuildWebAdminUrl(session.Host, session.Login), Owner, [this](const std::string& warning) {
            if (ShowWarning)
                ShowWarning(warning);
        });
        return false;
    }
    return ConfirmVersionCompatibility(ClassifyApplianceVersion(static_cast<uint8_t>(version)), session, force);
}
