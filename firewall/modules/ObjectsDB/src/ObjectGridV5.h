#pragma once

// One page of the firmware-5 object choices: a "Find:" edit above a grid of
// objects sorted by name, whose "<Any>" and "<none>" rows stay on top in
// either direction, and whose search focuses the first row beginning with
// the typed text.

#include <QTreeWidget>
#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QTabWidget;

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace OFWObjectsV5_0 {
class TFWGroup;
}

// What a grid row stands for.
enum class TObjectRowV5 { Object = 0, Any = 1, None = 2 };

// How a column of an object grid compares.
enum class TColumnOrderV5 { Text, Address, Port };

class TObjectGridV5 : public QTreeWidget {
    Q_OBJECT
public:
    TObjectGridV5(const char* name, const QStringList& captions, std::vector<TColumnOrderV5> orders,
                  QWidget* parent);

    // A row of that kind with its cells; sorted in later.
    QTreeWidgetItem* AddRow(TObjectRowV5 kind, const QStringList& cells);
    static TObjectRowV5 RowKind(const QTreeWidgetItem* item);
    TColumnOrderV5 ColumnOrder(int column) const { return orders_.at(size_t(column)); }
    // The row named so, without regard to case; none when absent.
    QTreeWidgetItem* FindRow(const QString& name) const;
    // Sorts by name, focuses the first row and fits the named columns.
    void Finish(std::initializer_list<int> fitted);

private:
    std::vector<TColumnOrderV5> orders_;
};

class TObjectPageV5 : public QWidget {
    Q_OBJECT
public:
    // The grid is made the page's child, below its "Find:" edit.
    TObjectPageV5(const char* name, const char* searchName, QWidget* grid, QWidget* parent);

    QLineEdit* edSearch;

signals:
    void SearchChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* grid_;
};

// The row a search for text focuses: among the rows whose trimmed cell of
// column begins with text (without regard to case), the one whose cell sorts
// first; the "<Any>" row for an empty text or when no row matches (none
// without that row).
QTreeWidgetItem* SearchRow(const QTreeWidget& grid, const QString& text, int column);
// The column searched for text: the address column (when the grid has one)
// for a text beginning with a digit, else the name column.
int SearchColumn(const TObjectGridV5& grid, const QString& text);
// The comment of a group's row: its own, or its members joined with ", "
// while shorter than 64 characters, cut there and followed by "...".
std::string GroupRowComment(const OFWObjectsV5_0::TFWGroup& group);

// One operator button of a choice's bottom row, its value its place in the row.
struct TOperatorButtonV5 {
    QPushButton** Button;
    const char* Name;
    const char* Caption;
};
// The bottom row of the firmware-5 choices: "Operator :", the operator
// buttons in operators (the first checked), a stretch and "&Edit objects".
QHBoxLayout* OperatorRowV5(QWidget* parent, QButtonGroup* operators, std::initializer_list<TOperatorButtonV5> buttons,
                           QPushButton*& edit);
// The middle of the firmware-5 choices, added to layout: the pages and,
// over them, the label "labNoObjects" shown when no object may be chosen.
void ChoicePagesV5(QWidget* parent, QBoxLayout* layout, QTabWidget*& pages, QLabel*& noObjects);
