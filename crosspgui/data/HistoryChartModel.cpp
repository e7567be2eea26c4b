#include "crosspgui/data/HistoryChartModel.h"

void HistoryChartModel::setTimeWindow(const QDateTime& from, const QDateTime& to)
{
    if (from == windowFrom && to == windowTo)
        return;
    beginResetModel();
    windowFrom = from;
    windowTo = to;
    refresh();
    endResetModel();
}

QBrush HistoryChartModel::seriesBrush()
{
    QBrush brush;
    brush.setColor(Qt::green);
    return brush;
}

void HistoryChartModel::clientChanged()
{
    refresh();
}
