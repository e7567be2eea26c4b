/*
 * Paints the Bytes and Lifetime columns itself and leaves the others to QItemDelegate. Both
 * painters read a text of the form "a/b" from Qt::UserRole; whether an SA exists comes instead
 * from the tunnel record behind the sort model. Each saves the painter, fills the background,
 * draws its shapes, then the text, and restores the painter, which the view goes on using for
 * other cells.
 */
#include "crosspgui/ipsec/VPNTunnelItemDelegate.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsSortModel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

namespace {

// What decides the colour of one direction's arrow. The defaults stand for no SA and no bytes,
// which gives grey.
struct Arrow {
    bool hasSa = false;
    quint64 value = 0;
};

// The gradient runs over the height of the arrow head, which reaches 3 pixels beyond the 3-pixel
// shaft on both sides: for top = 10 the shaft covers 10 to 12 and the gradient 7 to 15. Without an
// SA the arrow stays grey even if value is not zero.
QLinearGradient arrowGradient(const Arrow& arrow, int left, int top)
{
    QLinearGradient gradient(left, top - 3, left, top + 5);
    QColor edge(50, 50, 50), middle(150, 150, 150);
    if (arrow.hasSa && arrow.value != 0) {
        edge = QColor(0, 50, 0);
        middle = QColor(100, 255, 100);
    } else if (arrow.hasSa) {
        edge = QColor(50, 0, 0);
        middle = QColor(255, 100, 100);
    }
    gradient.setColorAt(0, edge);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1, edge);
    return gradient;
}

// Depends on the count alone, not on the SA: a zero count is red even beside a grey arrow. In a
// selected row the palette's colour replaces both, to stay readable on the highlight.
QColor textColour(const QStyleOptionViewItem& option, quint64 value)
{
    if (option.state & QStyle::State_Selected)
        return option.palette.color(QPalette::HighlightedText);
    return value != 0 ? QColor(0, 150, 0) : QColor(150, 0, 0);
}

// The cell's selection or its background colour.
void fillBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (option.showDecorationSelected && (option.state & QStyle::State_Selected)) {
        const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        return;
    }
    const QVariant background = index.data(Qt::BackgroundRole);
    // Without a valid colour nothing is filled, and what the view has painted there stays visible.
    if (background.canConvert<QColor>() && background.value<QColor>().isValid())
        painter->fillRect(option.rect, background.value<QColor>());
}

// The view's rows are in sorted order, so the index must be mapped to the source model before its
// row can pick a record. Null when the index does not come from a VPNTunnelsSortModel on top of a
// VPNTunnelsModel.
const VPNTunnel* tunnelOf(const QModelIndex& index)
{
    const auto* proxy = qobject_cast<const VPNTunnelsSortModel*>(index.model());
    const auto* tunnels = proxy ? qobject_cast<const VPNTunnelsModel*>(proxy->sourceModel()) : nullptr;
    return tunnels ? tunnels->record(proxy->mapToSource(index).row()) : nullptr;
}

} // namespace

QSize VPNTunnelItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == VPNTunnelsModel::Bytes)
        return QSize(120, 30);
    if (index.column() == VPNTunnelsModel::Lifetime)
        return QSize(80, 30);
    return QItemDelegate::sizeHint(option, index);
}

void VPNTunnelItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.isValid() && index.column() == VPNTunnelsModel::Bytes)
        paintBytes(painter, option, index);
    else if (index.isValid() && index.column() == VPNTunnelsModel::Lifetime)
        paintLifetime(painter, option, index);
    else
        QItemDelegate::paint(painter, option, index);
}

void VPNTunnelItemDelegate::paintBytes(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    painter->save();
    fillBackground(painter, option, index);
    // Outgoing bytes come first: "2048/0" with both SAs present gives a green outgoing and a red
    // incoming arrow. Any other number of parts leaves both counts zero and both texts empty.
    const QStringList parts = index.data(Qt::UserRole).toString().split(QLatin1Char('/'));
    Arrow out, in;
    QString outText, inText;
    if (parts.size() == 2) {
        out.value = parts.at(0).toULongLong();
        in.value = parts.at(1).toULongLong();
        outText = formatBytes(out.value);
        inText = formatBytes(in.value);
    }
    if (const VPNTunnel* t = tunnelOf(index)) {
        out.hasSa = t->hasOutgoingSa();
        in.hasSa = t->hasIncomingSa();
    }
    const QFontMetrics metrics = painter->fontMetrics();
    const int x1 = option.rect.left(), y1 = option.rect.top(), x2 = option.rect.right(), y2 = option.rect.bottom();
    painter->setPen(Qt::NoPen);

    const int outLeft = x1 + metrics.horizontalAdvance(outText) + 4;
    const int outRight = x2 - 8;
    // The arrows sit at about one and two thirds of the cell. In a cell 30 pixels high, y2 - y1 is
    // 29, so m = y1 + 8 and, further down, n = y1 + 19; the heads then cover 5 to 13 and 16 to 24
    // and do not touch.
    const int m = y1 + (y2 - y1 - 5) / 3;
    const int outBottom = m + 2;
    const QLinearGradient outFill = arrowGradient(out, outLeft, m);
    painter->fillRect(QRect(QPoint(outLeft, m), QPoint(outRight, outBottom)), outFill);
    painter->setBrush(outFill);
    // The tip lies on the middle row of the shaft, m + 1, and 4 pixels right of its end.
    painter->drawPolygon(QPolygon({QPoint(outRight, m - 3), QPoint(outRight + 4, m + (outBottom - m + 1) / 2),
                                   QPoint(outRight, outBottom + 3)}));

    const int inLeft = x1 + 8;
    const int n = y1 + (y2 - y1 - 5) * 2 / 3 + 3;
    const int inBottom = n + 2;
    // Mirror image of the outgoing arrow: the head is on the left and the text takes the right
    // end, starting 4 pixels after the shaft.
    const int inRight = x2 - metrics.horizontalAdvance(inText) - 4;
    const QLinearGradient inFill = arrowGradient(in, inLeft, n);
    painter->fillRect(QRect(QPoint(inLeft, n), QPoint(inRight, inBottom)), inFill);
    painter->setBrush(inFill);
    painter->drawPolygon(QPolygon({QPoint(inLeft, n - 3), QPoint(inLeft - 4, n + (inBottom - n + 1) / 2),
                                   QPoint(inLeft, inBottom + 3)}));

    // The shapes were drawn with Qt::NoPen, under which no text would appear, so a pen has to be
    // set before each drawText().
    painter->setPen(textColour(option, out.value));
    painter->drawText(x1, m + (outBottom - m + 1) / 2 + metrics.height() / 2 - 4, outText);
    painter->setPen(textColour(option, in.value));
    painter->drawText(inRight + 4, n + (inBottom - n + 1) / 2 + metrics.height() / 2 - 4, inText);
    painter->restore();
}

// Fills the whole bar as a track, then the done part over it. A bar with left 10 and width 200 at
// 25 percent gets right = 10 + 50 - 1 = 59, that is 50 pixels. At 0 or below, right falls left of
// the bar and only the track is drawn. The painter is left with Qt::NoPen, so a caller that draws
// text afterwards must set a pen.
void VPNTunnelItemDelegate::drawProgressBar(QPainter* painter, const QRect& bar, int percent)
{
    painter->setPen(Qt::NoPen);
    painter->fillRect(bar, QColor(100, 100, 100));
    const int right = bar.left() + percent * bar.width() / 100 - 1;
    if (right < bar.left())
        return;
    QLinearGradient gradient(bar.left(), bar.top(), bar.left(), bar.bottom());
    gradient.setColorAt(0, QColor(100, 100, 100));
    gradient.setColorAt(0.5, QColor(250, 250, 250));
    gradient.setColorAt(1, QColor(100, 100, 100));
    painter->fillRect(QRect(QPoint(bar.left(), bar.top()), QPoint(right, bar.bottom())), gradient);
}

void VPNTunnelItemDelegate::paintLifetime(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    painter->save();
    fillBackground(painter, option, index);
    const QRect bar(QPoint(option.rect.left() + 1, option.rect.bottom() - 7),
                    QPoint(option.rect.right() - 1, option.rect.bottom() - 3));
    const QStringList parts = index.data(Qt::UserRole).toString().split(QLatin1Char('/'));
    // 64 bits keep lifetime * 100 from overflowing, which an int would do above 21474836. The
    // maximum is a divisor, hence 1 as its default and in place of 0. "600/3600" gives 16 percent.
    qint64 lifetime = 0, maximum = 1;
    if (parts.size() == 2) {
        lifetime = parts.at(0).toInt();
        maximum = parts.at(1).toInt();
        if (maximum == 0)
            maximum = 1;
    }
    drawProgressBar(painter, bar, int(lifetime * 100 / maximum));
    painter->setFont(QFont());
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    painter->setPen(option.palette.color(group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
    // The y value is the text's baseline, 5 pixels above the top of the bar.
    painter->drawText(bar.left() + 2, bar.bottom() - 9, formatDurationLong(qint32(lifetime), QStringLiteral("0")));
    painter->restore();
}
