#include "console/manager/OManagerLogin.h"

#include "console/manager/FWait4Reco.h"

#include "console/project/OObjects.h"
#include "firewall/modules/src/OSessionPool.h"

#include <memory>
#include <vector>

namespace {

// The ghost clients of direct logins: the pool's entries refer to them and
// may outlive the view that made them, so they last as long as the program.
std::vector<std::unique_ptr<TClient>>& GhostClients()
{
    static std::vector<std::unique_ptr<TClient>> ghosts;
    return ghosts;
}

} // namespace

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

TClient* TManagerLogin::Client() const
{
    return item_ != nullptr ? dynamic_cast<TClient*>(item_->Client()) : nullptr;
}

bool TManagerLogin::IsConnected() const
{
    return item_ != nullptr && item_->IsConnected();
}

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
            if (OnStatus)
                OnStatus(sender, text, status);
            return false;   // the pool's own handling follows
        };
}

void TManagerLogin::UseClient(TClient* client)
{
    Use(pool_->GetItem(client, true));
}

void TManagerLogin::UseLogin(const TLoginData& login)
{
    if (!ClientMatchesLogin(Client(), login))
        UseClient(MakeGhostClient(login));
}

void TManagerLogin::Forget()
{
    if (item_ != nullptr)
        item_->OnStatus = nullptr;
    item_ = nullptr;
}
