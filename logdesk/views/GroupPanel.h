#pragma once

// The group panel above a grid: a column header dragged into it groups the
// rows by that column, at the level where it is dropped (before the first
// grouped column whose middle lies right of the drop). Each grouped column
// shows as a button with its caption, outer level first, and a remove
// button that takes it out. Empty, the panel shows its hint text.

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMimeData;

class TGroupPanel : public QWidget {
    Q_OBJECT
public:
    // The drag data of a column header: the field of the column.
    static const QString ColumnMimeType;
    static QMimeData* ColumnMimeData(const QString& field);

    explicit TGroupPanel(QWidget* parent = nullptr);

    void SetHint(const QString& text);
    // The grouped columns, outer level first: each column's field and caption.
    void SetLevels(const std::vector<std::pair<QString, QString>>& levels);
    // The level a column dropped at the point takes.
    int LevelAt(const QPoint& point) const;

signals:
    void ColumnDropped(const QString& field, int level);
    void LevelRemoved(const QString& field);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QHBoxLayout* layout_;
    QLabel* hint_;
    std::vector<QWidget*> levels_;
};
