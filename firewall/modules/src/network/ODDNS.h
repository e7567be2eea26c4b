#pragma once

// Dynamic DNS client configurations of an appliance, each with a copy of
// its values as last read from or sent to the appliance, and the list of
// them that tells what was added, changed or removed since.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDDNSClient {
public:
    enum : uint8_t { kWildcardOption = 2, kOfflineOption = 4 };
    static constexpr uint8_t kBrokenStatus = 5;

    TDDNSClient(std::string name, uint8_t provider);
    virtual ~TDDNSClient() = default;
    TDDNSClient(const TDDNSClient&) = delete;
    TDDNSClient& operator=(const TDDNSClient&) = delete;

    std::string Name;
    bool State = false;
    std::string HostName, UserName, Password;
    uint8_t Provider = 0;
    uint8_t Options = 0;
    uint32_t RenewInterval = 0;
    std::string Interface;
    uint8_t DynamicStatus = 0;
    uint8_t BrokenCode = 0;
    bool ResetPending = false;
    std::string LastKnownIP, LastEventGMTDate;

    virtual void Clear(bool save);
    virtual void Assign(const TDDNSClient& source, bool save);
    // Names and the published host compare without regard to case; the
    // login and password exactly.
    virtual bool Equals(const TDDNSClient& other, bool deep) const;
    // The lines written to the debug log, the password masked.
    virtual std::vector<std::string> Dump() const;
    std::unique_ptr<TDDNSClient> Clone() const;
    void SaveState();
    const TDDNSClient& GetReference() const { return *reference_; }
    bool IsBroken() const { return DynamicStatus == kBrokenStatus; }

protected:
    struct Plain {};
    TDDNSClient(Plain, std::string name, uint8_t provider);
    virtual std::unique_ptr<TDDNSClient> MakePlain() const;
    void MakeReference();
    std::unique_ptr<TDDNSClient> reference_;
};

class TDynDNSClient : public TDDNSClient {
public:
    explicit TDynDNSClient(std::string name);

    std::string Server;
    uint8_t Service = 1;
    uint8_t Protocol = 2;

    void Clear(bool save) override;
    void Assign(const TDDNSClient& source, bool save) override;
    bool Equals(const TDDNSClient& other, bool deep) const override;
    std::vector<std::string> Dump() const override;

private:
    TDynDNSClient(Plain, std::string name);
    std::unique_ptr<TDDNSClient> MakePlain() const override;
};

// Index: word sent and read. Reading a word compares without regard to case
// from the highest index down; an unknown word gives 0.
const std::vector<std::string>& DDNSProviderWords();
const std::vector<std::string>& DDNSServiceWords();
const std::vector<std::string>& DDNSProtocolWords();
uint8_t DDNSWordIndex(const std::vector<std::string>& words, const std::string& word);

class TDDNSConfigList {
public:
    explicit TDDNSConfigList(bool withReference = false);

    int Count() const { return static_cast<int>(items_.size()); }
    TDDNSClient& operator[](int i) const { return *items_[i]; }
    // The clients whose provider is DynDNS, in list order.
    std::vector<TDynDNSClient*> DynDNSClients() const;

    void Add(std::unique_ptr<TDDNSClient> client);
    void Remove(const TDDNSClient& client);
    void Clear();
    // The last client of that name without regard to case; -1 when none.
    int IndexOfName(const std::string& name) const;
    // Appends clones of the source's clients; with save, SaveState follows.
    void Assign(const TDDNSConfigList& source, bool save);
    std::unique_ptr<TDDNSConfigList> Clone() const;
    void SaveState();
    // After a client was sent: its reset request is done, and it and the
    // reference list take its values, so that a later send repeats only
    // what is still different.
    void SaveClientState(TDDNSClient& client);
    TDDNSConfigList* Reference() const { return reference_.get(); }
    // Called on the reference list: the clients of current by name added,
    // changed and removed (pointers into current and into this list).
    void Diff(const TDDNSConfigList& current, std::vector<TDDNSClient*>& added, std::vector<TDDNSClient*>& modified,
              std::vector<TDDNSClient*>& removed) const;
    bool HasChanges() const;
    std::vector<std::string> Dump() const;

private:
    std::vector<std::unique_ptr<TDDNSClient>> items_;
    std::unique_ptr<TDDNSConfigList> reference_;
};
