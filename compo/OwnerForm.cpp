/*
 * Rejects the dialog that is the control's top-level window, if it is one.
 */
#include "compo/OwnerForm.h"

#include <QDialog>

void CancelOwnerForm(QWidget* control)
{
    if (auto* dialog = qobject_cast<QDialog*>(control->window()))
        dialog->reject();
}
