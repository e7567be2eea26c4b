#pragma once

#include "crosspgui/common/BasicDialog.h"
#include "crosspgui/data/ClientId.h"
#include "crosspgui/kinds/pvm/PvmHostSoftware.h"
#include "crosspgui/kinds/traffic/MonHost.h"

class ForceFormWidget;

// Forces the name the vulnerability manager uses for a host's operating
// system, or for one service of the host; OK sends the change (or the
// removal of a forced name), Cancel sends nothing.
class ForceFormDialog : public BasicDialog
{
    Q_OBJECT
public:
    // The operating-system editor.
    ForceFormDialog(QWidget* parent, const ClientId& client, const MonHost& host);
    // The editor of the service of that software row.
    ForceFormDialog(QWidget* parent, const ClientId& client, const MonHost& host, const PvmHostSoftware& software);

public slots:
    void accept() override;
    // Refused while a name check waits for the appliance.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateTitle();
    void applyOs();
    void applyService();
    // False (and told) when the appliance's session refused the command.
    bool sent(quint32 ticket);

    int mode;
    MonHost host;
    PvmHostSoftware software;
    ForceFormWidget* form;
};
