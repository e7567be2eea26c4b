#include "firewall/modules/src/OSessionPool.h"

#include "firewall/modules/src/OTrust.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint32_t kModifyRight = 1u << 0;

std::string message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

// ---- Items

TSessionItem::TSessionItem(TSessionList* pool, TSessionClient* client) : pool_(pool), client_(client)
{
    if (!pool)
        throw std::invalid_argument("Unassigned SessionList");
    if (!client)
        throw std::invalid_argument("Unassigned Client");
}

TSessionItem::~TSessionItem()
{
    OnStatus = nullptr;
    if (IsConnected())
        CloseSession(false);
    session_.reset();
}

TFirewallSession* TSessionItem::GetSession()
{
    return session_ ? session_.get() : NewSession();
}

TFirewallSession* TSessionItem::NewSession()
{
    session_.reset();
    session_ = std::make_unique<TFirewallSession>(
        pool_->ClientList(), client_->Address(), client_->Login(), client_->Password(), TSessionOptions {});
    session_->Port = pool_->Port;
    session_->SetTimeOut(TTimeOutKind::Connect, pool_->ConnectTimeOut);
    session_->SetTimeOut(TTimeOutKind::Read, pool_->ReadTimeOut);
    session_->OnStatusChanged = [this](TTcpClientItem* sender, TConnectionStatus status, const std::string& text) {
        StatusChanged(sender, status, text);
    };
    return session_.get();
}

void TSessionItem::Refresh()
{
    if (IsConnected()) {
        if (session_->Host == client_->Address() && session_->Login == client_->Login() &&
            session_->Password == client_->Password())
            return;
        CloseSession(false);
    }
    NewSession();
}

bool TSessionItem::Open(uint32_t requestedRights, bool showWait)
{
    TFirewallSession* session = GetSession();
    if (session->IsAuthenticated())
        return true;
    IWaitForm* wait = showWait ? session->WaitForm() : nullptr;
    if (wait)
        wait->ShowWait(GlobalTranslationContainer().GetMessageFmt(1063, {client_->Address(), client_->Login()}));
    session->EnableErrorMessages(true);
    session->RequestedLevel = requestedRights;
    bool result = session->Connect();
    if (wait)
        wait->HideWait(false);
    return result;
}

bool TSessionItem::CloseSession(bool showWait)
{
    closing_ = true;
    bool result = true;
    if (IsConnected()) {
        IWaitForm* wait = showWait ? session_->WaitForm() : nullptr;
        if (wait)
            wait->ShowWait(message(666));
        session_->Disconnect();
        if (wait)
            wait->HideWait(false);
        result = !session_->IsAuthenticated();
    }
    closing_ = false;
    return result;
}

bool TSessionItem::IsConnected() const
{
    return session_ && session_->IsAuthenticated();
}

bool TSessionItem::RequestRights(uint32_t rights, bool keepWaitWindow)
{
    if (!IsConnected())
        return false;
    uint32_t current = session_->GetSessionLevel();
    if (rights == current)
        return true;
    if ((rights & ~current) == 0)
        return !((current & kModifyRight) && !(rights & kModifyRight));
    if ((current & ~rights) != 0 || (rights & ~current) != kModifyRight)
        return false;
    session_->RequestedLevel |= kModifyRight;
    return session_->EnsureModifyPrivilege(keepWaitWindow);
}

bool TSessionItem::HasWaitWindow(bool mustBeVisible) const
{
    return session_ && session_->WaitForm() && (!mustBeVisible || session_->WaitForm()->IsVisible());
}

void TSessionItem::SetWaitText(const std::string& text)
{
    if (HasWaitWindow(true))
        session_->WaitForm()->SetText(text);
}

void TSessionItem::SetWaitTextId(int32_t number)
{
    SetWaitText(message(number));
}

void TSessionItem::ShowError(const std::string& text, int kind)
{
    std::string header = Format("%s (%s@%s) :", {client_->Name(), client_->Login(), client_->Address()});
    GetSession()->ShowMessage(header + "\r\n\r\n" + text, kind, 0);
}

void TSessionItem::ShowErrorId(int32_t number, int kind)
{
    ShowError(message(number), kind);
}

void TSessionItem::StatusChanged(TTcpClientItem* sender, TConnectionStatus status, const std::string& text)
{
    inStatusHandler_ = true;
    if (!OnStatus || !OnStatus(this, sender, text, status))
        pool_->DefaultStatusHandler(this, status);
    inStatusHandler_ = false;
}

// ---- The pool

TSessionList::TSessionList(TTCPClientList* clientList) : clientList_(clientList)
{
}

TSessionList::~TSessionList()
{
    Clear();
}

bool TSessionList::FindSession(const TSessionClient* client, TSessionItem*& item, bool onlyConnected) const
{
    for (const auto& candidate : items_)
        if (candidate->Client() == client && (!onlyConnected || candidate->IsConnected())) {
            item = candidate.get();
            return true;
        }
    return false;
}

TSessionItem* TSessionList::GetItem(TSessionClient* client, bool create)
{
    TSessionItem* item = nullptr;
    if (FindSession(client, item, false) || !create)
        return item;
    items_.push_back(std::make_unique<TSessionItem>(this, client));
    return items_.back().get();
}

bool TSessionList::CloseSession(const TSessionClient* client, bool showWait)
{
    TSessionItem* item = nullptr;
    return !FindSession(client, item, false) || item->CloseSession(showWait);
}

bool TSessionList::IsConnected(const TSessionClient* client) const
{
    TSessionItem* item = nullptr;
    return FindSession(client, item, true);
}

int TSessionList::CloseSessions(const std::vector<TSessionItem*>& items, bool showWait)
{
    std::vector<TSessionItem*> distinct;
    for (TSessionItem* item : items)
        if (item && std::find(distinct.begin(), distinct.end(), item) == distinct.end())
            distinct.push_back(item);
    int closed = 0;
    for (TSessionItem* item : distinct)
        if (item->CloseSession(showWait))
            ++closed;
    return closed;
}

int TSessionList::MapToClients(const std::vector<TSessionClient*>& clients, std::vector<TSessionItem*>& items,
                               bool onlyConnected) const
{
    items.assign(clients.size(), nullptr);
    int filled = 0;
    for (const auto& item : items_) {
        auto at = std::find(clients.begin(), clients.end(), item->Client());
        if (at == clients.end() || (onlyConnected && !item->IsConnected()))
            continue;
        TSessionItem*& slot = items[static_cast<size_t>(at - clients.begin())];
        if (!slot) {
            slot = item.get();
            ++filled;
        }
    }
    return filled;
}

void TSessionList::Cleanup(const std::vector<TSessionItem*>* kept)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TSessionItem* item = items_[static_cast<size_t>(i)].get();
        try {
            if (kept && std::find(kept->begin(), kept->end(), item) != kept->end())
                continue;
            if (item->IsConnected() || !item->Client()->CreatedForDirectConnection())
                continue;
        } catch (const std::exception& e) {
            DebugTraceFmt("TSessionList.Cleanup exception: %s, %s", {e.what(), typeid(e).name()}, 2, false);
        }
        items_.erase(items_.begin() + i);
    }
}

void TSessionList::CleanupExcept(TSessionItem* item)
{
    std::vector<TSessionItem*> kept{item};
    Cleanup(&kept);
}

void TSessionList::RemoveClient(const TSessionClient* client)
{
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [client](const auto& item) { return item->Client() == client; }),
                 items_.end());
}

void TSessionList::Clear()
{
    items_.clear();
}

void TSessionList::DefaultStatusHandler(TSessionItem* item, TConnectionStatus status)
{
    const bool closing = item->Closing();
    TFirewallSession* session = item->GetSession();
    switch (status) {
    case ConnectionStatus::Resolving:
        item->SetWaitTextId(1508);
        break;
    case ConnectionStatus::Connecting:
        item->SignatureRefusalShown = false;
        item->SetWaitTextId(33);
        break;
    case ConnectionStatus::Connected:
        item->SetWaitTextId(35);
        break;
    case ConnectionStatus::Disconnected:
        if (std::exchange(item->SignatureRefusalShown, false))
            break;
        if (!closing) {
            std::string text;
            if (session->FetchErrorText(text)) {
                const TResultList* results = session->GetResultList();
                if (!(results && results->HasCode({0x70070B, 0x102800, 0x102700})))
                    item->ShowError(text, 1);
            } else {
                item->ShowErrorId(667, 1);
            }
        }
        break;
    case ConnectionStatus::ConnectTimeout:
        if (!closing) {
            std::string text;
            if (session->FetchErrorText(text))
                item->ShowError(text, 1);
            else
                item->ShowErrorId(1526, 0);
        }
        break;
    case ConnectionStatus::Aborted:
        if (!closing)
            item->ShowErrorId(1643, 1);
        break;
    case ConnectionStatus::AuthenticationFailed:
        if (!closing)
            item->ShowErrorId(1409, 1);
        break;
    case ConnectionStatus::SignatureRefused:
        if (!closing) {
            item->ShowError(LoginSignatureRefusedText(), 1);
            item->SignatureRefusalShown = true;
        }
        break;
    case ConnectionStatus::UnknownProtocol:
        if (!closing)
            item->ShowErrorId(1415, 1);
        break;
    case ConnectionStatus::UnknownError:
        item->SetWaitTextId(1413);
        if (!closing)
            item->ShowErrorId(1413, 1);
        break;
    case ConnectionStatus::ConnectionRefused:
        item->SetWaitTextId(1525);
        if (!closing)
            item->ShowErrorId(1525, 1);
        break;
    case ConnectionStatus::SocketError:
        if (!closing)
            item->ShowErrorId(1513, 1);
        break;
    case ConnectionStatus::DisconnectedGracefully:
        if (!closing)
            item->ShowErrorId(1520, 2);
        break;
    case ConnectionStatus::UserLimitReached:
        item->SetWaitTextId(1410);
        break;
    case ConnectionStatus::NoCommandVersion:
    case ConnectionStatus::VersionRefused:
        item->SetWaitTextId(1640);
        break;
    default:
        break;
    }
}
