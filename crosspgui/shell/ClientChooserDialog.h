#pragma once

#include "crosspgui/common/BasicDialog.h"
#include "crosspgui/data/ClientSelection.h"

class ClientChooserWidget;

// The modal choice of one registered appliance, or of all of them, when a
// view is opened or duplicated and more than one appliance is registered.
class ClientChooserDialog : public BasicDialog {
    Q_OBJECT
public:
    explicit ClientChooserDialog(QWidget* parent = nullptr);

    void setAllClientsEntry(bool shown);
    // The choice once the dialog was accepted; none before.
    ClientSelection selectedClientId() const;

private:
    ClientChooserWidget* chooser;
};
