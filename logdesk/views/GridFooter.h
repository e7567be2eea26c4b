#pragma once

// The summary footer of a grid: one row pinned below the table's rows, its
// cells under the table's columns (following their widths, order and the
// horizontal scrolling), showing a text under the columns that have one.

#include <QString>
#include <QWidget>

#include <map>

class QPainter;
class QTableView;

// A footer cell: a sunken frame with its text on the right.
void PaintFooterCell(QPainter& painter, const QRect& cell, const QString& text, const QWidget* widget);

class TGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TGridFooter(QTableView* table, QWidget* parent = nullptr);

    // The texts by logical column; columns without one show an empty cell.
    void SetTexts(std::map<int, QString> texts);
    QString Text(int logical) const;
    // Where the cell of a logical column lies in the footer; empty when the column is hidden.
    QRect CellRect(int logical) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the table's rows begin, in the footer's coordinates.
    int RowsLeft() const;

    QTableView* table_;
    std::map<int, QString> texts_;
};
