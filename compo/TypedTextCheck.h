#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QString;
class QWidget;

// The check where the user confirms a window of the component library: the
// texts of its edits and of its grids' editable cells go into 8-bit text, so
// the first edit or cell holding a letter the page lacks is brought forward
// (the page or tab that holds it, or as bringForward shows it), named in a
// message and focused, and the answer is false; true when every one fits.
bool WindowTextFitsAnsi(QWidget* window, const std::function<void(QWidget*)>& bringForward = {});
// The same for the text of one cell's edit, where the grid takes it as the
// edit ends (a window that sends it then, an editor that stores it in 8-bit
// text): refused with the message naming its column, and the answer is false.
bool CellTextFitsAnsi(QAbstractItemView* grid, const QModelIndex& cell, const QString& text);
