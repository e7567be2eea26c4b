#pragma once

// The console's sessions, one per client of the project: opened and closed on
// demand of the views, their connection states reported with the console's
// standard messages unless a view takes the report.

#include "firewall/modules/src/OFirewallSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the pool reads of a client record of the project; the project's
// client class provides it.
class TSessionClient {
public:
    virtual ~TSessionClient() = default;
    virtual std::string Name() const = 0;
    virtual std::string Address() const = 0;
    virtual std::string Login() const = 0;
    virtual std::string Password() const = 0;
    // Made for a single direct connection from login data the user typed.
    virtual bool CreatedForDirectConnection() const = 0;
};

class TSessionList;

class TSessionItem {
public:
    // Raises std::invalid_argument "Unassigned SessionList" or "Unassigned Client".
    TSessionItem(TSessionList* pool, TSessionClient* client);
    ~TSessionItem();
    TSessionItem(const TSessionItem&) = delete;
    TSessionItem& operator=(const TSessionItem&) = delete;

    // (item, thread, status text, status) → true when the view handled the report.
    using TStatusHandler =
        std::function<bool(TSessionItem* item, TTcpClientItem* thread, const std::string& text, TConnectionStatus status)>;
    TStatusHandler OnStatus;

    TSessionList* SessionList() const { return pool_; }
    TSessionClient* Client() const { return client_; }
    bool Closing() const { return closing_; }
    bool InStatusHandler() const { return inStatusHandler_; }

    TFirewallSession* GetSession();
    TFirewallSession* NewSession();
    void Refresh();
    bool Open(uint32_t requestedRights, bool showWait);
    bool CloseSession(bool showWait);
    bool IsConnected() const;
    bool RequestRights(uint32_t rights, bool keepWaitWindow);
    bool HasWaitWindow(bool mustBeVisible) const;
    void SetWaitText(const std::string& text);
    void SetWaitTextId(int32_t message);
    // kind 0 warning, 1 error, 2 information; under the client's header.
    void ShowError(const std::string& text, int kind);
    void ShowErrorId(int32_t message, int kind);
    void StatusChanged(TTcpClientItem* sender, TConnectionStatus status, const std::string& text);

    // Set while the box of a refused signature stands for the disconnection
    // that ends that login, which then shows nothing more.
    bool SignatureRefusalShown = false;

private:
    TSessionList* pool_;
    TSessionClient* client_;
    std::unique_ptr<TFirewallSession> session_;
    bool closing_ = false;
    bool inStatusHandler_ = false;
};

class TSessionList {
public:
    explicit TSessionList(TTCPClientList* clientList);
    ~TSessionList();
    TSessionList(const TSessionList&) = delete;
    TSessionList& operator=(const TSessionList&) = delete;

    // The project's time-outs (seconds) and the appliances' administration
    // port, given to every new session.
    int32_t ConnectTimeOut = 180;
    int32_t ReadTimeOut = 900;
    uint16_t Port = TFirewallSession::kPort;

    TTCPClientList* ClientList() const { return clientList_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TSessionItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }

    bool FindSession(const TSessionClient* client, TSessionItem*& item, bool onlyConnected) const;
    TSessionItem* GetItem(TSessionClient* client, bool create);
    bool CloseSession(const TSessionClient* client, bool showWait);
    bool IsConnected(const TSessionClient* client) const;
    int CloseSessions(const std::vector<TSessionItem*>& items, bool showWait);
    // One slot per client, filled with its item (none by default).
    int MapToClients(const std::vector<TSessionClient*>& clients, std::vector<TSessionItem*>& items,
                     bool onlyConnected) const;
    // Removes every unconnected item of a direct-connection client that is not kept.
    void Cleanup(const std::vector<TSessionItem*>* kept);
    void CleanupExcept(TSessionItem* item);
    void RemoveClient(const TSessionClient* client);
    void Clear();
    void DefaultStatusHandler(TSessionItem* item, TConnectionStatus status);

private:
    TTCPClientList* clientList_;
    std::vector<std::unique_ptr<TSessionItem>> items_;
};
