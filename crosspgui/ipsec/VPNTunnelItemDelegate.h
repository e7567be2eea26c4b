#pragma once

#include <QItemDelegate>

class QPainter;
class QRect;

// Draws a tunnel's traffic as two arrows with their byte counts (green:
// traffic, red: none yet, grey: no SA that way) and its lifetime as a bar.
class VPNTunnelItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bar filled to percent (beyond its right end above 100).
    static void drawProgressBar(QPainter* painter, const QRect& bar, int percent);

private:
    void paintBytes(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintLifetime(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
