#pragma once

// The session table of a protocol manager: one entry per session key, from
// SetupModule to StopSession.

#include "firewall/modules/Comm/src/CommDef.h"
#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "commonlib/StringList.h"
#include "sealib/sealib.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <vector>

class TInternalPropItem {
public:
    explicit TInternalPropItem(void* key)
        : Key(key)
    {
    }
    ~TInternalPropItem();
    TInternalPropItem(const TInternalPropItem&) = delete;
    TInternalPropItem& operator=(const TInternalPropItem&) = delete;

    std::optional<TTcpLineClient> TcpClient; // the caller's connection; none when not given
    void* const Key;
    TSessionProperties Session; // Aborted lives in the flag below
    pstreamh_t Stream = nullptr; // the protected stream once negotiated
    bool SessionOpen = false;
    TStringList Results; // result lines of the last answer
    std::string PendingText; // received text not yet read as lines (line readers)
    // One wire record as it is read and opened, kept from record to record;
    // before the stream is protected, the line read last.
    std::vector<unsigned char> RecordWire, RecordPlain;
    std::string PlainLine;
    // While a login runs: the moment its reads must end by (monotonic ms).
    uint64_t LoginDeadline = TTcpLineClient::NoDeadline;

    // Callbacks: set by SetupModule, cleared by Abort from any thread.
    void SetCallbacks(TSerialCheckEvent serial, TPasswordChangeEvent password, TProgressEvent progress);
    void ClearCallbacks();
    TSerialCheckEvent SerialCheck() const;
    TPasswordChangeEvent PasswordChange() const;
    TProgressEvent Progress() const;

    bool Aborted() const { return aborted_; }
    void SetAborted(bool aborted) { aborted_ = aborted; }
    // The record as SessionProperties hands it out.
    TSessionProperties Properties() const;
    // "key:login@host", the first column of the session's debug-log lines.
    std::string LogId() const;

private:
    mutable std::mutex callbackLock_;
    TSerialCheckEvent serialCheck_;
    TPasswordChangeEvent passwordChange_;
    TProgressEvent progress_;
    std::atomic<bool> aborted_ { false };
};

// An entry is shared by the table and by each call that found it: a call
// from another thread (an abort, a question about the session) keeps the
// entry it works on even when the session's own thread stops the session
// and takes the entry out meanwhile.
using TInternalPropRef = std::shared_ptr<TInternalPropItem>;

class TInternalPropList {
public:
    // A new entry for the key. A key names one session: an entry the key
    // still has is of a session that was never stopped (its owner aborted it
    // and was freed, and a new owner took its address) and is dropped.
    TInternalPropRef Add(void* key);
    // The entry with the key; none when there is none.
    TInternalPropRef Find(void* key) const;
    // Takes the entry out of the table; it goes once no call holds it.
    void Remove(const TInternalPropItem* item);
    void Clear();

private:
    mutable std::shared_mutex lock_;
    // By key: every call of a session looks its entry up, under the lock
    // that all the library's sessions share (the look-ups side by side).
    std::unordered_map<void*, TInternalPropRef> items_;
};
