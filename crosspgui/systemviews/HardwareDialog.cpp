/*
 * Connects one hardware widget to the client data. The constructor registers five data kinds; a
 * change in one of them reaches dataKindChanged(), which calls the update method of the pane
 * concerned. Selecting a client passes it to the widget, and the first showing fills all the panes
 * at once. A further kind needs its entry in the constructor, in refreshData() and in the switch.
 */
#include "crosspgui/systemviews/HardwareDialog.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/systemviews/HardwareWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

HardwareDialog::HardwareDialog()
    : CustomMDIChild(ViewType)
{
    setTitle(tr("Hardware informations"));
    widget = new HardwareWidget;
    setMainWidget(widget, false);
    setStatusBarHidden(true);
    resize(600, 400);
    for (qint32 kind : {ClientHAContainer::Kind, ClientRaidContainer::Kind, ClientCryptoCardContainer::Kind,
                        ClientInterfacesContainer::Kind, ClientSystemDiskContainer::Kind})
        addDataKind(kind);
}

void HardwareDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // The view shows one appliance, so only the first of the selection counts; an empty selection
    // leaves the widget on its present client.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void HardwareDialog::refreshData()
{
    // These rows belong to the five kinds registered in the constructor.
    forceRefreshRows({SystemViews::HaRow, SystemViews::RaidRow, SystemViews::CryptoCardRow, TrafficViews::InterfacesRow,
                      SystemViews::SystemDiskRow});
}

void HardwareDialog::firstShown()
{
    widget->updateAll();
}

void HardwareDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate,
                                     bool newData)
{
    switch (dataTemplate->kind()) {
    case ClientHAContainer::Kind:
        widget->updateHighAvailability(newData);
        break;
    case ClientInterfacesContainer::Kind:
        // The interfaces data feeds the GPRS pane, whose update takes no flag; the other panes are
        // told whether the data is new.
        widget->updateGprs();
        break;
    case ClientRaidContainer::Kind:
        widget->updateRaid(newData);
        break;
    case ClientCryptoCardContainer::Kind:
        widget->updateCryptoCard(newData);
        break;
    case ClientSystemDiskContainer::Kind:
        widget->updateDisks(newData);
        break;
    default:
        break;
    }
}
