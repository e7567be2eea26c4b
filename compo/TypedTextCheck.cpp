/*
 * Turns a refusal from the 8-bit text checks into an error message and a yes or no answer, for a
 * whole window or one grid cell.
 */
#include "compo/TypedTextCheck.h"

#include "commonlib/AnsiEdits.h"
#include "compo/ZelMessageDlg.h"

#include <QAbstractItemView>
#include <QWidget>

bool WindowTextFitsAnsi(QWidget* window, const std::function<void(QWidget*)>& bringForward)
{
    const TAnsiEditRefusal refusal = FindEditOutsideAnsi(window);
    if (!refusal.Edit)
        return true;
    // The page comes forward first, so the edit can be seen when it is marked and named.
    if (bringForward)
        bringForward(refusal.Edit);
    ShowRefusedEdit(refusal);
    ZelShowMessage(refusal.Message, kMessageError);
    refusal.Edit->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CellTextFitsAnsi(QAbstractItemView* grid, const QModelIndex& cell, const QString& text)
{
    const std::string message = CellRefusal(grid->window(), grid, cell, text);
    if (message.empty())
        return true;
    ZelShowMessage(message, kMessageError);
    return false;
}
