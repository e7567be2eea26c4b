/*
 * Keeps a week as a ring of 10080 minutes and lets the user draw, resize, move, fuse and select
 * zones on it, with one row per day. A zone holds its first and last minute inclusively, so the
 * end shown to the user is the last minute plus one. A left press stores a copy of the zones, each
 * drag step restores that copy and applies the gesture anew, and the release normalizes, fuses and
 * settles the selection. Selection, rubber band and hot zone are bare pointers into the zone list,
 * so code that removes a zone must also drop it there.
 */
#include "compo/WeekCalendar.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"

#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

int Wrap(int minute)
{
    // The second modulo lifts a negative remainder into range: -1 % 10080 stays -1 in C++, and
    // adding a week gives 10079, Sunday 23:59.
    return ((minute % kWeekMinutes) + kWeekMinutes) % kWeekMinutes;
}

// A difference of two minutes of the week taken the shorter way round, in [-5040, 5040).
int Signed(int delta)
{
    // Minute 10 less minute 10070 is -10060, which comes out as 20; the reverse, 10060, comes out
    // as -20. Dragging across Sunday midnight therefore reads as a small step.
    return Wrap(delta + kWeekMinutes / 2) - kWeekMinutes / 2;
}

QColor Shifted(const QColor& c, int delta)
{
    // Clamping stops a channel at black or white: 200 shifted by 100 is 255, not 300, which QColor
    // would refuse.
    auto channel = [delta](int v) { return std::clamp(v + delta, 0, 255); };
    return QColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

// The integer of a text as a reading of the hours text takes it; false when it is none.
bool ReadInt(const std::string& text, int& value)
{
    // At most six characters are taken, so std::stoi below cannot overflow and, with the digit
    // check, cannot throw. On failure value is left as it was.
    if (text.empty() || text.size() > 6)
        return false;
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size())
        return false;
    for (size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    value = std::stoi(text);
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Empty parts are kept, and an empty text gives one empty part. The hours text relies on this,
    // since a day without ranges must still count as a day.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// hours:minutes as two integers.
bool ReadTime(const std::string& text, int& minutes)
{
    const std::vector<std::string> parts = Split(text, ':');
    int hours = 0, mins = 0;
    if (parts.size() != 2 || !ReadInt(parts[0], hours) || !ReadInt(parts[1], mins))
        return false;
    // Hours and minutes are not checked against a clock, so "24:00" gives 1440, which a range may
    // use as its end.
    minutes = hours * 60 + mins;
    return true;
}

} // namespace

std::string FormatHoursRange(int start, int end)
{
    // An end of 1440 is written as 24:00, so 480 and 1440 give "08:00-24:00".
    char text[32];
    std::snprintf(text, sizeof text, "%.2d:%.2d-%.2d:%.2d", start / 60, start % 60, end / 60, end % 60);
    return text;
}

QCursor WeekCalendarCursor(int number)
{
    const QPixmap pixmap(number == 1 ? ":/compo/WEEKCALENDARREMOVE.xpm" : ":/compo/WEEKCALENDARCREATE.xpm");
    // A null pixmap would give no usable cursor, so the cross stands in when the resource cannot
    // be loaded. The hot spot is the top left pixel.
    return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, 0, 0);
}

// ---- Zones

int ForwardDistance(int a, int b)
{
    // Minutes from a forward to b, crossing the end of the week if b lies before a: from 10000 to
    // 100 it is 100 - 10000 + 10080 = 180. Equal minutes give 0, not a whole week.
    return b - a + (b < a ? kWeekMinutes : 0);
}

bool TWeekZone::Covers(int minute) const
{
    // Measuring forward from the start makes one comparison serve both plain zones and those that
    // run past Sunday midnight.
    return ForwardDistance(FirstTime, Wrap(minute)) < Length();
}

int TWeekZoneList::IndexOf(const TWeekZone* zone) const
{
    // Compares addresses and never reads through zone, so a pointer to a zone already removed can
    // be tested here.
    for (size_t i = 0; i < zones_.size(); ++i)
        if (zones_[i].get() == zone)
            return int(i);
    return -1;
}

TWeekZone* TWeekZoneList::Add(uint16_t first, uint16_t last, int32_t tag)
{
    auto zone = std::make_unique<TWeekZone>();
    zone->FirstTime = first;
    zone->LastTime = last;
    zone->Tag = tag;
    zones_.push_back(std::move(zone));
    // The list owns the zone. Each one is allocated separately, so the pointer stays valid while
    // the list grows, until the zone is removed or the list is cleared or assigned.
    return zones_.back().get();
}

void TWeekZoneList::Remove(const TWeekZone* zone)
{
    const int index = IndexOf(zone);
    // Erasing destroys the zone. A pointer that is not in the list is ignored.
    if (index >= 0)
        zones_.erase(zones_.begin() + index);
}

void TWeekZoneList::Assign(const TWeekZoneList& other)
{
    // Without this test, clearing would empty the source before it is copied.
    if (&other == this)
        return;
    zones_.clear();
    // Copies the zones themselves, in the same order. Pointers to the old zones are dead
    // afterwards, but a zone's index still finds its counterpart.
    for (const auto& zone : other.zones_)
        zones_.push_back(std::make_unique<TWeekZone>(*zone));
}

TWeekZone* TWeekZoneList::NextZone(const TWeekZone* z) const
{
    // The list is in no order of time, so the neighbour is found as the zone with the smallest
    // forward distance from z, going round the end of the week.
    TWeekZone* best = nullptr;
    int bestDistance = 0;
    for (const auto& zone : zones_) {
        if (zone.get() == z)
            continue;
        const int distance = ForwardDistance(z->FirstTime, zone->FirstTime);
        if (!best || distance < bestDistance) {
            best = zone.get();
            bestDistance = distance;
        }
    }
    // A lone zone is its own neighbour, so callers compare the result with z instead of testing
    // for null.
    return best ? best : const_cast<TWeekZone*>(z);
}

TWeekZone* TWeekZoneList::PreviousZone(const TWeekZone* z) const
{
    TWeekZone* best = nullptr;
    int bestDistance = 0;
    for (const auto& zone : zones_) {
        if (zone.get() == z)
            continue;
        // The same search with the arguments swapped: the distance runs from the candidate's start
        // to the start of z.
        const int distance = ForwardDistance(zone->FirstTime, z->FirstTime);
        if (!best || distance < bestDistance) {
            best = zone.get();
            bestDistance = distance;
        }
    }
    return best ? best : const_cast<TWeekZone*>(z);
}

TWeekZone* TWeekZoneList::FindByFirstTime(int minute) const
{
    // Compares exact starts only; a zone that merely covers the minute is not found.
    for (const auto& zone : zones_)
        if (zone->FirstTime == minute)
            return zone.get();
    return nullptr;
}

bool TWeekZoneList::IsRangeFree(int, int) const
{
    return true;
}

// Cuts the minutes of z out of every other zone, leaving z as it is. With z at 600-719, a zone at
// 480-959 splits into 480-599 and 720-959, while a zone wholly under z disappears.
void TWeekZoneList::TrimOverlapped(const TWeekZone* z)
{
    for (int i = 0; i < Count(); ++i) {
        TWeekZone* other = Item(i);
        if (other == z)
            continue;
        // The runs of the other zone's minutes that z leaves, in the zone's order.
        std::vector<std::pair<int, int>> runs;
        // Read once before the loop, which walks the zone minute by minute from its own start, so
        // that a zone crossing the end of the week needs no case of its own.
        const int length = other->Length();
        for (int step = 0; step < length; ++step) {
            const int minute = Wrap(other->FirstTime + step);
            if (z->Covers(minute))
                continue;
            // A minute extends the last run only if it follows it directly; after minutes covered
            // by z a new run begins.
            if (!runs.empty() && Wrap(runs.back().second + 1) == minute && step > 0
                && !z->Covers(Wrap(minute - 1)))
                runs.back().second = minute;
            else
                runs.push_back({minute, minute});
        }
        // One run with the old bounds means z did not touch this zone. Pieces added below are
        // visited later in the loop and leave here too.
        if (runs.size() == size_t(1) && runs[0].first == other->FirstTime && runs[0].second == other->LastTime)
            continue;
        if (runs.empty()) {
            Remove(other);
            // The next zone has moved into this index, so the step back keeps it from being
            // skipped.
            --i;
            continue;
        }
        // The first run stays in the existing object, so pointers to it remain good. Further runs
        // become new zones with the same tag.
        other->FirstTime = uint16_t(runs[0].first);
        other->LastTime = uint16_t(runs[0].second);
        for (size_t r = 1; r < runs.size(); ++r)
            Add(uint16_t(runs[r].first), uint16_t(runs[r].second), other->Tag);
    }
}

// ---- The control

TCustomWeekCalendar::TCustomWeekCalendar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the hover cursor, hints
    // and markers would not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
        const std::string& translated = CommonText(day);
        // A day without a translation keeps its English name. The names are read once here, in the
        // order of the day numbers, Monday being 0.
        dayNames_.push_back(AnsiToQString(translated.empty() ? std::string(day) : translated));
    }
    setCursor(Qt::PointingHandCursor);
}

TCustomWeekCalendar::~TCustomWeekCalendar() = default;

void TCustomWeekCalendar::Refresh()
{
    // Batch operations switch autoRefresh_ off and restore it at their end. The mouse handlers
    // call update directly and are not held back by it.
    if (autoRefresh_)
        update();
}

void TCustomWeekCalendar::SetBehaviorMode(TWeekCalendarBehaviorMode mode)
{
    behavior_ = mode;
    // On a change to tick length, zones must meet end to start; in the other mode this call does
    // nothing.
    NormalizeTicks();
    Refresh();
}

void TCustomWeekCalendar::SetGranularity(int minutes)
{
    // The step is used as a divisor when times are snapped, so it may not drop below 1. Zones
    // already present keep their times.
    granularity_ = std::max(1, minutes);
    Refresh();
}

void TCustomWeekCalendar::SetOptions(uint32_t options)
{
    options_ = options;
    // Fusion may just have been allowed, so zones that already touch are offered for it at once.
    FuseZones();
    Refresh();
}

void TCustomWeekCalendar::SetDrawOptions(uint32_t options)
{
    drawOptions_ = options;
    Refresh();
}

void TCustomWeekCalendar::SetColors(const TWeekCalendarColors& colors)
{
    colors_ = colors;
    Refresh();
}

void TCustomWeekCalendar::SetLeftScaleWidth(int pixels)
{
    leftScaleWidth_ = pixels;
    Refresh();
}

void TCustomWeekCalendar::SetTopScaleHeight(int pixels)
{
    topScaleHeight_ = pixels;
    Refresh();
}

void TCustomWeekCalendar::SetShowLeftScale(bool show)
{
    showLeftScale_ = show;
    Refresh();
}

void TCustomWeekCalendar::SetShowTopScale(bool show)
{
    showTopScale_ = show;
    Refresh();
}

void TCustomWeekCalendar::SetTopScaleGranularity(int minutes)
{
    topScaleGranularity_ = minutes;
    Refresh();
}

// ---- Geometry

int TCustomWeekCalendar::LeftX(int m) const
{
    const int l = LeftScaleWidth();
    // Multiplying before dividing keeps the precision of integer arithmetic: on a time area 720
    // pixels wide, minute 481 lies 481 * 720 / 1440 = 240 pixels in.
    return m * (width() - l) / kDayMinutes + l;
}

int TCustomWeekCalendar::RightX(int m) const
{
    const int l = LeftScaleWidth();
    // The last pixel before the next minute's LeftX, so zones that follow each other neither
    // overlap nor leave a gap.
    return (width() - l) * (m + 1) / kDayMinutes + l - 1;
}

int TCustomWeekCalendar::DayTop(int d) const
{
    const int t = TopScaleHeight();
    return (height() - t) * d / 7 + t;
}

int TCustomWeekCalendar::DayBottom(int d) const
{
    const int t = TopScaleHeight();
    // One pixel above the next day's top. Rounding may make the rows differ by a pixel, but
    // together they fill the height.
    return (height() - t) * (d + 1) / 7 + t - 1;
}

int TCustomWeekCalendar::DayAt(int y) const
{
    const int t = TopScaleHeight(), h = height() - t;
    // Uses the same divisions as DayTop and DayBottom, so a point belongs to the row it was
    // painted in. The top scale and points outside the height give -1.
    for (int d = 0; d < 7; ++d)
        if (d * h / 7 <= y - t && y - t < (d + 1) * h / 7)
            return d;
    return -1;
}

bool TCustomWeekCalendar::InTimeArea(const QPoint& p) const
{
    return p.x() >= LeftScaleWidth() && p.y() >= TopScaleHeight();
}

int TCustomWeekCalendar::TimeAt(int x, int y) const
{
    const int l = LeftScaleWidth(), t = TopScaleHeight();
    const int w = std::max(width() - l, 1);
    // A drag may leave the widget; it then counts as being at the nearest border.
    x = std::clamp(x, l, std::max(l, width() - 1));
    if (y < t)
        y = 0;
    y = std::min(y, height() - 1);
    // A point in the top scale has no row and is taken as Monday.
    const int day = std::max(DayAt(y), 0);
    const double exact = double(x - l) * kDayMinutes / w;
    const int e = int(exact) / granularity_ * granularity_;
    // Rounds to the nearest step. With a step of 15, 487.5 gives 495 and 487 gives 480. Near the
    // right border this can be the following midnight, even 10080, so callers wrap the result.
    const int rounded = int(exact + granularity_ / 2.0) >= e + granularity_ ? e + granularity_ : e;
    return day * kDayMinutes + rounded;
}

int TCustomWeekCalendar::SnapTime(int minute) const
{
    // The nearest step, halves upward: the same rounding a point of the time axis gets.
    if (minute % granularity_ == 0)
        return minute;
    // With a step of 15, 487 is 7 past 480 and goes down, 488 is 8 past and goes up to 495. The
    // result may be 10080, which AddZone wraps.
    const int e = minute / granularity_ * granularity_;
    return minute - e >= (granularity_ + 1) / 2 ? e + granularity_ : e;
}

std::vector<TCustomWeekCalendar::TPiece> TCustomWeekCalendar::Pieces(const TWeekZone& zone) const
{
    // Cuts a zone at each midnight, since a rectangle can show part of one day only. A zone past
    // Sunday midnight is first split into two plain segments.
    std::vector<std::pair<int, int>> segments;
    if (zone.Wraps()) {
        segments.push_back({zone.FirstTime, kWeekMinutes - 1});
        segments.push_back({0, zone.LastTime});
    } else {
        segments.push_back({zone.FirstTime, zone.LastTime});
    }
    std::vector<TPiece> pieces;
    for (const auto& [first, last] : segments)
        for (int day = first / kDayMinutes; day <= last / kDayMinutes; ++day) {
            const int from = std::max(first, day * kDayMinutes);
            const int to = std::min(last, day * kDayMinutes + kDayMinutes - 1);
            assert(from <= to && "<FirstTime> must be lesser than <LastTime>");
            // The flags mark the zone's real ends. A zone at 1380-1499 gives 1380-1439, which is
            // first, and 1440-1499, which is last; the cut at midnight is neither.
            pieces.push_back({day, from, to, from == zone.FirstTime, to == zone.LastTime});
        }
    return pieces;
}

QRect TCustomWeekCalendar::PieceRect(const TPiece& piece) const
{
    return QRect(QPoint(LeftX(piece.first % kDayMinutes), DayTop(piece.day)),
                 QPoint(RightX(piece.last % kDayMinutes), DayBottom(piece.day)));
}

TCustomWeekCalendar::THit TCustomWeekCalendar::HitTest(int x, int y) const
{
    THit hit;
    for (int i = 0; i < zones_.Count(); ++i) {
        TWeekZone* zone = zones_.Item(i);
        for (const TPiece& piece : Pieces(*zone)) {
            const QRect r = PieceRect(piece);
            if (!r.contains(x, y))
                continue;
            hit.Zone = zone;
            hit.Inside = true;
            // Four pixels at a real end count as an edge; a cut at midnight cannot be grabbed. On
            // a narrow piece both flags may be set, and the press and drag code then tests the
            // left one first.
            hit.LeftEdge = piece.isFirst && x < r.left() + 4;
            hit.RightEdge = piece.isLast && x > r.right() - 4;
            return hit;
        }
    }
    return hit;
}

// ---- Zones of the control

TWeekZone* TCustomWeekCalendar::AddZone(int day, int hour, int minute, int endDay, int endHour, int endMinute)
{
    // In tick length mode a zone's end follows from the next zone's start, so a zone with an end
    // of its own is refused.
    if (behavior_ == wbmTickLength)
        return nullptr;
    const int first = Wrap(SnapTime(Wrap(day * kDayMinutes + hour * 60 + minute)));
    // The end is snapped as the exclusive minute after the zone, then taken back by one. An end of
    // Sunday 23:59 gives 10080, wrapped to 0, and 0 - 1 wraps to 10079.
    const int after = Wrap(endDay * kDayMinutes + endHour * 60 + endMinute + 1);
    const int last = Wrap(SnapTime(after) - 1);
    zones_.IsRangeFree(first, last);
    TWeekZone* zone = zones_.Add(uint16_t(first), uint16_t(last), 0);
    Refresh();
    return zone;
}

TWeekZone* TCustomWeekCalendar::AddTickZone(int day, int hour, int minute)
{
    if (behavior_ != wbmTickLength)
        return nullptr;
    int ofDay = hour * 60 + minute;
    // Rounds down, unlike AddZone: with a step of 15, 10:17 becomes 10:15.
    ofDay = ofDay / granularity_ * granularity_;
    const int start = Wrap(day * kDayMinutes + ofDay);
    // Two ticks may not share a start, since one of them would have no length.
    if (zones_.FindByFirstTime(start))
        return nullptr;
    TWeekZone* zone = zones_.Add(uint16_t(start), uint16_t(start), NewZoneTag);
    TWeekZone* next = zones_.NextZone(zone);
    // A lone zone is its own next zone, so its end becomes the minute before its start and it
    // covers the whole week.
    zone->LastTime = uint16_t(Wrap(next->FirstTime - 1));
    TWeekZone* previous = zones_.PreviousZone(zone);
    // The zone that held this time now ends where the new one starts.
    if (previous != zone)
        previous->LastTime = uint16_t(Wrap(start - 1));
    FuseZones();
    return zone;
}

void TCustomWeekCalendar::RemoveZone(TWeekZone* zone)
{
    if (zones_.IndexOf(zone) < 0)
        return;
    // Selection and hot zone must let go while the zone still exists; painting reads through
    // hotZone_.
    Deselect(zone);
    if (hotZone_ == zone)
        hotZone_ = nullptr;
    zones_.Remove(zone);
    // In tick length mode the zone before the removed one now reaches to the one after it.
    NormalizeTicks();
    Refresh();
}

void TCustomWeekCalendar::ClearZones()
{
    selection_.clear();
    rubberBand_.clear();
    hotZone_ = nullptr;
    zones_.Clear();
    Refresh();
}

bool TCustomWeekCalendar::MoveZoneStart(TWeekZone* zone, int minute)
{
    const int start = Wrap(minute);
    if (behavior_ != wbmTickLength || zones_.IndexOf(zone) < 0)
        return false;
    // A start already taken is refused, unless it is the zone's own, which counts as success with
    // nothing to do.
    if (TWeekZone* there = zones_.FindByFirstTime(start))
        return there == zone;
    zone->FirstTime = uint16_t(start);
    NormalizeTicks();
    return true;
}

void TCustomWeekCalendar::FuseZones()
{
    if (!(options_ & wcoAllowFusion) || zones_.Count() < 2) {
        Refresh();
        return;
    }
    TWeekZone* current = zones_.Item(0);
    // Counts the zones still to try without a fusion. Each fusion starts the count again, so the
    // loop ends after a full round in which nothing was joined.
    int countdown = zones_.Count();
    while (countdown > 0 && zones_.Count() >= 2) {
        TWeekZone* next = zones_.NextZone(current);
        bool allowed = false;
        // Only zones that touch are offered, and without wcoAllowMultiDay none that would join
        // across midnight. The handler decides; with no handler nothing is fused.
        if (next != current && next->FirstTime == Wrap(current->LastTime + 1)
            && ((options_ & wcoAllowMultiDay) || next->FirstTime % kDayMinutes != 0) && OnZonesFusion)
            OnZonesFusion(current, next, allowed);
        if (allowed) {
            // The earlier zone survives with its tag and takes over the end: 480-719 and 720-959
            // become 480-959. It stays current, so a third zone can join as well.
            current->LastTime = next->LastTime;
            Deselect(next);
            if (hotZone_ == next)
                hotZone_ = nullptr;
            zones_.Remove(next);
            countdown = zones_.Count();
        } else {
            current = next;
            --countdown;
        }
    }
    Refresh();
}

void TCustomWeekCalendar::NormalizeTicks()
{
    if (behavior_ != wbmTickLength || zones_.Count() == 0)
        return;
    // Follows the zones in order of time from an arbitrary one, ending each a minute before the
    // next starts. One step per zone closes the ring.
    TWeekZone* zone = zones_.Item(0);
    for (int i = 0; i < zones_.Count(); ++i) {
        TWeekZone* next = zones_.NextZone(zone);
        zone->LastTime = uint16_t(Wrap(next->FirstTime - 1));
        zone = next;
    }
    FuseZones();
}

void TCustomWeekCalendar::LoadFromHoursText(const std::string& text, int32_t tag)
{
    // Adds the ranges to the zones already there, with fusion and repainting held back until the
    // whole text is read.
    const uint32_t kept = options_;
    options_ &= ~uint32_t(wcoAllowFusion);
    const bool refresh = autoRefresh_;
    autoRefresh_ = false;
    // Days are separated by semicolons from Monday on, ranges by commas:
    // "08:00-12:00,13:00-17:00;;09:00-10:00" fills Monday and Wednesday.
    const std::vector<std::string> days = Split(text, ';');
    for (size_t day = 0; day < days.size(); ++day) {
        if (days[day].empty())
            continue;
        for (const std::string& range : Split(days[day], ',')) {
            if (range.empty())
                continue;
            const std::vector<std::string> times = Split(range, '-');
            int start = 0, end = 0;
            // A range that cannot be read is left out, and the others are still loaded.
            if (times.size() != 2 || !ReadTime(times[0], start) || !ReadTime(times[1], end))
                continue;
            // The end is exclusive; "00:00" and "24:00" both end at the day's midnight.
            const int last = (end == 0 ? kDayMinutes : end) - 1;
            const int d = int(day);
            // Start and end go in as minutes of the day: "08:00-12:00" is passed as 480 and 719.
            // AddZone still snaps them to the granularity.
            if (TWeekZone* zone = AddZone(d, 0, start, d, 0, last))
                zone->Tag = tag;
        }
    }
    autoRefresh_ = refresh;
    // Puts the options back, then fuses and repaints once. autoRefresh_ has to be restored before,
    // or that repaint would be suppressed.
    SetOptions(kept);
}

std::string TCustomWeekCalendar::SaveToHoursText(int32_t tag) const
{
    std::string text;
    for (int day = 0; day < 7; ++day) {
        if (day > 0)
            text += ';';
        bool firstRange = true;
        for (int i = 0; i < zones_.Count(); ++i) {
            const TWeekZone* zone = zones_.Item(i);
            // A zone is written under the day it starts on, and only if it carries the requested
            // tag. Within a day the order is that of the list.
            if (zone->FirstTime / kDayMinutes != day || zone->Tag != tag)
                continue;
            // Turns the inclusive last minute into an exclusive end. A zone at 1860-2879, Tuesday
            // from 7:00 to midnight, gives 2880 % 1440 = 0 and is written as "07:00-24:00".
            const int after = Wrap(zone->LastTime + 1) % kDayMinutes;
            if (!firstRange)
                text += ',';
            firstRange = false;
            text += FormatHoursRange(zone->FirstTime % kDayMinutes, after == 0 ? kDayMinutes : after);
        }
    }
    return text;
}

void TCustomWeekCalendar::SetEditMode(int mode)
{
    editMode_ = mode;
    // Leaving the create mode sets no cursor here; the next hover chooses one.
    if (mode == emCreate)
        setCursor(WeekCalendarCursor(2));
}

bool TCustomWeekCalendar::Selected(const TWeekZone* zone) const
{
    return std::find(selection_.begin(), selection_.end(), zone) != selection_.end();
}

void TCustomWeekCalendar::Deselect(const TWeekZone* zone)
{
    // Both lists hold bare pointers, so this has to be called before the zone is destroyed.
    selection_.erase(std::remove(selection_.begin(), selection_.end(), zone), selection_.end());
    rubberBand_.erase(std::remove(rubberBand_.begin(), rubberBand_.end(), zone), rubberBand_.end());
}

void TCustomWeekCalendar::DropVanishedFromSelection()
{
    // Checks addresses against the list without reading the zones, so entries whose zone was
    // trimmed away or fused can be dropped afterwards.
    selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                    [this](TWeekZone* z) { return zones_.IndexOf(z) < 0; }),
                     selection_.end());
    if (zones_.IndexOf(hotZone_) < 0)
        hotZone_ = nullptr;
}

void TCustomWeekCalendar::DeleteSelectedZones()
{
    // Removes from the list directly: RemoveZone would change selection_ while this loop runs over
    // it.
    for (TWeekZone* zone : selection_) {
        if (hotZone_ == zone)
            hotZone_ = nullptr;
        zones_.Remove(zone);
    }
    selection_.clear();
    rubberBand_.clear();
    NormalizeTicks();
    Refresh();
}

void TCustomWeekCalendar::ReplicateDay(int sourceDay, int firstDay, int lastDay)
{
    const bool refresh = autoRefresh_;
    autoRefresh_ = false;
    auto startsOn = [](const TWeekZone* z, int day) { return z->FirstTime / kDayMinutes == day; };
    // Goes backwards, so that a removal does not move the zones still to be visited. The source
    // day is kept even if it lies within the range.
    for (int i = zones_.Count() - 1; i >= 0; --i) {
        TWeekZone* zone = zones_.Item(i);
        const int day = zone->FirstTime / kDayMinutes;
        if (day >= firstDay && day <= lastDay && day != sourceDay) {
            Deselect(zone);
            if (hotZone_ == zone)
                hotZone_ = nullptr;
            zones_.Remove(zone);
        }
    }
    // Copies of the values, not pointers, because adding zones can shorten or fuse the originals
    // in the meantime.
    std::vector<TWeekZone> sources;
    for (int i = 0; i < zones_.Count(); ++i)
        if (startsOn(zones_.Item(i), sourceDay))
            sources.push_back(*zones_.Item(i));
    for (int day = firstDay; day <= lastDay; ++day) {
        if (day == sourceDay)
            continue;
        for (const TWeekZone& source : sources) {
            // Whole days are added to both ends, so a zone running past midnight keeps its length:
            // Monday 1380-1499 copied to Wednesday is shifted by 2880 to 4260-4379.
            const int shift = (day - sourceDay) * kDayMinutes;
            const int first = Wrap(source.FirstTime + shift);
            TWeekZone* copy = nullptr;
            if (behavior_ == wbmDefinedLength) {
                const int last = Wrap(source.LastTime + shift);
                // The minute parameters take the full minute of the week, with day and hour left
                // at 0.
                copy = AddZone(0, 0, first, 0, 0, last);
            } else {
                copy = AddTickZone(0, 0, first);
            }
            if (copy)
                copy->Tag = source.Tag;
        }
    }
    NormalizeTicks();
    autoRefresh_ = refresh;
    Refresh();
}

// ---- Mouse and keys

bool TCustomWeekCalendar::CreateGesture(Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Ctrl swaps the meaning of the mode: it creates in the handle mode and handles in the create
    // mode.
    return (editMode_ == emCreate) != ctrl;
}

void TCustomWeekCalendar::BackUp()
{
    backup_ = zones_;
    // The selection is saved as indexes, since a restored list consists of new zone objects.
    selectionBackup_.clear();
    for (TWeekZone* zone : selection_)
        selectionBackup_.push_back(zones_.IndexOf(zone));
}

void TCustomWeekCalendar::RestoreBackup()
{
    zones_ = backup_;
    selection_.clear();
    for (int index : selectionBackup_)
        if (index >= 0 && index < zones_.Count())
            selection_.push_back(zones_.Item(index));
    // The zones these pointers referred to were replaced along with the list.
    hotZone_ = nullptr;
    rubberBand_.clear();
}

void TCustomWeekCalendar::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool multi = options_ & wcoAllowMultiSelection;
    setFocus(Qt::MouseFocusReason);
    // The hit is kept for the whole gesture, so a grabbed edge stays grabbed when the mouse leaves
    // it.
    pressedHit_ = HitTest(p.x(), p.y());
    pressedZone_ = pressedHit_.Zone;
    hotZone_ = pressedZone_;
    hoverDay_ = DayAt(p.y());
    pressPoint_ = lastMovePoint_ = p;
    creating_ = dragging_ = rubberBandActive_ = false;
    leftPressedInArea_ = event->button() == Qt::LeftButton && InTimeArea(p);
    if (pressedZone_) {
        // The bounds at the press identify the zone later on. Its pointer does not survive
        // RestoreBackup.
        pressFirst_ = pressedZone_->FirstTime;
        pressLast_ = pressedZone_->LastTime;
        // Pressing an unselected zone selects it, alone unless Ctrl extends a multiple selection.
        // Pressing a selected one leaves the selection alone, except that Ctrl takes it out. This
        // also holds for the right button.
        if (!Selected(pressedZone_)) {
            if (!(multi && ctrl))
                selection_.clear();
            selection_.push_back(pressedZone_);
        } else if (multi && ctrl) {
            Deselect(pressedZone_);
        }
    } else {
        selection_.clear();
        rubberBandActive_ = multi && event->button() == Qt::LeftButton && editMode_ != emCreate;
    }
    rubberBand_.clear();
    if (event->button() != Qt::LeftButton) {
        update();
        return;
    }
    if (CreateGesture(event->modifiers())) {
        creating_ = true;
        createdZone_ = false;
        const int start = Wrap(TimeAt(p.x(), p.y()));
        anchor_.FirstTime = uint16_t(start);
        // The end lies just before the start. The anchor only marks where the drag began;
        // MoveCreating works out the real bounds.
        anchor_.LastTime = uint16_t(Wrap(start - 1));
        anchor_.Tag = NewZoneTag;
        primaryMarker_ = start;
    } else if (pressedZone_) {
        if (pressedHit_.LeftEdge) {
            // The anchor is the position of the grabbed edge itself. MoveDragging keeps the
            // pointer's distance from it, so the edge does not jump to the mouse.
            dragAnchorX_ = LeftX(pressedZone_->FirstTime % kDayMinutes);
        } else if (pressedHit_.RightEdge) {
            const int after = behavior_ == wbmTickLength ? zones_.NextZone(pressedZone_)->FirstTime
                                                          : Wrap(pressedZone_->LastTime + 1);
            // An end at midnight belongs at the right border; LeftX(0) would put it at the left
            // one.
            dragAnchorX_ = after % kDayMinutes == 0 ? width() - 1 : LeftX(after % kDayMinutes);
        } else {
            dragAnchorX_ = LeftX(pressedZone_->FirstTime % kDayMinutes);
        }
        primaryMarker_ = TimeAt(dragAnchorX_, p.y());
        dragging_ = true;
    }
    // Taken after the selection has been updated, because each move returns to exactly this state.
    BackUp();
    update();
}

void TCustomWeekCalendar::MoveCreating(const QPoint& p)
{
    selection_.clear();
    const bool multiDay = options_ & wcoAllowMultiDay;
    // Without multi-day zones the row of the press is kept, so the drag stays within that day
    // whatever the height of the mouse.
    const int a = Wrap(TimeAt(p.x(), multiDay ? p.y() : pressPoint_.y()));
    RestoreBackup();
    // Back at the starting time there is nothing to create. The restored zones then stay as they
    // were, and the release may count this as a click.
    createdZone_ = a != anchor_.FirstTime;
    if (!createdZone_)
        return;
    TWeekZone created = anchor_;
    // Takes the shorter way round. From an anchor of 600, a mouse at 720 gives 600-719; at 480 it
    // is 9960 forward but 120 back, so the zone is 480-599.
    if (ForwardDistance(anchor_.FirstTime, a) <= ForwardDistance(a, anchor_.FirstTime)) {
        created.LastTime = uint16_t(Wrap(a - 1));
    } else {
        created.FirstTime = uint16_t(a);
        created.LastTime = uint16_t(Wrap(anchor_.FirstTime - 1));
    }
    primaryMarker_ = created.FirstTime;
    secondaryMarker_ = created.LastTime;
    TWeekZone* zone = zones_.Add(created.FirstTime, created.LastTime, created.Tag);
    // A lone tick zone would be stretched over the whole week at the release, so a fill zone takes
    // the remaining minutes.
    if (behavior_ == wbmTickLength && (options_ & wcoUseFillOnCreation) && zones_.Count() == 1) {
        const int fillFirst = Wrap(zone->LastTime + 1), fillLast = Wrap(zone->FirstTime - 1);
        if (zone->Length() < kWeekMinutes)
            zones_.Add(uint16_t(fillFirst), uint16_t(fillLast), FillZoneTag);
    }
    // The new zone wins over those under it. They return on the next move if it shrinks, since
    // each move starts from the backup.
    zones_.TrimOverlapped(zone);
    hotZone_ = zone;
    selection_ = {zone};
}

void TCustomWeekCalendar::MoveDragging(const QPoint& p)
{
    const int x = p.x() + (dragAnchorX_ - pressPoint_.x());
    const bool multiDay = options_ & wcoAllowMultiDay;
    const bool pureMove = !pressedHit_.LeftEdge && !pressedHit_.RightEdge;
    // A zone dragged as a whole may change its day even without multi-day zones; a dragged edge
    // may not.
    const int a = Wrap(TimeAt(x, multiDay || pureMove ? p.y() : pressPoint_.y()));
    primaryMarker_ = a;
    RestoreBackup();
    // RestoreBackup replaced the zone objects, so the dragged one is looked up by the start it had
    // at the press.
    TWeekZone* zone = zones_.FindByFirstTime(pressFirst_);
    if (!zone)
        return;
    hotZone_ = zone;
    bool changed = false;
    auto allowedBy = [](const std::function<void(TWeekZone*, bool&)>& event, TWeekZone* z) {
        // Without a handler the change is allowed. For an edge, both the zone and its neighbour
        // are asked before anything is changed.
        bool allowed = true;
        if (event)
            event(z, allowed);
        return allowed;
    };
    const bool resizing = options_ & wcoAllowZoneResizing;
    if (pressedHit_.LeftEdge) {
        TWeekZone* previous = zones_.PreviousZone(zone);
        if (resizing && allowedBy(OnZoneResizing, zone) && allowedBy(OnZoneResizing, previous)) {
            const int moved = Signed(a - pressFirst_);
            if (moved < 0) {
                zone->FirstTime = uint16_t(a);
            } else if (moved > 0 && behavior_ == wbmDefinedLength) {
                // Pushing the start to the end or beyond removes the zone: with 480-719 that
                // happens from 720 on, while 600 gives 600-719. The next move restores it, so the
                // mouse can still go back.
                if (Signed(a - (pressLast_ + 1)) >= 0) {
                    Deselect(zone);
                    zones_.Remove(zone);
                    zone = nullptr;
                } else {
                    zone->FirstTime = uint16_t(a);
                }
            } else if (moved > 0 && previous != zone) {
                previous->LastTime = uint16_t(Wrap(a - 1));
            }
            changed = true;
            if (zone && OnZoneResized)
                OnZoneResized(zone);
        }
    } else if (pressedHit_.RightEdge) {
        TWeekZone* next = zones_.NextZone(zone);
        if (resizing && allowedBy(OnZoneResizing, zone) && allowedBy(OnZoneResizing, next)) {
            // The mouse marks the exclusive end: a zone at 480-719 dragged to 780 ends at 779.
            if (Signed(a - (pressLast_ + 1)) > 0) {
                zone->LastTime = uint16_t(Wrap(a - 1));
            } else if (behavior_ == wbmDefinedLength) {
                if (Signed(a - pressFirst_) <= 0) {
                    Deselect(zone);
                    zones_.Remove(zone);
                    zone = nullptr;
                } else {
                    zone->LastTime = uint16_t(Wrap(a - 1));
                }
            } else if (next != zone) {
                next->FirstTime = uint16_t(a);
            }
            changed = true;
            if (zone && OnZoneResized)
                OnZoneResized(zone);
        }
    } else if ((options_ & wcoAllowZoneMoving) && behavior_ == wbmDefinedLength && allowedBy(OnZoneMoving, zone)) {
        // Measured on the restored zone, so a zone cut at midnight during the drag regains its
        // full length when it is moved back.
        const int length = zone->Length();
        zone->FirstTime = uint16_t(a);
        int last = Wrap(a + length - 1);
        // Without multi-day zones the end is cut at midnight: a zone of 120 minutes moved to 1380
        // would end at 1499, but stops at 1439.
        if (!multiDay && ForwardDistance(a, last) >= kDayMinutes - a % kDayMinutes)
            last = a / kDayMinutes * kDayMinutes + kDayMinutes - 1;
        zone->LastTime = uint16_t(last);
        changed = true;
        if (OnZoneMoved)
            OnZoneMoved(zone);
    }
    if (changed && zone)
        zones_.TrimOverlapped(zone);
}

void TCustomWeekCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    // A press on one of the scales starts no gesture, so moving from there is treated as hovering.
    if (!leftHeld || !leftPressedInArea_) {
        UpdateHover(p, event->modifiers());
        return;
    }
    if (p == lastMovePoint_)
        return;
    lastMovePoint_ = p;
    if (creating_) {
        MoveCreating(p);
    } else if (dragging_) {
        MoveDragging(p);
    } else if (rubberBandActive_) {
        const QRect band = QRect(pressPoint_, p).normalized();
        rubberBand_.clear();
        for (int i = 0; i < zones_.Count(); ++i)
            for (const TPiece& piece : Pieces(*zones_.Item(i)))
                if (PieceRect(piece).intersects(band)) {
                    rubberBand_.push_back(zones_.Item(i));
                    // One touched piece is enough; going on could enter a zone of several days
                    // more than once.
                    break;
                }
    }
    update();
}

void TCustomWeekCalendar::UpdateHover(const QPoint& p, Qt::KeyboardModifiers modifiers)
{
    const THit hit = HitTest(p.x(), p.y());
    if (InTimeArea(p) && CreateGesture(modifiers))
        setCursor(WeekCalendarCursor(2));
    else if (!CreateGesture(modifiers) && (hit.LeftEdge || hit.RightEdge) && (options_ & wcoAllowZoneResizing))
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::PointingHandCursor);
    // The handler is asked only when the mouse enters another zone, not on each move. An empty
    // hint hides the previous one.
    if (hit.Zone != lastHintZone_) {
        lastHintZone_ = hit.Zone;
        std::string hint;
        if (hit.Zone && OnGetZoneHint)
            OnGetZoneHint(hit.Zone, hint);
        if (hit.Zone && !hint.empty())
            QToolTip::showText(mapToGlobal(p), AnsiToQString(hint), this);
        else
            QToolTip::hideText();
    }
    primaryMarker_ = InTimeArea(p) ? Wrap(TimeAt(p.x(), p.y())) : -1;
    hotZone_ = hit.Zone;
    hoverDay_ = DayAt(p.y());
    update();
}

void TCustomWeekCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    rubberBandActive_ = false;
    secondaryMarker_ = -1;
    if (event->button() != Qt::RightButton) {
        // True for a click in create mode that left no zone behind, because the mouse did not move
        // or came back to its start.
        const bool producedNothing = creating_ && !createdZone_ && leftPressedInArea_;
        dragging_ = false;
        if (behavior_ == wbmTickLength && (options_ & wcoCreateOnClick) && producedNothing) {
            if (TWeekZone* existing = zones_.FindByFirstTime(anchor_.FirstTime)) {
                Deselect(existing);
                zones_.Remove(existing);
            }
            // The zone starts with a single minute, and NormalizeTicks below extends it to the
            // next one. A zone with the same start has to go first, as two ticks cannot share it.
            zones_.Add(anchor_.FirstTime, anchor_.FirstTime, anchor_.Tag);
        }
        NormalizeTicks();
        // NormalizeTicks returns early for defined length zones, so they are offered for fusion
        // here.
        FuseZones();
        // The banded zones join the selection after the fusion, so none that was absorbed gets in.
        for (TWeekZone* zone : rubberBand_)
            if (zones_.IndexOf(zone) >= 0 && !Selected(zone))
                selection_.push_back(zone);
        rubberBand_.clear();
    } else if (contextMenuPolicy() == Qt::CustomContextMenu) {
        emit customContextMenuRequested(event->position().toPoint());
    }
    creating_ = false;
    leftPressedInArea_ = false;
    if (options_ & wcoCreateOnce)
        editMode_ = emHandle;
    // Comes last, once nothing more is removed, so that the repaint finds no pointer to a vanished
    // zone.
    DropVanishedFromSelection();
    update();
}

void TCustomWeekCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TWeekZone* zone = HitTest(p.x(), p.y()).Zone;
    if (zone && behavior_ == wbmDefinedLength && (options_ & wcoFillEmptySpaceOnDblClick)) {
        TWeekZone* previous = zones_.PreviousZone(zone);
        TWeekZone* next = zones_.NextZone(zone);
        // A lone zone grows to the whole week. Otherwise it fills the gap between its neighbours:
        // between an end at 599 and a start at 960 it becomes 600-959.
        if (previous == zone) {
            zone->LastTime = uint16_t(Wrap(zone->FirstTime - 1));
        } else {
            zone->FirstTime = uint16_t(Wrap(previous->LastTime + 1));
            zone->LastTime = uint16_t(Wrap(next->FirstTime - 1));
        }
    }
    if (zone && OnZoneDblClicked)
        OnZoneDblClicked(zone);
    update();
}

void TCustomWeekCalendar::enterEvent(QEnterEvent*)
{
    mouseInside_ = true;
}

void TCustomWeekCalendar::leaveEvent(QEvent*)
{
    // Markers are painted only while the mouse is inside, so primaryMarker_ can keep its value.
    mouseInside_ = false;
    hotZone_ = nullptr;
    hoverDay_ = -1;
    lastHintZone_ = nullptr;
    update();
}

void TCustomWeekCalendar::keyPressEvent(QKeyEvent* event)
{
    // Ctrl changes what a press would do, so the cursor shape is updated even though the mouse has
    // not moved.
    if (event->modifiers() & Qt::ControlModifier)
        UpdateHover(mapFromGlobal(QCursor::pos()), event->modifiers());
    QWidget::keyPressEvent(event);
}

void TCustomWeekCalendar::keyReleaseEvent(QKeyEvent* event)
{
    // Ctrl is masked out so that the hover treats the key as released, whatever the event still
    // reports.
    if (event->key() == Qt::Key_Control)
        UpdateHover(mapFromGlobal(QCursor::pos()), event->modifiers() & ~Qt::ControlModifier);
    QWidget::keyReleaseEvent(event);
}

// ---- Painting

void TCustomWeekCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Covers the whole widget first, as the opaque paint attribute requires. The layers follow
    // from back to front: days, zones, rubber band, scales, markers.
    painter.fillRect(rect(), colors_.Background);
    const int l = LeftScaleWidth();
    for (int day = 0; day < 7; ++day) {
        const QRect band(QPoint(l, DayTop(day)), QPoint(width() - 1, DayBottom(day)));
        if (OnDrawBackgroundBand)
            OnDrawBackgroundBand(painter, day, band);
        else
            painter.fillRect(band, colors_.Background);
        if (day == hoverDay_)
            painter.fillRect(band, colors_.FocusedDay);
    }
    if (hotZone_)
        for (const TPiece& piece : Pieces(*hotZone_)) {
            const int from = piece.first % kDayMinutes, to = piece.last % kDayMinutes;
            // Marks the hours of the hot zone through all seven days, so they can be compared with
            // the zones of other days.
            painter.fillRect(QRect(QPoint(LeftX(from), TopScaleHeight()), QPoint(RightX(to), height() - 1)),
                             colors_.FocusedDay);
        }
    for (int i = 0; i < zones_.Count(); ++i)
        PaintZone(painter, zones_.Item(i));
    if (rubberBandActive_ && lastMovePoint_ != pressPoint_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(QRect(pressPoint_, lastMovePoint_).normalized());
    }
    PaintLeftScale(painter);
    PaintTopScale(painter);
    if (!mouseInside_)
        return;
    // During a gesture the hot zone's markers are drawn at full strength and the one at the mouse
    // is left out.
    const bool gesture = leftPressedInArea_ && (creating_ || dragging_);
    if (secondaryMarker_ >= 0) {
        PaintMarker(painter, primaryMarker_, false);
        // The second marker is stored as an inclusive last minute, and the end is shown one minute
        // later.
        PaintMarker(painter, Wrap(secondaryMarker_ + 1), false);
    } else if (hotZone_) {
        PaintMarker(painter, hotZone_->FirstTime, !gesture);
        PaintMarker(painter, Wrap(hotZone_->LastTime + 1), !gesture);
        if (!gesture && primaryMarker_ >= 0)
            PaintMarker(painter, primaryMarker_, false);
    } else if (primaryMarker_ >= 0) {
        PaintMarker(painter, primaryMarker_, false);
    }
}

void TCustomWeekCalendar::PaintZone(QPainter& painter, TWeekZone* zone)
{
    const bool stamp = drawOptions_ & wcdoDrawColorStamp;
    QColor color(Qt::black);
    if (OnGetZoneColor)
        OnGetZoneColor(zone, color);
    // The dotted frame is left out while the left button is held in the time area, so it does not
    // cover a zone being dragged.
    const bool focused = (Selected(zone) || std::find(rubberBand_.begin(), rubberBand_.end(), zone) != rubberBand_.end())
                         && !leftPressedInArea_;
    for (const TPiece& piece : Pieces(*zone)) {
        const QRect r = PieceRect(piece);
        if (stamp) {
            painter.fillRect(r, color);
            const int width = zone == hotZone_ ? 2 : 1;
            // Light lines at the top and left and dark ones at the bottom and right give a raised
            // look; the hot zone gets a frame two pixels wide.
            const QColor light = Shifted(color, 100), dark = Shifted(color, -100);
            for (int w = 0; w < width; ++w) {
                const QRect f = r.adjusted(w, w, -w, -w);
                painter.setPen(light);
                painter.drawLine(f.topLeft(), f.topRight());
                painter.drawLine(f.topLeft(), f.bottomLeft());
                painter.setPen(dark);
                painter.drawLine(f.bottomLeft(), f.bottomRight());
                painter.drawLine(f.topRight(), f.bottomRight());
            }
        } else {
            painter.fillRect(r, QColor(0xC0, 0xC0, 0xFF));
            painter.setPen(Qt::white);
            painter.drawLine(r.topLeft(), r.topRight());
            // Side lines are drawn at the zone's real ends only, so a zone cut at midnight looks
            // open there.
            if (piece.isFirst)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(QColor(0xA0, 0xA0, 0xFF));
            if (piece.isLast) {
                painter.drawLine(r.topRight(), r.bottomRight());
                if ((drawOptions_ & wcdoDrawGrip) && r.width() > 6)
                    for (int y = r.top() + 3; y < r.bottom() - 2; y += 4) {
                        painter.setPen(Qt::white);
                        painter.drawPoint(r.right() - 4, y);
                        painter.drawPoint(r.right() - 6, y);
                        painter.setPen(QColor(0x80, 0x80, 0x80));
                        painter.drawPoint(r.right() - 3, y + 1);
                        painter.drawPoint(r.right() - 5, y + 1);
                    }
                painter.setPen(QColor(0xA0, 0xA0, 0xFF));
            }
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
        // Image and caption appear once, at the start of the zone, not on each day it runs
        // through.
        if (piece.isFirst) {
            int textLeft = r.left() + 6;
            int image = -1;
            if (!Images.empty() && OnGetZoneImage)
                OnGetZoneImage(zone, image);
            // An index outside Images, including the initial -1, means no image, and the caption
            // then starts at the left.
            if (image >= 0 && image < int(Images.size())) {
                painter.drawImage(QPoint(r.left() + 6, r.top() + 6), Images[size_t(image)]);
                textLeft += Images[size_t(image)].width() + 2;
            }
            std::string caption;
            if (OnGetZoneCaption)
                OnGetZoneCaption(zone, caption);
            if (!caption.empty()) {
                painter.save();
                painter.setClipRect(r);
                // The inverse of the zone's color keeps the caption readable: yellow (255, 255, 0)
                // gets blue (0, 0, 255).
                painter.setPen(QColor(255 - color.red(), 255 - color.green(), 255 - color.blue()));
                painter.drawText(QRect(textLeft, r.top() + 6, r.right() - textLeft, r.height() - 6),
                                 Qt::AlignLeft | Qt::AlignTop, AnsiToQString(caption));
                painter.restore();
            }
        }
        if (focused) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(r.adjusted(2, 2, -3, -3));
        }
    }
}

void TCustomWeekCalendar::PaintLeftScale(QPainter& painter)
{
    const int l = LeftScaleWidth();
    // A scale without width has nothing to paint.
    if (l <= 0)
        return;
    painter.fillRect(QRect(0, 0, l, height()), colors_.LeftScaleBackground);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(l - 1, 0, l - 1, height() - 1);
    for (int day = 0; day < 7; ++day) {
        const QRect box(QPoint(1, DayTop(day)), QPoint(l - 3, DayBottom(day)));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, 0, -1));
        painter.setPen(day == hoverDay_ ? colors_.LeftScaleHighlightFont : colors_.LeftScaleFont);
        painter.drawText(box, Qt::AlignCenter, dayNames_[size_t(day)]);
    }
}

void TCustomWeekCalendar::PaintTopScale(QPainter& painter)
{
    const int t = TopScaleHeight();
    if (t <= 0)
        return;
    const int l = LeftScaleWidth();
    painter.fillRect(QRect(l, 0, width() - l, t), colors_.TopScaleBackground);
    painter.setPen(Qt::black);
    painter.drawLine(l, t - 1, width() - 1, t - 1);
    const QFontMetrics metrics(font());
    const bool minutes = !(drawOptions_ & wcdoDontDrawMinutesOnTopScale);
    int lastLabelRight = -1;
    // Goes through the minutes of one day and draws a long mark with a label on the hour and a
    // short mark at each step in between.
    for (int m = 0; m < kDayMinutes; ++m) {
        const int x = LeftX(m);
        if (m % 60 == 0) {
            painter.setPen(colors_.TopScaleMark);
            painter.drawLine(x, t - 9, x, t - 4);
            const QString label = minutes ? QString::asprintf("%d:%.2d", m / 60, 0) : QString::asprintf("%dh", m / 60);
            const int w = metrics.horizontalAdvance(label);
            const int left = x - w / 2;
            // A label is skipped if it would come within two pixels of the last one drawn. A
            // narrow control thus keeps its hour marks but shows fewer labels.
            if (left > lastLabelRight + 2) {
                painter.setPen(colors_.TopScaleFont);
                painter.drawText(QRect(left, 0, w, t - 9), Qt::AlignCenter, label);
                lastLabelRight = left + w;
            }
        } else if (topScaleGranularity_ > 0 && m % topScaleGranularity_ == 0) {
            painter.setPen(colors_.TopScaleSubmark);
            painter.drawLine(x, t - 7, x, t - 4);
        }
    }
}

void TCustomWeekCalendar::PaintMarker(QPainter& painter, int minute, bool dimmed)
{
    const int t = TopScaleHeight();
    // A marker of -1 means that there is none.
    if (t <= 0 || minute < 0)
        return;
    const int ofDay = minute % kDayMinutes;
    // A midnight other than the start of the week is drawn at the right border, as the end of a
    // day: 1440 goes to the last pixel column and is labelled 0:00.
    const int x = ofDay == 0 && minute != 0 ? width() - 1 : LeftX(ofDay);
    painter.setPen(dimmed ? Shifted(colors_.Cursor, 80) : colors_.Cursor);
    // Six lines, from 11 pixels down to one, form a triangle pointing at the time.
    for (int i = 0; i < 6; ++i)
        painter.drawLine(x - 5 + i, t - 7 + i, x + 5 - i, t - 7 + i);
    const QString text = QString::asprintf("%d:%.2d", ofDay / 60, ofDay % 60);
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(text) + 6;
    const QRect box(x - w / 2, 0, w, std::max(t - 9, metrics.height()));
    painter.setBrush(colors_.TopScaleBackground);
    painter.setPen(dimmed ? Shifted(QColor(0, 0, 0xFF), 40) : QColor(0, 0, 0xFF));
    painter.drawRoundedRect(box, 3, 3);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.setBrush(Qt::NoBrush);
}
