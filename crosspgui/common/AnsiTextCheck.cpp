/*
 * Refuses a window whose edits hold text outside the 8-bit page, by showing the user the first
 * offending edit before the caller goes on.
 */
#include "crosspgui/common/AnsiTextCheck.h"

#include "crosspgui/common/MessageDialogs.h"
#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"

#include <QWidget>

bool windowTextFitsAnsi(QWidget* window)
{
    const TAnsiEditRefusal refusal = FindEditOutsideAnsi(window);
    if (!refusal.Edit)
        return true;
    // Brought forward before the box opens; the focus is set after it, since the closing box hands
    // focus back to the window.
    ShowRefusedEdit(refusal);
    MessageDialogs::error(window, AnsiToQString(refusal.Message));
    refusal.Edit->setFocus(Qt::OtherFocusReason);
    return false;
}
