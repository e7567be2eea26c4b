#include "crosspgui/datasource/DataSourceDialog.h"

#include "crosspgui/datasource/DataSourceWidget.h"

#include <QEvent>

DataSourceDialog::DataSourceDialog()
    : CustomMDIChild(ViewCode)
{
    content = new DataSourceWidget(this);
    setMainWidget(content, false);
    setTopBarHidden(true);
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
