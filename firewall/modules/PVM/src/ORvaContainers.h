#pragma once

// The settings of the appliance's vulnerability-management service: its
// state, how long a detected vulnerability is kept, the profiles with their
// rules, the included and excluded objects, and the three read-only
// catalogues (vulnerabilities, families, severities). Every list owns its
// entries and keeps them in the order they were added. In a profile and in
// the included objects LineId is the position counted from 1.

#include "commonlib/ObjectList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// Where a vulnerability is exploitable from.
enum TRvaWhere : uint8_t { rwRemote = 0, rwLocal = 1, rwAny = 2 };
// The side it affects (a catalogue entry: both for any).
enum TRvaTarget : uint8_t { rtClient = 0, rtServer = 1, rtAny = 2 };
enum TRvaLogLevel : uint8_t { rlIgnore = 0, rlMinor = 1, rlMajor = 2 };

class TRvaVulnInfo {
public:
    void Assign(const TRvaVulnInfo& source) { *this = source; }
    bool Differs(const TRvaVulnInfo* other) const;

    int32_t Id = -1;
    int32_t FamilyId = -1;
    uint8_t Where = rwRemote;
    uint8_t Target = rtClient;
    int32_t SeverityId = -1;
    std::string Name;
    std::string Date;
};

class TRvaVulnInfoSimplified {
public:
    void Assign(const TRvaVulnInfoSimplified& source) { Id = source.Id; }
    int32_t Id = -1;
};

class TRvaFamilyInfo {
public:
    void Assign(const TRvaFamilyInfo& source) { *this = source; }
    // Id and Name; the display name is no difference.
    bool Differs(const TRvaFamilyInfo* other) const;

    int32_t Id = -1;
    std::string Name;
    std::string DisplayName; // in the user's language
};

class TRvaSeverityInfo {
public:
    void Assign(const TRvaSeverityInfo& source) { *this = source; }
    bool Differs(const TRvaSeverityInfo* other) const;

    int32_t Id = -1;
    std::string Name;
};

// A list whose entries are found by their Id.
template <class T>
class TRvaIdList : public TObjectList<T> {
public:
    T* FindById(int32_t id) const
    {
        for (int i = 0; i < this->Count(); ++i)
            if (this->GetItem(i)->Id == id)
                return this->GetItem(i);
        return nullptr;
    }
};

class TRvaVulnList : public TRvaIdList<TRvaVulnInfo> {
public:
    bool Differs(const TRvaVulnList* other) const;
};

class TRvaFamilyList : public TRvaIdList<TRvaFamilyInfo> {
public:
    // The first family whose Name or DisplayName is text.
    TRvaFamilyInfo* FindByName(const std::string& text) const;
    bool Differs(const TRvaFamilyList* other) const;
};

class TRvaSeverityList : public TRvaIdList<TRvaSeverityInfo> {
public:
    TRvaSeverityInfo* FindByName(const std::string& text) const;
    bool Differs(const TRvaSeverityList* other) const;
};

// The explicit vulnerabilities of a rule: only the set of ids counts.
class TRvaProfileVulnList : public TRvaIdList<TRvaVulnInfoSimplified> {
public:
    // Copies of the entries of other whose id this list lacks.
    std::unique_ptr<TRvaProfileVulnList> Missing(const TRvaProfileVulnList* other) const;
    // Copies of the entries of this list whose id other lacks.
    std::unique_ptr<TRvaProfileVulnList> Extra(const TRvaProfileVulnList* other) const;
    bool Differs(const TRvaProfileVulnList* other) const;
};

// One rule (line) of a profile.
class TRvaProfileInformation {
public:
    void Assign(const TRvaProfileInformation& source);
    bool Differs(const TRvaProfileInformation* other) const;

    int32_t LineId = -1;
    bool State = true;
    int32_t FamilyId = -1; // any family
    uint8_t Where = rwAny;
    uint8_t Target = rtAny;
    int32_t SeverityId = -1; // any severity
    uint8_t Level = rlIgnore;
    TRvaProfileVulnList VulnList;
    bool Custom = false; // the explicit list rather than the criteria
    std::string Mail1;   // mail group of the detailed report
    std::string Mail2;   // mail group of the simple report
    std::string Comment;
};

// A list of numbered lines: LineId follows the position.
template <class T>
class TRvaLineList : public TObjectList<T> {
public:
    // The contents of two lines exchanged; each keeps its LineId.
    void SwapLines(T& a, T& b)
    {
        T copy;
        copy.Assign(b);
        const int32_t idA = a.LineId, idB = b.LineId;
        b.Assign(a);
        a.Assign(copy);
        a.LineId = idA;
        b.LineId = idB;
    }
    // The following lines renumbered, then the line removed and freed.
    void DeleteLine(T* line)
    {
        const int32_t n = line->LineId;
        for (int i = std::max(0, n); i < this->Count(); ++i)
            if (this->GetItem(i)->LineId > n)
                --this->GetItem(i)->LineId;
        this->Extract(line);
    }
};

class TRvaProfile : public TRvaLineList<TRvaProfileInformation> {
public:
    void Assign(const TRvaProfile& source);
    // The line of that LineId; none for -1.
    TRvaProfileInformation* FindLine(int32_t lineId) const;
    // Comments and lines paired by LineId; the names pair the profiles.
    bool Differs(const TRvaProfile* other) const;

    std::string Name;
    std::string Comment;
};

class TRvaProfileList : public TObjectList<TRvaProfile> {
public:
    TRvaProfile* FindByName(const std::string& text) const;
    bool Differs(const TRvaProfileList* other) const;
};

class TRvaHostIncludedInformation {
public:
    void Assign(const TRvaHostIncludedInformation& source) { *this = source; }
    // LineId and Profile: the host is the key.
    bool Differs(const TRvaHostIncludedInformation* other) const;

    int32_t LineId = -1;
    std::string Host;    // the qualified name of a host, network or group
    std::string Profile; // the profile that analyses it
};

class TRvaHostListIncluded : public TRvaLineList<TRvaHostIncludedInformation> {
public:
    TRvaHostIncludedInformation* FindByHost(const std::string& text) const;
    bool Differs(const TRvaHostListIncluded* other) const;
};

class TRvaHostExludedInformation {
public:
    void Assign(const TRvaHostExludedInformation& source) { *this = source; }
    bool Differs(const TRvaHostExludedInformation* other) const;

    std::string Host;
};

class TRvaHostListExcluded : public TObjectList<TRvaHostExludedInformation> {
public:
    TRvaHostExludedInformation* FindByHost(const std::string& text) const;
    bool Differs(const TRvaHostListExcluded* other) const;
};

class TRvaConfigutation {
public:
    TRvaConfigutation() = default;
    TRvaConfigutation(const TRvaConfigutation&) = delete;
    TRvaConfigutation& operator=(const TRvaConfigutation&) = delete;

    void Clear();
    // Cleared, then a deep copy of source (none: left cleared).
    void Assign(const TRvaConfigutation* source);
    // The whole configuration, catalogues included, first difference first.
    bool Differs(const TRvaConfigutation* other) const;
    // What the administrator edits: state, lifetime, objects and profiles.
    bool EditsDiffer(const TRvaConfigutation& other) const;

    bool State = false;
    int32_t Timeout = -1; // days
    TRvaHostListIncluded IncludedHosts;
    TRvaHostListExcluded ExcludedHosts;
    TRvaProfileList Profiles;
    TRvaVulnList Vulnerabilities;
    TRvaFamilyList Families;
    TRvaSeverityList Severities;
};
