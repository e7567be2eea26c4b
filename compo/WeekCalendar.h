#pragma once

// A week drawn as seven day bands (Monday at the top) against a 24-hour
// axis, on which the administrator draws, moves, resizes, fuses, selects
// and deletes time zones with the mouse at a fixed granularity. It reads and
// writes the hours text of a week ("08:00-12:00,14:00-18:00;;;;;;").
//
// Every time is a minute of the week, 0 to 10079 (day * 1440 + hour * 60 +
// minute, day 0 = Monday); the week is circular. A zone covers FirstTime to
// LastTime inclusive; one whose LastTime is before its FirstTime wraps over
// the end of the week. In tick mode the zones partition the week, each
// running until the next one starts; in defined-length mode they have their
// own ends and the time between them is free.

#include <QColor>
#include <QCursor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;

inline constexpr int kWeekMinutes = 10080;
inline constexpr int kDayMinutes = 1440;

class TWeekZone {
public:
    uint16_t FirstTime = 0;
    uint16_t LastTime = 0;
    int32_t Tag = 0;

    bool Wraps() const { return LastTime < FirstTime; }
    // LastTime - FirstTime + 1, plus a week when the zone wraps.
    int Length() const { return LastTime - FirstTime + 1 + (Wraps() ? kWeekMinutes : 0); }
    // Whether the zone covers that minute of the week.
    bool Covers(int minute) const;
};

// The forward distance from minute a to minute b on the circular week.
int ForwardDistance(int a, int b);

// The zones in the order they were added (never sorted); owns them.
class TWeekZoneList {
public:
    TWeekZoneList() = default;
    TWeekZoneList(const TWeekZoneList& other) { Assign(other); }
    TWeekZoneList& operator=(const TWeekZoneList& other)
    {
        Assign(other);
        return *this;
    }

    int Count() const { return int(zones_.size()); }
    TWeekZone* Item(int index) const { return zones_.at(size_t(index)).get(); }
    int IndexOf(const TWeekZone* zone) const;
    TWeekZone* Add(uint16_t first, uint16_t last, int32_t tag);
    void Remove(const TWeekZone* zone);
    void Clear() { zones_.clear(); }
    // A deep copy of other.
    void Assign(const TWeekZoneList& other);

    // The other zone whose start follows z's start most closely (z when alone;
    // the first in list order on a tie); PreviousZone the other way round.
    TWeekZone* NextZone(const TWeekZone* z) const;
    TWeekZone* PreviousZone(const TWeekZone* z) const;
    TWeekZone* FindByFirstTime(int minute) const;
    // No range is refused.
    bool IsRangeFree(int first, int last) const;
    // Every other zone loses the minutes z covers: deleted when covered whole,
    // shortened when covered at one end, split in two (the second part appended
    // with the same tag) when covered in its middle.
    void TrimOverlapped(const TWeekZone* z);

private:
    std::vector<std::unique_ptr<TWeekZone>> zones_;
};

enum TWeekCalendarBehaviorMode { wbmTickLength, wbmDefinedLength };

enum TWeekCalendarOption : uint32_t {
    wcoAllowCrossCreation = 1,
    wcoAllowZoneMoving = 2,
    wcoAllowZoneResizing = 4,
    wcoAllowFusion = 8,
    wcoFillEmptySpaceOnDblClick = 16,
    wcoAllowMultiSelection = 32,
    wcoCreateOnce = 64,
    wcoUseFillOnCreation = 128,
    wcoCreateOnClick = 256,
    wcoAllowMultiDay = 512,
};

enum TWeekCalendarDrawOption : uint32_t {
    wcdoDrawColorStamp = 1,
    wcdoDrawGrip = 2,
    wcdoDontDrawMinutesOnTopScale = 4,
};

struct TWeekCalendarColors {
    QColor Background{0xC0, 0xC0, 0xFF};
    QColor FocusedDay{0xC8, 0xC8, 0xFF};
    QColor LeftScaleBackground{0xD0, 0xD0, 0xD0};
    QColor LeftScaleGrid{0xC0, 0xC0, 0xC0};
    QColor LeftScaleFont{0x00, 0x00, 0xFF};
    QColor LeftScaleHighlightFont{0xFF, 0x00, 0x00};
    QColor TopScaleBackground{0xC0, 0xC0, 0xC0};
    QColor TopScaleMark{0xFF, 0xFF, 0xFF};
    QColor TopScaleSubmark{0x80, 0x80, 0x80};
    QColor TopScaleFont{0x00, 0x00, 0xFF};
    QColor Cursor{0xFF, 0x00, 0x00};
};

// The hours text range "hh:mm-hh:mm" of the minutes of a day [start, end),
// end 1440 written "24:00".
std::string FormatHoursRange(int start, int end);

class TCustomWeekCalendar : public QWidget {
    Q_OBJECT
public:
    enum TEditMode { emHandle = 0, emCreate = 1 };

    explicit TCustomWeekCalendar(QWidget* parent = nullptr);
    ~TCustomWeekCalendar() override;

    // Adds the zones of an hours text, each with tag; zones already present stay.
    // Ranges that are not two "h:m" times joined by "-" are skipped.
    void LoadFromHoursText(const std::string& text, int32_t tag);
    // The zones of that tag, each under the day it starts on, in list order.
    std::string SaveToHoursText(int32_t tag) const;
    void SetEditMode(int mode);
    int EditMode() const { return editMode_; }
    void DeleteSelectedZones();
    // Copies the zones starting on sourceDay to the days firstDay..lastDay.
    void ReplicateDay(int sourceDay, int firstDay, int lastDay);
    // Defined-length mode only (none in tick mode); the end is the last minute covered; tag 0.
    TWeekZone* AddZone(int day, int hour, int minute, int endDay, int endHour, int endMinute);
    // Tick mode only; none when a zone already starts there; tag NewZoneTag.
    TWeekZone* AddTickZone(int day, int hour, int minute);
    // Removes one zone of the control, or all; in tick mode the others close up.
    void RemoveZone(TWeekZone* zone);
    void ClearZones();
    // Tick mode: the zone starts at that minute of the week instead (false,
    // nothing changed, when another zone starts there).
    bool MoveZoneStart(TWeekZone* zone, int minute);

    const TWeekZoneList& Zones() const { return zones_; }
    const std::vector<TWeekZone*>& Selection() const { return selection_; }
    int HoverDay() const { return hoverDay_; }
    int32_t NewZoneTag = 0;
    int32_t FillZoneTag = 0;

    TWeekCalendarBehaviorMode BehaviorMode() const { return behavior_; }
    void SetBehaviorMode(TWeekCalendarBehaviorMode mode);
    int Granularity() const { return granularity_; }
    void SetGranularity(int minutes);
    uint32_t Options() const { return options_; }
    void SetOptions(uint32_t options);
    uint32_t DrawOptions() const { return drawOptions_; }
    void SetDrawOptions(uint32_t options);
    TWeekCalendarColors& Colors() { return colors_; }
    void SetColors(const TWeekCalendarColors& colors);
    // Read as 0 while the scale is hidden.
    int LeftScaleWidth() const { return showLeftScale_ ? leftScaleWidth_ : 0; }
    void SetLeftScaleWidth(int pixels);
    int TopScaleHeight() const { return showTopScale_ ? topScaleHeight_ : 0; }
    void SetTopScaleHeight(int pixels);
    void SetShowLeftScale(bool show);
    void SetShowTopScale(bool show);
    int TopScaleGranularity() const { return topScaleGranularity_; }
    void SetTopScaleGranularity(int minutes);
    // Zone images, used only with OnGetZoneImage.
    std::vector<QImage> Images;

    // The minute of the week under a point, rounded to the granularity; may be
    // the next day's midnight.
    int TimeAt(int x, int y) const;
    // A time brought onto the granularity (a multiple is returned unchanged).
    int SnapTime(int minute) const;
    struct THit {
        TWeekZone* Zone = nullptr;
        bool Inside = false, LeftEdge = false, RightEdge = false;
    };
    THit HitTest(int x, int y) const;

    std::function<void(TWeekZone*, QColor&)> OnGetZoneColor;
    std::function<void(TWeekZone*, std::string&)> OnGetZoneCaption;
    std::function<void(TWeekZone*, std::string&)> OnGetZoneHint;
    std::function<void(TWeekZone*, int&)> OnGetZoneImage;
    std::function<void(TWeekZone*, TWeekZone*, bool&)> OnZonesFusion;
    std::function<void(TWeekZone*, bool&)> OnZoneMoving;
    std::function<void(TWeekZone*, bool&)> OnZoneResizing;
    std::function<void(TWeekZone*)> OnZoneMoved;
    std::function<void(TWeekZone*)> OnZoneResized;
    std::function<void(TWeekZone*)> OnZoneDblClicked;
    std::function<void(QPainter&, int, const QRect&)> OnDrawBackgroundBand;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct TPiece {
        int day;
        int first, last; // minutes of the week, first <= last, within the day
        bool isFirst, isLast;
    };
    std::vector<TPiece> Pieces(const TWeekZone& zone) const;
    QRect PieceRect(const TPiece& piece) const;
    int LeftX(int minuteOfDay) const;
    int RightX(int minuteOfDay) const;
    int DayTop(int day) const;
    int DayBottom(int day) const;
    int DayAt(int y) const;
    bool InTimeArea(const QPoint& p) const;
    bool CreateGesture(Qt::KeyboardModifiers modifiers) const;

    void FuseZones();
    void NormalizeTicks();
    void Refresh();
    void BackUp();
    void RestoreBackup();
    bool Selected(const TWeekZone* zone) const;
    void Deselect(const TWeekZone* zone);
    void DropVanishedFromSelection();
    void MoveCreating(const QPoint& p);
    void MoveDragging(const QPoint& p);
    void UpdateHover(const QPoint& p, Qt::KeyboardModifiers modifiers);

    void PaintZone(QPainter& painter, TWeekZone* zone);
    void PaintLeftScale(QPainter& painter);
    void PaintTopScale(QPainter& painter);
    void PaintMarker(QPainter& painter, int minute, bool dimmed);

    TWeekZoneList zones_, backup_;
    std::vector<TWeekZone*> selection_;
    std::vector<int> selectionBackup_;
    std::vector<TWeekZone*> rubberBand_;
    TWeekZone* hotZone_ = nullptr;
    TWeekZone* pressedZone_ = nullptr;
    THit pressedHit_;
    int editMode_ = emHandle;
    bool creating_ = false, dragging_ = false, rubberBandActive_ = false, createdZone_ = false;
    bool leftPressedInArea_ = false;
    TWeekZone anchor_;
    int pressFirst_ = 0, pressLast_ = 0;
    QPoint pressPoint_, lastMovePoint_;
    int dragAnchorX_ = 0;
    int hoverDay_ = -1;
    int primaryMarker_ = -1, secondaryMarker_ = -1;
    bool mouseInside_ = false;
    bool autoRefresh_ = true;
    TWeekZone* lastHintZone_ = nullptr;

    TWeekCalendarBehaviorMode behavior_ = wbmTickLength;
    int granularity_ = 5;
    uint32_t options_ = 847;
    uint32_t drawOptions_ = wcdoDrawColorStamp | wcdoDrawGrip;
    TWeekCalendarColors colors_;
    int leftScaleWidth_ = 100, topScaleHeight_ = 30;
    bool showLeftScale_ = true, showTopScale_ = true;
    int topScaleGranularity_ = 10;
    std::vector<QString> dayNames_;
};

using TWeekCalendar = TCustomWeekCalendar;

// The cursors of the control: 1 removing, 2 creating.
QCursor WeekCalendarCursor(int number);
