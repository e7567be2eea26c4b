#include "compo/TypedTextCheck.h"

#include "commonlib/AnsiEdits.h"
#include "compo/ZelMessageDlg.h"

#include <QWidget>

bool WindowTextFitsAnsi(QWidget* window)
{
    const TAnsiEditRefusal refusal = FindEditOutsideAnsi(window);
    if (!refusal.Edit)
        return true;
    ShowRefusedEdit(refusal.Edit);
    ZelShowMessage(refusal.Message, kMessageError);
    refusal.Edit->setFocus(Qt::OtherFocusReason);
    return false;
}
