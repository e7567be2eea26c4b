/*
 * Wraps one ForceFormWidget in a dialog, for a host's operating system or for one of its services,
 * as the constructor chosen decides. On OK the dialog reads the name from the form, closes at once
 * if nothing changed, and otherwise sends a set or removal command through the form's own command
 * manager. It closes after a send only when the command got a ticket.
 */
#include "crosspgui/pvm/ForceFormDialog.h"

#include "crosspgui/pvm/ForceFormWidget.h"

#include <QEvent>
#include <QMessageBox>

ForceFormDialog::ForceFormDialog(QWidget* parent, const ClientId& client, const MonHost& host)
    : BasicDialog(parent)
    , mode(ForceFormWidget::OsMode)
    , host(host)
    , form(new ForceFormWidget(ForceFormWidget::OsMode, client, host))
{
    setWidget(form);
    updateTitle();
}

ForceFormDialog::ForceFormDialog(QWidget* parent, const ClientId& client, const MonHost& host,
                                 const PvmHostSoftware& software)
    : BasicDialog(parent)
    , mode(ForceFormWidget::ServiceMode)
    , host(host)
    , software(software)
    , form(new ForceFormWidget(ForceFormWidget::ServiceMode, client, host, software))
{
    setWidget(form);
    updateTitle();
}

void ForceFormDialog::updateTitle()
{
    // The three-argument arg below fills the places in one pass, so a "%2" inside a host name is
    // not replaced.
    if (mode == ForceFormWidget::OsMode)
        setWindowTitle(tr("Modify %1 host OS").arg(host.name()));
    else
        setWindowTitle(tr("Modify %1 host %2/%3 service").arg(host.name(), software.port, software.protocol));
}

void ForceFormDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    else
        BasicDialog::changeEvent(event);
}

bool ForceFormDialog::sent(quint32 ticket)
{
    // Ticket 0 stands for a command that was not sent. The manager's own refusal text is
    // preferred, with the general message as fallback.
    if (ticket != 0)
        return true;
    const QString refusal = form->commands().refusal();
    QMessageBox::warning(this, windowTitle(),
                         !refusal.isEmpty() ? refusal
                                            : tr("The name cannot be sent to the appliance: it holds a quote or a "
                                                 "line break, or the connection is not ready."));
    return false;
}

void ForceFormDialog::applyOs()
{
    const QString name = form->newOs();
    // An empty name, the name already in use or the placeholder text changes nothing, so the
    // dialog closes without a command.
    if (name.isEmpty() || name == host.osText() || name == tr("Customized OS name"))
        return BasicDialog::accept();
    // Going back to the detected name is a removal, sent as an empty name. With "A" detected and
    // "B" forced, choosing "A" removes the forced name instead of forcing "A". If the command is
    // refused, the dialog stays open with the choice intact.
    const bool removal = name == tr("Not detected") || name == host.detectedOsText();
    if (sent(form->commands().pvmForceSetName(host.pvmHostId(), removal ? QString() : form->catalogueOsName(name))))
        BasicDialog::accept();
}

void ForceFormDialog::applyService()
{
    const QString name = form->newService();
    if (name.isEmpty() || name == software.displayService || name == tr("Customized service name"))
        return BasicDialog::accept();
    // Same rule as in applyOs, but the command also needs port and protocol to pick out the
    // service on the host.
    const bool removal = name == tr("Not detected") || name == software.displayDetectedName;
    if (sent(form->commands().pvmForceSetPortName(host.pvmHostId(), software.port, software.protocol,
                                                   removal ? QString() : form->catalogueServiceName(name))))
        BasicDialog::accept();
}

void ForceFormDialog::accept()
{
    if (mode == ForceFormWidget::OsMode)
        applyOs();
    else
        applyService();
}

void ForceFormDialog::reject()
{
    // While a check is under way the request to close is dropped, so the form outlives the answer
    // it waits for.
    if (!form->isChecking())
        BasicDialog::reject();
}
