#pragma once

class QWidget;

// Escape released in a control of a modal form: the form closes with Cancel.
// Nothing happens when the control is not inside a dialog.
void CancelOwnerForm(QWidget* control);
