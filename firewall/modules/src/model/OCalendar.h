#pragma once

// Time objects (calendars): a named weekly schedule kept in the appliance's
// directory. One layout for every library that passes them.
//
// The hours text of a week: seven day fields separated by ";" (Monday first),
// each empty or a list of ranges "hh:mm-hh:mm" separated by ","; the start
// is inclusive, the end exclusive, "24:00" ends at midnight. The empty week
// is ";;;;;;".

#include "commonlib/ObjectList.h"

#include <cstdint>
#include <string>

inline constexpr const char* kEmptyWeek = ";;;;;;";

class TCalendar {
public:
    TCalendar() = default;
    TCalendar(std::string name, std::string dn, std::string hours, std::string description)
        : Name(std::move(name)), Dn(std::move(dn)), Hours(std::move(hours)), Description(std::move(description))
    {
    }
    // A new, empty time object: no name, no identifier, the empty week.
    static TCalendar Empty() { return TCalendar({}, {}, kEmptyWeek, {}); }

    void Assign(const TCalendar& source) { *this = source; }
    // All four texts equal, letter case included.
    bool Equals(const TCalendar& other) const
    {
        return Name == other.Name && Dn == other.Dn && Hours == other.Hours && Description == other.Description;
    }

    std::string Name;        // shown to the administrator; "TavrikIdCalendar"
    std::string Dn;          // the directory identifier the commands name
    std::string Hours;       // the hours text; "TavrikAuth-hour"
    std::string Description; // "Description"
};

// The fields an update sends.
enum TCalendarField : uint8_t { cfHours = 0, cfDescription = 1 };

class TCalendarList : public TObjectList<TCalendar> {
public:
    using TObjectList<TCalendar>::Add;
    TCalendar* Add(const TCalendar& calendar) { return Add(std::make_unique<TCalendar>(calendar)); }
    // The first time object of that name, letter case ignored; null when none.
    TCalendar* FindByName(const std::string& name) const;
    // Same count, and equal items at equal positions.
    bool Equals(const TCalendarList& other) const;
};
