#pragma once

// The base of the list dialogs: a grid of rows with Add, Modify, Delete,
// Import and Export buttons and an item counter. What the rows mean, and
// what Add, Import and Export do, belongs to the derived forms.

#include "compo/BasicForm.h"

#include <QColor>
#include <QVariant>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class TforBasicList : public TforBasic {
    Q_OBJECT
public:
    explicit TforBasicList(QWidget* owner = nullptr);

    // Appends a row whose column i holds values[i]; true when a row was added.
    bool AddRow(const std::vector<QVariant>& values);
    // The value of the column in the focused row; empty outside the columns
    // or without a focused row.
    QVariant GetFocusedValue(int column) const;
    // Delete, Modify and Export enabled exactly when there are rows; the counter.
    void UpdateButtons();

    QWidget* panListAction;
    QPushButton* bAdd;
    QPushButton* bModify;
    QPushButton* bDelete;
    QPushButton* bImport;
    QPushButton* bExport;
    QLabel* stItemCount;
    QWidget* panGrid;
    QTreeWidget* dxtList;
    QColor OddRowColor{0xF0, 0xF0, 0xF0};
    QColor EvenRowColor{0xFF, 0xFF, 0xFF};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A double click on a row: the row alone selected, then Modify.
    virtual void dxtListDblClick(const QPoint& position);
};
