#pragma once

// The progress cell of a task in the task grids: a navy bar (gray on a
// selected row) over the part of the cell the task has done.

#include <QPixmap>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>

// What the bar is made of: the task's state (0 to 7), its transfer progress
// and its jobs.
struct TTaskProgress {
    uint8_t State = 0;
    int64_t Position = 0, Maximum = 0;
    int32_t CurrentJob = -1, JobCount = 0;
};

// The bar's width in a cell: none below state 2 and for 6 and 7, all of it
// for 5; else the transfer's share when both numbers are set, or (not in
// state 2) the current job's share of the jobs; percentages truncated.
int TaskProgressWidth(const TTaskProgress& progress, int cellWidth);
void DrawTaskProgress(QPainter& painter, const QRect& cell, const TTaskProgress& progress, bool selected);

class TTaskProgressDelegate : public QStyledItemDelegate {
public:
    // progressOf gives a row's task progress; false: the row has no task (nothing drawn).
    using TProgressOf = std::function<bool(const QModelIndex& index, TTaskProgress& progress)>;
    TTaskProgressDelegate(TProgressOf progressOf, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TProgressOf progressOf_;
};

// The state picture of the task grids, size pixels square: waiting (ready,
// queued, started), working, finished, aborted and disabled each have their own.
QPixmap TaskStatePicture(uint8_t state, int size = 16);

// A cell of the task grids that shows a picture instead of its text: the
// cell's background (selection, alternate rows), then the picture.
class TPictureCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;

protected:
    virtual void PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex& index) const = 0;
};

// The state picture of a row's task, centred; stateOf gives the row's task
// state (false: the row has no task).
class TTaskStateDelegate : public TPictureCellDelegate {
public:
    using TStateOf = std::function<bool(int row, uint8_t& state)>;
    TTaskStateDelegate(TStateOf stateOf, QObject* parent = nullptr);

protected:
    void PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex& index) const override;

private:
    TStateOf stateOf_;
};
