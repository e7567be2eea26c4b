#pragma once

#include <QPixmap>
#include <QSplitter>

// A splitter bar of fixed thickness 5 with a small arrow button in its
// middle: a click on the button (released where it was pressed) collapses the
// neighbouring widget or gives it back the size it had; a drag elsewhere
// resizes as an ordinary splitter. The arrow points the way the click moves
// the bar, and lights up while the pointer is over the button.
class TZELSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TZELSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The widget the button collapses: 0 the first, 1 (at creation) the second.
    void SetNeighbour(int index) { neighbour_ = index; }
    int Neighbour() const { return neighbour_; }
    bool IsCollapsed() const;
    // The button's click: collapses the neighbour or restores its size.
    void ToggleNeighbour();

    // The button in the middle of a bar, 40 pixels along it.
    static QRect ButtonRect(const QRect& bar, Qt::Orientation orientation);
    // The button's picture with its arrow (Qt::UpArrow ... Qt::RightArrow),
    // lit while the pointer is over it; size: the button's.
    static QPixmap ArrowPicture(Qt::ArrowType arrow, bool lit, const QSize& size);
    // Where the arrow points now.
    Qt::ArrowType ArrowDirection() const;

protected:
    QSplitterHandle* createHandle() override;

private:
    int neighbour_ = 1;
    int restoreSize_ = 0;
};
