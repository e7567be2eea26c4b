/*
 * Keeps one MDI window around a data-source list widget, creating it on first request, focusing it
 * on later ones, and resetting its title when the language changes.
 */
#include "crosspgui/datasource/DataSourceDialog.h"

#include "crosspgui/datasource/DataSourceWidget.h"

#include <QEvent>
#include <QPointer>

namespace {

// Becomes null by itself when the window is deleted, so the next instance() call builds a new one.
QPointer<DataSourceDialog> theWindow;

} // namespace

DataSourceDialog* DataSourceDialog::instance()
{
    if (theWindow) {
        theWindow->setFocus(Qt::OtherFocusReason);
        return theWindow;
    }
    theWindow = new DataSourceDialog;
    return theWindow;
}

DataSourceDialog::DataSourceDialog()
    : CustomMDIChild(ViewCode)
{
    content = new DataSourceWidget(this);
    setMainWidget(content, false);
    setTopBarHidden(true);
    setStatusBarHidden(true);
    resize(600, 400);
    retranslate();
}

void DataSourceDialog::retranslate()
{
    setTitle(tr("Firewalls"));
}

void DataSourceDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CustomMDIChild::changeEvent(event);
}
