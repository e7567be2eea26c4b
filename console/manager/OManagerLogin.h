#pragma once

// The manager view's login: the address and login of the last connection and
// the pool's entry of the client being connected, an appliance of the address
// book or a ghost made for a direct login.

#include "console/project/OAppParams.h"

#include "firewall/modules/Comm/src/CommDef.h"

#include <functional>
#include <string>

class TClient;
class TSessionClient;
class TSessionItem;
class TSessionList;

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

private:
    TSessionList* pool_;
    TSessionItem* item_ = nullptr;
};

// A ghost client of the login, with a firmware version; it lasts as long as the program.
TClient* MakeGhostClient(const TLoginData& login);
// One of the ghosts of MakeGhostClient (the client is not read).
bool IsGhostClient(const TSessionClient* client);
