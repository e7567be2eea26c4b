/*
 * Holds dynamic DNS clients together with a saved copy of their state, so that edits can be
 * compared with what was last saved. Each client, and the list itself, may own a reference_ object
 * of the same type; SaveState copies the current values into it. References are built without a
 * reference of their own, which ends the nesting after one level. Diff compares two lists by
 * client name, and HasChanges runs it from the reference list to the live one.
 */
#include "firewall/modules/src/network/ODDNS.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"

// Builds a client without a reference; this is the form used for the references themselves, and it
// keeps their creation from recursing.
TDDNSClient::TDDNSClient(Plain, std::string name, uint8_t provider) : Name(std::move(name)), Provider(provider) {}

TDDNSClient::TDDNSClient(std::string name, uint8_t provider) : Name(std::move(name)), Provider(provider)
{
    MakeReference();
    TDDNSClient::Clear(true);
}

void TDDNSClient::MakeReference()
{
    reference_ = MakePlain();
}

std::unique_ptr<TDDNSClient> TDDNSClient::MakePlain() const
{
    return std::unique_ptr<TDDNSClient>(new TDDNSClient(Plain{}, Name, Provider));
}

// Name and Provider survive. With save the reference is overwritten too, so the emptied state
// counts as the saved one.
void TDDNSClient::Clear(bool save)
{
    State = false;
    HostName.clear();
    UserName.clear();
    Password.clear();
    Interface.clear();
    LastKnownIP.clear();
    LastEventGMTDate.clear();
    Options = 0;
    RenewInterval = 0;
    DynamicStatus = 0;
    BrokenCode = 0;
    ResetPending = false;
    if (save)
        SaveState();
}

// The source's reference is not copied. With save false this client's own reference keeps the
// older values, so the assignment still shows as a difference.
void TDDNSClient::Assign(const TDDNSClient& source, bool save)
{
    Name = source.Name;
    State = source.State;
    HostName = source.HostName;
    UserName = source.UserName;
    Password = source.Password;
    Interface = source.Interface;
    Provider = source.Provider;
    Options = source.Options;
    RenewInterval = source.RenewInterval;
    DynamicStatus = source.DynamicStatus;
    BrokenCode = source.BrokenCode;
    LastKnownIP = source.LastKnownIP;
    LastEventGMTDate = source.LastEventGMTDate;
    ResetPending = source.ResetPending;
    if (save)
        SaveState();
}

void TDDNSClient::SaveState()
{
    if (reference_)
        reference_->Assign(*this, false);
}

// Current and saved values are copied separately, so the clone has the same unsaved differences as
// the original. It gets a reference even when the original has none.
std::unique_ptr<TDDNSClient> TDDNSClient::Clone() const
{
    auto made = MakePlain();
    made->MakeReference();
    made->Assign(*this, false);
    if (reference_)
        made->reference_->Assign(*reference_, false);
    return made;
}

bool TDDNSClient::Equals(const TDDNSClient& other, bool deep) const
{
    // Names and host names compare without regard to case, user name and password exactly.
    // DynamicStatus, BrokenCode, LastKnownIP and LastEventGMTDate are left out, so a new status
    // alone does not make clients unequal.
    const bool same = SameText(Name, other.Name) && SameText(HostName, other.HostName) &&
                      UserName == other.UserName && Password == other.Password && State == other.State &&
                      Provider == other.Provider && Options == other.Options &&
                      RenewInterval == other.RenewInterval && ResetPending == other.ResetPending;
    if (!same || !deep)
        return same;
    if (!reference_ || !other.reference_)
        return !reference_ && !other.reference_;
    return reference_->Equals(*other.reference_, false);
}

std::vector<std::string> TDDNSClient::Dump() const
{
    std::vector<std::string> lines = {
        "## TDDNSClient",   "## Name : " + Name, std::string("## State : ") + (State ? "on" : "off"),
        "## HostName : " + HostName, "## UserName : " + UserName,
        "## Password : " + std::string(Password.size(), '*'),
        "## Provider : " + DDNSProviderWords()[Provider < DDNSProviderWords().size() ? Provider : 0],
        "## RenewInterval : " + std::to_string(RenewInterval), "## Interface : " + Interface};
    for (const auto& line : lines)
        DebugTrace(line, 0, false);
    return lines;
}

TDynDNSClient::TDynDNSClient(Plain, std::string name) : TDDNSClient(Plain{}, std::move(name), 1) {}

TDynDNSClient::TDynDNSClient(std::string name) : TDDNSClient(Plain{}, std::move(name), 1)
{
    // The base part was built by its plain constructor, so the reference is made here, where
    // MakePlain yields a TDynDNSClient able to hold the extra fields.
    MakeReference();
    TDynDNSClient::Clear(true);
}

std::unique_ptr<TDDNSClient> TDynDNSClient::MakePlain() const
{
    return std::unique_ptr<TDDNSClient>(new TDynDNSClient(Plain{}, Name));
}

void TDynDNSClient::Clear(bool save)
{
    // Passes false so that the reference is written once, below, after the fields of this class
    // are reset too.
    TDDNSClient::Clear(false);
    Server.clear();
    // Service 1 is "dyndns" and Protocol 2 is "HTTPS" in the word lists below.
    Service = 1;
    Protocol = 2;
    if (save)
        SaveState();
}

void TDynDNSClient::Assign(const TDDNSClient& source, bool save)
{
    TDDNSClient::Assign(source, false);
    // From any other source the three extra fields keep their present values.
    if (const auto* dyn = dynamic_cast<const TDynDNSClient*>(&source); dyn && source.Provider == 1) {
        Server = dyn->Server;
        Service = dyn->Service;
        Protocol = dyn->Protocol;
    }
    if (save)
        SaveState();
}

bool TDynDNSClient::Equals(const TDDNSClient& other, bool deep) const
{
    const auto* dyn = dynamic_cast<const TDynDNSClient*>(&other);
    return dyn && TDDNSClient::Equals(other, deep) && Service == dyn->Service && Protocol == dyn->Protocol &&
           SameText(Server, dyn->Server);
}

std::vector<std::string> TDynDNSClient::Dump() const
{
    auto lines = TDDNSClient::Dump();
    lines.front() = "## TDynDNSClient";
    // The limits 4 and 3 are the sizes of the word lists and must grow with them; an index beyond
    // them prints the empty first word.
    std::vector<std::string> more = {"## Server : " + Server,
                                     "## Service : " + DDNSServiceWords()[Service < 4 ? Service : 0],
                                     "## Protocol : " + DDNSProtocolWords()[Protocol < 3 ? Protocol : 0]};
    for (const auto& line : more)
        DebugTrace(line, 0, false);
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<std::string>& DDNSProviderWords()
{
    // A word's position is the number stored in the client, so new words belong at the end.
    static const std::vector<std::string> words = {"", "DynDNS"};
    return words;
}

const std::vector<std::string>& DDNSServiceWords()
{
    static const std::vector<std::string> words = {"", "dyndns", "custom", "statdns"};
    return words;
}

const std::vector<std::string>& DDNSProtocolWords()
{
    static const std::vector<std::string> words = {"", "HTTP", "HTTPS"};
    return words;
}

uint8_t DDNSWordIndex(const std::vector<std::string>& words, const std::string& word)
{
    // Runs from the last word down to index 1. "HTTPS" in the protocol list gives 2; an unknown
    // word gives 0, the place of the empty word.
    for (size_t i = words.size(); i-- > 1;)
        if (SameText(words[i], word))
            return static_cast<uint8_t>(i);
    return 0;
}

TDDNSConfigList::TDDNSConfigList(bool withReference)
{
    if (withReference)
        reference_ = std::make_unique<TDDNSConfigList>(false);
}

// The pointers refer to clients the list still owns and are valid only until those are removed or
// the list is cleared.
std::vector<TDynDNSClient*> TDDNSConfigList::DynDNSClients() const
{
    std::vector<TDynDNSClient*> found;
    for (const auto& item : items_)
        if (item->Provider == 1)
            if (auto* dyn = dynamic_cast<TDynDNSClient*>(item.get()))
                found.push_back(dyn);
    return found;
}

void TDDNSConfigList::Add(std::unique_ptr<TDDNSClient> client)
{
    items_.push_back(std::move(client));
}

void TDDNSConfigList::Remove(const TDDNSClient& client)
{
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->get() == &client) {
            // The match is by object identity, not by name. Erasing destroys the client, so the
            // caller's reference is dead afterwards.
            items_.erase(it);
            return;
        }
}

void TDDNSConfigList::Clear()
{
    items_.clear();
}

int TDDNSConfigList::IndexOfName(const std::string& name) const
{
    // Searching from the end means that the last of several clients with the same name is found.
    for (int i = Count(); i-- > 0;)
        if (SameText(items_[i]->Name, name))
            return i;
    return -1;
}

// Appends clones to whatever the list already holds; for an exact copy the target has to be
// emptied first, as SaveState does.
void TDDNSConfigList::Assign(const TDDNSConfigList& source, bool save)
{
    for (const auto& item : source.items_)
        items_.push_back(item->Clone());
    if (save)
        SaveState();
}

std::unique_ptr<TDDNSConfigList> TDDNSConfigList::Clone() const
{
    auto made = std::make_unique<TDDNSConfigList>(true);
    made->Assign(*this, false);
    if (reference_)
        made->reference_->Assign(*reference_, false);
    return made;
}

void TDDNSConfigList::SaveState()
{
    if (!reference_)
        return;
    reference_->Clear();
    reference_->Assign(*this, false);
}

// Saves one client and leaves unsaved edits of the others pending. ResetPending is cleared first
// so that both the client's own reference and the list's copy record it as off.
void TDDNSConfigList::SaveClientState(TDDNSClient& client)
{
    client.ResetPending = false;
    client.SaveState();
    if (!reference_)
        return;
    if (const int at = reference_->IndexOfName(client.Name); at >= 0)
        reference_->Remove((*reference_)[at]);
    // The fresh copy goes to the end of the reference list, which is harmless to Diff because it
    // looks clients up by name.
    reference_->Add(client.Clone());
}

// This list is the old state and current the new one. With a and b here, and a changed b and c in
// current, added holds c, modified b and removed a; a renamed client appears as one removed and
// one added. The pointers in added and modified belong to current, those in removed to this list.
void TDDNSConfigList::Diff(const TDDNSConfigList& current, std::vector<TDDNSClient*>& added,
                           std::vector<TDDNSClient*>& modified, std::vector<TDDNSClient*>& removed) const
{
    DebugTrace("TDDNSConfigList Diff", 0, false);
    added.clear();
    modified.clear();
    removed.clear();
    for (int i = current.Count(); i-- > 0;) {
        const int at = IndexOfName(current[i].Name);
        if (at < 0)
            added.push_back(&current[i]);
        else if (!current[i].Equals((*this)[at], false))
            modified.push_back(&current[i]);
    }
    for (int i = Count(); i-- > 0;)
        if (current.IndexOfName((*this)[i].Name) < 0)
            removed.push_back(&(*this)[i]);
    DebugTrace("TDDNSConfigList Diff Done", 0, false);
}

bool TDDNSConfigList::HasChanges() const
{
    if (!reference_)
        return false;
    std::vector<TDDNSClient*> added, modified, removed;
    // Called on the reference, so the saved state is the old side of the comparison.
    reference_->Diff(*this, added, modified, removed);
    return !added.empty() || !modified.empty() || !removed.empty();
}

std::vector<std::string> TDDNSConfigList::Dump() const
{
    std::string names;
    for (const auto& item : items_)
        names += (names.empty() ? "" : " ") + item->Name;
    std::vector<std::string> lines = {"## TDDNSConfigList", "##  Count : " + std::to_string(Count()),
                                      "## " + (names.empty() ? std::string("*empty*") : names)};
    for (const auto& line : lines)
        DebugTrace(line, 0, false);
    return lines;
}
