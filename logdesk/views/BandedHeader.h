#pragma once

// The column header of a banded grid in two rows: above, the caption of each
// band over the run of shown columns that belong to it; below, the column
// captions with a sort mark on every sorted column (a grid sorted by several
// columns marks them all). A click on the band row sorts nothing. A column
// caption dragged up out of the header leaves the header's own move of the
// column where it began and is told (for a drop on the group panel above).

#include <QHeaderView>

#include <string>
#include <utility>
#include <vector>

class TBandedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TBandedHeader(QWidget* parent = nullptr);

    // The band of each logical column and the caption of each band.
    void SetBands(std::vector<int> bandOfColumn, std::vector<QString> captions);
    // The band shown above the logical column; -1 when none.
    int BandOf(int logical) const;
    // The runs of neighbouring shown columns of one band, in visual order:
    // the band and the first and last visual positions of the run.
    struct TBandRun {
        int Band;
        int First;
        int Last;
    };
    std::vector<TBandRun> BandRuns() const;

    // The sorted columns (logical) in their order; empty: no sort mark.
    void SetSorting(std::vector<std::pair<int, Qt::SortOrder>> sorting);
    const std::vector<std::pair<int, Qt::SortOrder>>& Sorting() const { return sorting_; }
    // The keyboard modifiers when the mouse button last went down on a column caption.
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }
    int BandRowHeight() const;
    // The width the caption of the logical column needs, with room for a sort mark.
    int CaptionWidth(int logical) const;

    QSize sizeHint() const override;

signals:
    void ColumnDraggedOut(int logical);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    // Every caption keeps room for a sort mark: sorting a column cuts none.
    QSize sectionSizeFromContents(int logical) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect BandRect(const TBandRun& run) const;
    void PaintBand(QPainter& painter, const TBandRun& run) const;

    std::vector<int> bandOfColumn_;
    std::vector<QString> captions_;
    std::vector<std::pair<int, Qt::SortOrder>> sorting_;
    Qt::KeyboardModifiers pressModifiers_;
    bool pressOnBand_ = false;
    int pressedColumn_ = -1; // the column whose caption the mouse button went down on
};
