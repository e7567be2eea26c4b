#include "crosspgui/tools/ConsoleDialog.h"

#include "crosspgui/tools/ConsoleWidget.h"

#include <QLineEdit>
#include <QPushButton>

ConsoleDialog::ConsoleDialog()
    : CustomMDIChild(ViewType)
{
    setTitle(tr("Console"));
    setStatusBarHidden(true);
    widget = new ConsoleWidget(this);
    setMainWidget(widget, false);
    addTopBarWidget(widget->clearButton());
    setRefreshHidden(true);
    resize(600, 400);
}

void ConsoleDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    const ClientId first = selection.at(0);
    if (first.name().compare(widget->client().name(), Qt::CaseInsensitive) != 0)
        widget->setClient(first);
}

void ConsoleDialog::focused()
{
    widget->commandLine()->setFocus(Qt::OtherFocusReason);
}
