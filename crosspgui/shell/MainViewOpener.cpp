/*
 * Serves the requests that views make of the main window. The "show" methods share one path:
 * openView asks the main form for the window of a view code, the result is cast to the dialog
 * expected, and that dialog is then told what to select or filter. If no window comes back, or one
 * of another type, the cast gives null and the request ends without effect. Nothing is kept here
 * between calls except the registration as shell.
 */
#include "crosspgui/shell/MainViewOpener.h"

#include "crosspgui/pvm/ForceFormDialog.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/systemviews/LogDialog.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/trafficviews/InterfacesDialog.h"

MainViewOpener::MainViewOpener()
{
    setShell(this);
}

MainViewOpener::~MainViewOpener()
{
    // Clears the registration made in the constructor, so that the shell pointer does not outlive
    // this object.
    setShell(nullptr);
}

CustomMDIChild* MainViewOpener::openView(qint32 code, const ClientSelection& selection)
{
    return MainForm::instance()->openView(code, selection);
}

bool MainViewOpener::hasWindow(qint32 code) const
{
    return MainMenu::hasWindow(code);
}

void MainViewOpener::launchAdminApp(const ClientId& client)
{
    MainForm::instance()->launchAdminApp(client);
}

void MainViewOpener::showAlarms(const ClientId& client, int priorityFilter, int firstPriority)
{
    const ClientSelection selection(client);
    auto* alarms = open<MonLogsDialog>(selection);
    if (!alarms)
        return;
    // The client comes first, then the filter, then the selection, so that the row is looked for
    // in the list this client and filter call for.
    alarms->setClientId(selection);
    alarms->setPriorityFilter(priorityFilter);
    alarms->selectFirstOfPriority(firstPriority);
}

void MainViewOpener::showVpnLogSpi(const ClientId& client, quint32 spi, bool outgoing)
{
    const ClientSelection selection(client);
    // Names the view code itself instead of using open<>(), which would take the code from the
    // dialog's ViewType.
    auto* log = qobject_cast<LogDialog*>(openView(VpnLog, selection));
    if (!log)
        return;
    log->setClientId(selection);
    if (outgoing)
        log->showOutSpi(spi);
    else
        log->showInSpi(spi);
}

void MainViewOpener::showInterface(const ClientId& client, const QString& name)
{
    if (auto* interfaces = open<InterfacesDialog>(ClientSelection(client)))
        interfaces->selectInterface(name);
}

void MainViewOpener::showHost(const ClientId& client, const QString& text)
{
    if (auto* hosts = open<HostsDialog>(ClientSelection(client)))
        hosts->showHost(text);
}

// The leading :: in the body picks the free function; without it the method would call itself
// without end.
void MainViewOpener::viewHost(const QString& text, const ClientId& client, QWidget* parent)
{
    ::viewHost(text, client, parent);
}

void MainViewOpener::showVulnerabilitiesOfSeverity(const ClientSelection& selection, int level)
{
    if (auto* view = open<PvmListDialog>(selection))
        view->filterBySeverity(level);
}

void MainViewOpener::showVulnerabilitiesOfExploit(const ClientSelection& selection, int kind)
{
    if (auto* view = open<PvmListDialog>(selection))
        view->filterByExploit(kind);
}

void MainViewOpener::showVulnerability(const ClientId& client, int id)
{
    if (auto* view = open<PvmListDialog>(ClientSelection(client)))
        view->showVulnerability(id);
}

void MainViewOpener::showInformation(const ClientId& client, int id)
{
    if (auto* view = open<PvmListDialog>(ClientSelection(client)))
        view->showInformation(id);
}

void MainViewOpener::showSoftware(const ClientId& client, const QString& name)
{
    if (auto* view = open<PvmListDialog>(ClientSelection(client)))
        view->showSoftware(name);
}

// Runs the dialog modally and returns true only when it was accepted. A null software pointer
// selects the constructor that takes the host alone.
bool MainViewOpener::forceName(QWidget* parent, const ClientId& client, const MonHost& host,
                               const PvmHostSoftware* software)
{
    if (software) {
        ForceFormDialog editor(parent, client, host, *software);
        return editor.exec() == QDialog::Accepted;
    }
    ForceFormDialog editor(parent, client, host);
    return editor.exec() == QDialog::Accepted;
}
