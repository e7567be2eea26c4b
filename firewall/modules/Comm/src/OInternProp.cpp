#include "firewall/modules/Comm/src/OInternProp.h"

#include <algorithm>

#include <openssl/crypto.h>

TInternalPropItem::~TInternalPropItem()
{
    pstreamh_pstream_free(Stream);
    OPENSSL_cleanse(Session.SessionKey.data(), Session.SessionKey.size());
    if (!Session.Password.empty())
        OPENSSL_cleanse(Session.Password.data(), Session.Password.size());
}

void TInternalPropItem::SetCallbacks(TSerialCheckEvent serial, TPasswordChangeEvent password, TProgressEvent progress)
{
    std::lock_guard lock(callbackLock_);
    serialCheck_ = serial;
    passwordChange_ = password;
    progress_ = progress;
}

void TInternalPropItem::ClearCallbacks()
{
    SetCallbacks({}, {}, {});
}

TSerialCheckEvent TInternalPropItem::SerialCheck() const
{
    std::lock_guard lock(callbackLock_);
    return serialCheck_;
}

TPasswordChangeEvent TInternalPropItem::PasswordChange() const
{
    std::lock_guard lock(callbackLock_);
    return passwordChange_;
}

TProgressEvent TInternalPropItem::Progress() const
{
    std::lock_guard lock(callbackLock_);
    return progress_;
}

TSessionProperties TInternalPropItem::Properties() const
{
    TSessionProperties copy = Session;
    copy.Aborted = aborted_;
    return copy;
}

std::string TInternalPropItem::LogId() const
{
    return std::to_string(reinterpret_cast<uintptr_t>(Key)) + ":" + Session.Login + "@" + Session.Host;
}

TInternalPropItem* TInternalPropList::Add(void* key)
{
    std::lock_guard lock(lock_);
    auto& item = items_[key];
    item = std::make_unique<TInternalPropItem>(key);
    return item.get();
}

TInternalPropItem* TInternalPropList::Find(void* key) const
{
    std::shared_lock lock(lock_);
    const auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second.get();
}

std::unique_ptr<TInternalPropItem> TInternalPropList::Remove(TInternalPropItem* item)
{
    std::lock_guard lock(lock_);
    // By the entry itself: one replaced meanwhile is gone and is not read.
    const auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.second.get() == item; });
    if (it == items_.end())
        return nullptr;
    std::unique_ptr<TInternalPropItem> taken = std::move(it->second);
    items_.erase(it);
    return taken;
}

void TInternalPropList::Clear()
{
    std::lock_guard lock(lock_);
    items_.clear();
}
