/*
 * Turns a temperature tick's text, parsed as decimal, into a translatable label.
 */
#include "crosspgui/dashboard/TemperatureAxis.h"

#include <QCoreApplication>

QString TemperatureAxis::customizedLabel(const QString& tick)
{
    return QCoreApplication::translate("TemperatureAxis", "%1°C", "Axis labels").arg(tick.toInt(nullptr, 10));
}
