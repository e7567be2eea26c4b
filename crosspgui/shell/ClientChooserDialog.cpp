/*
 * Wraps one ClientChooserWidget in a dialog: both methods forward to it, and the selection read
 * back is the one its apply() last stored.
 */
#include "crosspgui/shell/ClientChooserDialog.h"

#include "crosspgui/shell/ClientChooserWidget.h"

ClientChooserDialog::ClientChooserDialog(QWidget* parent)
    : BasicDialog(parent)
    , chooser(new ClientChooserWidget)
{
    setWidget(chooser);
    resize(300, 300);
}

void ClientChooserDialog::setAllClientsEntry(bool shown)
{
    chooser->setAllClientsEntry(shown);
}

ClientSelection ClientChooserDialog::selectedClientId() const
{
    return chooser->selectedClientId();
}
