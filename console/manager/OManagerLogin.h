#pragma once

// The manager view's login: the address and login of the last connection, the
// pool's entry of the client being connected (an appliance of the address
// book or a ghost made for a direct login), the check of the appliance's
// firmware once its session opened and the question asked when the console
// does not manage its command version.

#include "console/project/OAppParams.h"

#include "firewall/modules/Comm/src/CommDef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QObject;
class TClient;
class TFirewallSession;
class TModuleBinding;
class TSessionClient;
class TSessionItem;
class TSessionList;

// The session rights the manager view asks for and reads.
constexpr uint32_t kRightModify = 1u << 0, kRightAdmin = 1u << 1, kRightOther = 1u << 10, kRightMonWrite = 1u << 15;

// A module the login and the view read the appliance with may be missing: false, traced, then.
bool ModulePresent(TModuleBinding& binding, const char* exportName);

class TManagerLogin {
public:
    explicit TManagerLogin(TSessionList* pool);
    // A ghost entry whose session is closed leaves the pool; an open one stays with its ghost.
    ~TManagerLogin();
    TManagerLogin(const TManagerLogin&) = delete;
    TManagerLogin& operator=(const TManagerLogin&) = delete;

    // The address and login of the last connection that the console manages.
    TLoginData Last;
    // The state changes of the current entry's session, as the pool reports them.
    std::function<void(TSessionItem* item, const std::string& text, TConnectionStatus kind)> OnStatus;

    // Where the web administration of newer firmware is handed to the browser,
    // and the warning said when no browser came up.
    QObject* Owner = nullptr;
    std::function<void(const std::string& warning)> ShowWarning;

    // Every right but mon_write, and without modify when read-only.
    static uint32_t ConnectLevel(bool readOnly);

    TSessionItem* Item() const { return item_; }
    TClient* Client() const;
    bool IsConnected() const;

    // The entry of the pool becomes the current one; a closed ghost entry left goes from the pool.
    void Use(TSessionItem* item);
    void UseClient(TClient* client);
    // The current client when it has the login's address, user and password, a new ghost otherwise.
    void UseLogin(const TLoginData& login);
    // The current entry forgotten, before the pool is emptied.
    void Forget();

    // The current entry's session opened with the login's rights; one the
    // console must not manage (a refused command version, firmware handed to
    // the web administration) is no connection. A managed one becomes the last
    // login and gives its client the appliance's firmware version.
    bool Open(bool readOnly, bool force);
    // The appliance's system data read, then its command version checked.
    bool CheckFirmware(bool force);
    // Version 8 and later handed to the web pages; the others asked about as
    // their class says (force asks also where an error would refuse).
    bool AskVersion(bool force);

private:
    TSessionList* pool_;
    TSessionItem* item_ = nullptr;
};

// A ghost client of the login, with a firmware version; it lasts as long as the program.
TClient* MakeGhostClient(const TLoginData& login);
// One of the ghosts of MakeGhostClient (the client is not read).
bool IsGhostClient(const TSessionClient* client);

// 0 too old (below the lowest supported version less one), 1 compatible
// (6 and 7), 2 handed to the web administration (8 and 9), 3 unknown (0) or
// newer than the console.
int ClassifyApplianceVersion(uint8_t version);
// The text of a compatibility class (0, 2 or 3; empty for any other); an
// interactive text keeps its question out and asks whether to go on.
std::string VersionCompatibilityMessage(int kind, const std::string& consoleVersion,
                                        const std::string& applianceVersion, bool interactive);
// The appliance's firmware version as the session knows it.
std::string ApplianceVersionText(const TFirewallSession& session);
// Class 1 passes; an interactive check asks, class 2 asks, the others refuse with an error.
bool ConfirmVersionCompatibility(int kind, TFirewallSession& session, bool interactive);

void LoginFromSession(const TFirewallSession& session, bool readOnly, bool force, TLoginData& login);
// Address, login and password all equal (the password exactly).
bool ClientMatchesLogin(const TClient* client, const TLoginData& login);
// "Ghost", or "Ghost_<login>@<address>".
std::string GhostClientName(const TLoginData& login);
std::unique_ptr<TClient> NewGhostClient(const TLoginData& login);
// A client without a "Firmware" attribute is given "7.0.0".
void EnsureClientFirmware(TClient& client);
