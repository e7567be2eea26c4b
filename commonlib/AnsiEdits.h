#pragma once

#include <QPersistentModelIndex>
#include <QString>

#include <string>

class QAbstractItemView;
class QWidget;

// The check of a window's edits where the user confirms: the text of an edit
// goes into 8-bit text (an appliance's command, the shared address book,
// config.xml, a project), so a letter the page lacks is refused there with a
// message naming the field, before anything is sent or saved. The bases of
// the windows run it at OK (compo's TforBasic, the monitor's BasicDialog).

// Marks an edit whose text is the file system's name (a path, a tool's
// options): it keeps every letter and is left out of the check.
void SetEditHoldsPath(QWidget* edit);
bool EditHoldsPath(const QWidget* edit);
// The same for a column of a grid whose cells the user edits: its cells hold
// file system names and are left out of the check.
void SetCellsHoldPath(QAbstractItemView* grid, int column);
// A column of a grid whose cells hold a secret: their letters are not named.
void SetCellsMasked(QAbstractItemView* grid, int column);
// The cells of the grid the user types text into, row by row, each row's
// children after it: editable items holding text, in a shown column that
// holds no path, when the grid's edit triggers let the user edit (none in a
// header).
QModelIndexList CellsTheUserTypes(const QAbstractItemView* grid);

// The refusal of a text typed into the cell, named by its column's title
// (else as the window names the grid; a masked column's letters not named);
// empty when the page holds every letter of it or the column holds file names.
std::string CellRefusal(QWidget* window, QAbstractItemView* grid, const QModelIndex& cell, const QString& text);

struct TAnsiEditRefusal {
    QWidget* Edit = nullptr; // null: every edit fits the page
    QPersistentModelIndex Cell; // valid when Edit is a grid: its refused cell
    std::string Message;
};
// The first edit of the window, in the order of its focus chain, that the user
// can type into and whose text holds a letter the page lacks. A masked edit's
// letters are not named. A grid counts as the edits of its cells the user can
// edit (the item editable, the grid's edit triggers not none), row by row,
// each named by its column's title.
TAnsiEditRefusal FindEditOutsideAnsi(QWidget* window);
// Brings the refused edit forward (the tab or page that holds it, a grid's
// cell made current and scrolled to) and focuses it.
void ShowRefusedEdit(const TAnsiEditRefusal& refusal);
