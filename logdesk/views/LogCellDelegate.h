#pragma once

// Draws the cells of the log grid with their pictures: the picture 4 pixels
// from the cell's left edge and the text at 20 (22 for "Severity"), or the
// picture alone in the middle of a link column. The pictures of the two
// image lists ("common" and "hot") come from the resource library.

#include "logdesk/data/LogCellRender.h"

#include <QPixmap>
#include <QStyledItemDelegate>

// The picture of a list's number; a null picture for numbers without one.
QPixmap LogIconPicture(TIconList list, int number);

class TLogCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
