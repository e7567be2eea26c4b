#include "crosspgui/pvm/PvmListDialog.h"

#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/pvm/PvmListWidget.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/common/HelpPane.h"

#include <QLabel>
#include <QPushButton>

PvmListDialog::PvmListDialog()
    : CustomMDIChild(ViewType)
{
    // Built first: the chooser's entries may announce a selection at once.
    widget = new PvmListWidget(this);
    setTitle(tr("Veyrac data"));
    setAllClientsEntry(true);
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    helpButton = HelpPane::toggleButton(this, [this](bool shown) { widget->setHelpVisible(shown); });
    addTopBarWidget(helpButton);
    for (int kind : {ClientHostsByPvmIdContainer::Kind, ClientPvmDataContainer::Kind, UpdateModulesKind, ReferenceKind})
        addDataKind(kind);
}

void PvmListDialog::clientChanged()
{
    widget->setClientId(clientSelection());
    updateLastQuarter();
}

void PvmListDialog::refreshData()
{
    widget->refreshData();
}

void PvmListDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    widget->rememberRowCount(dataTemplate->kind());
}

void PvmListDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate, bool newData)
{
    switch (dataTemplate->kind()) {
    case ReferenceKind:
    case UpdateModulesKind:
        widget->updateMessage();
        break;
    case ClientPvmDataContainer::Kind:
        widget->listsChanged(newData);
        updateLastQuarter();
        break;
    case ClientHostsByPvmIdContainer::Kind:
        widget->vulnHostsChanged(newData);
        widget->infoHostsChanged(newData);
        widget->softwareHostsChanged(newData);
        break;
    default:
        break;
    }
}

void PvmListDialog::updateLastQuarter()
{
    int vulns = 0;
    int infos = 0;
    int hosts = 0;
    for (const ClientId& client : widget->clientId().clients()) {
        if (const ClientPvmDataContainer* data = PvmViews::pvmDataContainer(client)) {
            vulns += data->stats().quarterVulns;
            infos += data->stats().quarterInfos;
            hosts += data->stats().quarterHosts;
        }
    }
    PvmListForm& ui = widget->form();
    ui.labLastQuarterVuln->setText(tr("Vulnerabilitie(s):%n", nullptr, vulns));
    ui.labLastQuarterInfo->setText(tr("Information(s):%n", nullptr, infos));
    ui.labLastQuarterHost->setText(tr("New host(s):%n", nullptr, hosts));
}

void PvmListDialog::filterBySeverity(int level)
{
    widget->filterBySeverity(level);
}

void PvmListDialog::filterByExploit(int kind)
{
    widget->filterByExploit(kind);
}

void PvmListDialog::showVulnerability(int id)
{
    widget->showVulnerability(id);
}

void PvmListDialog::showInformation(int id)
{
    widget->showInformation(id);
}

void PvmListDialog::showSoftware(const QString& name)
{
    widget->showSoftware(name);
}
