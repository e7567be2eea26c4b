/*
 * Paints a horizontal header in two rows and keeps the mouse handling of the upper row apart from
 * that of the lower. The band row takes the height of a plain header, and paintSection moves each
 * column caption below it. BandRuns turns the column order on screen into stretches of one band,
 * which paintEvent draws over what the base class painted. Presses on the band row are withheld
 * from the base class, so they start neither a sort nor a move, while a left press on a caption is
 * remembered until it is released or dragged out above the header.
 */
#include "logdesk/views/BandedHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <utility>

TBandedHeader::TBandedHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TBandedHeader::SetBands(std::vector<int> bandOfColumn, std::vector<QString> captions)
{
    bandOfColumn_ = std::move(bandOfColumn);
    captions_ = std::move(captions);
    viewport()->update();
}

int TBandedHeader::BandOf(int logical) const
{
    return logical >= 0 && size_t(logical) < bandOfColumn_.size() ? bandOfColumn_[size_t(logical)] : -1;
}

// Walks the visual positions, so moving a column can split or join runs. Hidden columns are
// skipped and do not break a run. Columns without a band never merge: bands 0, 0, 1, -1, -1 give
// the runs 0-1, 2-2, 3-3 and 4-4.
std::vector<TBandedHeader::TBandRun> TBandedHeader::BandRuns() const
{
    std::vector<TBandRun> runs;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const int band = BandOf(logical);
        if (!runs.empty() && runs.back().Band == band && band >= 0)
            runs.back().Last = visual;
        else
            runs.push_back({band, visual, visual});
    }
    return runs;
}

void TBandedHeader::SetSorting(std::vector<std::pair<int, Qt::SortOrder>> sorting)
{
    sorting_ = std::move(sorting);
    viewport()->update();
}

// Names the base class on purpose: this class's own sizeHint() is doubled. With a plain height of
// 24 the header is 48 high and the captions start at 24.
int TBandedHeader::BandRowHeight() const
{
    return QHeaderView::sizeHint().height();
}

int TBandedHeader::CaptionWidth(int logical) const
{
    return sectionSizeFromContents(logical).width();
}

QSize TBandedHeader::sectionSizeFromContents(int logical) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logical);
    // The extra width is one mark plus one margin, left out for the column that carries Qt's own
    // sort indicator.
    if (!isSortIndicatorShown() || sortIndicatorSection() != logical)
        size.rwidth() += style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this)
                         + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return size;
}

QSize TBandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(2 * size.height());
    return size;
}

// A run holds visual positions, but the section geometry calls take logical indexes, hence the
// conversion first. The left edge can be negative when the header is scrolled.
QRect TBandedHeader::BandRect(const TBandRun& run) const
{
    const int first = logicalIndex(run.First), last = logicalIndex(run.Last);
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, 0, right - left, BandRowHeight());
}

void TBandedHeader::PaintBand(QPainter& painter, const TBandRun& run) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = BandRect(run);
    option.section = run.First;
    // A band of -1, or one with no caption in the list, still gets its cell drawn, with empty
    // text.
    option.text = run.Band >= 0 && size_t(run.Band) < captions_.size() ? captions_[size_t(run.Band)] : QString();
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void TBandedHeader::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the bands land on top; its painter has also finished before
    // a second one opens on the same viewport.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (const TBandRun& run : BandRuns()) {
        const QRect rect = BandRect(run);
        if (rect.right() >= 0 && rect.left() < viewport()->width())
            PaintBand(painter, run);
    }
}

void TBandedHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logical);
    option.rect = rect.adjusted(0, BandRowHeight(), 0, 0);
    // Drops the mark the base class may have set, so that the marks come from sorting_ alone.
    option.sortIndicator = QStyleOptionHeader::None;
    for (const auto& [column, order] : sorting_)
        if (column == logical)
            option.sortIndicator =
                order == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void TBandedHeader::mousePressEvent(QMouseEvent* event)
{
    pressOnBand_ = event->position().y() < BandRowHeight();
    if (pressOnBand_) {
        event->accept();
        return;
    }
    // Stored before the base class handles the press, because that emits signals whose slots may
    // already ask for PressModifiers().
    pressModifiers_ = event->modifiers();
    pressedColumn_ = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    QHeaderView::mousePressEvent(event);
}

void TBandedHeader::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedColumn_ < 0 || !(event->buttons() & Qt::LeftButton) || event->position().y() >= 0) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    // Clearing the column here makes one press report at most one drag out; further moves go to
    // the base class. A column at 100, 80 wide, in a header 48 high has its home at (140, 24).
    const int column = std::exchange(pressedColumn_, -1);
    // Back over its own place, the column's move ends where it began; the
    // release above the header clicks nothing.
    const QPointF home(sectionViewportPosition(column) + sectionSize(column) / 2.0, height() / 2.0);
    QMouseEvent back(QEvent::MouseMove, home, viewport()->mapToGlobal(home), Qt::NoButton, event->buttons(), event->modifiers());
    QHeaderView::mouseMoveEvent(&back);
    const QPointF above(home.x(), -1);
    QMouseEvent release(QEvent::MouseButtonRelease, above, viewport()->mapToGlobal(above), Qt::LeftButton, Qt::NoButton,
                        event->modifiers());
    QHeaderView::mouseReleaseEvent(&release);
    // Emitted last, once the header has finished its own press, so a slot may start a drag that
    // takes the real release.
    emit ColumnDraggedOut(column);
}

void TBandedHeader::mouseReleaseEvent(QMouseEvent* event)
{
    pressedColumn_ = -1;
    // What counts is where the press began, not where it ends: the base class never saw a press on
    // the band row, so it must not see its release.
    if (pressOnBand_) {
        pressOnBand_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void TBandedHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->position().y() < BandRowHeight()) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}
