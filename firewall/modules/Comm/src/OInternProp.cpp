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

TInternalPropRef TInternalPropList::Add(void* key)
{
    auto item = std::make_shared<TInternalPropItem>(key);
    std::lock_guard lock(lock_);
    items_[key] = item;
    return item;
}

TInternalPropRef TInternalPropList::Find(void* key) const
{
    std::shared_lock lock(lock_);
    const auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void TInternalPropList::Remove(const TInternalPropItem* item)
{
    TInternalPropRef taken;
    {
        std::lock_guard lock(lock_);
        // By the entry itself: one replaced meanwhile is gone and is not read.
        const auto it
            = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.second.get() == item; });
        if (it == items_.end())
            return;
        taken = std::move(it->second);
        items_.erase(it);
    }
    // The entry goes, when this was its last holder, outside the table's lock.
}

void TInternalPropList::Clear()
{
    std::lock_guard lock(lock_);
    items_.clear();
}
