#pragma once

// A week as seven rows of 24 one-hour cells, switched on and off with the
// mouse: the hours text at whole-hour precision. Column 0 holds the day
// names, row 0 the hours.

#include <QColor>
#include <QWidget>

#include <array>
#include <string>

class TCustomTavrikCalendarGrid : public QWidget {
    Q_OBJECT
public:
    explicit TCustomTavrikCalendarGrid(QWidget* parent = nullptr);

    // Replaces the state when the text is valid: seven day fields of whole-hour
    // ranges in ascending order that do not overlap. False, and the state
    // unchanged, otherwise.
    bool LoadFromHoursText(const std::string& text);
    std::string SaveToHoursText() const;
    bool IsHourOn(int hour, int day) const;
    void SetHour(int hour, int day, bool on);

    QColor OffColor() const { return offColor_; }
    void SetOffColor(const QColor& color);
    QColor OnColor() const { return onColor_; }
    void SetOnColor(const QColor& color);
    QColor OnContourColor() const { return onContourColor_; }
    void SetOnContourColor(const QColor& color);
    bool DayShortCut() const { return dayShortCut_; }
    void SetDayShortCut(bool shortCut);
    // Column 0 and the 24 hour columns; row 0 and the 7 day rows. The
    // control keeps the size that fits them.
    void SetCellSizes(int firstColumn, int columns, int firstRow, int rows);

    // The cell at a point: column 0 to 24, row 0 to 7; -1 outside.
    QPoint CellAt(const QPoint& p) const;
    QRect CellRect(int column, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Invert(int hour, int day);
    // The current cell's handling: the painted value while painting, else inverted.
    void ClickCell(const QPoint& cell);
    void FitSize();
    int FirstColumnWidth() const;
    QString DayLabel(int day) const;

    std::array<std::string, 24> hours_; // per hour, one "0"/"1" per day
    QColor offColor_{Qt::black};
    QColor onColor_{0x00, 0xFF, 0x00};
    QColor onContourColor_{0x00, 0x80, 0x00};
    bool dayShortCut_ = false;
    int firstColumn_ = 70, column_ = 25, firstRow_ = 30, row_ = 20;
    bool painting_ = false;
    bool paintedValue_ = false;
    QPoint current_{1, 1};
};

using TTavrikCalendarGrid = TCustomTavrikCalendarGrid;
