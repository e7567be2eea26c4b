/*
 * Puts items in rows from left to right and works out how much height the rows need. Arrange does
 * both the measuring for heightForWidth and the placing for setGeometry, so the two agree on where
 * a row breaks. The layout owns the items given to addItem until takeAt hands them back.
 */
#include "compo/FlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

TFlowLayout::~TFlowLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    items_.push_back(item);
}

int TFlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<size_t>(index)];
    // Taken out of the list without being deleted, so the caller now owns the item.
    items_.erase(items_.begin() + index);
    return item;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const
{
    QSize size;
    // The widest single item sets the minimum, since the others can wrap below it.
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // All in one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) {
            width += item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
            ++shown;
        }
    const QMargins margins = contentsMargins();
    // Three items have two gaps; max covers the case of none shown.
    return {width + std::max(shown - 1, 0) * Gap() + margins.left() + margins.right(),
            height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Gap() const
{
    int gap = spacing();
    // Negative spacing means unset. The style may answer with a negative number as well, hence the
    // fallback of 6.
    if (const QWidget* parent = parentWidget(); gap < 0 && parent)
        gap = parent->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, parent);
    return gap >= 0 ? gap : 6;
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = Gap();
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // The first test keeps an item wider than the area from leaving an empty row. With width
        // 100, gap 6 and items of 40, the third would start at 92 and wraps.
        if (x > area.x() && x + size.width() > area.x() + area.width()) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
