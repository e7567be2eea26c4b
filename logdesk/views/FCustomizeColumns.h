#pragma once

// "Customize columns": the bands of the log grid and their columns, each
// with a check box; a change shows or hides it in the grid, which keeps the
// family's layout. Rebuilt after every layout change of the grid.

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TforSimpleFiles;

class TforCustomizeColumns : public QWidget {
    Q_OBJECT
public:
    TforCustomizeColumns(TforSimpleFiles& grid, QWidget* owner);

    // The tree from the grid's layout again.
    void RefreshCustomizeColumns();

    QTreeWidget* tvColumns;

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ItemChanged(QTreeWidgetItem* item);

    TforSimpleFiles& grid_;
    bool building_ = false;
};
