/*
 * Shows the live feed of one appliance, the first in the dialog's selection, in a LivefeedWidget.
 * The constructor registers the live feed kind, and the two data kind hooks work as a pair: one
 * has the widget remember its row count, the other passes on whether the data is new.
 */
#include "crosspgui/systemviews/LivefeedDialog.h"

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/systemviews/LivefeedWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QAction>
#include <QPushButton>

LivefeedDialog::LivefeedDialog()
    : CustomMDIChild(ViewType)
{
    setTitle(tr("Livefeed"));
    widget = new LivefeedWidget;
    setMainWidget(widget, false);
    setStatusBarHidden(true);
    resize(600, 400);
    run = new QPushButton(widget->runAction()->icon(), widget->runAction()->text(), this);
    run->setObjectName(QStringLiteral("runButton"));
    addTopBarWidget(run);
    widget->setRunButton(run);
    addDataKind(ClientLivefeedContainer::Kind);
}

void LivefeedDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // An empty selection leaves the widget on its previous appliance.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void LivefeedDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    ClientDataManager::instance()->container(selection.at(0), true);
    // Without a live feed kind for the appliance, no refresh is forced.
    if (ClientLivefeedContainer* livefeed = SystemViews::livefeedContainer(selection.at(0)))
        livefeed->forceRefreshInfos(true);
}

void LivefeedDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRowCount();
}

void LivefeedDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    widget->dataChanged(newData);
}
