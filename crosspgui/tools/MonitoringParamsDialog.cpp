/*
 * Puts the monitoring form in a dialog of fitted width and fixed height.
 */
#include "crosspgui/tools/MonitoringParamsDialog.h"

#include "crosspgui/tools/MonitoringParamsWidget.h"

MonitoringParamsDialog::MonitoringParamsDialog(QWidget* parent)
    : BasicDialog(parent)
{
    setWidget(new MonitoringParamsWidget);
    adjustSize();
    setFixedSize(width(), 300);
}
