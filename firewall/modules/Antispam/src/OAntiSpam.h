#pragma once

// The antispam settings of an appliance: the spam marking options, the white
// and black lists of mail domains, the DNS blacklist method (its zones and a
// trusted local mail server) and the heuristic engine. The configuration
// keeps a reference copy of itself as last read; every setter marks its
// change kind only when the value changes, and only kinds that really differ
// from the reference count as changed.

#include "commonlib/StringList.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// An internal consistency error of the model; the operation is abandoned.
class EAntiSpamModel : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The change kinds of the settings.
enum TAntiSpamChange : uint8_t {
    ckGeneral = 1,       // header tag, maximum file value, subject prefix
    ckWhitelist = 2,
    ckBlacklist = 3,
    ckDnsBl = 4,         // DNS blacklist enable flag and trusted server
    ckZones = 5,         // zone membership and zone properties
    ckVadeRetro = 6,     // heuristic engine enable flag and threshold
    ckDeleteThreshold = 7,
};

// Zone property ids of the change reports; zpMembership for a zone added or taken out.
enum TZoneProperty : uint8_t { zpActive = 1, zpName, zpDnsTarget, zpDescription, zpSpamLevel, zpMembership };

inline constexpr uint8_t kZoneUser = 1;
inline constexpr uint8_t kZoneFactory = 2;

class TAntiSpamConfig;
class TDnsBlConfig;
class TDnsBlZoneList;

class TDnsBlZone {
public:
    TDnsBlZone(std::string name, uint8_t zoneType);

    TDnsBlZoneList* Owner = nullptr;
    bool Active() const { return active_; }
    const std::string& Name() const { return name_; }
    const std::string& DnsTarget() const { return dnsTarget_; }
    const std::string& Description() const { return description_; }
    uint8_t SpamLevel() const { return spamLevel_; }
    uint8_t ZoneType = kZoneUser;

    void SetActive(bool active);
    void SetSpamLevel(uint8_t level);
    // id zpName, zpDnsTarget or zpDescription.
    void SetTextProperty(uint8_t id, const std::string& text);
    std::unique_ptr<TDnsBlZone> Clone() const;
    // Everything but the owner.
    void Assign(const TDnsBlZone& source);
    // Level, type, and name, target and description without regard to case; not the active flag.
    static bool SameAs(const TDnsBlZone& a, const TDnsBlZone& b);

    // 1 to 128 characters; letters, digits, "_", "-" and "." (the empty text passes the character check).
    static bool IsValidNameLength(const std::string& name);
    static bool IsValidNameChars(const std::string& name);

private:
    void Changed(uint8_t id);

    bool active_ = false;
    std::string name_;
    std::string dnsTarget_;
    std::string description_;
    uint8_t spamLevel_ = 1;
};

class TDnsBlZoneList {
public:
    explicit TDnsBlZoneList(TDnsBlConfig* owner) : Owner(owner) {}
    TDnsBlZoneList(const TDnsBlZoneList&) = delete;
    TDnsBlZoneList& operator=(const TDnsBlZoneList&) = delete;

    TDnsBlConfig* Owner;
    uint8_t ChangedProps = 0;   // bit per property id since the state was last saved
    uint32_t NameCounter = 0;

    int Count() const { return static_cast<int>(zones_.size()); }
    TDnsBlZone* Zones(int index) const { return zones_.at(static_cast<size_t>(index)).get(); }
    TDnsBlZone* AddZone(const std::string& name, uint8_t zoneType);
    void Delete(int index);
    void Clear();
    // The last zone of that name; -1 when none.
    int IndexOfName(const std::string& name, bool caseSensitive) const;
    TStringList GetNames() const;
    TStringList GetActiveNames() const;
    // Every zone active exactly when its name is listed (without regard to case).
    void SetActiveNames(const TStringList& names);
    // The zones of the names, from the last name to the first; a name without zone is an error.
    std::vector<TDnsBlZone*> FindZones(const TStringList& names) const;
    // Clones of the source's zones.
    void AssignList(const TDnsBlZoneList& source);
    bool SameAs(const TDnsBlZoneList& other) const;
    // "custom_00", "custom_01"... (translated), counting on.
    std::string NextCustomName();

    void ZoneChanged(TDnsBlZone& zone, uint8_t id);

private:
    void Changed();
    void MembershipChanged();

    std::vector<std::unique_ptr<TDnsBlZone>> zones_;
};

// The settings of one antispam method.
class TAntiSpamModule {
public:
    TAntiSpamModule(TAntiSpamConfig* owner, uint8_t changeKind) : Owner(owner), ChangeKind(changeKind) {}
    virtual ~TAntiSpamModule() = default;

    TAntiSpamConfig* Owner;
    const uint8_t ChangeKind;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    virtual void Reset();
    // Marks kind (this module's own for 0) on the owner.
    void Changed(uint8_t kind = 0);

protected:
    bool enabled_ = false;
};

class TDnsBlConfig : public TAntiSpamModule {
public:
    explicit TDnsBlConfig(TAntiSpamConfig* owner);

    TDnsBlZoneList Zones;
    const std::string& TrustedServer() const { return trustedServer_; }
    void SetTrustedServer(const std::string& server);
    void Reset() override;
    void Assign(const TDnsBlConfig& source);

private:
    std::string trustedServer_;
};

class TVadeRetroConfig : public TAntiSpamModule {
public:
    explicit TVadeRetroConfig(TAntiSpamConfig* owner);

    int32_t Threshold() const { return threshold_; }
    void SetThreshold(int32_t threshold);
    void Reset() override;
    void Assign(const TVadeRetroConfig& source);

private:
    int32_t threshold_ = 1;
};

// Mail domains or patterns; every change marks the list's kind on the owner.
class TDomainList {
public:
    TDomainList(TAntiSpamConfig* owner, uint8_t changeKind) : Owner(owner), ChangeKind(changeKind) {}

    TAntiSpamConfig* Owner;
    const uint8_t ChangeKind;
    const TStringList& Items() const { return items_; }
    int Count() const { return items_.Count(); }
    // The position of the entry without regard to case; -1 when none.
    int IndexOf(const std::string& entry) const;
    void Add(const std::string& entry);
    void Delete(int index);
    void Set(int index, const std::string& entry);
    void Clear();
    void AssignList(const TStringList& source);

private:
    void ListChanged();

    TStringList items_;
};

class TAntiSpamConfig {
public:
    TAntiSpamConfig();
    TAntiSpamConfig(const TAntiSpamConfig&) = delete;
    TAntiSpamConfig& operator=(const TAntiSpamConfig&) = delete;

    // The values as last read (no reference of its own); null in the reference itself.
    std::unique_ptr<TAntiSpamConfig> Reference;
    uint8_t ChangedKinds = 0;   // bit per change kind

    bool HeaderTag() const { return headerTag_; }
    uint32_t MaxFile() const { return maxFile_; }
    const std::string& SubjectPrefix() const { return subjectPrefix_; }
    int32_t DeleteThreshold() const { return deleteThreshold_; }
    void SetHeaderTag(bool on);
    void SetMaxFile(uint32_t value);
    void SetSubjectPrefix(const std::string& prefix);
    void SetDeleteThreshold(int32_t threshold);

    TDnsBlConfig DnsBl;
    TVadeRetroConfig VadeRetro;
    TDomainList Whitelist;
    TDomainList Blacklist;

    void Reset();
    void Assign(const TAntiSpamConfig& source);
    // The reference takes the values; nothing counts as changed any more.
    void SaveState();
    bool IsChanged() const;
    bool IsPropChanged(uint8_t kind) const;
    bool IsMarked(uint8_t kind) const { return kind >= 1 && kind <= 7 && (ChangedKinds & (1u << kind)); }
    void MarkChanged(uint8_t kind);

private:
    struct TInternal {};
    explicit TAntiSpamConfig(TInternal);

    bool headerTag_ = false;
    uint32_t maxFile_ = 0;
    std::string subjectPrefix_;
    int32_t deleteThreshold_ = 0;
};
