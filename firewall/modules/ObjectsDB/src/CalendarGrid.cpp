/*
 * Shows a week of one-hour cells, lets the mouse and the arrow keys switch them, and converts them
 * from and to the hours text. hours_ is the one state: loading replaces it as a whole, edits go
 * through SetHour, and painting and saving read it through IsHourOn. Cell coordinates count the
 * headers as column 0 and row 0, so hour and day are one less than column and row. Cell sizes,
 * font and label style decide the fixed size, which FitSize works out.
 */
#include "firewall/modules/ObjectsDB/src/CalendarGrid.h"

#include "compo/WeekCalendar.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The tokens of an hours text: numbers and the signs , ; : -, blanks
// skipped; any other character is a token of its own that no rule accepts.
struct TToken {
    char sign = 0; // 0 for a number
    int number = 0;
};

// Does not fail by itself: a stray character becomes a token that the parser then refuses.
// "08:00-12:00" gives 8 : 0 - 12 : 0, so leading zeros make no difference.
std::vector<TToken> Tokens(const std::string& text)
{
    std::vector<TToken> tokens;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            int value = 0;
            // Stops once the value has six digits, so int cannot overflow. The rest of a longer
            // run becomes a second number: 1234567 gives 123456 and 7, and the first is already
            // beyond any limit the parser accepts.
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000)
                value = value * 10 + (text[i++] - '0');
            tokens.push_back({0, value});
        } else {
            tokens.push_back({c, 0});
            ++i;
        }
    }
    return tokens;
}

} // namespace

TCustomTavrikCalendarGrid::TCustomTavrikCalendarGrid(QWidget* parent) : QWidget(parent)
{
    // Seven characters per hour from the start: the day indexes straight into the string.
    hours_.fill(std::string(7, '0'));
    setFocusPolicy(Qt::StrongFocus);
    FitSize();
}

void TCustomTavrikCalendarGrid::FitSize()
{
    // With the default sizes and no wider day name: 70 + 25 * 24 + 25 + 3 = 698 wide. Column 24
    // ends at 694, so 4 pixels remain to its right.
    setFixedSize(FirstColumnWidth() + column_ * 24 + 25 + 3, firstRow_ + row_ * 7 + 8 + 3);
}

// Measured anew on each call, while the widget's fixed size changes in FitSize alone. After a font
// change, call SetCellSizes or SetDayShortCut so that both agree again.
int TCustomTavrikCalendarGrid::FirstColumnWidth() const
{
    // Wide enough for the longest day name of the current language.
    int widest = 0;
    // With day initials the configured width counts as it is, which lets the column become very
    // narrow.
    if (!dayShortCut_)
        for (int day = 0; day < 7; ++day)
            widest = std::max(widest, fontMetrics().horizontalAdvance(DayLabel(day)) + 10);
    return std::max(firstColumn_, widest);
}

QString TCustomTavrikCalendarGrid::DayLabel(int day) const
{
    static const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    if (dayShortCut_)
        return AnsiToQString(std::string(DayInitials[size_t(day)]));
    // An empty translation falls back to the English name.
    const std::string& name = CommonText(kDays[day]);
    return AnsiToQString(name.empty() ? std::string(kDays[day]) : name);
}

void TCustomTavrikCalendarGrid::SetCellSizes(int firstColumn, int columns, int firstRow, int rows)
{
    firstColumn_ = firstColumn;
    column_ = columns;
    firstRow_ = firstRow;
    row_ = rows;
    FitSize();
    update();
}

// Reads seven fields separated by semicolons, each empty or a list of ranges.
// "8:00-12:00,14:00-18:00;;;;;;" switches on hours 8 to 11 and 14 to 17 of the first day. The
// cells are collected in a local table, so a refusal halfway leaves the grid untouched.
bool TCustomTavrikCalendarGrid::LoadFromHoursText(const std::string& text)
{
    const std::vector<TToken> tokens = Tokens(text);
    std::array<std::string, 24> table;
    table.fill(std::string(7, '0'));
    size_t at = 0;
    auto sign = [&](char s) {
        if (at < tokens.size() && tokens[at].sign == s) {
            ++at;
            return true;
        }
        return false;
    };
    auto number = [&](int& value) {
        if (at >= tokens.size() || tokens[at].sign != 0)
            return false;
        value = tokens[at++].number;
        return true;
    };
    for (int day = 0; day < 7; ++day) {
        // An empty text is refused here on the second day; a week with no hour on is ";;;;;;".
        if (day > 0 && !sign(';'))
            return false;
        int previousEnd = 0;
        bool firstRange = true;
        while (at < tokens.size() && tokens[at].sign != ';') {
            if (!firstRange && !sign(','))
                return false;
            int start = 0, startMinutes = 0, end = 0, endMinutes = 0;
            // The chain consumes tokens from left to right, so its order is the grammar. 24 is
            // accepted as an end but not as a start, and minutes other than 0 are refused. A range
            // may begin where the previous one ended, not before.
            if (!number(start) || start > 23 || !sign(':') || !number(startMinutes) || startMinutes != 0
                || !sign('-') || !number(end) || end <= start || end > 24 || !sign(':') || !number(endMinutes)
                || endMinutes != 0 || start < previousEnd)
                return false;
            for (int hour = start; hour < end; ++hour)
                table[size_t(hour)][size_t(day)] = '1';
            previousEnd = end;
            firstRange = false;
        }
    }
    hours_ = table;
    update();
    return true;
}

// Writes the longest runs of switched-on hours, so ranges that touched when loaded come back as
// one: 8 to 9 and 9 to 10 are saved as 8 to 10. Days without hours leave an empty field, which
// keeps the six semicolons.
std::string TCustomTavrikCalendarGrid::SaveToHoursText() const
{
    std::string text;
    for (int day = 0; day < 7; ++day) {
        if (day > 0)
            text += ';';
        bool firstRange = true;
        for (int hour = 0; hour < 24;) {
            if (!IsHourOn(hour, day)) {
                ++hour;
                continue;
            }
            int end = hour;
            while (end < 24 && IsHourOn(end, day))
                ++end;
            if (!firstRange)
                text += ',';
            firstRange = false;
            // The range is passed in minutes, its end exclusive: hours 8 to 11 give 480 and 720.
            text += FormatHoursRange(hour * 60, end * 60);
            hour = end;
        }
    }
    return text;
}

// Outside the week the answer is off, so callers need no range check.
bool TCustomTavrikCalendarGrid::IsHourOn(int hour, int day) const
{
    return hour >= 0 && hour < 24 && day >= 0 && day < 7 && hours_[size_t(hour)][size_t(day)] == '1';
}

void TCustomTavrikCalendarGrid::SetHour(int hour, int day, bool on)
{
    if (hour < 0 || hour >= 24 || day < 0 || day >= 7)
        return;
    char& cell = hours_[size_t(hour)][size_t(day)];
    const char value = on ? '1' : '0';
    // Repaints the one cell, and just when its value changes; dragging over cells already set
    // costs nothing.
    if (cell != value) {
        cell = value;
        update(CellRect(hour + 1, day + 1));
    }
}

void TCustomTavrikCalendarGrid::Invert(int hour, int day)
{
    SetHour(hour, day, !IsHourOn(hour, day));
}

void TCustomTavrikCalendarGrid::SetOffColor(const QColor& color)
{
    if (color != offColor_) {
        offColor_ = color;
        update();
    }
}

void TCustomTavrikCalendarGrid::SetOnColor(const QColor& color)
{
    if (color != onColor_) {
        onColor_ = color;
        update();
    }
}

void TCustomTavrikCalendarGrid::SetOnContourColor(const QColor& color)
{
    if (color != onContourColor_) {
        onContourColor_ = color;
        update();
    }
}

void TCustomTavrikCalendarGrid::SetDayShortCut(bool shortCut)
{
    dayShortCut_ = shortCut;
    FitSize();
    update();
}

// With the default sizes, and column 0 at its 70 pixels, column 1 starts at x 71 and column 2 at
// 97: 25 pixels of cell and one of line.
QRect TCustomTavrikCalendarGrid::CellRect(int column, int row) const
{
    // One pixel of grid line between cells.
    const int first = FirstColumnWidth();
    const int x = column == 0 ? 0 : first + 1 + (column - 1) * (column_ + 1);
    const int y = row == 0 ? 0 : firstRow_ + 1 + (row - 1) * (row_ + 1);
    return QRect(x, y, column == 0 ? first : column_, row == 0 ? firstRow_ : row_);
}

QPoint TCustomTavrikCalendarGrid::CellAt(const QPoint& p) const
{
    // Each cell is widened by its right and bottom grid line, so a point on a line still finds a
    // cell.
    for (int column = 0; column <= 24; ++column)
        for (int row = 0; row <= 7; ++row)
            if (CellRect(column, row).adjusted(0, 0, 1, 1).contains(p))
                return {column, row};
    return {-1, -1};
}

void TCustomTavrikCalendarGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills everything with the line colour first; the gaps the cells leave uncovered become the
    // grid lines.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    for (int row = 1; row <= 7; ++row) {
        const QRect r = CellRect(0, row);
        painter.fillRect(r, palette().color(QPalette::Button));
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, DayLabel(row - 1));
    }
    painter.fillRect(CellRect(0, 0), palette().color(QPalette::Button));
    for (int column = 1; column <= 24; ++column) {
        const QRect r = CellRect(column, 0);
        painter.fillRect(r, palette().color(QPalette::Button));
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(0, 0, 0, -2), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::asprintf("%.2dh", column - 1));
        for (int row = 1; row <= 7; ++row) {
            const QRect cell = CellRect(column, row);
            if (IsHourOn(column - 1, row - 1)) {
                // The contour fills the whole cell, then the inner colour covers all but a border
                // of 2 pixels.
                painter.fillRect(cell, onContourColor_);
                painter.fillRect(cell.adjusted(2, 2, -2, -2), onColor_);
            } else {
                painter.fillRect(cell, offColor_);
            }
        }
    }
}

void TCustomTavrikCalendarGrid::ClickCell(const QPoint& cell)
{
    if (cell.x() < 1 || cell.y() < 1)
        return;
    // During a drag the cells take one common value; without one, as with the arrow keys, the cell
    // is inverted.
    if (painting_)
        SetHour(cell.x() - 1, cell.y() - 1, paintedValue_);
    else
        Invert(cell.x() - 1, cell.y() - 1);
}

void TCustomTavrikCalendarGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() < 0)
        return;
    // The corner inverts the whole week, an hour title its column and a day name its row. Each
    // cell is inverted by itself, so a mixed row stays mixed.
    if (cell.x() == 0 && cell.y() == 0) {
        for (int hour = 0; hour < 24; ++hour)
            for (int day = 0; day < 7; ++day)
                Invert(hour, day);
    } else if (cell.y() == 0) {
        for (int day = 0; day < 7; ++day)
            Invert(cell.x() - 1, day);
    } else if (cell.x() == 0) {
        for (int hour = 0; hour < 24; ++hour)
            Invert(hour, cell.y() - 1);
    } else {
        painting_ = true;
        // The pressed cell decides for the whole drag: starting on an off cell switches on the
        // cells dragged over. Both fields must be set before ClickCell, which reads them.
        paintedValue_ = !IsHourOn(cell.x() - 1, cell.y() - 1);
        current_ = cell;
        ClickCell(cell);
    }
}

void TCustomTavrikCalendarGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!painting_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint cell = CellAt(event->position().toPoint());
    // Skips the headers and repeated moves within one cell.
    if (cell.x() >= 1 && cell.y() >= 1 && cell != current_) {
        current_ = cell;
        ClickCell(cell);
    }
}

void TCustomTavrikCalendarGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Painting ends with any release of the left button, wherever it happens.
    if (event->button() == Qt::LeftButton)
        painting_ = false;
}

// Moving with an arrow inverts the cell arrived at, not the one left. The limits keep current_ off
// the headers; at an edge the position stays the same and nothing is inverted.
void TCustomTavrikCalendarGrid::keyPressEvent(QKeyEvent* event)
{
    QPoint next = current_;
    switch (event->key()) {
    case Qt::Key_Left: next.rx() = std::max(1, next.x() - 1); break;
    case Qt::Key_Right: next.rx() = std::min(24, next.x() + 1); break;
    case Qt::Key_Up: next.ry() = std::max(1, next.y() - 1); break;
    case Qt::Key_Down: next.ry() = std::min(7, next.y() + 1); break;
    // Other keys go on to the base class.
    default: QWidget::keyPressEvent(event); return;
    }
    if (next != current_) {
        current_ = next;
        ClickCell(next);
    }
}
