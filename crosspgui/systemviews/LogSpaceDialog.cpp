/*
 * Connects the log-space chart to the window's appliance selection and to the log-space data kind.
 * A new selection is stored in the widget and then drawn, a refresh asks the first selected
 * appliance again, and both data notices simply redraw. The widget itself skips drawing while the
 * data is busy.
 */
#include "crosspgui/systemviews/LogSpaceDialog.h"

#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/systemviews/LogSpaceWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"

LogSpaceDialog::LogSpaceDialog()
    : CustomMDIChild(ViewType)
{
    widget = new LogSpaceWidget;
    setStatusBarHidden(true);
    setTitle(tr("Logs"));
    setMainWidget(widget, false);
    addDataKind(ClientLogSpaceContainer::Kind);
}

void LogSpaceDialog::clientChanged()
{
    if (clientSelection() == widget->clientSelection())
        return;
    // Only stores the selection, so update() must follow.
    widget->setClientSelection(clientSelection());
    widget->update();
}

void LogSpaceDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    if (ClientLogSpaceContainer* logSpace = SystemViews::logSpaceContainer(selection.at(0)))
        logSpace->forceRefreshInfos(true);
}

void LogSpaceDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->update();
}

void LogSpaceDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool)
{
    widget->update();
}
