#pragma once

// The weekly programs of the slots of one kind as zones of a week calendar in
// tick mode: a zone's tag is the slot number that becomes active at its start
// and stays active until the next zone starts. A program line lists, for one
// slot number, the start times of its zones day by day, Monday first
// ("08:30,18:00;;;;;;").

#include <cstdint>
#include <string>

class TCustomWeekCalendar;
class TWeekZoneList;

inline constexpr const char* kEmptySlotProgram = ";;;;;;";

// The program line of the slot number: its zones' starts, in time order within each day.
std::string SlotProgramLine(const TWeekZoneList& zones, int32_t slot);
// Adds a zone for the slot number at every entry of the line made of an hour and
// a minute ("h:m"); other entries are skipped.
void LoadSlotProgramLine(TCustomWeekCalendar& calendar, const std::string& line, int32_t slot);
// Makes the slot number active from the minute of the week from; with an end
// (to >= 0), only until to, where the slot in force before resumes.
void AddSlotPeriod(TCustomWeekCalendar& calendar, int32_t slot, int from, int to);
