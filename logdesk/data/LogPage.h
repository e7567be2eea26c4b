#pragma once

// The page book of a view: per log family the current page, the page count,
// where the next page starts and the direction of the page move under way.

#include "logdesk/data/LogModel.h"

#include <QDateTime>

#include <array>
#include <cstdint>
#include <string>

class TLogPage {
public:
    struct TSlot {
        int CurrentPage = 1;
        int PageCount = 0;
        QDateTime ResumeTime;
        int64_t FirstLine = 1;     // the number of the current page's first line
        bool NextPage = false;     // moving forward
        bool PreviousPage = false; // moving backward
    };

    int CurrentPage(TLog type) const { return Of(type).CurrentPage; }
    int PageCount(TLog type) const { return Of(type).PageCount; }
    // One step from the current page towards page (setting the direction
    // mark); false when already there.
    bool GotoPage(TLog type, int page);
    // Ignored while moving forward; otherwise also goes back to page 1.
    void SetPageCount(TLog type, int count);
    // A backward move starts again from the period's start (page 1); a
    // cancelled move goes back to the page shown before.
    void SetCurrentPage(TLog type, int page) { Of(type).CurrentPage = page; }
    // Adds one page after the last known one (a full last page showed that
    // more lines follow).
    void AddPage(TLog type) { ++Of(type).PageCount; }
    const QDateTime& ResumeTime(TLog type) const { return Of(type).ResumeTime; }
    int64_t FirstLine(TLog type) const { return Of(type).FirstLine; }
    void SetFirstLine(TLog type, int64_t line) { Of(type).FirstLine = line; }
    void SetResumeTime(TLog type, const QDateTime& time) { Of(type).ResumeTime = time; }
    bool MovingForward(TLog type) const { return Of(type).NextPage; }
    bool MovingBackward(TLog type) const { return Of(type).PreviousPage; }
    void ClearMarks(TLog type) { Of(type).NextPage = Of(type).PreviousPage = false; }
    // "Page <current> / <count>".
    std::string Text(TLog type) const;

private:
    TSlot& Of(TLog type) { return slots_[Index(type)]; }
    const TSlot& Of(TLog type) const { return slots_[Index(type)]; }
    static size_t Index(TLog type) { return static_cast<size_t>(type < 0 || type > tlNone ? tlNone : type); }

    std::array<TSlot, kLogTypeCount> slots_;
};
