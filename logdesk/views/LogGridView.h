#pragma once

// The table of the log grid. Over grouped rows (TLogGroupModel) each group
// row is drawn across the whole width of the table: indented by its level,
// its open or closed mark, then its caption. A click on a group row, or
// "+", "-", Right and Left on the current one, opens or closes its group.

#include <QTableView>

class TLogGroupModel;

class TLogGridView : public QTableView {
    Q_OBJECT
public:
    // The indentation of each group level.
    static constexpr int GroupIndent = 16;

    explicit TLogGridView(QWidget* parent = nullptr);

    // Said in the middle of the table while it has no row (nothing when empty).
    void SetEmptyText(const QString& text);
    const QString& EmptyText() const { return emptyText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The grouped rows shown; none when the rows are not grouped.
    TLogGroupModel* Groups() const;
    void PaintGroupRow(QPainter& painter, int row) const;
    // The group of a group row opened, closed or switched (open: -1 switches).
    void OpenGroup(int row, int open);

    QString emptyText_;
};
